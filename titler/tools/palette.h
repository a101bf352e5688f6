// The tool palette: painting it in its order, the tool cells and the
// current tool, the Draft row, the pen row (slider or tracking buttons) and
// the routing of a press in the palette to the control under it.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "tools/palette_ops.h"
#include "window/title_window_record.h"
#include "window/window_routing.h"

namespace title {

// The whole palette on the window's DC, in order: cells, highlight, Draft
// row, pen row, shadow panel, separator lines, colour area.
void PaintPalette(HWND window, HDC dc, const TitleWindowRecord& record);

// A left press or double click in the palette rectangle. The point is taken
// from the cursor, not from the message.
void PaletteMouseDown(HWND window, ClickKind click);

// Makes `tool` current and updates the palette.
void SetTool(HWND window, TitleWindowRecord& record, int16_t tool);

enum class CellErase : uint8_t { kKeep, kErase };
// The cell of `tool` drawn plain: white (with kErase) and its icon.
void DrawToolCell(HWND window, HDC dc, const TitleWindowRecord& record, int16_t tool, CellErase erase);
// The current tool's cell, or half cell, drawn as selected.
void HighlightCurrentTool(HWND window, const TitleWindowRecord& record);
void HighlightCurrentTool(HWND window, HDC dc, const TitleWindowRecord& record);

// The first of items 31, 19, 20, 21, 26, 24, 25, 22, 16, 17, 18 whose
// rectangle holds the point, else 0.
int16_t PaletteItemAt(HWND window, POINT point);
// 1 when x lies right of the middle of the rectangle.
int16_t InRightHalf(int16_t x, const RECT& rect);

// The Draft row's click tracking: false when the point is not in its row.
bool ToggleDraft(HWND window, POINT point);
void SetDraft(HWND window, uint8_t value, Redraw redraw);
uint8_t GetDraft(HWND window);
void DrawDraftRow(HWND window, HDC dc, const TitleWindowRecord& record);

// The pen size: width low, height high.
void GetPenSize(HWND window, int32_t* size);
// The slider's WM_COMMAND (id 2).
void PenSliderChanged(HWND window, TitleWindowRecord& record);
// The pen row drawn as its mode shows it.
void DrawPenRow(HWND window, HDC dc, const TitleWindowRecord& record);
// The pen row's buttons while a text is edited: true when the press was on one.
bool TrackingButtonPress(HWND window, TitleWindowRecord& record);

}  // namespace title
