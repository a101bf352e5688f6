// A window's own scroll bars: their ranges and positions, showing and
// hiding them (an empty range hides a bar, as in Windows 3.1, and gives its
// room back to the client area), their place in the frame and their drawing
// with the scroll-bar control's code.
#include <algorithm>

#include "gdi/dc_internal.h"
#include "user/scroll_bars.h"

namespace user {
namespace {

// The default -1 matches neither SB_HORZ nor SB_VERT, so a cleared press marks no bar.
struct Press {
    HWND window = 0;
    int bar = -1;
    controls::ScrollPart part = controls::ScrollPart::None;
    int trackPosition = 0;
};

// One record serves all windows, so a new press replaces the one before.
Press& CurrentPress() {
    static Press press;
    return press;
}

// Anything but SB_HORZ counts as vertical, so SB_BOTH must be split up before it gets here.
DWORD StyleBitOf(int bar) { return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL; }

// The style bit alone isn't enough: an icon and the desktop show no bars. An icon keeps its bits,
// so its bars return when it is restored.
bool Shows(const Window& window, int bar) {
    return !window.iconic && window.handle != Desktop() && (window.style & StyleBitOf(bar));
}

controls::ScrollAxis AxisOf(int bar) {
    return bar == SB_HORZ ? controls::ScrollAxis::Horizontal : controls::ScrollAxis::Vertical;
}

// Shows or hides one bar by its style bit; the frame is laid out again
// when that changes the style.
void SetBarShown(HWND handle, int bar, bool show) {
    Window* window = Find(handle);
    if (!window || handle == Desktop()) return;
    const DWORD bit = StyleBitOf(bar);
    if (((window->style & bit) != 0) == show) return;
    // This must be measured before the style changes, because FrameChanged compares it with the
    // new client area to decide whether to send WM_SIZE.
    const Rect clientBefore = ClientRectInWindow(*window);
    if (show) window->style |= bit;
    else window->style &= ~bit;
    FrameChanged(handle, clientBefore);
}

void DrawBar(const Window& window, HDC dc, int bar, const Rect& where) {
    if (where.Empty()) return;
    const WindowScrollBar& values = bar == SB_HORZ ? window.horizontalBar : window.verticalBar;
    const Press& press = CurrentPress();
    const bool pressedHere = press.window == window.handle && press.bar == bar;
    const controls::ScrollPart pressed = pressedHere ? press.part : controls::ScrollPart::None;
    // Only a dragged thumb is drawn at the tracked position. With the window at 10 and the drag at
    // 25 it shows at 25; once the press is cleared it shows at 10 again unless the window has set
    // a new position.
    const int shown = pressed == controls::ScrollPart::Thumb ? press.trackPosition : values.position;
    const controls::ScrollLayout layout =
        controls::LayoutScrollBar(AxisOf(bar), where.ToRECT(), {values.minimum, values.maximum}, shown);
    controls::DrawScrollBar(dc, layout, pressed);
}

}  // namespace

ScrollBarRoom ScrollBarRoomOf(const Window& window, const FrameInsets& insets) {
    // A hidden bar takes no room. A 17-pixel bar takes 16 beside a frame line and the full 17
    // without one.
    ScrollBarRoom room;
    // The bar's outline lies on the frame's line next to the client area.
    if (Shows(window, SB_VERT)) room.right = GetSystemMetrics(SM_CXVSCROLL) - (insets.right > 0 ? 1 : 0);
    if (Shows(window, SB_HORZ)) room.bottom = GetSystemMetrics(SM_CYHSCROLL) - (insets.bottom > 0 ? 1 : 0);
    return room;
}

ScrollBarRects LayoutScrollBars(const Window& window) {
    ScrollBarRects rects;
    const bool vertical = Shows(window, SB_VERT);
    const bool horizontal = Shows(window, SB_HORZ);
    if (!vertical && !horizontal) return rects;
    const FrameInsets insets = InsetsOf(window);
    // The client area has already given up the bars' room, so the bars start at its right and
    // bottom edges. In a window 200 wide with a right inset of 1 and a 17-pixel bar, client.right
    // is 183 and the bar covers 183 to 199, its last column on the frame line.
    const Rect client = ClientRectInWindow(window);
    // The overlap is one pixel however thick the frame is, as only the bar's outline shares the
    // line.
    const int overlapTop = insets.top > 0 ? 1 : 0;
    const int overlapLeft = insets.left > 0 ? 1 : 0;
    const int overlapRight = insets.right > 0 ? 1 : 0;
    const int overlapBottom = insets.bottom > 0 ? 1 : 0;
    if (vertical)
        rects.vertical = {client.right, client.top - overlapTop, client.right + GetSystemMetrics(SM_CXVSCROLL),
                          horizontal ? client.bottom + 1 : client.bottom + overlapBottom};
    if (horizontal)
        rects.horizontal = {client.left - overlapLeft, client.bottom,
                            vertical ? client.right + 1 : client.right + overlapRight,
                            client.bottom + GetSystemMetrics(SM_CYHSCROLL)};
    // With both bars, each runs one pixel past the client corner so that their outlines meet
    // there. The box starts just after that pixel and stops short of the frame.
    if (vertical && horizontal)
        rects.sizeBox = {client.right + 1, client.bottom + 1, window.rect.Width() - insets.right,
                         window.rect.Height() - insets.bottom};
    return rects;
}

void DrawScrollBars(const Window& window, HDC dc) {
    const ScrollBarRects rects = LayoutScrollBars(window);
    DrawBar(window, dc, SB_HORZ, rects.horizontal);
    DrawBar(window, dc, SB_VERT, rects.vertical);
    if (!rects.sizeBox.Empty()) gdi::FillRectWithColor(dc, rects.sizeBox.ToRECT(), GetSysColor(COLOR_BTNFACE));
}

int ScrollBarHitTest(const Window& window, int x, int y) {
    const ScrollBarRects rects = LayoutScrollBars(window);
    // When both bars show they share the pixel at the client area's bottom right corner; testing
    // the vertical bar first gives it that pixel.
    if (rects.vertical.Contains(x, y)) return HTVSCROLL;
    if (rects.horizontal.Contains(x, y)) return HTHSCROLL;
    if (rects.sizeBox.Contains(x, y)) return HTSIZE;
    return HTNOWHERE;
}

// The pointer leads into the window's own record, so it must not be kept beyond the window's life.
WindowScrollBar* WindowBar(Window& window, int bar) {
    if (bar == SB_HORZ) return &window.horizontalBar;
    if (bar == SB_VERT) return &window.verticalBar;
    return nullptr;
}

// Only records the press; the caller redraws the bar to make it visible.
void SetScrollBarPress(HWND window, int bar, controls::ScrollPart part, int trackPosition) {
    CurrentPress() = {window, bar, part, trackPosition};
}

void ClearScrollBarPress() { CurrentPress() = {}; }

void RedrawScrollBar(HWND handle, int bar) {
    const Window* window = Find(handle);
    // Without this check a bar could be painted for a window that is hidden, or whose bar is.
    if (!window || !IsShown(*window) || !Shows(*window, bar)) return;
    const ScrollBarRects rects = LayoutScrollBars(*window);
    const HDC dc = GetWindowDC(handle);
    if (!dc) return;
    DrawBar(*window, dc, bar, bar == SB_HORZ ? rects.horizontal : rects.vertical);
    ReleaseDC(handle, dc);
}

int SetWindowScrollPos(HWND handle, int bar, int position, BOOL redraw) {
    Window* window = Find(handle);
    WindowScrollBar* values = window ? WindowBar(*window, bar) : nullptr;
    if (!values) return 0;
    const int previous = values->position;
    // The upper bound is never below the minimum, so std::clamp stays valid for an empty or
    // reversed range. In 0 to 100 a request for 130 stores 100; in 5 to 2 any request stores 5.
    values->position = std::clamp(position, values->minimum, std::max(values->minimum, values->maximum));
    // The comparison uses the clamped value, so asking to go past an end already reached redraws
    // nothing.
    if (redraw && values->position != previous) RedrawScrollBar(handle, bar);
    return previous;
}

int GetWindowScrollPos(HWND handle, int bar) {
    Window* window = Find(handle);
    const WindowScrollBar* values = window ? WindowBar(*window, bar) : nullptr;
    return values ? values->position : 0;
}

void SetWindowScrollRange(HWND handle, int bar, int minimum, int maximum, BOOL redraw) {
    Window* window = Find(handle);
    WindowScrollBar* values = window ? WindowBar(*window, bar) : nullptr;
    if (!values || handle == Desktop()) return;
    values->minimum = minimum;
    values->maximum = maximum;
    // The old position is pulled into the new range: 80 becomes 50 when the range shrinks to 0 to
    // 50.
    values->position = std::clamp(values->position, minimum, std::max(minimum, maximum));
    // An empty range hides the bar; a range shows it again.
    const bool show = maximum > minimum;
    // This reads the style bit rather than Shows, so a range set while the window is an icon still
    // switches the bar correctly for later.
    const bool wasShown = (window->style & StyleBitOf(bar)) != 0;
    // A change of visibility lays out and repaints the frame whatever `redraw` says; the flag
    // matters only when the bar stays as it was.
    if (show != wasShown) SetBarShown(handle, bar, show);
    else if (redraw) RedrawScrollBar(handle, bar);
}

void GetWindowScrollRange(HWND handle, int bar, int* minimum, int* maximum) {
    Window* window = Find(handle);
    const WindowScrollBar* values = window ? WindowBar(*window, bar) : nullptr;
    // Either pointer may be null to skip that value; a missing window or another bar gives 0 for
    // both.
    if (minimum) *minimum = values ? values->minimum : 0;
    if (maximum) *maximum = values ? values->maximum : 0;
}

void ShowWindowScrollBar(HWND handle, int bar, BOOL show) {
    // SB_BOTH lays the frame out once for each bar that changes. SetBarShown looks the window up
    // anew each time, since messages sent by the first change may have destroyed it. The ranges
    // stay as they are.
    if (bar == SB_HORZ || bar == SB_BOTH) SetBarShown(handle, SB_HORZ, show != FALSE);
    if (bar == SB_VERT || bar == SB_BOTH) SetBarShown(handle, SB_VERT, show != FALSE);
}

}  // namespace user
