// The pen, output rectangle and mask points of a polygon record.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"
#include "render/objects/mask_geometry.h"

namespace render {

enum class Smoothing { Plain, Smoothed };

// A framed polygon's pen components of 0 become 1.
POINT PolygonPen(int16_t type, POINT mappedPen);
// The mapped bounds widened by half the pen (at least 1) on each side, and
// for a smoothed polygon grown by a fifth of that size on each side to hold
// the curve where it swings outside the points.
RECT PolygonBox(RECT mappedBounds, POINT pen, Smoothing smoothing);
// Every stored point mapped to output space, then to the mask (× 4 + shift);
// as many as the record holds.
std::vector<MaskPoint> PolygonMaskPoints(const uint8_t* record, const OutputMapping& mapping, MaskPoint shift);

}  // namespace render
