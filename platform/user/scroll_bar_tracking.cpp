// The modal loop of a press on a window's own scroll bar: an arrow or a
// page area sends its SB_ code at once and again while held (first after
// 400 ms, then every 50 ms on the display's clock, while the mouse stays on
// the part); the thumb follows the mouse with SB_THUMBTRACK and reports
// SB_THUMBPOSITION on release; every press ends with SB_ENDSCROLL. The
// messages carry the position in the low word of lParam and 0 in the high
// word (no control). The window sets the bar's position itself.
#include "controls/scroll_bar_parts.h"
#include "display/backend.h"
#include "user/scroll_bars.h"

namespace user {
namespace {

using controls::ScrollPart;

struct Tracked {
    HWND window = 0;
    int bar = SB_VERT;
    UINT message = WM_VSCROLL;
    ScrollPart part = ScrollPart::None;
    int grabOffset = 0;      // mouse to thumb start
    int trackPosition = 0;
};

// The bar's layout now, for the window's position or a tracked one.
bool CurrentLayout(const Tracked& tracked, int position, controls::ScrollLayout* out) {
    Window* window = Find(tracked.window);
    if (!window) return false;
    const ScrollBarRects rects = LayoutScrollBars(*window);
    const Rect where = tracked.bar == SB_HORZ ? rects.horizontal : rects.vertical;
    if (where.Empty()) return false;
    const WindowScrollBar& values = *WindowBar(*window, tracked.bar);
    *out = controls::LayoutScrollBar(
        tracked.bar == SB_HORZ ? controls::ScrollAxis::Horizontal : controls::ScrollAxis::Vertical,
        where.ToRECT(), {values.minimum, values.maximum}, position);
    return true;
}

int CurrentPosition(const Tracked& tracked) {
    Window* window = Find(tracked.window);
    return window ? WindowBar(*window, tracked.bar)->position : 0;
}

// A screen point in the window's coordinates.
POINT InWindow(HWND handle, POINT screen) {
    RECT r;
    GetWindowRect(handle, &r);
    return {static_cast<int16_t>(screen.x - r.left), static_cast<int16_t>(screen.y - r.top)};
}

void Send(const Tracked& tracked, WPARAM code, int position) {
    SendMessage(tracked.window, tracked.message, code, MAKELONG(static_cast<WORD>(position), 0));
}

void ShowPress(const Tracked& tracked, ScrollPart part) {
    if (part == ScrollPart::None) ClearScrollBarPress();
    else SetScrollBarPress(tracked.window, tracked.bar, part, tracked.trackPosition);
    RedrawScrollBar(tracked.window, tracked.bar);
}

// Moves the thumb to follow the mouse; reports each new position.
void FollowThumb(Tracked& tracked, POINT at) {
    controls::ScrollLayout layout;
    if (!CurrentLayout(tracked, tracked.trackPosition, &layout)) return;
    const int along = controls::AlongScrollBar(layout, at.x, at.y);
    Window* window = Find(tracked.window);
    const WindowScrollBar& values = *WindowBar(*window, tracked.bar);
    const int position = controls::ScrollPositionForThumb(layout.axis, layout.bounds,
                                                          {values.minimum, values.maximum},
                                                          along - tracked.grabOffset);
    if (position == tracked.trackPosition) return;
    tracked.trackPosition = position;
    ShowPress(tracked, ScrollPart::Thumb);
    Send(tracked, SB_THUMBTRACK, position);
}

// Whether the mouse is over the part pressed, as the bar stands now.
bool StillOver(const Tracked& tracked, POINT at) {
    controls::ScrollLayout layout;
    if (!CurrentLayout(tracked, CurrentPosition(tracked), &layout)) return false;
    const RECT& b = layout.bounds;
    const bool across = layout.axis == controls::ScrollAxis::Vertical ? at.x >= b.left && at.x < b.right
                                                                      : at.y >= b.top && at.y < b.bottom;
    return across && controls::ScrollPartAt(layout, controls::AlongScrollBar(layout, at.x, at.y)) == tracked.part;
}

enum class LoopStep : uint8_t { Continue, Released, Ended };

// One pass: takes a mouse message of the window or dispatches another.
LoopStep TakeMessage(Tracked& tracked, POINT* at) {
    MSG msg;
    if (PeekMessage(&msg, tracked.window, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
        *at = InWindow(tracked.window, msg.pt);
        if (msg.message == WM_LBUTTONUP) return LoopStep::Released;
        if (msg.message == WM_MOUSEMOVE && tracked.part == ScrollPart::Thumb) FollowThumb(tracked, *at);
        return LoopStep::Continue;
    }
    if (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return LoopStep::Ended;
        }
        DispatchMessage(&msg);
        return LoopStep::Continue;
    }
    return display::CurrentBackend().InputEnded() ? LoopStep::Ended : LoopStep::Continue;
}

}  // namespace

void TrackScrollBar(HWND handle, int hit, LPARAM screenPoint) {
    Tracked tracked;
    tracked.window = handle;
    tracked.bar = hit == HTHSCROLL ? SB_HORZ : SB_VERT;
    tracked.message = hit == HTHSCROLL ? WM_HSCROLL : WM_VSCROLL;
    tracked.trackPosition = CurrentPosition(tracked);
    const DWORD p = static_cast<DWORD>(screenPoint);
    POINT at = InWindow(handle, {static_cast<int16_t>(LOWORD(p)), static_cast<int16_t>(HIWORD(p))});
    controls::ScrollLayout layout;
    if (!CurrentLayout(tracked, tracked.trackPosition, &layout)) return;
    const int along = controls::AlongScrollBar(layout, at.x, at.y);
    tracked.part = controls::ScrollPartAt(layout, along);
    if (tracked.part == ScrollPart::None) return;
    tracked.grabOffset = along - layout.thumbStart;

    SetCapture(handle);
    ShowPress(tracked, tracked.part);
    DWORD next = display::CurrentBackend().Now() + controls::kScrollFirstRepeatMs;
    if (tracked.part != ScrollPart::Thumb) Send(tracked, controls::ScrollCodeOf(tracked.part), 0);
    LoopStep step = LoopStep::Continue;
    while (step == LoopStep::Continue && IsWindow(handle) && GetCapture() == handle) {
        step = TakeMessage(tracked, &at);
        if (step != LoopStep::Continue || tracked.part == ScrollPart::Thumb) continue;
        const DWORD now = display::CurrentBackend().Now();
        if (static_cast<int32_t>(now - next) >= 0 && StillOver(tracked, at)) {
            Send(tracked, controls::ScrollCodeOf(tracked.part), 0);
            next = now + controls::kScrollRepeatMs;
        }
    }
    if (GetCapture() == handle) ReleaseCapture();
    if (!IsWindow(handle)) {
        ClearScrollBarPress();
        return;
    }
    ShowPress(tracked, ScrollPart::None);
    if (tracked.part == ScrollPart::Thumb) Send(tracked, SB_THUMBPOSITION, tracked.trackPosition);
    Send(tracked, SB_ENDSCROLL, 0);
}

}  // namespace user
