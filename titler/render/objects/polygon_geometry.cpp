// Polygon pen, box and points.
#include "render/objects/polygon_geometry.h"

#include "document/title_format.h"
#include "render/objects/rect_math.h"

namespace render {

// Expects the pen after mapping, so that one scaled down to 0 still strokes. A filled polygon's
// pen passes unchanged.
POINT PolygonPen(int16_t type, POINT pen) {
    if (type == title::kTypeFramedPolygon) {
        if (pen.x == 0) pen.x = 1;
        if (pen.y == 0) pen.y = 1;
    }
    return pen;
}

RECT PolygonBox(RECT r, POINT pen, Smoothing smoothing) {
    const int32_t h = pen.x > 1 ? pen.x / 2 : 1;
    const int32_t v = pen.y > 1 ? pen.y / 2 : 1;
    r = ClampedRect(r.left - h, r.top - v, r.right + h, r.bottom + v);
    if (smoothing == Smoothing::Smoothed) {
        // The fifth is taken of the box already widened by the pen. Bounds (0, 0, 100, 50) with
        // pen (6, 1) widen to (-3, -1, 103, 51); that is 106 × 52, so it grows by 21 and 10 to
        // (-24, -11, 124, 61).
        const int32_t growX = (r.right - r.left) / 5;
        const int32_t growY = (r.bottom - r.top) / 5;
        r = ClampedRect(r.left - growX, r.top - growY, r.right + growX, r.bottom + growY);
    }
    return r;
}

std::vector<MaskPoint> PolygonMaskPoints(const uint8_t* record, const OutputMapping& mapping, MaskPoint shift) {
    const int32_t length = title::ReadLong(record + title::kObjLength);
    const int32_t count = length > title::kPolyPoints ? title::PolygonPointCount(length) : 0;
    std::vector<MaskPoint> points;
    points.reserve(static_cast<size_t>(count) + 1);   // room for a closing point
    for (int32_t i = 0; i < count; ++i) {
        // Mapping comes before the × 4, so points land on whole output pixels, not on mask pixels
        // between them.
        const POINT p = mapping.Point(title::ReadPoint(record + title::kPolyPoints + 4 * i));
        points.push_back(ToMask(p, shift));
    }
    return points;
}

}  // namespace render
