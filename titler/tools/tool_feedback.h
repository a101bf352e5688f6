// Private to titler/tools: what the mouse tools share — a DC clipped to the
// title area set up for exclusive-or feedback, the cursor in window
// coordinates, the Shift constraint of lines, the outline of an object type
// and the update after a change.
#pragma once

#include <cstdint>

#include "platform/gdi.h"
#include "platform/types.h"
#include "platform/user.h"
#include "window/title_window_record.h"

namespace title {

constexpr int kShiftKey = 16;
constexpr int kCtrlKey = 17;
constexpr int kAltKey = 18;

// A DC of the window clipped to the title area, in exclusive-or mode with a
// hollow brush and a white pen (solid of `penWidth`, or another style),
// restored and released on every way out. ok() is false when no DC could be had.
class FeedbackDC {
public:
    FeedbackDC(HWND window, int penStyle, int penWidth);
    ~FeedbackDC();
    FeedbackDC(const FeedbackDC&) = delete;
    FeedbackDC& operator=(const FeedbackDC&) = delete;
    bool ok() const { return dc_ != 0; }
    HDC dc() const { return dc_; }
    // Selects a pen of its own; the DC owns it and deletes it at the end.
    void UsePen(int penStyle, int penWidth);

private:
    HWND window_;
    HDC dc_;
    int saved_ = 0;
    HPEN pen_ = 0;
};

// The cursor now, in the window's client coordinates.
POINT CursorInWindow(HWND window);
bool SamePoint(POINT a, POINT b);
// A pen width or height of 0 counts as 1.
inline int16_t AtLeastOne(int16_t value) { return value == 0 ? 1 : value; }
// The rectangle spanned by two points, ordered.
RECT SpannedRect(POINT a, POINT b);

// The Shift rule of lines: the cursor snapped relative to `fixed` to 45
// degrees when the two distances are near each other, else to horizontal
// or vertical.
POINT ConstrainToAngle(POINT fixed, POINT cursor);

// An object's outline as the rubber band draws it: a rectangle for text and
// boxes, a line from (left, top) to (right, bottom) for a line, a rounded
// rectangle with the pen's corner, an ellipse.
void DrawOutline(HDC dc, int16_t type, const RECT& rect, int16_t penWidth, int16_t penHeight);

// After a change of the title: the host is told, and the window repaints
// what was invalidated now.
void FinishChange(HWND window, TitleWindowRecord& record);

}  // namespace title
