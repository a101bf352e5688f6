// Polygon entry: points collected press by press with a rubber line to the
// cursor, closed by a press near the first point, ended by a double click,
// a full entry or Escape; then the polygon record is made.
#include <vector>

#include "document/title_format.h"
#include "host/input.h"
#include "host/memory.h"
#include "tools/new_object.h"
#include "tools/object_tools.h"
#include "tools/polygon_entry.h"
#include "tools/tool_classes.h"
#include "tools/tool_feedback.h"
#include "window/selection.h"
#include "window/title_window.h"

namespace title {

namespace {

// Gathers polygon corners over separate mouse and key events, so the state lives in one
// PolygonEntry hung on the window record. StartPolygon makes it and takes the mouse capture,
// PolygonTrack moves the rubber line, and PolygonPress turns that line's end into a corner.
// PolygonPress and PolygonKey end the entry through FinishPolygon, which builds the object or has
// the area repainted, then frees the entry. Segments are drawn in exclusive-or, so a second draw
// with the same ends and pen removes the first.
constexpr int16_t kPolygonCursor = 29;
constexpr int16_t kCloseCursor = 55;
// FinishPolygon asks for more points than these minimums. A closed entry holds its first point
// again at the end, so a triangle has 4 and passes 4 > 3; an open entry needs 3, since 2 > 2
// fails.
constexpr int16_t kClosedMinimum = 3;
constexpr int16_t kOpenMinimum = 2;

int PenWidthOf(const TitleWindowRecord& record, const PolygonEntry& entry) {
    return entry.tool == kFilledPolygonTool ? 1 : AtLeastOne(record.penSize.x);
}

void DrawSegment(HDC dc, POINT a, POINT b) {
    MoveTo(dc, a.x, a.y);
    LineTo(dc, b.x, b.y);
}

void DisposeEntry(TitleWindowRecord& record) {
    if (record.polygonEntry != nullptr) DisposeBlock(record.polygonEntry);
    record.polygonEntry = nullptr;
}

// A point beyond the array's 100 is dropped silently. Otherwise rubberEnd moves to the new point,
// which marks that no rubber line is pending.
void Append(PolygonEntry& entry, POINT point) {
    if (entry.count >= kPolygonEntryPoints) return;
    entry.points[entry.count++] = point;
    entry.rubberEnd = point;
}

}  // namespace

PolygonEntry* EntryOf(const TitleWindowRecord& record) {
    if (record.polygonEntry == nullptr || *record.polygonEntry == nullptr) return nullptr;
    return reinterpret_cast<PolygonEntry*>(*record.polygonEntry);
}

void StartPolygon(HWND window, TitleWindowRecord& record, POINT point, int16_t tool) {
    SetSelection(window, kSelectNone, SelectionMode::kReplace, HandleDrawing::kDraw);
    // An unfinished entry must be freed before its handle is overwritten below.
    DisposeEntry(record);
    Handle block = NewClearBlock(sizeof(PolygonEntry));
    if (block == nullptr) return;
    record.polygonEntry = block;
    PolygonEntry& entry = *EntryOf(record);
    entry.tool = tool;
    entry.count = 0;
    Append(entry, point);
    SetCapture(window);
    SetHostCursor(kPolygonCursor);
}

void PolygonTrack(HWND window) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr) return;
    PolygonEntry* entry = EntryOf(*record);
    if (entry == nullptr || entry->count == 0) return;
    const POINT last = entry->points[entry->count - 1];
    POINT cursor = CursorInWindow(window);
    if (IsKeyDown(kShiftKey)) cursor = ConstrainToAngle(last, cursor);
    SetHostCursor(entry->count > 2 && IsNearPoint(cursor, entry->points[0]) ? kCloseCursor : kPolygonCursor);
    FeedbackDC feedback(window, PS_SOLID, PenWidthOf(*record, *entry));
    if (!feedback.ok()) return;
    // This removes the old rubber line, so rubberEnd must hold exactly the end it was drawn to.
    DrawSegment(feedback.dc(), last, entry->rubberEnd);
    DrawSegment(feedback.dc(), last, cursor);
    entry->rubberEnd = cursor;
}

void PolygonPress(HWND window, ClickKind click) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr) return;
    PolygonEntry* entry = EntryOf(*record);
    if (entry == nullptr) return;
    const bool filled = entry->tool == kFilledPolygonTool;
    const bool full = entry->count >= kFullPolygonEntry;
    const bool doubleClick = click == ClickKind::kDouble;
    // The new corner is the rubber line's end and not the press position, so a line constrained by
    // Shift is kept as drawn.
    POINT candidate = entry->rubberEnd;
    bool ending = false;
    // A filled polygon has to end on its first point, so a double click or a full entry goes back
    // there: with 99 points stored, the closing one is the 100th and just fits.
    if (IsNearPoint(candidate, entry->points[0]) || (filled && (doubleClick || full))) {
        candidate = entry->points[0];
        ending = true;
    }
    // A framed polygon may stay open: a double click or a full entry ends it without adding a
    // point.
    if (!filled && (doubleClick || full)) {
        ending = true;
    } else {
        Append(*entry, candidate);
    }
    // FinishPolygon frees the block, so entry must not be used after this call.
    if (ending) FinishPolygon(window);
}

bool PolygonKey(HWND window, UINT virtualKey) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr || EntryOf(*record) == nullptr) return false;
    if (virtualKey == VK_SHIFT) {
        PolygonTrack(window);
        return true;
    }
    if (virtualKey != VK_ESCAPE) return true;   // nothing else is usable meanwhile
    PolygonEntry* entry = EntryOf(*record);
    // Escape keeps the corners entered so far; a filled polygon is closed first.
    if (entry->tool == kFilledPolygonTool) Append(*entry, entry->points[0]);
    FinishPolygon(window);
    return true;
}

void FinishPolygon(HWND window) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr) return;
    PolygonEntry* entry = EntryOf(*record);
    if (entry == nullptr) return;
    const int16_t n = entry->count;
    // The rubber line is not part of the polygon.
    if (n > 0 && !SamePoint(entry->rubberEnd, entry->points[n - 1])) {
        FeedbackDC feedback(window, PS_SOLID, PenWidthOf(*record, *entry));
        if (feedback.ok()) DrawSegment(feedback.dc(), entry->points[n - 1], entry->rubberEnd);
    }
    const bool closed = n > 1 && SamePoint(entry->points[n - 1], entry->points[0]);
    const int16_t minimum = closed ? kClosedMinimum : kOpenMinimum;
    Handle object = nullptr;
    if (n > minimum) {
        std::vector<POINT> points(entry->points, entry->points + n);
        for (POINT& p : points) p = WindowToTitlePoint(window, p);
        const int16_t type = entry->tool == kFilledPolygonTool ? kTypeFilledPolygon : kTypeFramedPolygon;
        object = NewToolPolygon(window, type, points);
    } else {
        // The lines may reach into the surround, which the title area holds too.
        RECT area{};
        TitleArea(window, &area);
        InvalidateRect(window, &area, FALSE);
    }
    // A null object from NewToolPolygon comes through here too, so the entry and the capture are
    // given up whatever the outcome.
    DisposeEntry(*record);
    ReleaseCapture();
    if (object != nullptr) StoreNewObject(window, *record, object);
}

}  // namespace title
