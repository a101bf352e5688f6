// Line pen and box.
#include "render/objects/line_box.h"

#include <algorithm>

#include "render/objects/rect_math.h"

namespace render {

POINT LinePen(const OutputMapping& mapping, POINT recordPen) {
    // A (0, 0) pen stays (0, 0) even when mapped. Otherwise a pen of (1, 4) that scales to (0, 1)
    // comes back as (1, 1).
    if (!mapping.On() || (recordPen.x == 0 && recordPen.y == 0)) return recordPen;
    POINT pen = mapping.Vector(recordPen);
    if (pen.x == 0) pen.x = 1;
    if (pen.y == 0) pen.y = 1;
    return pen;
}

RECT LineBox(POINT start, POINT end, POINT pen) {
    const int32_t halfWidth = pen.x / 2;
    const int32_t halfHeight = pen.y / 2;
    int32_t left = std::min(start.x, end.x) - halfWidth;
    int32_t top = std::min(start.y, end.y) - halfHeight;
    int32_t right = std::max(start.x, end.x) + halfWidth;
    int32_t bottom = std::max(start.y, end.y) + halfHeight;
    // A level line at y = 50 with a pen height of 1 has half height 0, so top and bottom are both
    // 50 and bottom becomes 52.
    if (right <= left) right += 2;
    if (bottom <= top) bottom += 2;
    return ClampedRect(left, top, right, bottom);
}

}  // namespace render
