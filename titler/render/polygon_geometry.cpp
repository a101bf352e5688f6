// Polygon pen, box and points.
#include "render/polygon_geometry.h"

#include "document/title_format.h"

namespace render {

// Derives a polygon's pen, the box around it and its points in mask coordinates. A framed polygon
// gets at least 1 for a zero pen component, while other types keep theirs.
POINT PolygonPen(int16_t type, POINT pen) {
    if (type == title::kTypeFramedPolygon) {
        if (pen.x == 0) pen.x = 1;
        if (pen.y == 0) pen.y = 1;
    }
    return pen;
}

RECT PolygonBox(RECT r, POINT pen, Smoothing smoothing) {
    // Half the pen lies outside the outline, rounded down but at least 1: a pen of 5 gives 2, a
    // pen of 0 gives 1.
    const int16_t h = pen.x > 1 ? static_cast<int16_t>(pen.x / 2) : int16_t{1};
    const int16_t v = pen.y > 1 ? static_cast<int16_t>(pen.y / 2) : int16_t{1};
    r = RECT{static_cast<int16_t>(r.left - h), static_cast<int16_t>(r.top - v), static_cast<int16_t>(r.right + h),
             static_cast<int16_t>(r.bottom + v)};
    if (smoothing == Smoothing::Smoothed) {
        // Smoothing pushes points outwards, so the widened box grows by a fifth each way: a width
        // of 100 adds 20 left and right.
        const int16_t growX = static_cast<int16_t>((r.right - r.left) / 5);
        const int16_t growY = static_cast<int16_t>((r.bottom - r.top) / 5);
        r = RECT{static_cast<int16_t>(r.left - growX), static_cast<int16_t>(r.top - growY),
                 static_cast<int16_t>(r.right + growX), static_cast<int16_t>(r.bottom + growY)};
    }
    return r;
}

std::vector<MaskPoint> PolygonMaskPoints(const uint8_t* record, const OutputMapping& mapping, MaskPoint shift) {
    const int32_t length = title::ReadLong(record + title::kObjLength);
    // A record that ends at or before its point list gives no points.
    const int32_t count = length > title::kPolyPoints ? title::PolygonPointCount(length) : 0;
    std::vector<MaskPoint> points;
    points.reserve(static_cast<size_t>(count) + 1);   // room for a closing point
    for (int32_t i = 0; i < count; ++i) {
        const POINT p = mapping.Point(title::ReadPoint(record + title::kPolyPoints + 4 * i));
        points.push_back(ToMask(p, shift));
    }
    return points;
}

}  // namespace render
