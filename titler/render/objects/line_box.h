// The pen and output rectangle of a line: its box grows by half the pen on
// each side and is never empty.
#pragma once

#include "platform/types.h"
#include "render/objects/mask_geometry.h"

namespace render {

// When mapping and the pen is not (0, 0), the scaled pen with each 0 raised to 1.
POINT LinePen(const OutputMapping& mapping, POINT recordPen);
// The rectangle spanned by the points, normalised, widened by trunc(pen / 2);
// then 2 more on the right or bottom where it is still empty.
RECT LineBox(POINT start, POINT end, POINT pen);

}  // namespace render
