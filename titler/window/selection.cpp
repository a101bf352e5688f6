// Changing the selection: SetSelection and its callers, and the palette kept
// in step with what is selected.
#include "window/selection.h"

#include "color/colour_area.h"
#include "color/paint_ops.h"
#include "document/title_format.h"
#include "document/title_records.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "tools/palette_ops.h"
#include "window/title_window.h"

namespace title {

namespace {

// Hides or shows the handles through a DC of the window.
void ToggleHandles(HWND window, TitleWindowRecord& record, HandleDrawing drawing) {
    // One exclusive-or pass both hides and shows, so callers run it with the old flags to erase
    // the handles and again after the flags change to draw the new ones.
    if (drawing != HandleDrawing::kDraw) return;
    const HDC dc = GetDC(window);
    if (dc == 0) return;
    DrawSelectionHandles(window, dc, record);
    ReleaseDC(window, dc);
}

bool IsIndexOfTitle(const TitleWindowRecord& record, int16_t index) {
    return record.title != nullptr && index >= 0 && index < TitleObjectCount(record.title);
}

// The selected text object's attributes become the window's current ones.
void TakeTextSettingsOfSingleText(TitleWindowRecord& record) {
    const int16_t index = SingleSelectedIndex(record);
    if (index == kNoObject) return;
    const uint8_t* object = RecordAt(record.title, index);
    // The length check keeps the fixed-offset reads below inside the object's record.
    if (!IsTextType(ReadShort(object + kObjType)) || ReadLong(object + kObjLength) < kTextFixedSize) return;
    char face[kTextFontNameSize];
    for (int i = 0; i < kTextFontNameSize; ++i) face[i] = static_cast<char>(object[kTextFontName + i]);
    // A name that fills the whole field loses its last character here instead of running on past
    // the array.
    face[kTextFontNameSize - 1] = '\0';
    SetTextSettings(record, TextAttributes{face, object[kTextStyle], ReadShort(object + kTextFontSize),
                                           ReadShort(object + kTextJustification),
                                           ReadShort(object + kTextOrientation), object[kTextCharSet]});
}

void SelectOne(HWND window, TitleWindowRecord& record, int16_t index, SelectionMode mode, HandleDrawing drawing,
               uint8_t hadSelection) {
    // Cleared before the index check, so even an index the title does not have ends creating. The
    // select-none and select-all branches of SetSelection leave it as it is.
    record.creating = 0;
    if (!IsIndexOfTitle(record, index)) return;
    // The old handles have to go while the flags still describe them; once a flag has changed, the
    // pass would invert a different set of handles.
    if (hadSelection != 0) ToggleHandles(window, record, drawing);
    if (mode == SelectionMode::kExtend) {
        // The title's selected count follows the flag: a true result adds to it, a false one takes
        // from it.
        if (FlipObjectSelected(RecordAt(record.title, index))) {
            SelectionAdd(record.title);
        } else {
            SelectionRemove(record.title);
        }
        // When the flip removed the last selected object, the walk finds nothing and the handles
        // simply stay hidden.
        ToggleHandles(window, record, drawing);
        return;
    }
    ClearAllSelected(record.title);
    MarkObjectSelected(RecordAt(record.title, index));
    // Set after ClearAllSelected, which zeroes the count along with the flags.
    SetSelectedCount(record.title, 1);
    ToggleHandles(window, record, drawing);
    SetEditedPaint(window, kEditObjectPaint, Redraw::kNo);
}

}  // namespace

void SetSelection(HWND window, int16_t index, SelectionMode mode, HandleDrawing drawing) {
    TitleWindowRecord* found = TitleRecordOf(window);
    if (found == nullptr || found->title == nullptr) return;
    TitleWindowRecord& record = *found;
    // Taken before anything changes. It is also 0 while a text edit is open, so kSelectNone then
    // leaves the flags alone.
    const uint8_t hadSelection = HasSelection(record);
    if (index == kSelectNone) {
        if (hadSelection != 0) {
            ToggleHandles(window, record, drawing);
            ClearAllSelected(record.title);
        }
    } else if (index == kSelectAll) {
        if (hadSelection != 0) ToggleHandles(window, record, drawing);
        MarkAllSelected(record.title);
        ToggleHandles(window, record, drawing);
    } else {
        SelectOne(window, record, index, mode, drawing, hadSelection);
    }
    // Both steps run after every branch, an invalid index included, so the text settings and the
    // palette are refreshed even if the selection stayed the same.
    TakeTextSettingsOfSingleText(record);
    SyncPaletteWithSelection(window, record);
}

void DeselectAllQuiet(TitleWindowRecord& record) { ClearAllSelected(record.title); }

void SelectNext(HWND window, TitleWindowRecord& record) {
    const int16_t count = TitleObjectCount(record.title);
    if (count <= 0) return;
    const int16_t single = SingleSelectedIndex(record);
    // Wraps at the end: with 3 objects, index 2 leads to (2 + 1) % 3 = 0. Without a single
    // selected object the walk starts at 0.
    const int16_t next = single == kNoObject ? 0 : static_cast<int16_t>((single + 1) % count);
    SetSelection(window, next, SelectionMode::kReplace, HandleDrawing::kDraw);
}

void SelectPrevious(HWND window, TitleWindowRecord& record) {
    const int16_t count = TitleObjectCount(record.title);
    if (count <= 0) return;
    const int16_t single = SingleSelectedIndex(record);
    const int16_t last = static_cast<int16_t>(count - 1);
    // The mirror of SelectNext: with 3 objects, index 0 or no single selection leads to 2, and
    // index 2 leads to 1.
    const int16_t previous = single == kNoObject || single == 0 ? last : static_cast<int16_t>(single - 1);
    SetSelection(window, previous, SelectionMode::kReplace, HandleDrawing::kDraw);
}

void SyncPaletteWithSelection(HWND window, TitleWindowRecord& record) {
    const SelectionCounts summary = SummarizeSelection(record.title);
    const bool creating = record.creating != 0;
    // With nothing selected the palette gets the window's own pen and shadow settings; otherwise
    // it is loaded from the first selected object.
    if (summary[kSummaryAll] == 0) {
        if (!creating) SetPenRowMode(window, kPenRowSlider);
        const bool visible = IsWindowVisible(window) != 0;
        if (visible) PaintColourArea(window);
        // A hidden window still takes the pen size, only without drawing, and returns before the
        // shadow settings, which need a DC.
        SetPenSize(window, PackPoint(record.penSize), visible ? Redraw::kYes : Redraw::kNo);
        if (!visible) return;
        const HDC dc = GetDC(window);
        if (dc == 0) return;
        SetShadowSettings(window, dc, PackPoint(record.shadowOffset), record.shadowStyle, kKeepPreviewType,
                          Redraw::kYes);
        ReleaseDC(window, dc);
        return;
    }
    const int16_t first = FirstSelectedIndex(record);
    if (first == kNoObject) return;
    // The palette calls below may move memory; the record is read in place.
    const uint8_t state = LockTitle(record.title);
    LoadPaletteFromObject(window, RecordAt(record.title, first));
    // Puts back the state LockTitle returned rather than plainly unlocking, so a lock held by a
    // caller is not dropped.
    RestoreTitle(record.title, state);
    // One framed object in the selection is enough for the slider. While an object is being
    // created the row is left alone.
    if (!creating) SetPenRowMode(window, summary[kSummaryFramed] > 0 ? kPenRowSlider : kPenRowCover);
}

}  // namespace title
