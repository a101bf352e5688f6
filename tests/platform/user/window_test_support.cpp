// Test support for the window manager (see window_test_support.h).
#include "window_test_support.h"

#include <algorithm>
#include <cstring>

#include "gdi/dc_internal.h"
#include "user/input_internal.h"

namespace usertest {

// Records what windows receive and drives the message queue for the window tests. Windows made
// through Make normally use a class whose procedure is LoggingProcedure, which writes each message
// to the one shared log and then lets a test's handler or DefWindowProc answer it. A window
// procedure carries no test object, so the log is a single static instance that the fixture
// empties before and after each test. Tests queue input with Play or run what is already waiting
// with RunQueue, then read the log or the screen's pixels.
MessageLog& MessageLog::Instance() {
    static MessageLog log;
    return log;
}

// The name is looked up when the log is read, not when a message arrives. Messages sent during
// CreateWindow, before Make has named the window, therefore still show its name.
std::string MessageLog::NameOf(HWND window) const {
    auto it = names_.find(window);
    return it == names_.end() ? std::to_string(window) : it->second;
}

std::vector<std::string> MessageLog::Names(const std::vector<UINT>& only) const {
    std::vector<std::string> out;
    for (const LoggedMessage& m : entries_) {
        if (!only.empty() && std::find(only.begin(), only.end(), m.message) == only.end()) continue;
        out.push_back(NameOf(m.window) + ":" + MessageName(m.message));
    }
    return out;
}

std::vector<LoggedMessage> MessageLog::Of(HWND window, UINT message) const {
    std::vector<LoggedMessage> out;
    for (const LoggedMessage& m : entries_)
        if (m.window == window && m.message == message) out.push_back(m);
    return out;
}

// The pointer leads into the map and stays good while other handlers are added, but Reset ends it.
// A running handler must not reset the log or replace itself.
const MessageLog::Handler* MessageLog::HandlerFor(HWND window, UINT message) const {
    auto it = handlers_.find({window, message});
    return it == handlers_.end() ? nullptr : &it->second;
}

std::string MessageName(UINT message) {
    static const std::map<UINT, std::string> kNames = {
        {WM_CREATE, "WM_CREATE"}, {WM_DESTROY, "WM_DESTROY"}, {WM_MOVE, "WM_MOVE"},
        {WM_SIZE, "WM_SIZE"}, {WM_ACTIVATE, "WM_ACTIVATE"}, {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_KILLFOCUS, "WM_KILLFOCUS"}, {WM_SETTEXT, "WM_SETTEXT"}, {WM_GETTEXT, "WM_GETTEXT"},
        {WM_PAINT, "WM_PAINT"}, {WM_CLOSE, "WM_CLOSE"}, {WM_ERASEBKGND, "WM_ERASEBKGND"},
        {WM_SHOWWINDOW, "WM_SHOWWINDOW"}, {WM_SETCURSOR, "WM_SETCURSOR"},
        {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"}, {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"},
        {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"}, {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
        {WM_NCCREATE, "WM_NCCREATE"}, {WM_NCDESTROY, "WM_NCDESTROY"}, {WM_NCHITTEST, "WM_NCHITTEST"},
        {WM_NCPAINT, "WM_NCPAINT"}, {WM_NCACTIVATE, "WM_NCACTIVATE"},
        {WM_MDIACTIVATE, "WM_MDIACTIVATE"}, {WM_CHILDACTIVATE, "WM_CHILDACTIVATE"},
        {WM_NCMOUSEMOVE, "WM_NCMOUSEMOVE"}, {WM_NCLBUTTONDOWN, "WM_NCLBUTTONDOWN"},
        {WM_NCLBUTTONUP, "WM_NCLBUTTONUP"}, {WM_NCLBUTTONDBLCLK, "WM_NCLBUTTONDBLCLK"},
        {WM_NCRBUTTONDOWN, "WM_NCRBUTTONDOWN"}, {WM_NCRBUTTONUP, "WM_NCRBUTTONUP"},
        {WM_KEYDOWN, "WM_KEYDOWN"}, {WM_KEYUP, "WM_KEYUP"}, {WM_CHAR, "WM_CHAR"},
        {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"}, {WM_SYSKEYUP, "WM_SYSKEYUP"}, {WM_SYSCHAR, "WM_SYSCHAR"},
        {WM_COMMAND, "WM_COMMAND"}, {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
        {WM_MOUSEMOVE, "WM_MOUSEMOVE"}, {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
        {WM_LBUTTONUP, "WM_LBUTTONUP"}, {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
        {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"}, {WM_RBUTTONUP, "WM_RBUTTONUP"},
    };
    auto it = kNames.find(message);
    if (it != kNames.end()) return it->second;
    // The range of private messages is shown as an offset, so WM_USER + 3 reads "WM_USER+3".
    if (message >= WM_USER && message < 0x8000) return "WM_USER+" + std::to_string(message - WM_USER);
    return "0x" + std::to_string(message);
}

LRESULT LoggingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MessageLog& log = MessageLog::Instance();
    // Logged before it is answered, so messages that the answer sends in turn come later in the
    // log.
    log.Add({window, message, wParam, lParam});
    if (const MessageLog::Handler* handler = log.HandlerFor(window, message))
        return (*handler)(window, message, wParam, lParam);
    return DefWindowProc(window, message, wParam, lParam);
}

namespace {

void RegisterTestClasses() {
    // Classes last for the whole process and a second registration of the same name fails, so
    // later tests skip this.
    static bool done = false;
    if (done) return;
    done = true;
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = LoggingProcedure;
    wc.hInstance = kTestInstance;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = kLogClass;
    ASSERT_NE(RegisterClass(&wc), 0);
    // The other fields carry over; without CS_DBLCLKS a quick second click arrives as a plain
    // button press.
    wc.style = 0;
    wc.lpszClassName = kPlainLogClass;
    ASSERT_NE(RegisterClass(&wc), 0);
}

}  // namespace

// Capture and focus are given up before the queue is run, so messages caused by that are
// dispatched here. The log is reset last, and a test starts with none of them in it.
void WindowTest::SetUp() {
    RegisterTestClasses();
    ClearPendingInput();
    // Keys, buttons, the cursor and the last click start as after power-on,
    // whatever an earlier test in this process left pressed.
    user::ResetInputState();
    ReleaseCapture();
    SetFocus(0);
    RunQueue();
    Log().Reset();
}

void WindowTest::TearDown() {
    ReleaseCapture();
    // Newest first, so children normally go before their parents. A window may already be gone,
    // destroyed by the test or along with its parent, hence the IsWindow check. Handlers still
    // answer during this loop, after the test body has ended, so one that answers WM_DESTROY must
    // not refer to the body's locals.
    for (auto it = made_.rbegin(); it != made_.rend(); ++it)
        if (IsWindow(*it)) DestroyWindow(*it);
    made_.clear();
    ClearPendingInput();
    // Nothing stays pressed for the next test.
    for (int key : {VK_SHIFT, VK_CONTROL, VK_MENU}) {
        // Released whether or not it was pressed; the windows are gone by now, so no test window
        // sees these events.
        InputEvent up = InputEvent::Make(InputEvent::Kind::KeyUp);
        up.virtualKey = key;
        QueueInput(up);
    }
    QueueInput(InputEvent::Make(InputEvent::Kind::MouseUp, 0, 0));
    RunQueue();
    SetFocus(0);
    Log().Reset();
}

HWND WindowTest::Make(const std::string& name, DWORD style, int x, int y, int w, int h, HWND parent,
                      const char* className, WORD id) {
    const HWND window = CreateWindow(className, name.c_str(), style, x, y, w, h, parent, id,
                                     kTestInstance, nullptr);
    // A failed creation is passed on as 0 and is neither named nor kept for teardown.
    if (window) {
        made_.push_back(window);
        Log().Name(window, name);
    }
    return window;
}

void WindowTest::RunQueue() {
    MSG msg;
    // Bounded so that a window that never validates cannot hang the test.
    for (int i = 0; i < 10000 && PeekMessage(&msg, 0, 0, 0, PM_REMOVE); ++i) {
        // Posts a WM_CHAR for a key press that makes a character, which a later turn of this loop
        // dispatches.
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

void WindowTest::Play(const std::vector<InputEvent>& events) {
    QueueInput(events);
    // RunQueue stops when PeekMessage finds nothing, which can happen with input still pending, so
    // it is repeated up to 1000 times. The test for i == 0 ensures one pass even when nothing is
    // pending.
    for (int i = 0; i < 1000 && (PendingInputCount() > 0 || i == 0); ++i) RunQueue();
    RunQueue();
}

uint32_t ScreenPixel(int x, int y) {
    const gdi::Surface& screen = gdi::ScreenSurface();
    uint32_t pixel;
    // A pixel takes 4 bytes, and the mask drops the unused top one. The point must lie on the
    // screen, as no bounds are checked here.
    std::memcpy(&pixel, screen.Row(y) + x * 4, 4);
    return pixel & 0x00FFFFFF;
}

std::vector<uint8_t> ScreenBytes() {
    const gdi::Surface& screen = gdi::ScreenSurface();
    // The two pointers are the start and end of a range, so the vector copies the bytes between
    // them.
    return {screen.Bits(), screen.Bits() + screen.ByteSize()};
}

void FillScreen(int left, int top, int right, int bottom, COLORREF color) {
    gdi::Surface& screen = gdi::ScreenSurface();
    // A COLORREF keeps red in its low byte, the screen keeps blue there. RGB(255, 0, 0), which is
    // 0x000000FF, is stored as 0x00FF0000. The right and bottom edges are not filled.
    const uint32_t pixel = (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) std::memcpy(screen.Row(y) + x * 4, &pixel, 4);
}

POINT ScreenPoint(HWND window, int x, int y) {
    // The casts are needed because braces refuse to narrow an int; coordinates must fit in 16
    // bits.
    POINT p{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    ClientToScreen(window, &p);
    return p;
}

InputEvent MouseEvent(InputEvent::Kind kind, POINT at, DWORD delayMs, ModifierKeys mods) {
    InputEvent e = InputEvent::Make(kind, at.x, at.y);
    e.delayMs = delayMs;
    e.modifiers = mods;
    return e;
}

}  // namespace usertest
