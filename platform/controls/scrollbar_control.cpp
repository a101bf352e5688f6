// The "scrollbar" control (SBS_HORZ or SBS_VERT): two arrow buttons, the
// page areas and a thumb; presses send the SB_ codes to the parent as
// WM_HSCROLL or WM_VSCROLL (wParam = code, lParam = MAKELONG(position,
// control)), dragging the thumb sends SB_THUMBTRACK and on release
// SB_THUMBPOSITION, and every action ends with SB_ENDSCROLL.
#include <algorithm>

#include "controls/controls_internal.h"
#include "display/backend.h"

namespace controls {
namespace {

enum class Part : uint8_t { None, LineUp, PageUp, Thumb, PageDown, LineDown };

struct ScrollState {
    int minimum = 0;
    int maximum = 0;   // a new control's range is empty
    int position = 0;
    Part pressed = Part::None;
    int grabOffset = 0;     // mouse to thumb start while dragging
    int trackPosition = 0;  // the position shown while dragging
};

StateTable<ScrollState>& States() {
    static StateTable<ScrollState> table;
    return table;
}

bool IsVertical(HWND window) {
    return (static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)) & SBS_VERT) != 0;
}

// The bar's geometry along its length.
struct Layout {
    int length = 0;      // whole bar
    int breadth = 0;     // across
    int arrow = 0;       // each arrow button
    int thumb = 0;       // thumb length, 0 when no thumb shows
    int thumbStart = 0;  // from the bar's start
    int TrackStart() const { return arrow; }
    int TrackEnd() const { return length - arrow; }
};

Layout LayoutOf(HWND window, const ScrollState& state, int position) {
    RECT client;
    GetClientRect(window, &client);
    Layout layout;
    const bool vertical = IsVertical(window);
    layout.length = vertical ? client.bottom : client.right;
    layout.breadth = vertical ? client.right : client.bottom;
    layout.arrow = std::min(vertical ? GetSystemMetrics(SM_CYVSCROLL) : GetSystemMetrics(SM_CXHSCROLL),
                            layout.length / 2);
    const int track = layout.TrackEnd() - layout.TrackStart();
    const int thumb = vertical ? GetSystemMetrics(SM_CYVTHUMB) : GetSystemMetrics(SM_CXHTHUMB);
    if (state.maximum > state.minimum && track > thumb) {
        layout.thumb = thumb;
        const int span = state.maximum - state.minimum;
        layout.thumbStart = layout.TrackStart() +
                            static_cast<int>(static_cast<long>(position - state.minimum) *
                                             (track - thumb) / span);
    }
    return layout;
}

Part PartAt(const Layout& layout, int along) {
    if (along < layout.arrow) return Part::LineUp;
    if (along >= layout.length - layout.arrow) return Part::LineDown;
    if (layout.thumb == 0) return Part::None;
    if (along < layout.thumbStart) return Part::PageUp;
    if (along >= layout.thumbStart + layout.thumb) return Part::PageDown;
    return Part::Thumb;
}

// A rectangle from positions along and across the bar.
RECT BarRect(bool vertical, int alongStart, int alongEnd, int acrossStart, int acrossEnd) {
    RECT r;
    if (vertical) SetRect(&r, acrossStart, alongStart, acrossEnd, alongEnd);
    else SetRect(&r, alongStart, acrossStart, alongEnd, acrossEnd);
    return r;
}

void DrawArrow(HDC dc, const RECT& box, bool vertical, bool towardsStart, bool pressed) {
    DrawButtonFace(dc, box, pressed ? FaceState::Pressed : FaceState::Raised, 1);
    const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    const int shift = pressed ? 1 : 0;
    const int cx = (box.left + box.right) / 2 + shift;
    const int cy = (box.top + box.bottom) / 2 + shift;
    constexpr int kRows = 4;
    for (int i = 0; i < kRows; ++i) {
        // Row i of the triangle, from its point outwards.
        const int offset = towardsStart ? i - kRows / 2 : kRows / 2 - i;
        if (vertical) FillColor(dc, cx - i, cy + offset, cx + i + 1, cy + offset + 1, ink);
        else FillColor(dc, cx + offset, cy - i, cx + offset + 1, cy + i + 1, ink);
    }
}

void Paint(HWND window) {
    const ScrollState& state = States().Of(window);
    const int shown = state.pressed == Part::Thumb ? state.trackPosition : state.position;
    const Layout layout = LayoutOf(window, state, shown);
    const bool vertical = IsVertical(window);
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    const RECT track = BarRect(vertical, layout.TrackStart(), layout.TrackEnd(), 0, layout.breadth);
    FillColor(dc, track.left, track.top, track.right, track.bottom, GetSysColor(COLOR_SCROLLBAR));
    const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
    FrameColor(dc, track.left, track.top, track.right, track.bottom, frame);
    const auto pressedPage = [&](Part part, int start, int end) {
        if (state.pressed != part || end <= start) return;
        const RECT r = BarRect(vertical, start, end, 1, layout.breadth - 1);
        FillColor(dc, r.left, r.top, r.right, r.bottom, GetSysColor(COLOR_WINDOWFRAME));
    };
    if (layout.thumb) {
        pressedPage(Part::PageUp, layout.TrackStart() + 1, layout.thumbStart);
        pressedPage(Part::PageDown, layout.thumbStart + layout.thumb, layout.TrackEnd() - 1);
        const RECT thumb = BarRect(vertical, layout.thumbStart, layout.thumbStart + layout.thumb, 0,
                                   layout.breadth);
        DrawButtonFace(dc, thumb, FaceState::Raised, 1);
    }
    DrawArrow(dc, BarRect(vertical, 0, layout.arrow, 0, layout.breadth), vertical, true,
              state.pressed == Part::LineUp);
    DrawArrow(dc, BarRect(vertical, layout.length - layout.arrow, layout.length, 0, layout.breadth),
              vertical, false, state.pressed == Part::LineDown);
    EndPaint(window, &paint);
}

void Send(HWND window, WPARAM code, int position) {
    const HWND parent = GetParent(window);
    if (!parent) return;
    SendMessage(parent, IsVertical(window) ? WM_VSCROLL : WM_HSCROLL, code,
                MAKELONG(static_cast<WORD>(position), window));
}

WPARAM CodeOf(Part part) {
    switch (part) {
    case Part::LineUp: return SB_LINEUP;
    case Part::PageUp: return SB_PAGEUP;
    case Part::PageDown: return SB_PAGEDOWN;
    case Part::LineDown: return SB_LINEDOWN;
    default: return SB_ENDSCROLL;
    }
}

int Along(HWND window, LPARAM lParam) {
    const DWORD p = static_cast<DWORD>(lParam);
    return IsVertical(window) ? static_cast<int16_t>(HIWORD(p)) : static_cast<int16_t>(LOWORD(p));
}

// The position the thumb stands for when its start is at `thumbStart`.
int PositionForThumb(HWND window, const ScrollState& state, int thumbStart) {
    const Layout layout = LayoutOf(window, state, state.minimum);
    const int room = layout.TrackEnd() - layout.TrackStart() - layout.thumb;
    if (room <= 0) return state.minimum;
    const int offset = std::clamp(thumbStart - layout.TrackStart(), 0, room);
    const int span = state.maximum - state.minimum;
    return state.minimum + static_cast<int>((static_cast<long>(offset) * span + room / 2) / room);
}

// Held on an arrow or a page area, the bar repeats its code: first after
// kFirstRepeatMs, then every kRepeatMs, on the display's clock, while the
// mouse stays over the part pressed (a page area ends where the thumb is).
constexpr DWORD kFirstRepeatMs = 400;
constexpr DWORD kRepeatMs = 50;

bool StillOver(HWND window, Part part, int along) {
    const ScrollState& state = States().Of(window);
    return PartAt(LayoutOf(window, state, state.position), along) == part;
}

void RepeatWhileHeld(HWND window, Part part, int along) {
    DWORD next = display::CurrentBackend().Now() + kFirstRepeatMs;
    bool over = true;
    for (;;) {
        MSG msg;
        if (PeekMessage(&msg, window, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
            if (msg.message == WM_LBUTTONUP) {
                PostMessage(window, WM_LBUTTONUP, msg.wParam, msg.lParam);   // ends the press as usual
                return;
            }
            if (msg.message == WM_MOUSEMOVE) along = Along(window, msg.lParam);
        } else if (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            DispatchMessage(&msg);
        } else if (display::CurrentBackend().InputEnded()) {
            return;
        }
        if (GetCapture() != window || States().Of(window).pressed != part) return;
        over = StillOver(window, part, along);
        const DWORD now = display::CurrentBackend().Now();
        if (over && static_cast<int32_t>(now - next) >= 0) {
            Send(window, CodeOf(part), 0);
            next = now + kRepeatMs;
        }
    }
}

LRESULT OnButtonDown(HWND window, LPARAM lParam) {
    ScrollState& state = States().Of(window);
    const Layout layout = LayoutOf(window, state, state.position);
    const int along = Along(window, lParam);
    const Part part = PartAt(layout, along);
    if (part == Part::None) return 0;
    if (GetWindowLong(window, GWL_STYLE) & WS_TABSTOP) SetFocus(window);
    SetCapture(window);
    state.pressed = part;
    InvalidateRect(window, nullptr, FALSE);
    if (part == Part::Thumb) {
        state.grabOffset = along - layout.thumbStart;
        state.trackPosition = state.position;
        return 0;
    }
    Send(window, CodeOf(part), 0);
    RepeatWhileHeld(window, part, along);
    return 0;
}

LRESULT OnMouseMove(HWND window, LPARAM lParam) {
    ScrollState& state = States().Of(window);
    if (state.pressed != Part::Thumb) return 0;
    const int position = PositionForThumb(window, state, Along(window, lParam) - state.grabOffset);
    if (position == state.trackPosition) return 0;
    state.trackPosition = position;
    InvalidateRect(window, nullptr, FALSE);
    Send(window, SB_THUMBTRACK, position);
    return 0;
}

LRESULT OnButtonUp(HWND window) {
    ScrollState& state = States().Of(window);
    if (state.pressed == Part::None) return 0;
    const Part part = state.pressed;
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
    ScrollState* state = ControlState(window, bar);
    if (!state) return 0;
    const int previous = state->position;
    state->position = std::clamp(position, std::min(state->minimum, state->maximum),
                                 std::max(state->minimum, state->maximum));
    if (redraw) InvalidateRect(window, nullptr, FALSE);
    return previous;
}

int GetScrollPos(HWND window, int bar) {
    const ScrollState* state = ControlState(window, bar);
    return state ? state->position : 0;
}

void SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw) {
    ScrollState* state = ControlState(window, bar);
    if (!state) return;
    state->minimum = minimum;
    state->maximum = maximum;
    state->position = std::clamp(state->position, std::min(minimum, maximum), std::max(minimum, maximum));
    if (redraw) InvalidateRect(window, nullptr, FALSE);
}

void GetScrollRange(HWND window, int bar, int* minimum, int* maximum) {
    const ScrollState* state = ControlState(window, bar);
    if (minimum) *minimum = state ? state->minimum : 0;
    if (maximum) *maximum = state ? state->maximum : 0;
}
