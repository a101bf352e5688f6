// The gradient direction arrows and dial.
#include "color/gradient_dial.h"

#include <algorithm>

namespace title {

namespace {

// The kind of each cell of the 3 × 3 dial, by row then column; 0 in the
// middle, where the preview lies.
constexpr int16_t kDialKinds[3][3] = {
    {128, 1, 16},
    {8, 0, 2},
    {64, 4, 32},
};

}  // namespace

int16_t GradientKindAt(const RECT& dial, POINT point) {
    const int cellWidth = (dial.right - dial.left) / 3;
    const int cellHeight = (dial.bottom - dial.top) / 3;
    if (cellWidth <= 0 || cellHeight <= 0) return 0;
    const int column = std::min((point.x - dial.left) / cellWidth, 2);
    const int row = std::min((point.y - dial.top) / cellHeight, 2);
    if (column < 0 || row < 0) return 0;
    return kDialKinds[row][column];
}

void DrawGradientArrows(HWND, HDC, const RECT*) {}

void DrawArrowhead(HDC, int16_t, int, int) {}

void GradientDialPress(HWND, TitleWindowRecord&, POINT) {}

}  // namespace title
