// A stand-in for the title plug-in in the shell tests: it exports the
// entry points by the same names, keeps a title's bytes as its document,
// and records every call the host makes, so tests can see the order of
// the host's messages. FAKECALLS gives the record, FAKECLEAR empties it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/alerts.h"
#include "host/dispatch.h"
#include "host/files.h"
#include "host/frames.h"
#include "host/globals.h"
#include "host/host_notices.h"
#include "host/input.h"
#include "host/items.h"
#include "host/plugin_messages.h"
#include "host/windows.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/menus.h"
#include "platform/user.h"

// Plays the plug-in's side of the host interface. XNEW makes a document and its child window, the
// window procedure turns input into edits and notes, XMESSAGE answers the host, and XDISPOSE takes
// a title down. They share the `documents` map, keyed by window; a window missing from it gets no
// edits and a plain 0 from XMESSAGE. The Title menu is one object shared by the windows through a
// set registered with the host. WEP must come after the last XDISPOSE, since it unregisters the
// class of the windows.
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr const char* kClass = "FakeTitle";
constexpr UINT kSmoothCommand = 906;
constexpr UINT kUndoCommand = 508;
constexpr UINT kClearCommand = 512;
constexpr UINT kSaveAsCommand = 541;
constexpr UINT kOptionsCommand = 579;
// Four set bytes and 36 zeros. XGETINFO compares the first four to tell a title from another file.
constexpr uint8_t kEmptyTitle[40] = {'1', 'l', 't', 'T'};

// `item` is a reference that XDISPOSE gives back, and `background` is 0 or a retained item. `file`
// is not held separately: it stays valid through the item. `bytes` is what a save writes, so edits
// change it and not the file.
struct Document {
    FileRef file = 0;
    ItemId item = 0;
    ItemId background = 0;
    std::vector<uint8_t> bytes;
    bool changed = false;
};

std::string calls;
std::map<HWND, Document> documents;
// The one menu for all windows, made by the first and looked up by the others; it lives until the
// host sends kFreeMenuSetMessage.
HMENU titleMenu = 0;
// The windows that put the Title menu in, as each real window keeps its own flag.
std::set<HWND> menuInstalledBy;

// Also appended to $VT_FAKE_CALL_FILE when set, so the record outlives the module.
void Note(const std::string& call) {
    calls += call + "\n";
    if (const char* file = std::getenv("VT_FAKE_CALL_FILE")) {
        // Opened and closed for each call, so every line is on disk even if the module is unloaded
        // right after.
        if (FILE* out = std::fopen(file, "a")) {
            std::fprintf(out, "%s\n", call.c_str());
            std::fclose(out);
        }
    }
}

// A file that cannot be opened gives no bytes, the same as an empty one; XGETINFO then refuses it
// as too short.
std::vector<uint8_t> ReadBytes(FileRef file) {
    std::vector<uint8_t> bytes;
    if (FILE* in = std::fopen(GetFileRefPath(file), "rb")) {
        // An int, because EOF has to stay distinct from a byte of 0xFF.
        int c;
        while ((c = std::fgetc(in)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(in);
    }
    return bytes;
}

std::string Caption(ItemId item) {
    char name[kItemNameSize] = {};
    GetItemName(item, name);
    // XNEW and XDISPOSE cut this prefix off again with substr(7), so its length and that number
    // must change together.
    return std::string("Title: ") + name;
}

// Runs once per window until RemoveMenu. It asks the host for the set under this handler and list
// number; the first window finds none, makes the menu and registers it, and later ones copy the
// handle out of the set.
void InstallMenu(HWND window) {
    if (menuInstalledBy.count(window) != 0) return;
    MenuSetMessage find;
    find.code = kFindMenuSetMessage;
    find.handler = FourCharCode("TITL");
    find.list = 19000;
    SendHostMessage(GetHostHandler(FourCharCode("HIDE")), &find);
    if (find.set == nullptr) {
        titleMenu = CreatePopupMenu();
        AppendMenu(titleMenu, MF_STRING, kSmoothCommand, "S&mooth Polygon");
        // Copied from the question, so the set is registered under the same handler and list
        // number that the next window will ask for.
        MenuSetMessage add = find;
        add.code = kRegisterMenuSetMessage;
        // The block holds the menu handle's value, which the freeing in XMESSAGE reads back in the
        // same form.
        add.set = NewBlock(sizeof(HMENU));
        std::memcpy(*add.set, &titleMenu, sizeof titleMenu);
        SendHostMessage(GetHostHandler(FourCharCode("HIDE")), &add);
        Note("143");
    } else {
        std::memcpy(&titleMenu, *find.set, sizeof titleMenu);
    }
    // Done for a new menu and a found one alike, since every activated window puts the menu in for
    // itself.
    HostDispatch(kHostSelector, kInstallPluginMenu, {static_cast<HostArg>(titleMenu), HostPointerArg("&Title"), 0, 0});
    menuInstalledBy.insert(window);
}

void RemoveMenu(HWND window) {
    // erase returns 0 for a window that has not put the menu in, so a second call does nothing and
    // each removal matches one install.
    if (menuInstalledBy.erase(window) == 0) return;
    HostDispatch(kHostSelector, kRemovePluginMenu, {});
}

// The modifiers held now, as a tool reads them (IsKeyDown 16, 17, 18).
std::string Modifiers() {
    // Each name brings its own leading space, so the result can be added straight to a note: "
    // shift ctrl", or nothing when no key is held.
    std::string held;
    if (IsKeyDown(16)) held += " shift";
    if (IsKeyDown(17)) held += " ctrl";
    if (IsKeyDown(18)) held += " alt";
    return held;
}

// A tool's tracking loop: polls the mouse until the button is let go,
// noting each new position with the modifiers held, then the release.
void Track(HWND window) {
    POINT last{};
    GetCursorPos(&last);
    while (MouseStillDown()) {
        POINT now{};
        GetCursorPos(&now);
        // The loop polls far more often than the mouse moves; without this the record would fill
        // with repeated points.
        if (now.x == last.x && now.y == last.y) continue;
        last = now;
        POINT client = now;
        ScreenToClient(window, &client);
        Note("track " + std::to_string(client.x) + " " + std::to_string(client.y) + Modifiers());
    }
    // The release is reported at the last point polled, but with the modifiers held now, which may
    // differ from those of the last "track" line.
    POINT client = last;
    ScreenToClient(window, &client);
    Note("release " + std::to_string(client.x) + " " + std::to_string(client.y) + Modifiers());
}

LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Not found while CreateWindow is still running, because XNEW stores the document only
    // afterwards; cases that use it must check.
    auto found = documents.find(window);
    switch (message) {
        case WM_NCACTIVATE:
            if (wParam) {
                HostWindowActivating(window);
                InstallMenu(window);
            } else {
                RemoveMenu(window);
            }
            return DefWindowProc(window, message, wParam, lParam);
        case WM_MOUSEACTIVATE: HostActivateWindow(window); return 0;
        case WM_LBUTTONDOWN:
            // A press adds four bytes to the document: a change to save.
            if (found != documents.end()) {
                found->second.bytes.insert(found->second.bytes.end(), {1, 2, 3, 4});
                found->second.changed = true;
                MarkFileChanged(found->second.file, 1);
                // The client point is packed in lParam as two 16-bit halves. The signed cast keeps
                // points left of or above the window negative: 0xFFFF becomes -1, not 65535.
                Note("press " + std::to_string(static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam)))) + " " +
                     std::to_string(static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)))) + Modifiers());
                Track(window);
            }
            return 0;
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
            Note(std::string(message == WM_KEYDOWN ? "keydown " : message == WM_KEYUP ? "keyup " :
                             message == WM_SYSKEYDOWN ? "syskeydown " : "syskeyup ") + std::to_string(wParam));
            // The note only listens in; default handling still follows for these keys.
            return DefWindowProc(window, message, wParam, lParam);
        case WM_CHAR: Note("char " + std::to_string(wParam)); return 0;
        case WM_CLOSE:
            Note("WM_CLOSE");
            if (HostCloseWindow(window)) Note("close allowed");
            // Called whether or not the close was allowed. The window is not destroyed here: that
            // is left to XDISPOSE, which the tests expect after "close allowed".
            HostCloseDone(window);
            return 0;
        default: return DefWindowProc(window, message, wParam, lParam);
    }
}

bool RegisterFakeClass() {
    WNDCLASS existing{};
    // The first title registers the class; later ones find it and stop here.
    if (GetClassInfo(0, kClass, &existing)) return true;
    WNDCLASS c{};
    c.lpfnWndProc = Procedure;
    c.hCursor = LoadCursor(0, IDC_ARROW);
    c.hbrBackground = GetStockObject(WHITE_BRUSH);
    c.lpszClassName = kClass;
    return RegisterClass(&c) != 0;
}

int16_t Save(Document& document) {
    const int16_t number = OpenFile(document.file, kOpenForWriting);
    // A negative number is an error and goes back as the result; nothing is open yet, so there is
    // nothing to close.
    if (number < 0) return number;
    int32_t count = static_cast<int32_t>(document.bytes.size());
    int16_t result = WriteFile(number, &count, document.bytes.data());
    const int16_t closed = CloseFile(document.file);
    // The first error wins: a close that works does not hide a failed write, and a failed close
    // counts when the write was good.
    if (result == 0) result = closed;
    FileWritten(document.file);
    return result;
}

// Returns 1 for a command the plug-in takes as its own and 0 for one it does not.
int16_t Command(HWND window, Document& document, UINT command) {
    Note("13 " + std::to_string(command));
    switch (command) {
        case kSaveAsCommand: {
            SaveAsMessage ask;
            ask.item = document.item;
            ask.window = static_cast<int32_t>(window);
            SendHostMessage(GetHostHandler(FourCharCode("HIDE")), &ask);
            Note("156 answered " + std::to_string(ask.item));
            // The name was cancelled: the command counts as handled, but no save is posted.
            if (ask.item == 0) return 1;
            // A new item means a new name, so the document moves to that item's file before the
            // save below writes it.
            if (ask.item != document.item) {
                document.item = static_cast<ItemId>(ask.item);
                document.file = GetItemFile(document.item);
                SetWindowText(window, Caption(document.item).c_str());
            }
            // The save arrives later through XMESSAGE, which is why "101" follows "156 answered"
            // in the record.
            PostPluginMessage(window, kSaveMessage, {});
            return 1;
        }
        case kClearCommand:
            // Back to the length of an empty title: one of 40 bytes with a press holds 44 and
            // returns to 40.
            document.bytes.resize(40);
            document.changed = true;
            MarkFileChanged(document.file, 1);
            return 1;
        // Commands 508 to 514 count as handled even with no work to do: 508 gives 1, while 906
        // gives 0.
        default: return command >= 508 && command <= 514 ? 1 : 0;
    }
}

void UpdateMenus(const Document& document) {
    Note("12");
    HMENU frameMenu = GetMenu(GetHostFrameWindow());
    // The entry keeps its command number and changes only its text, so it is found again at the
    // next update.
    ModifyMenu(frameMenu, kOptionsCommand, MF_BYCOMMAND | MF_STRING, kOptionsCommand, "Fake Window Options...");
    EnableMenuItem(frameMenu, kUndoCommand, MF_BYCOMMAND | (document.changed ? MF_ENABLED : MF_GRAYED));
}

// Serves the drag over (93) and the drop (94). The note is written before any test of the point or
// the item, so a refused drop is recorded too.
void Drop(HWND window, Document& document, const PluginMessage& message, bool dropped) {
    const ItemId item = ItemFromDragRef(message.longAt8);
    // The message carries a screen point, x in the low half and y in the high half.
    POINT point{static_cast<int16_t>(LOWORD(static_cast<DWORD>(message.longAt4))),
                static_cast<int16_t>(HIWORD(static_cast<DWORD>(message.longAt4)))};
    ScreenToClient(window, &point);
    Note(std::string(dropped ? "94 " : "93 ") + std::to_string(item) + " flags " + std::to_string(message.flagsAt16) +
         " at " + std::to_string(point.x) + " " + std::to_string(point.y));
    RECT client;
    GetClientRect(window, &client);
    // The right and bottom edges are outside: in a client area 300 wide, x 299 is in and 300 is
    // not.
    const bool inside = point.x >= 0 && point.y >= 0 && point.x < client.right && point.y < client.bottom;
    // A drag over ends here, having changed nothing. A title cannot be its own background either.
    if (!dropped || !inside || item == document.item || item == -1) return;
    if (HostDispatch(kHostSelector, kAcceptDrop, {item}) == 0 || (GetItemKind(item) & kItemHasPicture) == 0) return;
    // The new item is retained before the old one is released, so dropping the same clip twice
    // never lets its last reference go.
    RetainItem(item);
    if (document.background != 0) ReleaseItem(document.background);
    document.background = item;
    Note("background " + std::to_string(item));
}

}  // namespace

// The pointer leads into the live record: a later note or FAKECLEAR can make it stale, so callers
// copy the text first.
FAKE_EXPORT const char* FAKECALLS() { return calls.c_str(); }
FAKE_EXPORT void FAKECLEAR() { calls.clear(); }

// Returns 0 with *window set, 2 when the file could not be used and the alert has already been
// shown, and 1 for other failures. A spec of 0 asks for an untitled title, whose file the host
// supplies.
FAKE_EXPORT uint8_t XNEW(int32_t spec, int16_t, int32_t, HWND* window) {
    Document document;
    if (spec != 0) {
        document.file = ResolveFileSpec(spec, 0, 0, FourCharCode("Ttl1"));
        char name[kItemNameSize];
        const int16_t error = CheckFile(document.file, name, 0);
        if (error != 0) {
            if (document.file != 0) ReleaseFileRef(document.file);
            Note("alert " + std::to_string(error));
            HostAlert(0, 0, kFileAlertList, kFileAlertEntry, kFileErrorList, error);
            return 2;
        }
        document.bytes = ReadBytes(document.file);
    } else {
        NewFileMessage untitled;
        SendHostMessage(GetHostHandler(FourCharCode("HIDE")), &untitled);
        document.file = untitled.fileRef;
        document.bytes.assign(std::begin(kEmptyTitle), std::end(kEmptyTitle));
    }
    uint8_t clipRecord[kClipRecordSize] = {};
    document.item = NewItemForFile(document.file, clipRecord);
    ReleaseFileRef(document.file);   // the item holds it
    if (document.item == 0 || !RegisterFakeClass()) return 1;
    const std::string caption = Caption(document.item);
    // Each new window starts 30 further right for every title already open: 20, then 50, then 80.
    const HWND made = CreateWindow(kClass, caption.c_str(),
                                   WS_CHILD | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                                   20 + 30 * static_cast<int>(documents.size()), 20, 320, 240, GetHostFrameWindow(),
                                   0, 0, nullptr);
    if (made == 0) return 1;
    // Stored before the window is shown and activated, so calls that those steps bring on find the
    // document.
    documents[made] = document;
    HostDispatch(kHostSelector, kAnnounceCaption, {HostPointerArg(caption.c_str())});
    ShowWindow(made, SW_SHOW);
    HostActivateWindow(made);
    SetFocus(made);
    HostWindowShown(made);
    Note("XNEW " + caption.substr(7));
    *window = made;
    return 0;
}

FAKE_EXPORT int32_t XDISPOSE(HWND window) {
    auto found = documents.find(window);
    if (found == documents.end()) return 0;
    Note("XDISPOSE " + Caption(found->second.item).substr(7));
    // Built while the item is still held; after ReleaseItem its name may be gone.
    const std::string caption = Caption(found->second.item);
    HostDispatch(kHostSelector, kWithdrawCaption, {HostPointerArg(caption.c_str())});
    if (found->second.background != 0) ReleaseItem(found->second.background);
    ReleaseItem(found->second.item);
    // Erased before DestroyWindow, so messages sent during the destruction find no document.
    documents.erase(found);
    DestroyWindow(window);
    // Does nothing if deactivation during the destruction has already taken the menu out.
    RemoveMenu(window);
    return 0;
}

FAKE_EXPORT int16_t XMESSAGE(HWND window, PluginMessage* message) {
    // Handled ahead of the window lookup, because at exit this comes when the titles are already
    // gone.
    if (message->code == kFreeMenuSetMessage) {
        Note("145");
        Handle set = static_cast<Handle>(message->pointerAt4);
        HMENU menu = 0;
        // The handle is taken out of the block first, since the block is disposed of below.
        std::memcpy(&menu, *set, sizeof menu);
        DestroyMenu(menu);
        DisposeBlock(set);
        return 0;
    }
    auto found = documents.find(window);
    if (found == documents.end()) return 0;
    Document& document = found->second;
    switch (message->code) {
        case kIdleTimeMessage: Note("idle " + std::to_string(GetTickCount())); return 0;
        case kUpdateMenusMessage: UpdateMenus(document); return 0;
        case kMenuCommandMessage: return Command(window, document, static_cast<UINT>(message->longAt4));
        case kWhichItemMessage:
            // The answer travels back in the message itself; the return value stays 0.
            message->longAt4 = document.item;
            message->longAt8 = 0;
            return 0;
        case kSaveMessage: {
            const int16_t result = Save(document);
            Note("101 " + std::to_string(result));
            if (result == 0) document.changed = false;
            // The reply is the reverse of the noted result: a good save is noted as "101 0" and
            // returns 1. After a failure `changed` stays set, so Undo stays enabled.
            return result == 0 ? 1 : 0;
        }
        case kDragRefOverMessage: Drop(window, document, *message, false); return 0;
        case kDragRefDropMessage: Drop(window, document, *message, true); return 0;
        case kCloseRequestMessage: return HostCloseWindow(window);
        default: return 0;
    }
}

FAKE_EXPORT int16_t WEP(int16_t) {
    Note("WEP");
    // The class's procedure goes with the module.
    UnregisterClass(kClass, 0);
    return 1;
}

// Returns 0 for a title and 3 for a file that is too short or starts differently. `info` must have
// room for 22 bytes and is left untouched on refusal.
FAKE_EXPORT int16_t XGETINFO(int16_t file, uint8_t* info) {
    const std::vector<uint8_t> bytes = ReadBytes(file);
    if (bytes.size() < 4 || std::memcmp(bytes.data(), kEmptyTitle, 4) != 0) return 3;
    std::memset(info, 0, 22);
    // Width and height are stored low byte first: 320 is 0x140, so 0x40 then 0x01. 240 fits in one
    // byte, and its high byte is already zero.
    info[4] = 320 & 0xFF;
    info[5] = 320 >> 8;
    info[6] = 240;
    return 0;
}

// Every frame is drawn in one colour: opaque orange.
FAKE_EXPORT int16_t XGETVIDEO(int32_t, int16_t file, int16_t frame, const RECT* output, int16_t, int32_t) {
    uint8_t info[22];
    // Only the check matters here: a file that is not a title returns 1 before the frame is
    // touched.
    if (XGETINFO(file, info) != 0) return 1;
    // Red sits in the lowest byte of this value: red FF, green 80, blue 00. Only the output
    // rectangle is filled.
    FillFrameRect(*GetFrameBuffer(frame), output, 0x000080FF);
    return 0;
}
