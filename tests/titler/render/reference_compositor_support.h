// A plain per-pixel compositor written straight from the compositing rules,
// one pixel at a time with no tables shared with the renderer: the fast row
// routines must produce identical frames.
#pragma once

#include <cstdint>

#include "frame_support.h"

namespace render_test {

enum class ReferenceMask { Cells, Soft };

void ReferenceComposite(TestFrame& frame, const TestMask& mask, RECT rect, Paint paint, int16_t colorIndex,
                        uint32_t backgroundColor, uint8_t draft, ReferenceMask kind);

}  // namespace render_test
