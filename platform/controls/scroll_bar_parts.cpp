// A scroll bar's parts: layout from range and position, hit-testing along
// the bar, the thumb's position while dragged, and the drawing of track,
// thumb and arrow buttons in the colours of Windows 3.1.
#include "controls/scroll_bar_parts.h"

#include <algorithm>

#include "controls/controls_internal.h"

namespace controls {
namespace {

// Turns a range and a position into distances along the bar, and back again. LayoutScrollBar
// computes the geometry once; hit-testing and drawing both read that ScrollLayout, so a press
// lands on the part that is seen. ScrollPositionForThumb is the inverse, used for a dragged thumb.
// Everything is measured from the bar's start whatever the axis, and only BarRect and
// AlongScrollBar convert to and from DC coordinates.
bool IsVertical(const ScrollLayout& layout) { return layout.axis == ScrollAxis::Vertical; }

// A rectangle from positions along and across the bar, in DC coordinates.
RECT BarRect(const ScrollLayout& layout, int alongStart, int alongEnd, int acrossStart, int acrossEnd) {
    RECT r;
    const int x = layout.bounds.left, y = layout.bounds.top;
    if (IsVertical(layout)) SetRect(&r, x + acrossStart, y + alongStart, x + acrossEnd, y + alongEnd);
    else SetRect(&r, x + alongStart, y + acrossStart, x + alongEnd, y + acrossEnd);
    return r;
}

enum class ArrowDirection : uint8_t { TowardsStart, TowardsEnd };

void DrawArrow(HDC dc, const RECT& box, ScrollAxis axis, ArrowDirection direction, bool pressed) {
    DrawButtonFace(dc, box, pressed ? FaceState::Pressed : FaceState::Raised, 1);
    const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    // A pressed arrow moves one pixel right and down together with its button face.
    const int shift = pressed ? 1 : 0;
    const int cx = (box.left + box.right) / 2 + shift;
    const int cy = (box.top + box.bottom) / 2 + shift;
    constexpr int kRows = 4;
    // Row i is 2i + 1 pixels wide, so the four rows measure 1, 3, 5 and 7. Towards the start the
    // offsets run from -2 to 1, towards the end from 2 to -1, which mirrors the triangle.
    for (int i = 0; i < kRows; ++i) {
        // Row i of the triangle, from its point outwards.
        const int offset = direction == ArrowDirection::TowardsStart ? i - kRows / 2 : kRows / 2 - i;
        if (axis == ScrollAxis::Vertical) FillColor(dc, cx - i, cy + offset, cx + i + 1, cy + offset + 1, ink);
        else FillColor(dc, cx + offset, cy - i, cx + offset + 1, cy + i + 1, ink);
    }
}

}  // namespace

ScrollLayout LayoutScrollBar(ScrollAxis axis, const RECT& bounds, ScrollRange range, int position) {
    ScrollLayout layout;
    layout.axis = axis;
    layout.bounds = bounds;
    const bool vertical = axis == ScrollAxis::Vertical;
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    layout.length = std::max(0, vertical ? height : width);
    layout.breadth = std::max(0, vertical ? width : height);
    // In a short bar the arrows share the length: with a metric of 16 and a length of 20 each gets
    // 10 and the track is empty.
    layout.arrow = std::min(vertical ? GetSystemMetrics(SM_CYVSCROLL) : GetSystemMetrics(SM_CXHSCROLL),
                            layout.length / 2);
    const int track = layout.TrackEnd() - layout.TrackStart();
    const int thumb = vertical ? GetSystemMetrics(SM_CYVTHUMB) : GetSystemMetrics(SM_CXHTHUMB);
    // Both tests also protect the division below: the span is at least 1 and the thumb has at
    // least one pixel of room. Otherwise `thumb` stays 0, meaning no thumb.
    if (!range.Empty() && track > thumb) {
        layout.thumb = thumb;
        const long span = static_cast<long>(range.maximum) - range.minimum;
        const long offset = std::clamp<long>(static_cast<long>(position) - range.minimum, 0, span);
        // With a length of 116, arrows and thumb of 16 and a range of 0 to 100, the track is 84
        // and the room 68; position 50 gives 50 * 68 / 100 = 34, so the thumb starts at 50.
        layout.thumbStart = layout.TrackStart() + static_cast<int>(offset * (track - thumb) / span);
    }
    return layout;
}

// Tests only the distance along the bar, so a point beside it still counts. The arrows are checked
// before the thumb and work without one; the track then belongs to no part.
ScrollPart ScrollPartAt(const ScrollLayout& layout, int along) {
    if (along < 0 || along >= layout.length) return ScrollPart::None;
    if (along < layout.arrow) return ScrollPart::LineUp;
    if (along >= layout.length - layout.arrow) return ScrollPart::LineDown;
    if (layout.thumb == 0) return ScrollPart::None;
    if (along < layout.thumbStart) return ScrollPart::PageUp;
    if (along >= layout.thumbStart + layout.thumb) return ScrollPart::PageDown;
    return ScrollPart::Thumb;
}

int AlongScrollBar(const ScrollLayout& layout, int x, int y) {
    return IsVertical(layout) ? y - layout.bounds.top : x - layout.bounds.left;
}

int ScrollPositionForThumb(ScrollAxis axis, const RECT& bounds, ScrollRange range, int thumbStart) {
    // Any position would do here, because the arrow and thumb lengths do not depend on it.
    const ScrollLayout layout = LayoutScrollBar(axis, bounds, range, range.minimum);
    const int room = layout.TrackEnd() - layout.TrackStart() - layout.thumb;
    if (room <= 0 || layout.thumb == 0) return range.minimum;
    const int offset = std::clamp(thumbStart - layout.TrackStart(), 0, room);
    const long span = static_cast<long>(range.maximum) - range.minimum;
    // Adding half the room rounds to the nearest position. In the example above a thumb at 50
    // gives (34 * 100 + 34) / 68 = 50. Position 51 is drawn at the same pixel and so also reads
    // back as 50.
    return range.minimum + static_cast<int>((offset * span + room / 2) / room);
}

WPARAM ScrollCodeOf(ScrollPart part) {
    switch (part) {
    case ScrollPart::LineUp: return SB_LINEUP;
    case ScrollPart::PageUp: return SB_PAGEUP;
    case ScrollPart::PageDown: return SB_PAGEDOWN;
    case ScrollPart::LineDown: return SB_LINEDOWN;
    default: return SB_ENDSCROLL;
    }
}

void DrawScrollBar(HDC dc, const ScrollLayout& layout, ScrollPart pressed) {
    if (layout.length <= 0 || layout.breadth <= 0) return;
    const RECT track = BarRect(layout, layout.TrackStart(), layout.TrackEnd(), 0, layout.breadth);
    FillColor(dc, track.left, track.top, track.right, track.bottom, GetSysColor(COLOR_SCROLLBAR));
    const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
    FrameColor(dc, track.left, track.top, track.right, track.bottom, frame);
    // Darkens a held page area, one pixel in from the bar's long sides. An area the thumb has used
    // up (end <= start) is skipped.
    const auto pressedPage = [&](ScrollPart part, int start, int end) {
        if (pressed != part || end <= start) return;
        const RECT r = BarRect(layout, start, end, 1, layout.breadth - 1);
        FillColor(dc, r.left, r.top, r.right, r.bottom, frame);
    };
    if (layout.thumb) {
        pressedPage(ScrollPart::PageUp, layout.TrackStart() + 1, layout.thumbStart);
        pressedPage(ScrollPart::PageDown, layout.thumbStart + layout.thumb, layout.TrackEnd() - 1);
        const RECT thumb = BarRect(layout, layout.thumbStart, layout.thumbStart + layout.thumb, 0, layout.breadth);
        DrawButtonFace(dc, thumb, FaceState::Raised, 1);
    }
    DrawArrow(dc, BarRect(layout, 0, layout.arrow, 0, layout.breadth), layout.axis,
              ArrowDirection::TowardsStart, pressed == ScrollPart::LineUp);
    DrawArrow(dc, BarRect(layout, layout.length - layout.arrow, layout.length, 0, layout.breadth), layout.axis,
              ArrowDirection::TowardsEnd, pressed == ScrollPart::LineDown);
}

}  // namespace controls
