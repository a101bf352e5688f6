// The gradient direction arrows around the preview and the dial: a press in
// the direction area picks the gradient kind by the side or corner pressed.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "window/title_window_record.h"

namespace title {

// The eight arrowheads around `rect` (item 23), those of the active paint's
// kind dark red.
void DrawGradientArrows(HWND window, HDC dc, const RECT* rect);
// One arrowhead, type 0 to 7, tip at (x, y), in the DC's pen.
void DrawArrowhead(HDC dc, int16_t type, int x, int y);
// A press in item 22 outside the preview: the kind of the pressed cell.
void GradientDialPress(HWND window, TitleWindowRecord& record, POINT point);
// The kind the cell under `point` of the dial rectangle gives, 0 for none.
int16_t GradientKindAt(const RECT& dial, POINT point);

}  // namespace title
