// The "scrollbar" control (SBS_HORZ or SBS_VERT): two arrow buttons, the
// page areas and a thumb; presses send the SB_ codes to the parent as
// WM_HSCROLL or WM_VSCROLL (wParam = code, lParam = MAKELONG(position,
// control)), dragging the thumb sends SB_THUMBTRACK and on release
// SB_THUMBPOSITION, and every action ends with SB_ENDSCROLL.
#include <algorithm>

#include "controls/controls_internal.h"
#include "controls/scroll_bar_parts.h"
#include "display/backend.h"
#include "gdi/no_memory_guard.h"
#include "user/scroll_bars.h"

namespace controls {
namespace {

using Part = ScrollPart;

// Turns mouse and key messages into scroll codes for the parent and keeps range, position and
// press state per window in one table. A press runs from OnButtonDown to OnButtonUp: the thumb is
// followed by OnMouseMove, the other parts by the private message loop in RepeatWhileHeld. None of
// these handlers moves the stored position; it changes in SetScrollPos and SetScrollRange, so the
// parent has to answer a code by calling them. The public functions at the end serve this control
// for SB_CTL and hand other bars to the user part.
struct ScrollState {
    int minimum = 0;
    int maximum = 0;   // a new control's range is empty
    int position = 0;
    // Anything but None means a press is in progress; painting, repeating and the release all
    // decide by this field.
    Part pressed = Part::None;
    int grabOffset = 0;     // mouse to thumb start while dragging
    int trackPosition = 0;  // the position shown while dragging
};

StateTable<ScrollState>& States() {
    static StateTable<ScrollState> table;
    return table;
}

// SBS_HORZ is 0, so a horizontal bar can only be told by the missing SBS_VERT bit.
ScrollAxis AxisOf(HWND window) {
    return (static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)) & SBS_VERT) ? ScrollAxis::Vertical
                                                                            : ScrollAxis::Horizontal;
}

RECT ClientOf(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return client;
}

// The position is passed apart from the state because a dragged thumb is drawn at trackPosition,
// while hit tests use the stored position.
ScrollLayout LayoutOf(HWND window, const ScrollState& state, int position) {
    return LayoutScrollBar(AxisOf(window), ClientOf(window), {state.minimum, state.maximum}, position);
}

void Paint(HWND window) {
    const ScrollState& state = States().Of(window);
    const int shown = state.pressed == Part::Thumb ? state.trackPosition : state.position;
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    DrawScrollBar(dc, LayoutOf(window, state, shown), state.pressed);
    EndPaint(window, &paint);
}

void Send(HWND window, WPARAM code, int position) {
    const HWND parent = GetParent(window);
    if (!parent) return;
    // The position travels in 16 bits, so -1 arrives as 0xFFFF and the parent has to read the low
    // word as signed.
    SendMessage(parent, AxisOf(window) == ScrollAxis::Vertical ? WM_VSCROLL : WM_HSCROLL, code,
                MAKELONG(static_cast<WORD>(position), window));
}

// With the mouse captured, points left of or above the control come in as negative words: 0xFFFB
// must read as -5, not 65531, hence the int16_t casts.
int Along(HWND window, LPARAM lParam) {
    const DWORD p = static_cast<DWORD>(lParam);
    return AxisOf(window) == ScrollAxis::Vertical ? static_cast<int16_t>(HIWORD(p))
                                                  : static_cast<int16_t>(LOWORD(p));
}

// The position the thumb stands for when its start is at `thumbStart`.
int PositionForThumb(HWND window, const ScrollState& state, int thumbStart) {
    return ScrollPositionForThumb(AxisOf(window), ClientOf(window), {state.minimum, state.maximum}, thumbStart);
}

// Held on an arrow or a page area, the bar repeats its code while the mouse
// stays over the part pressed (a page area ends where the thumb is).
bool StillOver(HWND window, Part part, int along) {
    // The layout is worked out anew on each call, since the parent may have moved the thumb in
    // answer to the last code. That is what stops paging once the thumb reaches the mouse.
    const ScrollState& state = States().Of(window);
    return ScrollPartAt(LayoutOf(window, state, state.position), along) == part;
}

void RepeatWhileHeld(HWND window, Part part, int along) {
    DWORD next = display::CurrentBackend().Now() + kScrollFirstRepeatMs;
    bool over = true;
    for (;;) {
        MSG msg;
        // Mouse messages of this window are taken first and not dispatched, so moves here only
        // update `along` and never reach OnMouseMove.
        if (PeekMessage(&msg, window, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
            if (msg.message == WM_LBUTTONUP) {
                PostMessage(window, WM_LBUTTONUP, msg.wParam, msg.lParam);   // ends the press as usual
                return;
            }
            if (msg.message == WM_MOUSEMOVE) along = Along(window, msg.lParam);
        } else if (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // The quit message has been taken off the queue here; without posting it again the
                // application's own loop would not see it.
                PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            DispatchMessage(&msg);
        } else if (display::CurrentBackend().InputEnded()) {
            return;
        }
        // A message dispatched above can end the press, for example WM_CANCELMODE through
        // OnButtonUp, or move the capture elsewhere; repeating must stop then.
        if (GetCapture() != window || States().Of(window).pressed != part) return;
        over = StillOver(window, part, along);
        const DWORD now = display::CurrentBackend().Now();
        // The signed difference stays right when the millisecond clock wraps: with next = 0x10 and
        // now = 0xFFFFFFF0 it is -32, so the repeat is not yet due.
        if (over && static_cast<int32_t>(now - next) >= 0) {
            Send(window, ScrollCodeOf(part), 0);
            // Counted from now rather than from the old due time, so a parent slow to scroll does
            // not get a burst of late repeats.
            next = now + kScrollRepeatMs;
        }
    }
}

LRESULT OnButtonDown(HWND window, LPARAM lParam) {
    ScrollState& state = States().Of(window);
    const ScrollLayout layout = LayoutOf(window, state, state.position);
    const int along = Along(window, lParam);
    const Part part = ScrollPartAt(layout, along);
    if (part == Part::None) return 0;
    if (GetWindowLong(window, GWL_STYLE) & WS_TABSTOP) SetFocus(window);
    SetCapture(window);
    // Must be set before RepeatWhileHeld runs, which returns as soon as `pressed` differs from its
    // part.
    state.pressed = part;
    InvalidateRect(window, nullptr, FALSE);
    if (part == Part::Thumb) {
        state.grabOffset = along - layout.thumbStart;
        // Starting at the current position means a release without any movement reports that same
        // position.
        state.trackPosition = state.position;
        return 0;
    }
    Send(window, ScrollCodeOf(part), 0);
    RepeatWhileHeld(window, part, along);
    return 0;
}

LRESULT OnMouseMove(HWND window, LPARAM lParam) {
    ScrollState& state = States().Of(window);
    if (state.pressed != Part::Thumb) return 0;
    // The grab offset keeps the thumb from jumping to the mouse: pressed at 46 on a thumb starting
    // at 40 it is 6, so a mouse at 60 puts the start at 54.
    const int position = PositionForThumb(window, state, Along(window, lParam) - state.grabOffset);
    // Several mouse points can stand for one position; the parent hears only of changes.
    if (position == state.trackPosition) return 0;
    state.trackPosition = position;
    InvalidateRect(window, nullptr, FALSE);
    Send(window, SB_THUMBTRACK, position);
    return 0;
}

// Serves WM_CANCELMODE as well, so a cancelled drag also reports its last tracked position and
// SB_ENDSCROLL.
LRESULT OnButtonUp(HWND window) {
    ScrollState& state = States().Of(window);
    if (state.pressed == Part::None) return 0;
    const Part part = state.pressed;
    // Cleared before the capture is released and the parent is called, so a further release or
    // cancel arriving meanwhile finds None and sends nothing twice.
    state.pressed = Part::None;
    ReleaseCapture();
    InvalidateRect(window, nullptr, FALSE);
    if (part == Part::Thumb) Send(window, SB_THUMBPOSITION, state.trackPosition);
    Send(window, SB_ENDSCROLL, 0);
    return 0;
}

LRESULT OnKeyDown(HWND window, WPARAM key) {
    WPARAM code;
    switch (key) {
    case VK_LEFT:
    case VK_UP: code = SB_LINEUP; break;
    case VK_RIGHT:
    case VK_DOWN: code = SB_LINEDOWN; break;
    case VK_PRIOR: code = SB_PAGEUP; break;
    case VK_NEXT: code = SB_PAGEDOWN; break;
    case VK_HOME: code = SB_TOP; break;
    case VK_END: code = SB_BOTTOM; break;
    default: return 0;
    }
    Send(window, code, 0);
    Send(window, SB_ENDSCROLL, 0);
    return 0;
}

// Gives null unless the bar is SB_CTL and the handle is a live window of the scroll bar class, so
// other windows get no entry in the table.
ScrollState* ControlState(HWND window, int bar) {
    if (bar != SB_CTL || !IsWindow(window)) return nullptr;
    char name[16];
    GetClassName(window, name, sizeof name);
    if (std::string(name) != kScrollBarClass) return nullptr;
    return &States().Of(window);
}

}  // namespace

LRESULT ScrollBarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: Paint(window); return 0;
    case WM_ERASEBKGND: return 1;
    // The class has CS_DBLCLKS, so the second of two quick presses comes as a double click; it has
    // to count as a press or fast clicking would lose steps.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return OnButtonDown(window, lParam);
    case WM_MOUSEMOVE: return OnMouseMove(window, lParam);
    case WM_LBUTTONUP: return OnButtonUp(window);
    case WM_CANCELMODE: return OnButtonUp(window);
    case WM_KEYDOWN: return OnKeyDown(window, wParam);
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_NCDESTROY: States().Forget(window); return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace controls

using namespace controls;

int SetScrollPos(HWND window, int bar, int position, BOOL redraw) {
    return gdi::AnswerOrOnNoMemory<int>(0, [&]() -> int {
        if (bar != SB_CTL) return user::SetWindowScrollPos(window, bar, position, redraw);
        ScrollState* state = ControlState(window, bar);
        if (!state) return 0;
        const int previous = state->position;
        // std::clamp needs its low bound first, and a range may be given reversed: for 100 to 0,
        // position 150 becomes 100.
        state->position = std::clamp(position, std::min(state->minimum, state->maximum),
                                     std::max(state->minimum, state->maximum));
        if (redraw) InvalidateRect(window, nullptr, FALSE);
        return previous;
    });
}

int GetScrollPos(HWND window, int bar) {
    if (bar != SB_CTL) return user::GetWindowScrollPos(window, bar);
    const ScrollState* state = ControlState(window, bar);
    return state ? state->position : 0;
}

void SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw) {
    gdi::StopOnNoMemory([&] {
        if (bar != SB_CTL) {
            user::SetWindowScrollRange(window, bar, minimum, maximum, redraw);
            return;
        }
        ScrollState* state = ControlState(window, bar);
        if (!state) return;
        state->minimum = minimum;
        state->maximum = maximum;
        // A smaller range pulls the position in without telling the parent: 50 becomes 10 when the
        // range shrinks to 0 to 10.
        state->position = std::clamp(state->position, std::min(minimum, maximum), std::max(minimum, maximum));
        if (redraw) InvalidateRect(window, nullptr, FALSE);
    });
}

void GetScrollRange(HWND window, int bar, int* minimum, int* maximum) {
    if (bar != SB_CTL) {
        user::GetWindowScrollRange(window, bar, minimum, maximum);
        return;
    }
    const ScrollState* state = ControlState(window, bar);
    if (minimum) *minimum = state ? state->minimum : 0;
    if (maximum) *maximum = state ? state->maximum : 0;
}

void ShowScrollBar(HWND window, int bar, BOOL show) {
    gdi::StopOnNoMemory([&] {
        if (bar == SB_CTL) {
            if (ControlState(window, bar)) ShowWindow(window, show ? SW_SHOW : SW_HIDE);
            return;
        }
        user::ShowWindowScrollBar(window, bar, show);
    });
}
