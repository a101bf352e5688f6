// Input: the asynchronous and synchronous key state, the cursor position,
// and the conversion of display events into mouse and key messages.
#include <array>
#include <cstdlib>

#include "platform/code_page.h"
#include "user/input_internal.h"

namespace user {
namespace {

// Input passes through two stages that share one InputState. Accept updates the asynchronous keys
// and the cursor as soon as a display event arrives, then puts the event in the system queue.
// CookNextInput later takes events out one by one, and CookMouse or CookKey picks the target
// window and posts a finished MSG to the cooked queue. The synchronous key state changes only when
// UpdateSyncKeyState is given a message, so GetKeyState and GetAsyncKeyState can differ while
// events wait. Cooking a mouse event sends messages to window procedures, so application code can
// run in the middle of it.
struct KeyStates {
    std::array<bool, 256> asyncDown{};
    std::array<bool, 256> pressedSinceRead{};
    std::array<bool, 256> syncDown{};
    std::array<bool, 256> syncToggled{};
};

// What the system queue holds: the event and the button and modifier flags
// of the moment it arrived (MK_*).
struct QueuedEvent {
    display::TimedEvent timed;
    // Captured on arrival because the event may be cooked later, when other buttons are already
    // down.
    WPARAM mouseKeys = 0;
    // The key's state before this event was applied; KeyParam turns it into the previous-state
    // bit.
    bool keyWasDown = false;
};

struct LastClick {
    DWORD time = 0;
    int x = 0;
    int y = 0;
    HWND window = 0;
    UINT downMessage = 0;   // the down message of the click, client or non-client
    // Cleared once a double click is recognised, so that the next press cannot pair with the same
    // click again.
    bool valid = false;
};

struct InputState {
    KeyStates keys;
    // A mouse button went down while Alt was held: the Alt key's release
    // that follows is no tap (it opens no menu), as in Windows.
    bool altTapSpoiled = false;
    POINT cursor{0, 0};
    // Raw events without a target window yet; the target is chosen when they are cooked, so
    // activation or capture changes made by earlier events count.
    std::deque<QueuedEvent> systemQueue;
    // Finished messages that the message queue has not removed yet, including those an earlier
    // filter passed over.
    std::deque<MSG> cooked;
    LastClick lastClick;
};

// The single instance, built on first use; callers hold references into it and change it in place.
InputState& State() {
    static InputState state;
    return state;
}

int ButtonKey(MouseButton button) {
    switch (button) {
    case MouseButton::Left: return VK_LBUTTON;
    case MouseButton::Right: return VK_RBUTTON;
    case MouseButton::Middle: return VK_MBUTTON;
    }
    return VK_LBUTTON;
}

// Reads the state as it is at the call, so Accept must call it after SetAsync: a left press on its
// own then carries MK_LBUTTON, and its release carries 0.
WPARAM MouseKeysNow() {
    const auto& down = State().keys.asyncDown;
    WPARAM keys = 0;
    if (down[VK_LBUTTON]) keys |= MK_LBUTTON;
    if (down[VK_RBUTTON]) keys |= MK_RBUTTON;
    if (down[VK_MBUTTON]) keys |= MK_MBUTTON;
    if (down[VK_SHIFT]) keys |= MK_SHIFT;
    if (down[VK_CONTROL]) keys |= MK_CONTROL;
    return keys;
}

void SetAsync(int key, bool down) {
    KeyStates& keys = State().keys;
    // Only a change from up to down counts as a press, so auto-repeat of a held key does not set
    // the flag again after GetAsyncKeyState has cleared it.
    if (down && !keys.asyncDown[key]) keys.pressedSinceRead[key] = true;
    keys.asyncDown[key] = down;
}

void Accept(const display::TimedEvent& timed) {
    InputState& state = State();
    const InputEvent& event = timed.event;
    QueuedEvent queued{timed, 0, false};
    switch (event.kind) {
    case InputEvent::Kind::MouseMove:
    case InputEvent::Kind::MouseDown:
    case InputEvent::Kind::MouseUp:
        state.cursor = {static_cast<int16_t>(event.x), static_cast<int16_t>(event.y)};
        if (event.kind != InputEvent::Kind::MouseMove)
            SetAsync(ButtonKey(event.button), event.kind == InputEvent::Kind::MouseDown);
        queued.mouseKeys = MouseKeysNow();
        break;
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp:
        if (event.virtualKey <= 0 || event.virtualKey > 255) return;
        queued.keyWasDown = state.keys.asyncDown[event.virtualKey];
        SetAsync(event.virtualKey, event.kind == InputEvent::Kind::KeyDown);
        break;
    case InputEvent::Kind::Char:
    case InputEvent::Kind::Text: break;
    case InputEvent::Kind::Screenshot:
    case InputEvent::Kind::Readout:
    case InputEvent::Kind::Wait: return;   // the backend carries these out itself
    }
    state.systemQueue.push_back(queued);
}

void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const QueuedEvent& source) {
    MSG msg{window, message, wParam, lParam, source.timed.time,
            {static_cast<int16_t>(source.timed.event.x), static_cast<int16_t>(source.timed.event.y)}};
    if (source.timed.event.kind == InputEvent::Kind::KeyDown ||
        source.timed.event.kind == InputEvent::Kind::KeyUp ||
        source.timed.event.kind == InputEvent::Kind::Char || source.timed.event.kind == InputEvent::Kind::Text)
        msg.pt = State().cursor;
    State().cooked.push_back(msg);
}

struct ButtonMessages {
    UINT down;
    UINT up;
    UINT doubleClick;
};

ButtonMessages ClientButtonMessages(MouseButton button) {
    switch (button) {
    case MouseButton::Left: return {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
    case MouseButton::Right: return {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK};
    case MouseButton::Middle: return {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK};
    }
    // Reached only by a value that matches none of the cases; it is treated as the left button, as
    // in ButtonKey.
    return {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
}

// Non-client messages are the client ones shifted down by 0x160.
constexpr UINT kNonClientOffset = WM_MOUSEMOVE - WM_NCMOUSEMOVE;

// A press that follows the last one on the same window within the
// double-click time and distance is a double click; the third press of a
// fast series starts again as a plain press.
bool IsDoubleClick(HWND window, UINT downMessage, const QueuedEvent& event) {
    // With the metrics here, a second press counts within 500 ms and 4 / 2 = 2 pixels each way.
    // Presses on one spot at 1000, 1400 and 1600 ms give plain, double, plain: the second clears
    // the record, so the third finds nothing to pair with and is recorded as a new first click.
    LastClick& last = State().lastClick;
    const InputEvent& e = event.timed.event;
    // Comparing the down message keeps different buttons apart, and also a client press from a
    // non-client press of the same button.
    const bool isDouble = last.valid && last.window == window && last.downMessage == downMessage &&
                          event.timed.time - last.time <= GetDoubleClickTime() &&
                          std::abs(e.x - last.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                          std::abs(e.y - last.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    if (isDouble) {
        last.valid = false;
    } else {
        last = {event.timed.time, e.x, e.y, window, downMessage, true};
    }
    return isDouble;
}

bool ClassWantsDoubleClicks(HWND window) {
    const Window* record = Find(window);
    return record && record->windowClass && (record->windowClass->info.style & CS_DBLCLKS);
}

// The point is relative to the client area and may be negative, so each half is stored as a 16-bit
// two's complement word. With the client origin at (100, 50), the screen point (90, 60) becomes
// (-10, 10), packed as 0x000AFFF6.
LPARAM ClientPointParam(HWND window, int x, int y) {
    POINT p{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    ScreenToClient(window, &p);
    return MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

// While a window has the capture it gets client messages wherever the cursor is, with no hit test,
// activation or WM_SETCURSOR.
void CookCapturedMouse(HWND capture, const QueuedEvent& event) {
    const InputEvent& e = event.timed.event;
    const ButtonMessages buttons = ClientButtonMessages(e.button);
    UINT message = WM_MOUSEMOVE;
    if (e.kind == InputEvent::Kind::MouseDown) {
        // IsDoubleClick comes first because it also updates the click record. Were the class
        // tested first, presses on windows without CS_DBLCLKS would never be recorded.
        message = IsDoubleClick(capture, buttons.down, event) && ClassWantsDoubleClicks(capture)
                      ? buttons.doubleClick
                      : buttons.down;
    } else if (e.kind == InputEvent::Kind::MouseUp) {
        message = buttons.up;
    }
    Post(capture, message, event.mouseKeys, ClientPointParam(capture, e.x, e.y), event);
}

// The window a press activates, when it is not already active: the
// top-level window and the captioned child around the target.
bool NeedsActivation(Window* target) {
    // The top-level window is tested first; the captioned child matters only when its top-level
    // window is already active. It then needs activation if its parent's activeChild is some other
    // window.
    Window* top = TopLevelOf(target);
    if (top && top->handle != GetActiveWindow()) return true;
    Window* captioned = CaptionedAncestor(target);
    if (!captioned) return false;
    const Window* parent = Find(captioned->parent);
    return parent && parent->activeChild != captioned->handle;
}

// Returns whether the press is eaten.
bool ActivateForPress(HWND target, int hit, UINT message) {
    Window* record = Find(target);
    // When nothing needs activating, WM_MOUSEACTIVATE is not sent and the press cannot be eaten.
    if (!record || !NeedsActivation(record)) return false;
    Window* top = TopLevelOf(record);
    const LRESULT answer = SendMessage(target, WM_MOUSEACTIVATE, top ? top->handle : 0,
                                       MAKELONG(static_cast<WORD>(hit), message));
    // Any answer but the two "no activate" ones activates (0 included, which
    // is what a procedure that handles the message itself returns).
    if (answer != MA_NOACTIVATE && answer != MA_NOACTIVATEANDEAT) {
        if (top && top->handle != GetActiveWindow()) {
            SetActivationCause(WA_CLICKACTIVE);
            SetActiveWindow(top->handle);
        }
        // Looked up again by handle, because the window procedures that ran during the message and
        // the activation may have destroyed the target.
        record = Find(target);
        if (Window* captioned = record ? CaptionedAncestor(record) : nullptr) {
            ActivateCaptionedChild(captioned);
            // Focus moves only if it is outside the captioned child, so a control inside that
            // already has the focus keeps it.
            if (!IsDescendant(captioned->handle, GetFocus()) && GetFocus() != captioned->handle)
                SetFocus(captioned->handle);
        }
    }
    // Eating the press is separate from activating: MA_ACTIVATEANDEAT does both,
    // MA_NOACTIVATEANDEAT only eats.
    return answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT;
}

// Works in a fixed order: capture, hit test, activation for a press, WM_SETCURSOR, and last the
// posted mouse message. A procedure therefore sees the activation and cursor messages before the
// click itself.
void CookMouse(const QueuedEvent& event) {
    const InputEvent& e = event.timed.event;
    if (HWND capture = GetCapture()) {
        CookCapturedMouse(capture, event);
        return;
    }
    const POINT screen{static_cast<int16_t>(e.x), static_cast<int16_t>(e.y)};
    HWND target = WindowFromPoint(screen);
    const Window* record = Find(target);
    if (!record) return;
    int hit = HTCLIENT;
    // A disabled window is not asked for a hit code. HTERROR lets it receive WM_SETCURSOR, with
    // the button message in the high word, but no activation and no mouse message.
    if (record->style & WS_DISABLED)
        hit = HTERROR;
    else if (target != Desktop())
        hit = static_cast<int16_t>(
            SendMessage(target, WM_NCHITTEST, 0, MAKELONG(screen.x, screen.y)));
    // A child that answers HTTRANSPARENT (a static control) lets the mouse
    // through to its parent.
    while (hit == HTTRANSPARENT && (record->style & WS_CHILD) && Find(record->parent)) {
        target = record->parent;
        record = Find(target);
        hit = (record->style & WS_DISABLED) ? HTERROR
                                            : static_cast<int16_t>(SendMessage(target, WM_NCHITTEST, 0,
                                                                               MAKELONG(screen.x, screen.y)));
    }
    const ButtonMessages buttons = ClientButtonMessages(e.button);
    UINT message = WM_MOUSEMOVE;
    if (e.kind == InputEvent::Kind::MouseDown) message = buttons.down;
    if (e.kind == InputEvent::Kind::MouseUp) message = buttons.up;

    bool eaten = false;
    if (e.kind == InputEvent::Kind::MouseDown && hit != HTERROR)
        eaten = ActivateForPress(target, hit, message);
    // Activation runs application code that may destroy the target, in which case the rest of the
    // event is dropped.
    if (!IsWindow(target) && target != Desktop()) return;
    // Sent even for an eaten press or a disabled window, so the cursor shape still follows the
    // mouse.
    SendMessage(target, WM_SETCURSOR, target, MAKELONG(static_cast<WORD>(hit), message));
    if (eaten || hit == HTERROR || hit == HTNOWHERE) return;

    if (hit == HTCLIENT) {
        // A move or a release never reaches IsDoubleClick, which would otherwise record it as a
        // click.
        if (message == buttons.down && IsDoubleClick(target, buttons.down, event) &&
            ClassWantsDoubleClicks(target))
            message = buttons.doubleClick;
        Post(target, message, event.mouseKeys, ClientPointParam(target, e.x, e.y), event);
        return;
    }
    // WM_LBUTTONDOWN, 0x201, becomes 0x201 - 0x160 = 0xA1, WM_NCLBUTTONDOWN. Non-client double
    // clicks do not depend on CS_DBLCLKS, and the message carries the hit code and screen
    // coordinates instead of key flags and a client point.
    UINT ncMessage = message - kNonClientOffset;
    if (message == buttons.down && IsDoubleClick(target, ncMessage, event))
        ncMessage = buttons.doubleClick - kNonClientOffset;
    Post(target, ncMessage, static_cast<WPARAM>(hit), MAKELONG(screen.x, screen.y), event);
}

// Packs the key message's lParam. A first press of 'A' (0x41) without Alt gives 0x00410001; its
// release sets bits 30 and 31 as well, giving 0xC0410001.
LPARAM KeyParam(const QueuedEvent& event, bool altDown) {
    const InputEvent& e = event.timed.event;
    const bool up = e.kind == InputEvent::Kind::KeyUp;
    DWORD bits = 1;   // repeat count
    bits |= static_cast<DWORD>(e.virtualKey & 0xFF) << 16;   // our scan code: the key number
    if (altDown) bits |= 1u << 29;
    if (event.keyWasDown || up) bits |= 1u << 30;
    if (up) bits |= 1u << 31;
    // Tells TranslateMessage to make no character, since one arrives as its own Char event;
    // without the flag the text would appear twice.
    if (e.keyText == KeyText::ComesAsChar) bits |= static_cast<DWORD>(kNoTranslateFlag);
    return static_cast<LPARAM>(bits);
}

// A character of the desktop's text in the system code page: one WM_CHAR
// per byte, the lead byte first, so that a window combines the pair; a
// character the page cannot hold is refused with a beep.
void CookText(HWND target, const QueuedEvent& event) {
    int refused = 0;
    const std::vector<uint8_t> bytes = EncodeInCodePage(event.timed.event.text, GetSystemCodePage(), &refused);
    if (refused > 0) MessageBeep(0);
    for (uint8_t byte : bytes) Post(target, WM_CHAR, byte, 1, event);
}

void CookKey(const QueuedEvent& event) {
    const InputEvent& e = event.timed.event;
    HWND target = GetFocus();
    const bool altDown = State().keys.asyncDown[VK_MENU];
    bool system = altDown || e.virtualKey == VK_MENU || e.virtualKey == VK_F10;
    if (!target) {
        target = GetActiveWindow();
        system = true;   // without a focus, keys reach the active window as system keys
    }
    if (!target) return;
    if (e.kind == InputEvent::Kind::Text) {
        CookText(target, event);
        return;
    }
    if (e.kind == InputEvent::Kind::Char) {
        Post(target, altDown ? WM_SYSCHAR : WM_CHAR, e.character, 1 | (altDown ? 1 << 29 : 0),
             event);
        return;
    }
    const bool up = e.kind == InputEvent::Kind::KeyUp;
    if (e.virtualKey == VK_MENU && !up && !event.keyWasDown) State().altTapSpoiled = false;
    const UINT message = system ? (up ? WM_SYSKEYUP : WM_SYSKEYDOWN) : (up ? WM_KEYUP : WM_KEYDOWN);
    Post(target, message, static_cast<WPARAM>(e.virtualKey), KeyParam(event, altDown), event);
}

}  // namespace

namespace {

// When the input has ended with a button still held (a script that stops
// mid-drag, a closed display window), the button is let go, so that every
// loop waiting for a release ends.
bool ReleaseHeldButtons() {
    InputState& state = State();
    for (MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
        // Releases one button per call, in the order left, right, middle, and goes through Accept
        // so that the asynchronous state and the queued MouseUp agree. Further held buttons wait
        // for the next pull.
        if (!state.keys.asyncDown[ButtonKey(button)]) continue;
        display::TimedEvent release{InputEvent::Make(InputEvent::Kind::MouseUp, state.cursor.x,
                                                     state.cursor.y, button),
                                    display::CurrentBackend().Now()};
        Accept(release);
        return true;
    }
    return false;
}

}  // namespace

// Returns whether anything was added to the system queue. After the end of input the held buttons
// are released first, one per call, and the quit is posted only when none is left.
bool PullDisplayInput() {
    display::Backend& backend = display::CurrentBackend();
    if (backend.InputEnded()) {
        if (ReleaseHeldButtons()) return true;
        // The end of a script (or a closed display window) asks the
        // application to quit, once, however it reads its messages.
        if (backend.TakeEndOfInput()) PostQuitMessage(0);
        return false;
    }
    bool any = false;
    display::TimedEvent timed;
    // The scripted source gives one event per poll, so a tracking loop sees
    // the script advance one step each pass; a live display gives all.
    while (display::CurrentBackend().Poll(&timed)) {
        Accept(timed);
        any = true;
        if (display::CurrentBackend().Kind() == DisplayBackend::Headless) break;
    }
    return any;
}

// Lets GetMessage hand over the event that ended its wait, by the same path as polled events.
void AcceptWaitedEvent(const display::TimedEvent& timed) { Accept(timed); }

bool CookNextInput() {
    InputState& state = State();
    if (state.systemQueue.empty()) return false;
    const QueuedEvent event = state.systemQueue.front();
    state.systemQueue.pop_front();
    // Moves are coalesced as Windows does: a move followed by another move
    // (with the same buttons and keys) is superseded by it.
    if (event.timed.event.kind == InputEvent::Kind::MouseMove && !state.systemQueue.empty()) {
        const QueuedEvent& next = state.systemQueue.front();
        if (next.timed.event.kind == InputEvent::Kind::MouseMove && next.mouseKeys == event.mouseKeys)
            return true;
    }
    switch (event.timed.event.kind) {
    case InputEvent::Kind::MouseDown:
        if (state.keys.asyncDown[VK_MENU]) state.altTapSpoiled = true;
        CookMouse(event);
        break;
    case InputEvent::Kind::MouseMove:
    case InputEvent::Kind::MouseUp: CookMouse(event); break;
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp:
    case InputEvent::Kind::Char:
    case InputEvent::Kind::Text: CookKey(event); break;
    case InputEvent::Kind::Screenshot:
    case InputEvent::Kind::Readout:
    case InputEvent::Kind::Wait: break;
    }
    return true;
}

// Gives the live deque, not a copy; the message queue erases from it directly.
std::deque<MSG>& InputMessages() { return State().cooked; }

// Keeps GetKeyState in step with the messages the application has removed, not with what has since
// arrived from the display.
void UpdateSyncKeyState(const MSG& message) {
    KeyStates& keys = State().keys;
    auto set = [&keys](int key, bool down) {
        // The toggle flips on a change from up to down only, so auto-repeat leaves it alone:
        // press, repeat, release, press flips it twice.
        if (down && !keys.syncDown[key]) keys.syncToggled[key] = !keys.syncToggled[key];
        keys.syncDown[key] = down;
    };
    switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: set(message.wParam & 0xFF, true); break;
    case WM_KEYUP:
    case WM_SYSKEYUP: set(message.wParam & 0xFF, false); break;
    default:
        if ((message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST) ||
            (message.message >= WM_NCMOUSEMOVE && message.message <= WM_NCRBUTTONDBLCLK + 3)) {
            // The wParam of a non-client message is a hit code, not button flags, so the current
            // asynchronous buttons stand in for them.
            const WPARAM mk = (message.message >= WM_MOUSEFIRST) ? message.wParam : MouseKeysNow();
            set(VK_LBUTTON, mk & MK_LBUTTON);
            set(VK_RBUTTON, mk & MK_RBUTTON);
            set(VK_MBUTTON, mk & MK_MBUTTON);
        }
        break;
    }
}

// Also discards waiting events and cooked messages, forgets the last click and puts the cursor
// back at (0, 0).
void ResetInputState() { State() = InputState{}; }

bool AltTapSpoiledByMouse() { return State().altTapSpoiled; }

WORD CharacterForKey(int virtualKey, bool shift, bool ctrl) {
    // Letter key codes equal the capital letters. Ctrl with 'C' gives 'C' - 'A' + 1 = 3, and Ctrl
    // takes precedence over Shift.
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        if (ctrl) return static_cast<WORD>(virtualKey - 'A' + 1);
        return static_cast<WORD>(shift ? virtualKey : virtualKey - 'A' + 'a');
    }
    // Beyond the letters no key makes a character with Ctrl, so the digits and the table below
    // need not consider it.
    if (ctrl) return 0;
    // Indexed by the digit, so the string starts with the character above 0; Shift with '7' picks
    // index 7, '&'.
    static constexpr char kShiftedDigits[] = ")!@#$%^&*(";
    if (virtualKey >= '0' && virtualKey <= '9')
        return static_cast<WORD>(shift ? kShiftedDigits[virtualKey - '0'] : virtualKey);
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD0 + 9)
        return static_cast<WORD>('0' + virtualKey - VK_NUMPAD0);
    struct KeyChars {
        int key;
        char plain;
        char shifted;
    };
    static constexpr KeyChars kKeys[] = {
        {VK_SPACE, ' ', ' '},       {VK_RETURN, '\r', '\r'},    {VK_BACK, '\b', '\b'},
        {VK_TAB, '\t', '\t'},       {VK_ESCAPE, 27, 27},        {VK_OEM_1, ';', ':'},
        {VK_OEM_PLUS, '=', '+'},    {VK_OEM_COMMA, ',', '<'},   {VK_OEM_MINUS, '-', '_'},
        {VK_OEM_PERIOD, '.', '>'},  {VK_OEM_2, '/', '?'},       {VK_OEM_3, '`', '~'},
        {VK_OEM_4, '[', '{'},       {VK_OEM_5, '\\', '|'},      {VK_OEM_6, ']', '}'},
        {VK_OEM_7, '\'', '"'},      {VK_MULTIPLY, '*', '*'},    {VK_ADD, '+', '+'},
        {VK_SUBTRACT, '-', '-'},    {VK_DECIMAL, '.', '.'},     {VK_DIVIDE, '/', '/'},
    };
    for (const KeyChars& k : kKeys)
        if (k.key == virtualKey) return static_cast<WORD>(static_cast<uint8_t>(shift ? k.shifted : k.plain));
    return 0;
}

}  // namespace user

using namespace user;

BOOL GetCursorPos(POINT* out) {
    if (!out) return FALSE;
    *out = State().cursor;
    return TRUE;
}

// Moves only the stored position; no mouse message is queued for it.
BOOL SetCursorPos(int x, int y) {
    State().cursor = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
    return TRUE;
}

// The down flag is the sign bit of the 16-bit result, so callers can test for a negative value, as
// TranslateMessage does; bit 0 is the toggle.
int16_t GetKeyState(int virtualKey) {
    if (virtualKey <= 0 || virtualKey > 255) return 0;
    const KeyStates& keys = State().keys;
    return static_cast<int16_t>((keys.syncDown[virtualKey] ? 0x8000 : 0) |
                                (keys.syncToggled[virtualKey] ? 1 : 0));
}

// Reading has a side effect: it clears the pressed flag. Bit 0 therefore reports a press since the
// previous call even if the key is up again by now.
int16_t GetAsyncKeyState(int virtualKey) {
    if (virtualKey <= 0 || virtualKey > 255) return 0;
    KeyStates& keys = State().keys;
    const bool pressed = keys.pressedSinceRead[virtualKey];
    keys.pressedSinceRead[virtualKey] = false;
    return static_cast<int16_t>((keys.asyncDown[virtualKey] ? 0x8000 : 0) | (pressed ? 1 : 0));
}
