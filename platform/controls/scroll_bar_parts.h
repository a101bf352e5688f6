// Private to the platform layer: a scroll bar's parts along its length (two
// arrows, the page areas, the thumb), where they lie for a range and a
// position, and drawing them. The "scrollbar" control and the scroll bars
// the window manager draws in a window's frame share this code.
#pragma once

#include "platform/controls.h"
#include "platform/gdi.h"

namespace controls {

enum class ScrollPart : uint8_t { None, LineUp, PageUp, Thumb, PageDown, LineDown };
enum class ScrollAxis : uint8_t { Horizontal, Vertical };

struct ScrollRange {
    int minimum = 0;
    int maximum = 0;
    bool Empty() const { return maximum <= minimum; }
};

// The bar's geometry: `bounds` is where it is drawn in its DC, the other
// values run along the bar from its start (left or top).
struct ScrollLayout {
    ScrollAxis axis = ScrollAxis::Horizontal;
    RECT bounds{};
    int length = 0;      // whole bar
    int breadth = 0;     // across
    int arrow = 0;       // each arrow button
    int thumb = 0;       // thumb length, 0 when no thumb shows
    int thumbStart = 0;  // from the bar's start
    int TrackStart() const { return arrow; }
    int TrackEnd() const { return length - arrow; }
};

ScrollLayout LayoutScrollBar(ScrollAxis axis, const RECT& bounds, ScrollRange range, int position);
ScrollPart ScrollPartAt(const ScrollLayout& layout, int along);
// The distance along the bar of a point in the bar's DC coordinates.
int AlongScrollBar(const ScrollLayout& layout, int x, int y);
// The position the thumb stands for when its start is at `thumbStart`
// (clamped to the track).
int ScrollPositionForThumb(ScrollAxis axis, const RECT& bounds, ScrollRange range, int thumbStart);
// The SB_ code a press on the part sends (SB_ENDSCROLL for none and the thumb).
WPARAM ScrollCodeOf(ScrollPart part);
// Track, thumb and arrows; `pressed` is drawn pushed in.
void DrawScrollBar(HDC dc, const ScrollLayout& layout, ScrollPart pressed);

// Held on an arrow or a page area, a bar repeats its code: first after
// kScrollFirstRepeatMs, then every kScrollRepeatMs, on the display's clock.
constexpr DWORD kScrollFirstRepeatMs = 400;
constexpr DWORD kScrollRepeatMs = 50;

}  // namespace controls
