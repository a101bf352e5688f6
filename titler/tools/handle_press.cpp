// Reshaping a selected object by its handles: a line's ends, a polygon's
// points, and the corners of boxes and text (Ctrl scales a text's font).
#include "dialogs/status_info.h"
#include "document/selection_queries.h"
#include "document/title_format.h"
#include "document/title_records.h"
#include "host/input.h"
#include "tools/object_tools.h"
#include "tools/property_setter.h"
#include "tools/text_resize.h"
#include "tools/tool_feedback.h"
#include "window/selection.h"
#include "window/title_window.h"
#include "window/undo_snapshot.h"

namespace title {

namespace {

constexpr int16_t kPointDraggedCursor = 15;
constexpr int16_t kHandleCursor = 16;
constexpr int16_t kPolygonCursor = 29;
constexpr int16_t kCloseCursor = 55;
constexpr int16_t kTextScaleCursor = 56;

POINT InWindow(HWND window, POINT titlePoint) {
    const POINT o = TitleToWindowOffset(window);
    return POINT{static_cast<int16_t>(titlePoint.x + o.x), static_cast<int16_t>(titlePoint.y + o.y)};
}

// The handle is a half-open square around the point: the left and top edges belong to it, the
// right and bottom ones do not, so it is exactly twice kHandleHalf wide and high. Both points are
// compared in window pixels, which is why the title point is converted first.
bool OnHandle(HWND window, POINT titlePoint, POINT press) {
    const POINT h = InWindow(window, titlePoint);
    return press.x >= h.x - kHandleHalf && press.x < h.x + kHandleHalf && press.y >= h.y - kHandleHalf &&
           press.y < h.y + kHandleHalf;
}

// PtInRect leaves out the right and bottom edges, so a point lying exactly on those sides of the
// frame counts as outside.
bool InsideFrame(const TitleWindowRecord& record, HWND window, POINT windowPoint) {
    const POINT p = WindowToTitlePoint(window, windowPoint);
    const RECT frame = TitleFrameRect(record);
    return PtInRect(&frame, p) != 0;
}

// Returns false only when the press is on neither end. Once an end is caught the result is true,
// even if the new line is refused, so that the caller does not treat the press as a selection or a
// drag.
bool LineHandle(HWND window, TitleWindowRecord& record, int16_t index, POINT press) {
    const uint8_t* object = RecordAt(record.title, index);
    const RECT b = ReadRect(object + kObjBounds);
    const POINT start = InWindow(window, POINT{b.left, b.top});
    const POINT end = InWindow(window, POINT{b.right, b.bottom});
    POINT fixed{};
    // The first end is tested first and wins when the line is so short that both handles overlap.
    if (OnHandle(window, POINT{b.left, b.top}, press)) {
        fixed = end;
    } else if (OnHandle(window, POINT{b.right, b.bottom}, press)) {
        fixed = start;
    } else {
        return false;
    }
    const int16_t penWidth = ReadShort(object + kObjPenWidth);
    const int16_t penHeight = ReadShort(object + kObjPenHeight);
    // Invalidated while the record still holds the old bounds; the second call, after the write,
    // covers the new ones.
    InvalidateObject(window, object);
    SetHostCursor(kHandleCursor);
    RECT line{};
    TrackLine(window, penWidth, penHeight, press, fixed, &line);
    const POINT moving{line.left, line.top};
    const POINT kept{line.right, line.bottom};
    // The line is refused only when both ends are outside the frame; one end may hang over.
    // Nothing has been written and no undo snapshot taken at this point.
    if (!InsideFrame(record, window, moving) && !InsideFrame(record, window, kept)) return true;
    TakeUndoSnapshot(window, record);
    // The record is looked up afresh, so no pointer from before the drag and the snapshot is
    // written through.
    uint8_t* changed = RecordAt(record.title, index);
    const POINT a = WindowToTitlePoint(window, moving);
    const POINT z = WindowToTitlePoint(window, kept);
    // The dragged end is always stored first. Pulling the second end of a line from (0,0) to
    // (50,50) over to (80,20) stores 80, 20, 0, 0, so the ends change places and left may exceed
    // right. Code that needs a proper rectangle has to order the bounds.
    WriteRect(changed + kObjBounds, RECT{a.x, a.y, z.x, z.y});
    InvalidateObject(window, changed);
    FinishChange(window, record);
    return true;
}

// Describes one drag for DragPolygonPoint. The indices count the points stored in the record, and
// a closed polygon repeats its first point as its last.
struct PolygonPointDrag {
    int16_t index;      // the point dragged
    int16_t previous;   // its neighbours, -1 at an open end
    int16_t next;
    int16_t otherEnd;   // the point an open end closes onto
    bool closed;
};

POINT PolygonPoint(const uint8_t* object, int32_t i) { return ReadPoint(object + kPolyPoints + 4 * i); }

void RecomputePolygonBounds(uint8_t* object) {
    const int32_t count = PolygonPointCount(ReadLong(object + kObjLength));
    RECT b{};
    for (int32_t i = 0; i < count; ++i) {
        const POINT p = PolygonPoint(object, i);
        // The first point seeds the rectangle; starting from the zero rectangle would stretch the
        // bounds to the title's origin. Without points the bounds become all zero.
        if (i == 0) {
            b = RECT{p.x, p.y, p.x, p.y};
            continue;
        }
        b = RECT{std::min(b.left, p.x), std::min(b.top, p.y), std::max(b.right, p.x), std::max(b.bottom, p.y)};
    }
    WriteRect(object + kObjBounds, b);
}

// Follows one point with the mouse, drawing only the one or two segments that meet in it, then
// stores the point and rebuilds the bounds. The neighbours are converted to window pixels once,
// before the loop, and stay fixed during the drag.
void DragPolygonPoint(HWND window, TitleWindowRecord& record, int16_t objectIndex, const PolygonPointDrag& drag,
                      POINT press) {
    const uint8_t* object = RecordAt(record.title, objectIndex);
    const bool framed = ReadShort(object + kObjType) == kTypeFramedPolygon;
    const int penWidth = framed ? AtLeastOne(ReadShort(object + kObjPenWidth)) : 1;
    const POINT before = drag.previous >= 0 ? InWindow(window, PolygonPoint(object, drag.previous)) : POINT{};
    const POINT after = drag.next >= 0 ? InWindow(window, PolygonPoint(object, drag.next)) : POINT{};
    const POINT otherEnd = InWindow(window, PolygonPoint(object, drag.otherEnd));
    const bool openEnd = drag.previous < 0 || drag.next < 0;
    POINT position = InWindow(window, PolygonPoint(object, drag.index));
    {
        FeedbackDC feedback(window, PS_SOLID, penWidth);
        if (!feedback.ok()) return;
        SetHostCursor(kPolygonCursor);
        // Drawing the same segments a second time removes them, so each position must be drawn
        // exactly twice: once to show it and once to erase it.
        const auto drawSegments = [&](POINT at) {
            if (drag.previous >= 0) {
                MoveTo(feedback.dc(), before.x, before.y);
                LineTo(feedback.dc(), at.x, at.y);
            }
            if (drag.next >= 0) {
                MoveTo(feedback.dc(), at.x, at.y);
                LineTo(feedback.dc(), after.x, after.y);
            }
        };
        bool drawn = false;
        bool lastShift = IsKeyDown(kShiftKey) != 0;
        while (MouseStillDown()) {
            const bool shift = IsKeyDown(kShiftKey) != 0;
            POINT cursor = CursorInWindow(window);
            if (shift) cursor = ConstrainToAngle(press, cursor);
            // Nothing is redrawn while the point stays put, which avoids flicker. The first pass
            // always draws, because `drawn` is still false, and a change of the Shift key counts
            // as a move.
            if (drawn && SamePoint(cursor, position) && shift == lastShift) continue;
            lastShift = shift;
            if (openEnd) SetHostCursor(IsNearPoint(cursor, otherEnd) ? kCloseCursor : kPolygonCursor);
            if (drawn) drawSegments(position);
            drawSegments(cursor);
            drawn = true;
            position = cursor;
            const POINT shown = WindowToTitlePoint(window, position);
            ShowPointInfo(record, shown.x, shown.y);
        }
        SetHostCursor(kPointDraggedCursor);
        if (drawn) drawSegments(position);
    }
    // The release snaps exactly onto the other end. First and last point then coincide, which is
    // how PolygonHandle recognises a closed polygon at the next press.
    if (openEnd && IsNearPoint(position, otherEnd)) position = otherEnd;
    TakeUndoSnapshot(window, record);
    uint8_t* changed = RecordAt(record.title, objectIndex);
    InvalidateObject(window, changed);
    const POINT stored = WindowToTitlePoint(window, position);
    WritePoint(changed + kPolyPoints + 4 * drag.index, stored);
    const int32_t count = PolygonPointCount(ReadLong(changed + kObjLength));
    // Point 0 of a closed polygon is stored twice. Both copies must move together, or the outline
    // would come open at its start.
    if (drag.closed && drag.index == 0) WritePoint(changed + kPolyPoints + 4 * (count - 1), stored);
    // Must follow the point writes, and comes before the second invalidation so that this one
    // works on the new bounds.
    RecomputePolygonBounds(changed);
    InvalidateObject(window, changed);
    FinishChange(window, record);
}

bool PolygonHandle(HWND window, TitleWindowRecord& record, int16_t index, POINT press) {
    const uint8_t* object = RecordAt(record.title, index);
    const int32_t n = PolygonPointCount(ReadLong(object + kObjLength));
    if (n < 1) return false;
    const bool closed = n > 1 && SamePoint(PolygonPoint(object, n - 1), PolygonPoint(object, 0));
    // The repeated last point of a closed polygon gets no handle of its own; with 5 stored points,
    // 0 to 3 can be dragged.
    const int32_t handles = closed ? n - 1 : n;
    for (int32_t i = 0; i < handles; ++i) {
        if (!OnHandle(window, PolygonPoint(object, i), press)) continue;
        PolygonPointDrag drag{static_cast<int16_t>(i), 0, 0, 0, closed};
        // Neighbours wrap around the repeated point: with n = 5, point 0 lies between 3 and 1, and
        // point 3 between 2 and 0. In an open polygon the missing neighbour is -1 instead.
        if (closed) {
            drag.previous = static_cast<int16_t>(i == 0 ? n - 2 : i - 1);
            drag.next = static_cast<int16_t>(i == n - 2 ? 0 : i + 1);
        } else {
            drag.previous = static_cast<int16_t>(i == 0 ? -1 : i - 1);
            drag.next = static_cast<int16_t>(i == n - 1 ? -1 : i + 1);
        }
        // Dragging the first point of an open polygon aims at the last one, and dragging the last
        // aims at point 0. For the other points the value is not used, since they have both
        // neighbours.
        drag.otherEnd = static_cast<int16_t>(drag.previous < 0 ? n - 1 : 0);
        DragPolygonPoint(window, record, index, drag, press);
        return true;
    }
    return false;
}

bool BoxHandle(HWND window, TitleWindowRecord& record, int16_t index, POINT press) {
    const uint8_t* object = RecordAt(record.title, index);
    const int16_t type = ReadShort(object + kObjType);
    const RECT b = ReadRect(object + kObjBounds);
    const POINT corners[] = {{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}};
    int corner = -1;
    for (int i = 0; i < 4 && corner < 0; ++i) {
        if (OnHandle(window, corners[i], press)) corner = i;
    }
    if (corner < 0) return false;
    // The corners are listed clockwise from the top left, so two steps on is the opposite one: for
    // corner 1 (top right) the fixed corner is 3 (bottom left).
    const POINT fixed = InWindow(window, corners[(corner + 2) % 4]);
    // Ctrl is read once, before the drag; pressing or releasing it later changes neither the
    // cursor nor the scaling.
    const bool ctrl = IsKeyDown(kCtrlKey) != 0;
    SetHostCursor(type == kTypeText && ctrl ? kTextScaleCursor : kHandleCursor);
    RECT r{};
    {
        // The text is read in place while the box is tracked.
        const uint8_t state = LockTitle(record.title);
        object = RecordAt(record.title, index);
        TrackBox(window, ReadShort(object + kObjPenWidth), ReadShort(object + kObjPenHeight), press, fixed, &r, type,
                 type == kTypeText ? object : nullptr);
        RestoreTitle(record.title, state);
    }
    WindowToTitleRect(window, &r);
    const RECT frame = TitleFrameRect(record);
    RECT common{};
    // An empty box, or one wholly outside the frame, changes nothing, but the press still counts
    // as used.
    if (IsRectEmpty(&r) || !IntersectRect(&common, &r, &frame)) return true;
    TakeUndoSnapshot(window, record);
    const uint8_t state = LockTitle(record.title);
    uint8_t* changed = RecordAt(record.title, index);
    InvalidateObject(window, changed);
    // The old bounds are saved before the overwrite because the scaling needs both boxes. It runs
    // before the refit, so the text is fitted with its new factors.
    const RECT old = ReadRect(changed + kObjBounds);
    WriteRect(changed + kObjBounds, r);
    if (type == kTypeText) {
        if (ctrl) ScaleTextFactors(changed, old, r);
        RefitTextObject(window, changed);
    }
    InvalidateObject(window, changed);
    RestoreTitle(record.title, state);
    FinishChange(window, record);
    return true;
}

}  // namespace

// Returns true when the press is used up, and ArrowPress then stops; false lets it go on to select
// and drag.
bool PressOnHandle(HWND window, TitleWindowRecord& record, POINT point) {
    if (record.title == nullptr || HasSelection(record) == 0) return false;
    const int16_t index = SelectedObjectAt(window, point);
    if (index == kNoObject) return false;
    const int16_t type = ReadShort(RecordAt(record.title, index) + kObjType);
    {
        // Without a DC there is no drag, and the press reshapes nothing.
        const HDC probe = GetDC(window);
        if (probe == 0) return true;
        ReleaseDC(window, probe);
    }
    if (type == kTypeLine) return LineHandle(window, record, index, point);
    if (IsPolygonType(type)) return PolygonHandle(window, record, index, point);
    if (type == kTypeText || IsBoundsShapeType(type)) return BoxHandle(window, record, index, point);
    return false;
}

}  // namespace title
