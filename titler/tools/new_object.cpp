// New objects from the window's settings, stored and selected.
#include "tools/new_object.h"

#include "color/paint_ops.h"
#include "color/shadow_panel.h"
#include "document/record_builder.h"
#include "document/title_format.h"
#include "document/title_records.h"
#include "tools/property_setter.h"
#include "tools/tool_feedback.h"
#include "window/selection.h"
#include "window/undo_snapshot.h"

namespace title {

namespace {

// Writes the window's current paints, shadow setting and the given pen into a record that already
// has its type and geometry. It works on the record's bytes directly, so the caller must have
// checked the handle for null.
void FillFromWindow(HWND window, uint8_t* object, POINT pen) {
    uint8_t objectPaint[kPaintSize] = {};
    uint8_t shadowPaint[kPaintSize] = {};
    GetPaints(window, objectPaint, shadowPaint);
    std::copy(shadowPaint, shadowPaint + kPaintSize, object + kObjShadowPaint);
    std::copy(objectPaint, objectPaint + kPaintSize, object + kObjPaint);
    WriteShort(object + kObjPenWidth, pen.x);
    WriteShort(object + kObjPenHeight, pen.y);
    int32_t offset = 0;
    GetShadowOffset(window, &offset);
    WriteLong(object + kObjShadowOffset, offset);
    WriteShort(object + kObjShadowStyle, GetShadowStyle(window));
}

}  // namespace

Handle NewToolRecord(HWND window, int16_t type, const RECT& bounds, POINT pen) {
    Handle object = NewShapeRecord(type, bounds);
    if (object != nullptr) FillFromWindow(window, *object, pen);
    return object;
}

Handle NewToolPolygon(HWND window, int16_t type, std::span<const POINT> points) {
    Handle object = NewPolygonRecord(type, points);
    // Without a window record the polygon is still returned, but with no window settings filled
    // in.
    const TitleWindowRecord* record = TitleRecordOf(window);
    if (object != nullptr && record != nullptr) FillFromWindow(window, *object, record->penSize);
    return object;
}

// Takes over the handle: it is freed here whether or not the append succeeds, so callers must not
// use it afterwards. A null handle, from a failed allocation, returns before any snapshot is
// taken.
void StoreNewObject(HWND window, TitleWindowRecord& record, Handle object) {
    if (object == nullptr) return;
    TakeUndoSnapshot(window, record);
    // Zero means the record was stored. It then sits at the end of the title, so its index is the
    // object count less one.
    if (AppendRecord(record.title, object) == 0) {
        const int16_t last = static_cast<int16_t>(TitleObjectCount(record.title) - 1);
        InvalidateObject(window, RecordAt(record.title, last));
        record.creating = 0;
        SetSelection(window, last, SelectionMode::kReplace, HandleDrawing::kDraw);
        DisposeBlock(object);
        // The window record is fetched again after the selection change, and the change is
        // finished only if it still exists.
        if (TitleWindowRecord* after = TitleRecordOf(window)) FinishChange(window, *after);
        return;
    }
    DisposeBlock(object);
    UpdateWindow(window);
}

}  // namespace title
