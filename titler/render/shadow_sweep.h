// A solid shadow's copies of one figure drawn as their union: the figure is
// drawn once into a scratch bitmap, and each mask row gets the union of the
// copies' runs that fall on it, instead of drawing every copy in turn.
#pragma once

#include <cstdint>
#include <vector>

#include "render/mask_geometry.h"
#include "render/shape_mask.h"

namespace render {

// Draws `type` (4 to 9, as DrawShapeMask) at each of `copies` (boxes of one
// size, each a translation of the first, the first cleared with `clear`
// before anything is drawn) into the mask without refreshing it. Returns
// false, having drawn nothing, when the copies cannot be swept (a figure
// too large for a scratch bitmap, coordinates near the 16-bit limits, no
// memory): the caller then draws them one by one.
bool SweepShapeCopies(int16_t type, const std::vector<MaskRect>& copies, const MaskRect& clear,
                      const MaskSurfaceRef& mask, POINT corner, int32_t penWidth, int32_t penHeight);

}  // namespace render
