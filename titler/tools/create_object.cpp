// Creating an object with the current tool from a press in the title area:
// boxes and lines by dragging, a new text by handing a box to the text
// editor, and the start of polygon entry.
#include <cstdlib>

#include "color/paint_ops.h"
#include "document/title_format.h"
#include "text/editing/text_editing.h"
#include "tools/new_object.h"
#include "tools/object_tools.h"
#include "tools/palette.h"
#include "tools/polygon_entry.h"
#include "tools/tool_classes.h"
#include "tools/tool_feedback.h"
#include "window/selection.h"
#include "window/title_window.h"

namespace title {

namespace {

// Drags this small make nothing.
constexpr int kSmallestBox = 8;
constexpr int kShortestLine = 5;
constexpr int kNewTextWidth = 8;
constexpr int kNewTextMargin = 2;
constexpr int16_t kJustifyRightCode = -1;
constexpr int16_t kJustifyCentreCode = 1;
constexpr int16_t kVerticalText = 1;

void Deselect(HWND window) { SetSelection(window, kSelectNone, SelectionMode::kReplace, HandleDrawing::kDraw); }

void CreateBox(HWND window, TitleWindowRecord& record, POINT p, int16_t type, POINT pen) {
    // Filled types are tracked and stored with a 1 by 1 pen in place of the window's pen size.
    if (IsFilledType(type)) pen = POINT{1, 1};
    Deselect(window);
    RECT r{};
    TrackBox(window, pen.x, pen.y, p, p, &r, type, nullptr);
    // The drag is dropped only when both sides are small: 8 by 8 makes nothing, while 100 by 3 is
    // kept as a thin box. The sizes are window pixels, taken before the conversion to title
    // coordinates.
    if (r.right - r.left <= kSmallestBox && r.bottom - r.top <= kSmallestBox) return;
    WindowToTitleRect(window, &r);
    StoreNewObject(window, record, NewToolRecord(window, type, r, pen));
}

void CreateLine(HWND window, TitleWindowRecord& record, POINT p, POINT pen) {
    Deselect(window);
    RECT r{};
    TrackLine(window, pen.x, pen.y, p, p, &r);
    // The ends may lie in any direction from each other, so the lengths are compared without sign:
    // 5 across and 5 down is dropped, 6 across and 0 down is kept.
    if (std::abs(r.right - r.left) <= kShortestLine && std::abs(r.bottom - r.top) <= kShortestLine) return;
    // The dragged end becomes the record's first point and the press its second, so the stored
    // bounds can run right to left or bottom to top.
    const POINT start = WindowToTitlePoint(window, POINT{r.left, r.top});
    const POINT end = WindowToTitlePoint(window, p);
    StoreNewObject(window, record, NewToolRecord(window, kTypeLine, RECT{start.x, start.y, end.x, end.y}, pen));
}

// An 8-pixel span placed on `at` by the justification.
void PlaceSpan(int16_t justification, int16_t at, int16_t* low, int16_t* high) {
    // With `at` = 100, right justification gives 92 to 100, centre 96 to 104, and every other code
    // 100 to 108.
    if (justification == kJustifyRightCode) {
        *low = static_cast<int16_t>(at - kNewTextWidth);
        *high = at;
    } else if (justification == kJustifyCentreCode) {
        *low = static_cast<int16_t>(at - kNewTextWidth / 2);
        *high = static_cast<int16_t>(at + kNewTextWidth / 2);
    } else {
        *low = at;
        *high = static_cast<int16_t>(at + kNewTextWidth);
    }
}

void CreateText(HWND window, POINT p) {
    UpdateWindow(window);
    Deselect(window);
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr) return;
    RECT box{};
    VisibleTitle(window, &box);
    const int16_t justification = record->textSettings.justification;
    // Only the side along the line gets the 8-pixel span. The other side runs from the press to
    // the edge of the visible title: leftwards for vertical text, downwards for horizontal.
    if (record->textOrientation == kVerticalText) {
        box.left = static_cast<int16_t>(box.left - kNewTextMargin);
        box.right = p.x;
        PlaceSpan(justification, p.y, &box.top, &box.bottom);
    } else {
        box.top = p.y;
        box.bottom = static_cast<int16_t>(box.bottom - kNewTextMargin);
        PlaceSpan(justification, p.x, &box.left, &box.right);
    }
    // No record goes through StoreNewObject here; the box is handed to the editor, and the pen row
    // changes only if editing began.
    if (text::BeginNewText(window, *record, box) == nullptr) return;
    SetPenRowMode(window, kPenRowTracking);
}

}  // namespace

void CreateObjectAt(HWND window, POINT point) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr || record->title == nullptr) return;
    SetEditedPaint(window, kEditObjectPaint, Redraw::kYes);
    record->creating = 1;
    const int16_t tool = record->currentTool;
    // A pen size of 0 counts as 1 for boxes and lines; text and polygons are not given this value.
    const POINT pen{AtLeastOne(record->penSize.x), AtLeastOne(record->penSize.y)};
    if (tool == kLineTool) {
        CreateLine(window, *record, point, pen);
    } else if (tool == kTextTool) {
        CreateText(window, point);
    } else if (IsPolygonTool(tool)) {
        StartPolygon(window, *record, point, tool);
    } else if (IsShapeTool(tool)) {
        CreateBox(window, *record, point, ToolObjectType(tool), pen);
    }
}

}  // namespace title
