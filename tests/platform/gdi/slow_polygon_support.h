// The literal reference for polygon scan conversion: every row's crossings
// worked out by division, then sorted.
#pragma once

#include <span>

#include "gdi/dc_internal.h"

namespace gdireftest {

// A polygon's interior under ALTERNATE or WINDING, in logical coordinates.
void SlowPolygonSpans(gdi::SpanSet& out, std::span<const POINT> points, int fillMode);

}  // namespace gdireftest
