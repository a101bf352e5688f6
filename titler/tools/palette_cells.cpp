// The tool cells: drawing a cell plain, highlighting the current tool, and
// making a tool current.
#include "color/shadow_panel.h"
#include "host/icons.h"
#include "tools/palette.h"
#include "tools/palette_items.h"
#include "tools/tool_classes.h"
#include "window/selection.h"

namespace title {

namespace {

// The half of a shape tool's cell that belongs to it, else the whole cell.
RECT ToolRect(const TitleWindowRecord& record, int16_t tool) {
    RECT r = record.toolCells[ToolCell(tool)];
    if (!IsShapeTool(tool)) return r;
    if (IsFilledTool(tool)) {
        r.left = static_cast<int16_t>(r.right - ((r.right - r.left) >> 1));
    } else {
        r.right = static_cast<int16_t>(r.left + (r.right - r.left) / 2);
    }
    return r;
}

// The shadow panel's picture for a tool: the filled rectangle for the
// arrow and the eyedropper, else the tool's own object type.
constexpr int16_t kArrowPreviewType = 5;
int16_t PreviewTypeOfTool(int16_t tool) {
    return tool == kArrowTool || tool == kEyedropperTool ? kArrowPreviewType : ToolObjectType(tool);
}

}  // namespace

void DrawToolCell(HWND, HDC dc, const TitleWindowRecord& record, int16_t tool, CellErase erase) {
    if (tool < 0 || tool >= kToolCount) return;
    const int16_t cell = ToolCell(tool);
    const RECT r = record.toolCells[cell];
    if (erase == CellErase::kErase) FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const int x = r.left + (r.right - r.left - kToolIconSize) / 2;
    const int y = r.top + (r.bottom - r.top - kToolIconSize) / 2;
    DrawHostIcon(dc, static_cast<int16_t>(kArrowToolIcon + cell), static_cast<int16_t>(x), static_cast<int16_t>(y),
                 IconBackground::Kept);
}

void HighlightCurrentTool(HWND window, HDC dc, const TitleWindowRecord& record) {
    const int16_t tool = record.currentTool;
    if (tool < 0 || tool >= kToolCount) return;
    const RECT r = ToolRect(record, tool);
    if (record.toolLock == 0 && tool != kArrowTool) {
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
        DrawToolCell(window, dc, record, tool, CellErase::kKeep);
        return;
    }
    DrawToolCell(window, dc, record, tool, CellErase::kErase);
    InvertRect(dc, &r);
}

void HighlightCurrentTool(HWND window, const TitleWindowRecord& record) {
    const WindowDC dc(window);
    if (dc.dc() != 0) HighlightCurrentTool(window, dc.dc(), record);
}

void SetTool(HWND window, TitleWindowRecord& record, int16_t tool) {
    if (tool == record.currentTool) return;
    {
        const WindowDC dc(window);
        if (dc.dc() == 0) return;
        if (record.currentTool >= 0) DrawToolCell(window, dc.dc(), record, record.currentTool, CellErase::kErase);
        record.currentTool = tool;
        HighlightCurrentTool(window, dc.dc(), record);
    }
    // With a selection the shadow panel and the pen row go on showing it.
    if (HasSelection(record) != 0 || record.editingText != 0) return;
    {
        const WindowDC dc(window);
        if (dc.dc() != 0) {
            SetShadowSettings(window, dc.dc(), PackPoint(record.shadowOffset), record.shadowStyle,
                              PreviewTypeOfTool(tool), Redraw::kYes);
        }
    }
    SetPenRowMode(window, IsFilledTool(tool) || tool == kTextTool ? kPenRowCover : kPenRowSlider);
}

int16_t InRightHalf(int16_t x, const RECT& rect) { return x > rect.left + (rect.right - rect.left) / 2 ? 1 : 0; }

}  // namespace title
