// A press in the palette offered to its controls in order, then to the tool
// cells; and the Draft row's click tracking.
#include "color/colour_area.h"
#include "color/shadow_panel.h"
#include "host/input.h"
#include "tools/palette.h"
#include "tools/palette_items.h"
#include "tools/tool_classes.h"
#include "window/selection.h"
#include "window/title_window.h"

namespace title {

namespace {

// Offers a press to the palette's controls in a fixed order until one takes it, and to the tool
// cells last. Positions come from the cursor, converted to client coordinates, at the moment they
// are needed. The Draft row follows the mouse until the button is up and flips its flag only on a
// release inside the row. A tool cell first ends any text edit, may drop the selection, and then
// hands the chosen tool to SetTool.
constexpr int16_t kFirstDrawingCell = 2;

POINT CursorPoint(HWND window) {
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(window, &point);
    return point;
}

int16_t CellAt(const TitleWindowRecord& record, POINT point) {
    for (int16_t cell = 0; cell < kToolCellCount; ++cell) {
        if (PtInRect(&record.toolCells[cell], point)) return cell;
    }
    return -1;
}

void ToolCellPress(HWND window, TitleWindowRecord& record, POINT point, ClickKind click) {
    const int16_t cell = CellAt(record, point);
    if (cell < 0) return;
    if (record.editingText != 0) CommitTextEdit(window, record);
    // Cells 0 and 1 keep the selection; a press on a later cell drops it. This comes before
    // SetTool, which leaves the shadow panel and pen row alone while something is selected.
    if (cell >= kFirstDrawingCell && HasSelection(record) != 0) {
        SetSelection(window, kSelectNone, SelectionMode::kReplace, HandleDrawing::kDraw);
    }
    // The side of the cell matters where two tools share it: in a cell from 0 to 20, x = 10 is
    // still left and 11 is right.
    const int16_t tool = ToolOfCell(cell, InRightHalf(point.x, record.toolCells[cell]) != 0);
    if (IsLockableTool(tool) && click == ClickKind::kDouble) {
        // So that SetTool draws the cell again even for the current tool.
        record.currentTool = kNoTool;
        // The lock is set before SetTool because the highlight reads it: a locked tool is drawn
        // inverted, an unlocked one other than the arrow on light grey.
        record.toolLock = 1;
    } else {
        record.toolLock = 0;
    }
    SetTool(window, record, tool);
}

}  // namespace

int16_t PaletteItemAt(HWND window, POINT point) {
    // Items that overlap are tried in this order: the first holding the point wins.
    constexpr int16_t kHitOrder[] = {31, 19, 20, 21, 26, 24, 25, 22, 16, 17, 18};
    for (int16_t item : kHitOrder) {
        const RECT rect = PartRect(window, item);
        if (PtInRect(&rect, point)) return item;
    }
    return 0;
}

void PaletteMouseDown(HWND window, ClickKind click) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr) return;
    const POINT point = CursorPoint(window);
    if (record->outOfMemoryLatch != 0 || record->secondDisableFlag != 0) return;
    // Only the colour area uses this item number; the other controls test the point against their
    // own rectangles.
    const int16_t area = PaletteItemAt(window, point);
    if (TrackingButtonPress(window, *record)) return;
    if (ToggleDraft(window, point)) return;
    if (ColourAreaPress(window, area, point, click)) return;
    if (ShadowPanelPress(window, point)) return;
    // The controls may have moved the record's block.
    record = TitleRecordOf(window);
    if (record != nullptr) ToolCellPress(window, *record, point, click);
}

bool ToggleDraft(HWND window, POINT point) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr) return false;
    const RECT row = PartRect(window, kDraftRowItem);
    if (!PtInRect(&row, point)) return false;
    bool releasedInside = true;
    {
        const WindowDC dc(window);
        bool shownPressed = false;
        while (MouseStillDown()) {
            const bool inside = PtInRect(&row, CursorPoint(window)) != 0;
            // Draws only when the cursor crosses the row's edge, not on each pass. Without a DC
            // the tracking goes on unseen.
            if (inside != shownPressed && dc.dc() != 0) {
                DrawDraftBox(window, dc.dc(), *record, inside ? DraftBoxLook::kPressed : DraftBoxLook::kPlain);
            }
            shownPressed = inside;
        }
        releasedInside = PtInRect(&row, CursorPoint(window)) != 0;
        // The cursor can leave between the last pass of the loop and this reading, which would
        // leave the box looking pressed.
        if (!releasedInside && shownPressed && dc.dc() != 0) DrawDraftBox(window, dc.dc(), *record, DraftBoxLook::kPlain);
    }
    // The press still counts as taken, so no later control sees it.
    if (!releasedInside) return true;
    SetDraft(window, record->draft != 0 ? 0 : 1, Redraw::kYes);
    // Set before the invalidation, so that the repaint it causes finds the mark.
    record->reRender = 1;
    RECT visible{};
    if (VisibleTitle(window, &visible)) InvalidateRect(window, &visible, TRUE);
    return true;
}

void SetDraft(HWND window, uint8_t value, Redraw redraw) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr) return;
    // Only the flag changes here; a caller that wants the title rendered anew sets reRender and
    // invalidates itself, as ToggleDraft does.
    record->draft = value;
    if (redraw == Redraw::kNo) return;
    const WindowDC dc(window);
    if (dc.dc() != 0) DrawDraftRow(window, dc.dc(), *record);
}

uint8_t GetDraft(HWND window) {
    const TitleWindowRecord* record = TitleRecordOf(window);
    return record != nullptr ? record->draft : 0;
}

}  // namespace title
