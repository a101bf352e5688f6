// The slow reference for the GDI's wide-stroke scan conversion.
#pragma once

#include <span>

#include "gdi/dc_internal.h"

namespace gdireftest {

// The union of a pen footprint of `width` at every point and the bodies
// between consecutive points, in logical coordinates, unclipped.
void SlowWidePathSpans(gdi::SpanSet& out, std::span<const POINT> points, int width);

}  // namespace gdireftest
