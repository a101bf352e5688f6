// A solid shadow's copies of one figure drawn one after another into the
// mask, as the literal drawing sequence draws them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/masks/shape_mask.h"
#include "render/objects/mask_geometry.h"

namespace render {

// Draws copies [begin, end) of `type` (4 to 9, as DrawShapeMask) into the
// mask without refreshing it, clearing `clear` first when it is given. With
// the renderers' shortcuts skipped they are drawn one by one in order.
// Taken, the mask comes out the same, but after the first the copies are
// drawn spread out along the line, each clipped to the box of the mask's
// pixels still black, and once none are left the rest are passed over (a
// figure far past the 16-bit limits, wrapped by the GDI, can cover a whole
// mask with every copy). Returns how many copies were drawn.
size_t DrawCopiesInTurn(int16_t type, const std::vector<MaskRect>& copies, size_t begin, size_t end,
                        const MaskRect* clear, const MaskSurfaceRef& mask, POINT corner, int32_t penWidth,
                        int32_t penHeight);

}  // namespace render
