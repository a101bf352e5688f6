// The gradient direction arrows around the preview and the dial that sets
// the active paint's gradient kind by the side or corner pressed.
#include "color/gradient_dial.h"

#include <algorithm>

#include "color/colour_controls_support.h"
#include "color/colour_area.h"
#include "color/paint_ops.h"
#include "platform/gdi.h"
#include "tools/property_setter.h"
#include "window/title_window.h"

namespace title {

namespace {

constexpr COLORREF kActiveArrowColour = 0x000000BF;    // dark red
constexpr COLORREF kInactiveArrowColour = 0x00EFEFEF;  // light grey
constexpr int kDialCells = 3;
constexpr int kGradientKindBits = 8;

// The kind of each cell of the 3 × 3 dial, by row then column; 0 in the
// middle, where the preview lies. Each puts the start colour on the side or
// corner pressed.
constexpr int16_t kDialKinds[kDialCells][kDialCells] = {
    {128, 1, 16},
    {8, 0, 2},
    {64, 4, 32},
};

// Where each kind bit's arrowhead stands in the arrows' rectangle D; the tip
// is at the side or corner of the start colour, pointing to the end colour.
POINT ArrowTip(int bit, const RECT& d) {
    const int midX = d.left + (d.right - d.left) / 2;
    const int midY = d.top + (d.bottom - d.top) / 2;
    switch (bit) {
        case 0: return POINT{static_cast<int16_t>(midX), static_cast<int16_t>(d.top + 3)};
        case 1: return POINT{static_cast<int16_t>(d.right - 4), static_cast<int16_t>(midY)};
        case 2: return POINT{static_cast<int16_t>(midX), static_cast<int16_t>(d.bottom - 4)};
        case 3: return POINT{static_cast<int16_t>(d.left + 3), static_cast<int16_t>(midY)};
        case 4: return POINT{static_cast<int16_t>(d.right - 5), static_cast<int16_t>(d.top + 4)};
        case 5: return POINT{static_cast<int16_t>(d.right - 5), static_cast<int16_t>(d.bottom - 5)};
        case 6: return POINT{static_cast<int16_t>(d.left + 4), static_cast<int16_t>(d.bottom - 5)};
        default: return POINT{static_cast<int16_t>(d.left + 4), static_cast<int16_t>(d.top + 4)};
    }
}

// A stroke from (x0, y0) to (x1, y1); LineTo leaves out the last point.
void Stroke(HDC dc, int x0, int y0, int x1, int y1) {
    MoveTo(dc, x0, y0);
    LineTo(dc, x1, y1);
}

}  // namespace

int16_t GradientKindAt(const RECT& dial, POINT point) {
    const int cellWidth = (dial.right - dial.left) / kDialCells;
    const int cellHeight = (dial.bottom - dial.top) / kDialCells;
    if (cellWidth <= 0 || cellHeight <= 0) return 0;
    const int column = std::min((point.x - dial.left) / cellWidth, kDialCells - 1);
    const int row = std::min((point.y - dial.top) / cellHeight, kDialCells - 1);
    if (column < 0 || row < 0) return 0;
    return kDialKinds[row][column];
}

void DrawArrowhead(HDC dc, int16_t type, int x, int y) {
    switch (type) {
        case 0:
        case 2: {   // rows widening away from the tip: up for 0, down for 2
            const int c = type == 0 ? -1 : 1;
            for (int k = 0; k < 4; ++k) Stroke(dc, x - k, y + k * c, x + k + 1, y + k * c);
            break;
        }
        case 1:
        case 3: {   // the same on its side: columns right for 1, left for 3
            const int c = type == 1 ? 1 : -1;
            for (int k = 0; k < 4; ++k) Stroke(dc, x + k * c, y - k, x + k * c, y + k + 1);
            break;
        }
        case 4:
        case 5: {   // corner at the tip, legs right and up (4) or right and down (5)
            const int c = type == 4 ? -1 : 1;
            for (int k = 0; k < 5; ++k) Stroke(dc, x, y + k * c, x + 5 - k, y + k * c);
            break;
        }
        default: {   // 6 and 7: legs left and down (6) or left and up (7)
            const int c = type == 6 ? 1 : -1;
            for (int k = 0; k < 5; ++k) Stroke(dc, x, y + k * c, x - (5 - k), y + k * c);
            break;
        }
    }
}

void DrawGradientArrows(HWND window, HDC dc, const RECT* rect) {
    if (rect == nullptr) return;
    const int16_t kind = GetActiveGradientKind(window);
    const HPEN dark = CreatePen(PS_SOLID, 1, kActiveArrowColour);
    const HPEN light = CreatePen(PS_SOLID, 1, kInactiveArrowColour);
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    for (int bit = 0; bit < kGradientKindBits; ++bit) {
        SelectObject(dc, (kind & (1 << bit)) != 0 ? dark : light);
        const POINT tip = ArrowTip(bit, *rect);
        DrawArrowhead(dc, static_cast<int16_t>(bit), tip.x, tip.y);
    }
    SelectObject(dc, oldPen);
    DeleteObject(dark);
    DeleteObject(light);
}

void GradientDialPress(HWND window, TitleWindowRecord& record, POINT point) {
    const int16_t kind = GradientKindAt(ItemRect(window, kGradientDialItem), point);
    if (kind == 0) return;
    SetActiveGradientKind(window, kind, Redraw::kYes);
    ApplyToSelectionIfAny(window, CodeForEditedPaint(record, kPropObjectGradientKind, kPropShadowGradientKind),
                          PropertyNumber(kind));
}

}  // namespace title
