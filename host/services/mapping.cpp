// Proportional mapping of points, rectangles and vectors between rectangles.
//
// Rounding: each coordinate is offset + value * toSize / fromSize, rounded to
// the nearest integer with halves away from zero, computed in 64 bits. Exact
// ratios (the usual 1:1, 2:1 and 1:2 cases) are therefore exact, a rectangle
// maps corner by corner, and mapping is symmetric about zero for vectors.
#include "host/frames.h"

namespace {

int64_t DivideRounded(int64_t numerator, int64_t denominator) {
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    // Nearest, halves away from zero: round the magnitude, restore the sign.
    const int64_t magnitude = numerator < 0 ? -numerator : numerator;
    const int64_t q = (magnitude + denominator / 2) / denominator;
    return numerator < 0 ? -q : q;
}

int16_t Clamp16(int64_t v) {
    if (v > INT16_MAX) return INT16_MAX;
    if (v < INT16_MIN) return INT16_MIN;
    return static_cast<int16_t>(v);
}

int16_t MapCoordinate(int16_t value, int16_t fromStart, int16_t fromEnd, int16_t toStart,
                      int16_t toEnd) {
    const int64_t fromSize = int64_t{fromEnd} - fromStart;
    if (fromSize == 0) return value;
    const int64_t toSize = int64_t{toEnd} - toStart;
    return Clamp16(toStart + DivideRounded((int64_t{value} - fromStart) * toSize, fromSize));
}

int16_t ScaleComponent(int16_t value, int64_t fromSize, int64_t toSize) {
    if (fromSize == 0) return value;
    return Clamp16(DivideRounded(int64_t{value} * toSize, fromSize));
}

}  // namespace

void MapPoint(POINT* point, const RECT* from, const RECT* to) {
    point->x = MapCoordinate(point->x, from->left, from->right, to->left, to->right);
    point->y = MapCoordinate(point->y, from->top, from->bottom, to->top, to->bottom);
}

void MapRectangle(RECT* rect, const RECT* from, const RECT* to) {
    POINT topLeft{rect->left, rect->top};
    POINT bottomRight{rect->right, rect->bottom};
    MapPoint(&topLeft, from, to);
    MapPoint(&bottomRight, from, to);
    *rect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void ScaleVector(POINT* vector, const RECT* from, const RECT* to) {
    vector->x = ScaleComponent(vector->x, int64_t{from->right} - from->left,
                               int64_t{to->right} - to->left);
    vector->y = ScaleComponent(vector->y, int64_t{from->bottom} - from->top,
                               int64_t{to->bottom} - to->top);
}
