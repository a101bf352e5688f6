// Line pen and box.
#include "render/line_box.h"

#include <algorithm>

namespace render {

// Scales the pen only when mapping is on and the pen is not (0, 0); an axis that then comes out 0
// is raised to 1.
POINT LinePen(const OutputMapping& mapping, POINT recordPen) {
    if (!mapping.On() || (recordPen.x == 0 && recordPen.y == 0)) return recordPen;
    POINT pen = mapping.Vector(recordPen);
    if (pen.x == 0) pen.x = 1;
    if (pen.y == 0) pen.y = 1;
    return pen;
}

RECT LineBox(POINT start, POINT end, POINT pen) {
    // Halving truncates: a pen 3 wide adds 1 on each side, a pen 1 wide none.
    const int16_t halfWidth = static_cast<int16_t>(pen.x / 2);
    const int16_t halfHeight = static_cast<int16_t>(pen.y / 2);
    RECT box{static_cast<int16_t>(std::min(start.x, end.x) - halfWidth),
             static_cast<int16_t>(std::min(start.y, end.y) - halfHeight),
             static_cast<int16_t>(std::max(start.x, end.x) + halfWidth),
             static_cast<int16_t>(std::max(start.y, end.y) + halfHeight)};
    // A vertical line at x = 10 with a 1-wide pen gives 10..10, widened here to 10..12.
    if (box.right <= box.left) box.right = static_cast<int16_t>(box.right + 2);
    if (box.bottom <= box.top) box.bottom = static_cast<int16_t>(box.bottom + 2);
    return box;
}

}  // namespace render
