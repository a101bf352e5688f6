// Test support for the controls (see controls_test_support.h).
#include "controls_test_support.h"

#include <cstring>

#include "gdi/dc_internal.h"
#include "platform/clipboard.h"

namespace ctltest {
namespace {

// Supports the control tests with a parent window that logs messages, a fixture that resets shared
// state around a test, builders of scripted input, direct access to screen pixels and a builder of
// dialog templates. Input runs through Play, which queues events and pumps messages until they are
// taken. What reaches the parent is logged if it is one of the listed messages, then goes to the
// test's handler for it or else to DefWindowProc. The log is a single object that outlives the
// tests, so SetUp and TearDown both empty it.
LRESULT ParentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ParentLog& log = ParentLog::Instance();
    switch (message) {
    case WM_COMMAND:
    case WM_SYSCOMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_INITMENU:
    case WM_INITMENUPOPUP:
    case WM_SIZE: log.entries.push_back({window, message, wParam, lParam}); break;
    default: break;
    }
    if (auto it = log.handlers.find(message); it != log.handlers.end())
        return it->second(window, message, wParam, lParam);
    return DefWindowProc(window, message, wParam, lParam);
}

void RegisterParentClass() {
    // The class stays registered for the whole process, and registering the same name again would
    // fail, so later calls return at once.
    static bool done = false;
    if (done) return;
    done = true;
    WNDCLASS wc{};
    wc.lpfnWndProc = ParentProcedure;
    wc.hInstance = kInstance;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = kParentClass;
    ASSERT_NE(RegisterClass(&wc), 0);
}

void Append(std::vector<BYTE>& out, WORD value) {
    // Low byte first, as the template format wants: 0x1234 is stored as 34 12. The DWORD version
    // builds on this, low word first.
    out.push_back(static_cast<BYTE>(value & 0xFF));
    out.push_back(static_cast<BYTE>(value >> 8));
}
void Append(std::vector<BYTE>& out, DWORD value) {
    Append(out, static_cast<WORD>(value & 0xFFFF));
    Append(out, static_cast<WORD>(value >> 16));
}
void Append(std::vector<BYTE>& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
    // An empty string still adds its ending zero, which is how a template marks an absent name.
    out.push_back(0);
}

}  // namespace

ParentLog& ParentLog::Instance() {
    static ParentLog log;
    return log;
}

std::vector<Received> ParentLog::Of(UINT message) const {
    std::vector<Received> out;
    for (const Received& r : entries)
        if (r.message == message) out.push_back(r);
    return out;
}

std::vector<WORD> ParentLog::Notifications(WORD id) const {
    std::vector<WORD> out;
    // The control's id is in wParam and the notification code in the high word of lParam, so an
    // lParam of 0x01000042 yields 0x0100.
    for (const Received& r : Of(WM_COMMAND))
        if (r.wParam == id) out.push_back(HIWORD(static_cast<DWORD>(r.lParam)));
    return out;
}

void ControlsTest::SetUp() {
    RegisterParentClass();
    ClearPendingInput();
    ReleaseCapture();
    SetFocus(0);
    // Runs what the lines above and earlier tests left in the queue; the log is emptied after it,
    // so none of that shows up in the test.
    RunQueue();
    Log().entries.clear();
    Log().handlers.clear();
    if (OpenClipboard(0)) {
        EmptyClipboard();
        CloseClipboard();
    }
    // Text an earlier test's cut left on the headless desktop would come
    // back as CF_TEXT once a stand-in desktop has moved the clipboard's
    // record of the last exchange on.
    SetDesktopClipboardText("");
}

void ControlsTest::TearDown() {
    ReleaseCapture();
    // Newest first, so a control goes before the parent it was made in. IsWindow skips windows the
    // test has already destroyed.
    for (auto it = made_.rbegin(); it != made_.rend(); ++it)
        if (IsWindow(*it)) DestroyWindow(*it);
    made_.clear();
    ClearPendingInput();
    // Releases the modifier keys and the mouse button, so a script that ended halfway does not
    // leave them pressed for the next test.
    std::vector<InputEvent> release;
    for (int key : {VK_SHIFT, VK_CONTROL, VK_MENU}) release.push_back(KeyEvent(InputEvent::Kind::KeyUp, key));
    release.push_back(InputEvent::Make(InputEvent::Kind::MouseUp, 0, 0));
    Play(release);
    SetFocus(0);
    // Cleared last: handlers are still in place while the windows are destroyed, and that may add
    // entries.
    Log().entries.clear();
    Log().handlers.clear();
}

HWND ControlsTest::MakeParent(DWORD style, int x, int y, int w, int h) {
    const HWND window = CreateWindow(kParentClass, "Parent", style, x, y, w, h, 0, 0, kInstance, nullptr);
    if (window) made_.push_back(window);
    RunQueue();
    return window;
}

HWND ControlsTest::MakeControl(const char* className, const char* text, DWORD style, int x, int y,
                               int w, int h, HWND parent, WORD id) {
    // WS_CHILD is added here, so callers leave it out. For a child window the menu argument of
    // CreateWindow carries the control's id.
    const HWND window =
        CreateWindow(className, text, style | WS_CHILD, x, y, w, h, parent, id, kInstance, nullptr);
    if (window) made_.push_back(window);
    RunQueue();
    return window;
}

void ControlsTest::RunQueue() {
    MSG msg;
    // The limit ends the loop even if a window procedure keeps posting messages to itself.
    for (int i = 0; i < 10000 && PeekMessage(&msg, 0, 0, 0, PM_REMOVE); ++i) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

void ControlsTest::Play(const std::vector<InputEvent>& events) {
    QueueInput(events);
    // One pass is made even when no input is pending, and the count stops a script that is not
    // being consumed. The RunQueue after the loop handles what the last event set off.
    for (int i = 0; i < 1000 && (PendingInputCount() > 0 || i == 0); ++i) RunQueue();
    RunQueue();
}

void ControlsTest::ClickAt(POINT screen) { Play(ClickEvents(screen)); }
void ControlsTest::Click(HWND window, int x, int y) { ClickAt(ScreenPoint(window, x, y)); }
void ControlsTest::Key(int virtualKey, ModifierKeys mods) { Play(KeyEvents(virtualKey, mods)); }
void ControlsTest::Type(const std::string& text) { Play(TextEvents(text)); }

POINT ScreenPoint(HWND window, int x, int y) {
    POINT p{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    ClientToScreen(window, &p);
    return p;
}

InputEvent Mouse(InputEvent::Kind kind, POINT at, DWORD delayMs) {
    InputEvent event = InputEvent::Make(kind, at.x, at.y);
    event.delayMs = delayMs;
    return event;
}

InputEvent KeyEvent(InputEvent::Kind kind, int virtualKey, ModifierKeys mods) {
    InputEvent event = InputEvent::Make(kind);
    event.virtualKey = virtualKey;
    event.modifiers = mods;
    event.delayMs = 1;
    return event;
}

std::vector<InputEvent> ClickEvents(POINT at) {
    // The press keeps the default delay of 600 and the release gets 1, so in a script of several
    // clicks the long delays sit on the presses.
    return {Mouse(InputEvent::Kind::MouseDown, at), Mouse(InputEvent::Kind::MouseUp, at, 1)};
}

std::vector<InputEvent> KeyEvents(int virtualKey, ModifierKeys mods) {
    // The key up carries no modifiers, so the script releases them first
    // and nothing stays pressed for the next step.
    return {KeyEvent(InputEvent::Kind::KeyDown, virtualKey, mods),
            KeyEvent(InputEvent::Kind::KeyUp, virtualKey)};
}

std::vector<InputEvent> TextEvents(const std::string& text) {
    std::vector<InputEvent> events;
    for (char c : text) {
        InputEvent event = InputEvent::Make(InputEvent::Kind::Char);
        // Going through uint8_t keeps characters above 0x7F positive: where char is signed, E9
        // would otherwise arrive as -23 and not 233.
        event.character = static_cast<uint8_t>(c);
        event.delayMs = 1;
        events.push_back(event);
    }
    return events;
}

uint32_t ScreenPixel(int x, int y) {
    const gdi::Surface& screen = gdi::ScreenSurface();
    uint32_t pixel;
    std::memcpy(&pixel, screen.Row(y) + x * 4, 4);
    // The top byte is not part of the colour and is masked off, so tests can compare with plain
    // 0xRRGGBB values.
    return pixel & 0x00FFFFFF;
}

void FillScreen(int left, int top, int right, int bottom, uint32_t rgb) {
    // Right and bottom are exclusive: 0, 0, 2, 1 fills two pixels. Nothing is clipped here, so the
    // rectangle must lie on the screen.
    gdi::Surface& screen = gdi::ScreenSurface();
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) std::memcpy(screen.Row(y) + x * 4, &rgb, 4);
}

DialogBytes::DialogBytes(DWORD style, int x, int y, int cx, int cy, const std::string& caption,
                         int pointSize, const std::string& face) {
    // The style bit and the font fields at the end of the header must go together, since a reader
    // uses the bit to decide whether to expect them.
    if (pointSize) style |= DS_SETFONT;
    Append(header_, style);
    header_.push_back(0);   // the count, filled in by Bytes
    for (int v : {x, y, cx, cy}) Append(header_, static_cast<WORD>(v));
    // These two empty strings are the menu and the window class, which the format places before
    // the caption.
    Append(header_, std::string());
    Append(header_, std::string());
    Append(header_, caption);
    if (pointSize) {
        Append(header_, static_cast<WORD>(pointSize));
        Append(header_, face);
    }
}

DialogBytes& DialogBytes::Item(BYTE classCode, WORD id, DWORD style, int x, int y, int cx, int cy,
                               const std::string& text) {
    for (int v : {x, y, cx, cy}) Append(items_, static_cast<WORD>(v));
    Append(items_, id);
    Append(items_, style | WS_CHILD | WS_VISIBLE);
    items_.push_back(classCode);
    Append(items_, text);
    // A zero count of extra creation data closes the item; without it the next item would be read
    // one byte off.
    items_.push_back(0);
    ++count_;
    return *this;
}

std::vector<BYTE> DialogBytes::Bytes() const {
    std::vector<BYTE> out = header_;
    // The count follows the four bytes of the style, hence index 4. It is one byte wide, so a
    // template holds at most 255 items. The header is copied first, so more items can be added and
    // Bytes called again.
    out[4] = static_cast<BYTE>(count_);
    out.insert(out.end(), items_.begin(), items_.end());
    return out;
}

}  // namespace ctltest
