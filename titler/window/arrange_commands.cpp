// Reordering, positioning, counterparts, conversion, smoothing and the
// background clip.
#include "window/arrange_commands.h"

#include "document/selection_queries.h"
#include "document/title_format.h"
#include "document/title_records.h"
#include "host/items.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "tools/property_setter.h"
#include "window/object_scrap.h"
#include "window/selection.h"
#include "window/title_window.h"
#include "window/undo_snapshot.h"

namespace title {
namespace {

// Lower third: the title-safe area is the frame less a tenth of its size
// each side, and the selection's bottom sits this far above its bottom.
constexpr int kSafeAreaDivisor = 10;
constexpr int kLowerThirdMargin = 3;

// The two distances travel packed as 16-bit halves of one long, dx given first and dy second, so
// each must fit in a signed 16-bit value. The title-changed notice comes with ApplyToSelection,
// which is why the positioning commands below do not send one.
void MoveSelectionBy(HWND window, int dx, int dy) {
    const int32_t offset = PackHalves(static_cast<int16_t>(dx), static_cast<int16_t>(dy));
    // ApplyToSelection tells the window the title changed.
    ApplyToSelection(window, kPropMove, PropertyPointer(&offset));
}

RECT FrameOf(const TitleWindowRecord& record) { return ReadRect(*record.title + kHdrFrame); }

// A copy of record `index` in a block of its own, or null.
Handle CopyOfRecord(Handle title, int16_t index) {
    const uint8_t* object = RecordAt(title, index);
    const int32_t length = ReadLong(object + kObjLength);
    Handle copy = NewBlock(length);
    if (copy == nullptr) return nullptr;
    // The record is located again rather than read through the pointer taken above, because
    // NewBlock lies between the two and an allocation can move the block the title lives in.
    CopyBytes(RecordAt(title, index), *copy, length);
    return copy;
}

// The one selected shape's index, or -1.
int16_t SingleSelectedShape(const TitleWindowRecord& record) {
    const int16_t index = SingleSelectedIndex(record);
    if (index < 0) return -1;
    // A single selected object outside types 4 to 11 answers -1 as well, so callers need one test
    // for "nothing usable" and may then rely on CounterpartType giving a different type.
    return IsShapeCounterpartPair(ReadShort(RecordAt(record.title, index) + kObjType)) ? index : -1;
}

void DeselectAllDrawn(HWND window) {
    SetSelection(window, kSelectNone, SelectionMode::kReplace, HandleDrawing::kDraw);
}

}  // namespace

// Moves the selected objects by copying them out, deleting them and inserting the copy at one end
// of the list. Later records lie in front of earlier ones, so the front is an append and the back
// an insertion at the start.
void ReorderSelection(HWND window, TitleWindowRecord& record, StackEnd end) {
    if (HasSelection(record) == 0) return;
    TakeUndoSnapshot(window, record);
    Handle block = ExtractSelection(record);
    // The copy has to exist before anything is deleted. Without it the objects would be lost, so a
    // failed extraction beeps and leaves the list as it was.
    if (block == nullptr) {
        MessageBeep(0);
        return;
    }
    DeleteSelected(window, record);
    if (end == StackEnd::kFront) AppendRecords(window, block, 0, 0);
    else InsertRecordsAtFront(window, block, 0, 0);
    DisposeBlock(block);
    // Deleting and inserting replaced the selected records, so the palette is brought in line
    // before the change is announced.
    SyncPaletteWithSelection(window, record);
    TitleChanged(window, record);
}

void CenterHorizontally(HWND window, TitleWindowRecord& record) {
    if (HasSelection(record) == 0) return;
    const RECT u = SelectedBoundsIn(record.title);
    const RECT f = FrameOf(record);
    // Half the space left over is the wanted left edge, and subtracting the present left edge
    // gives the distance. With a frame from 0 to 640 and a selection from 100 to 300, (640 - 300 +
    // 100) / 2 is 220, less 100 is a move of 120, ending at 220 to 420.
    MoveSelectionBy(window, (f.right - f.left - u.right + u.left) / 2 - u.left, 0);
}

void CenterVertically(HWND window, TitleWindowRecord& record) {
    if (HasSelection(record) == 0) return;
    const RECT u = SelectedBoundsIn(record.title);
    const RECT f = FrameOf(record);
    // The same sum on the vertical axis. An odd remainder loses its half: in a frame 480 high, a
    // selection from 10 to 61 gets 429 / 2 = 214 as its new top, a move of 204.
    MoveSelectionBy(window, 0, (f.bottom - f.top - u.bottom + u.top) / 2 - u.top);
}

void PositionInLowerThird(HWND window, TitleWindowRecord& record) {
    if (HasSelection(record) == 0) return;
    const RECT u = SelectedBoundsIn(record.title);
    const RECT f = FrameOf(record);
    RECT s = f;
    // Both amounts are negative, since left minus right is, and InflateRect shrinks on negative
    // amounts. A frame of 640 by 480 gives -64 and -48, so the area runs from (64, 48) to (576,
    // 432).
    InflateRect(&s, (f.left - f.right) / kSafeAreaDivisor, (f.top - f.bottom) / kSafeAreaDivisor);
    // Centred across the safe area, bottom edge set above its bottom. In that area a selection
    // from (100, 200) to (300, 250) moves by 156 - 100 + 64 = 120 across and 432 - 250 - 3 = 179
    // down, ending with its bottom at 429.
    MoveSelectionBy(window, (u.left - u.right - s.left + s.right) / 2 - u.left + s.left,
                    s.bottom - u.bottom - kLowerThirdMargin);
}

void CreateCounterpart(HWND window, TitleWindowRecord& record) {
    const int16_t index = SingleSelectedShape(record);
    if (index < 0) return;
    Handle copy = CopyOfRecord(record.title, index);
    if (copy == nullptr) return;
    // The snapshot waits until the copy exists, so a failed allocation returns without having
    // touched the undo state, the selection or the title.
    TakeUndoSnapshot(window, record);
    DeselectAllDrawn(window);
    const int16_t counterpart = CounterpartType(ReadShort(*copy + kObjType));
    WriteShort(*copy + kObjType, counterpart);
    if (counterpart == kTypeFilledPolygon) ClosePolygon(copy);
    // A filled copy goes behind its framed source, a framed one in front.
    const int16_t at = IsFilledType(counterpart) ? index : static_cast<int16_t>(index + 1);
    // At the end of the list an insertion is an append, held to the limit.
    const bool full = at >= TitleObjectCount(record.title) && TitleObjectCount(record.title) >= kMaxAppendedObjects;
    // InsertRecord answers 0 on success. With the source at index 2, a filled copy takes 2 and
    // pushes the source to 3, while a framed copy takes 3. The copy block stays this function's
    // own and is disposed of on both ways out.
    if (full || InsertRecord(record.title, copy, at) != 0) {
        DisposeBlock(copy);
        return;
    }
    InvalidateObject(window, RecordAt(record.title, at));
    SetSelection(window, at, SelectionMode::kReplace, HandleDrawing::kQuiet);
    TitleChanged(window, record);
    DisposeBlock(copy);
}

void ConvertObject(HWND window, TitleWindowRecord& record) {
    const int16_t index = SingleSelectedShape(record);
    if (index < 0) return;
    TakeUndoSnapshot(window, record);
    uint8_t* object = RecordAt(record.title, index);
    const int16_t counterpart = CounterpartType(ReadShort(object + kObjType));
    WriteShort(object + kObjType, counterpart);
    // A stored pen size of 0 is raised to 1 in each direction separately, so the converted shape
    // has a pen at least one unit wide and high.
    if (ReadShort(object + kObjPenWidth) == 0) WriteShort(object + kObjPenWidth, 1);
    if (ReadShort(object + kObjPenHeight) == 0) WriteShort(object + kObjPenHeight, 1);
    if (counterpart == kTypeFilledPolygon) {
        Handle copy = CopyOfRecord(record.title, index);
        if (copy != nullptr) {
            // The closed copy replaces the record only on a nonzero answer. Inserted at the same
            // index, it pushes the old record to index + 1, which is the one removed, so the
            // stacking position and the object count stay the same.
            if (ClosePolygon(copy) != 0) {
                // Insert first, so a title that cannot take the copy keeps
                // the record as it was: converted, not closed.
                if (InsertRecord(record.title, copy, index) == 0) RemoveRecord(record.title, index + 1);
            }
            DisposeBlock(copy);
        }
    }
    // The record is looked up afresh, because the insertion and removal above can leave the
    // earlier object pointer aimed at the wrong place.
    InvalidateObject(window, RecordAt(record.title, index));
    DeselectAllDrawn(window);
    SetSelection(window, index, SelectionMode::kReplace, HandleDrawing::kQuiet);
    TitleChanged(window, record);
}

// Works as a toggle only when the selected polygons agree: three smoothed and none plain turns
// smoothing off, none smoothed and two plain turns it on. A mixture, or no polygon at all, changes
// nothing.
void SmoothPolygons(HWND window, TitleWindowRecord& record) {
    const SelectionCounts summary = SummarizeSelection(record.title);
    const int16_t smoothed = summary[kSummarySmoothPolygons];
    const int16_t plain = summary[kSummaryPlainPolygons];
    if (smoothed > 0 && plain == 0) ApplyToSelection(window, kPropSmooth, PropertyNumber(0));
    else if (smoothed == 0 && plain > 0) ApplyToSelection(window, kPropSmooth, PropertyNumber(1));
}

void RemoveBackgroundClip(HWND window, TitleWindowRecord& record) {
    if (record.backgroundClip != 0) {
        ReleaseItem(record.backgroundClip);
        record.backgroundClip = 0;
    }
    // The new rendering and the repaint are asked for even when there was no clip to release.
    record.reRender = 1;
    RECT visible{};
    if (VisibleTitle(window, &visible) != 0) InvalidateRect(window, &visible, FALSE);
}

}  // namespace title
