// The clipboard: opened by one window at a time, emptied by its new owner,
// holding one global memory handle per format; registered format names.
// With the SDL display, text set here goes to the desktop's clipboard when
// the clipboard is closed, and text another program put there shows up as
// CF_TEXT.
#include <SDL.h>
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "controls/desktop_clipboard.h"
#include "controls/text_encoding.h"
#include "gdi/no_memory_guard.h"
#include "platform/clipboard.h"
#include "platform/display.h"

namespace {

// A single shared state holds the memory handles by format, and the public functions work on it in
// the usual order: open, empty, set or get, close. Setting CF_TEXT marks the session, and closing
// sends that text to the desktop. In the other direction, asking for CF_TEXT first looks for new
// desktop text and lets it replace everything held here. The last text sent or taken is remembered
// so that our own text is not taken back as foreign.
constexpr UINT kFirstRegisteredFormat = 0xC000;

// The handles in the map belong to the clipboard, which frees them when they are replaced or the
// contents are emptied.
struct Clipboard {
    bool open = false;
    HWND opener = 0;
    HWND owner = 0;
    std::map<UINT, HANDLE> data;
    std::vector<std::string> formatNames;   // index + 0xC000 is the format
    bool textChanged = false;               // CF_TEXT set since the clipboard was opened
    std::string lastExchanged;              // the desktop text we last sent or took (UTF-8)
};

Clipboard& State() {
    static Clipboard clipboard;
    return clipboard;
}

// SDL's clipboard, there while the SDL display is open.
class SdlClipboard final : public controls::DesktopClipboard {
public:
    bool Available() const override { return CurrentDisplayBackend() == DisplayBackend::Sdl; }
    bool HasText() const override { return SDL_HasClipboardText() == SDL_TRUE; }
    std::string Text() const override {
        char* raw = SDL_GetClipboardText();
        if (!raw) return {};
        std::string text = raw;
        // SDL hands out its own allocation, which must go back through SDL_free once the text has
        // been copied.
        SDL_free(raw);
        return text;
    }
    void SetText(const std::string& utf8) override { SDL_SetClipboardText(utf8.c_str()); }
};

// The headless display's desktop clipboard: text that scripts put there as
// another program would, and that the clipboard hands over as on a desktop.
class HeadlessClipboard final : public controls::DesktopClipboard {
public:
    bool Available() const override { return CurrentDisplayBackend() == DisplayBackend::Headless; }
    bool HasText() const override { return !text_.empty(); }
    std::string Text() const override { return text_; }
    void SetText(const std::string& utf8) override { text_ = utf8; }

private:
    std::string text_;
};

// Returns the pointer itself by reference, so ReplaceDesktopClipboard can assign through it.
controls::DesktopClipboard*& Replacement() {
    static controls::DesktopClipboard* replacement = nullptr;
    return replacement;
}

controls::DesktopClipboard& Desktop() { return controls::CurrentDesktopClipboard(); }
bool DesktopAvailable() { return Desktop().Available(); }

// Any handle got earlier from GetClipboardData is dead after this.
void FreeAll() {
    for (auto& [format, handle] : State().data) GlobalFree(handle);
    State().data.clear();
}

std::string AnsiText(HANDLE handle) {
    const char* bytes = static_cast<const char*>(GlobalLock(handle));
    if (!bytes) return {};
    // The block may lack a terminator, so the search for it stops at the size of the block.
    std::string text(bytes, strnlen(bytes, GlobalSize(handle)));
    GlobalUnlock(handle);
    return text;
}

void ExportText() {
    auto it = State().data.find(CF_TEXT);
    if (it == State().data.end() || !DesktopAvailable()) return;
    const std::string utf8 = controls::DesktopTextFromAnsi(AnsiText(it->second));
    Desktop().SetText(utf8);
    // Remembering what was sent keeps the next import from taking it for foreign text, which would
    // free our handles and drop the other formats.
    State().lastExchanged = utf8;
}

// Text another program put on the desktop's clipboard replaces ours.
void ImportDesktopText() {
    if (!DesktopAvailable() || !Desktop().HasText()) return;
    std::string utf8 = Desktop().Text();
    if (utf8.empty() || utf8 == State().lastExchanged) return;
    // Everything is made before the old data goes: running out of memory
    // leaves the clipboard as it was, and the text is tried again next time.
    const std::string ansi = controls::AnsiTextFromDesktop(utf8);
    const HGLOBAL handle = GlobalAlloc(GHND, static_cast<DWORD>(ansi.size() + 1));
    char* bytes = static_cast<char*>(GlobalLock(handle));
    if (!bytes) return;
    std::memcpy(bytes, ansi.c_str(), ansi.size() + 1);
    GlobalUnlock(handle);
    std::map<UINT, HANDLE> imported;
    try {
        imported.emplace(CF_TEXT, handle);
    } catch (...) {
        GlobalFree(handle);
        throw;
    }
    FreeAll();
    State().data.swap(imported);
    State().lastExchanged.swap(utf8);
    State().owner = 0;
}

}  // namespace

namespace controls {

DesktopClipboard& CurrentDesktopClipboard() {
    static SdlClipboard sdl;
    static HeadlessClipboard headless;
    if (Replacement()) return *Replacement();
    if (CurrentDisplayBackend() == DisplayBackend::Headless) return headless;
    return sdl;
}

// The object is not owned here, so it must outlive its use. Null brings the SDL clipboard back.
void ReplaceDesktopClipboard(DesktopClipboard* replacement) { Replacement() = replacement; }

}  // namespace controls

BOOL OpenClipboard(HWND window) {
    // Refused while open, even to the window that opened it.
    if (State().open) return FALSE;
    State().open = true;
    State().opener = window;
    // Starts the session unmarked, so one that only reads sends nothing to the desktop on closing.
    State().textChanged = false;
    return TRUE;
}

BOOL CloseClipboard() {
    if (!State().open) return FALSE;
    // The clipboard closes even when there was no memory to hand the text on.
    if (State().textChanged) gdi::StopOnNoMemory([] { ExportText(); });
    State().open = false;
    State().opener = 0;
    return TRUE;
}

BOOL EmptyClipboard() {
    if (!State().open) return FALSE;
    FreeAll();
    // Ownership changes here and not in SetClipboardData. A program that skips this step adds to
    // the old contents and leaves the old owner in place.
    State().owner = State().opener;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
    if (!State().open || !data || format == 0) return 0;
    // The entry is made before the old data goes: running out of memory
    // answers 0 and leaves the clipboard as it was.
    return gdi::AnswerOrOnNoMemory<HANDLE>(HANDLE{0}, [&] {
        HANDLE& entry = State().data[format];
        if (entry && entry != data) GlobalFree(entry);
        entry = data;
        if (format == CF_TEXT) State().textChanged = true;
        return data;
    });
}

HANDLE GetClipboardData(UINT format) {
    if (!State().open) return 0;
    if (format == CF_TEXT) gdi::StopOnNoMemory([] { ImportDesktopText(); });
    auto it = State().data.find(format);
    return it == State().data.end() ? 0 : it->second;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    if (format == CF_TEXT) gdi::StopOnNoMemory([] { ImportDesktopText(); });
    return State().data.count(format) ? TRUE : FALSE;
}

UINT RegisterClipboardFormat(const char* name) {
    if (!name || !*name) return 0;
    std::vector<std::string>& names = State().formatNames;
    for (size_t i = 0; i < names.size(); ++i)
        if (strcasecmp(names[i].c_str(), name) == 0) return static_cast<UINT>(kFirstRegisteredFormat + i);
    if (names.size() >= 0x3FFF) return 0;
    return gdi::AnswerOrOnNoMemory<UINT>(0, [&] {
        names.push_back(name);
        return static_cast<UINT>(kFirstRegisteredFormat + names.size() - 1);
    });
}

int GetClipboardFormatName(UINT format, char* out, int size) {
    if (format < kFirstRegisteredFormat || !out || size <= 0) return 0;
    const size_t index = format - kFirstRegisteredFormat;
    if (index >= State().formatNames.size()) return 0;
    const std::string& name = State().formatNames[index];
    // Leaves room for the terminator, which the result does not count: "Rich Text" with a size of
    // 5 gives "Rich" and returns 4.
    const int count = std::min(static_cast<int>(name.size()), size - 1);
    std::memcpy(out, name.data(), static_cast<size_t>(count));
    out[count] = '\0';
    return count;
}

HWND GetClipboardOwner() { return State().owner; }

int CountClipboardFormats() { return static_cast<int>(State().data.size()); }

UINT EnumClipboardFormats(UINT format) {
    const auto& data = State().data;
    auto it = format == 0 ? data.begin() : data.upper_bound(format);
    return it == data.end() ? 0 : it->first;
}

void SetDesktopClipboardText(const std::string& utf8) { Desktop().SetText(utf8); }
std::string GetDesktopClipboardText() { return Desktop().HasText() ? Desktop().Text() : std::string(); }
