// Private to the platform layer: the stretches of an ellipse's outline path
// that come near a window, found without walking the whole path, so that a
// wide pen stroking an ellipse far larger than what can be seen (a shadow's
// many copies repeat one) costs the part it can touch.
#pragma once

#include <vector>

#include "gdi/scan_convert.h"

namespace gdi {

// The stretches, in order along the path and each a run of its
// consecutive points, of EllipsePath(left, top, left + width, top + height)
// that hold every segment whose box, grown by `reach`, meets `window`.
std::vector<std::vector<POINT>> EllipsePathNear(int left, int top, int width, int height, int reach,
                                                const ClipWindow& window);

}  // namespace gdi
