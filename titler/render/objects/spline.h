// Smoothing of polygons into uniform cubic B-splines in 16.16 fixed point.
#pragma once

#include <cstdint>

#include "document/fixed_point.h"
#include "render/objects/mask_geometry.h"

// One weight entry for step j of d: (1 − s)³ ÷ 6 and s³ ÷ 2 − s² + 2 ÷ 3 at
// s = j ÷ d. The weights of the next two points are entry d − j's second and
// first.
struct SplineWeights {
    Fixed first;
    Fixed second;
};

constexpr int32_t kSplineSteps = 64;

// d + 1 entries in a block from NewPointer (dispose with DisposePointer), or
// null when the block cannot be had.
SplineWeights* BuildSplineTable(int32_t steps);

// Writes (n − 1) × d curve points to `out` (room for at least that many) and
// returns their number; 0 for fewer than two points or when a working block
// cannot be had (the caller then keeps the unsmoothed points). closed: the
// last point equals the first, and the curve joins smoothly there.
int32_t SmoothPolygon(const render::MaskPoint* points, render::MaskPoint* out, int32_t n, int32_t steps,
                      uint8_t closed);

// Adds (dx, dy) to every point.
void OffsetPoints(render::MaskPoint* points, int32_t count, int32_t dx, int32_t dy);
