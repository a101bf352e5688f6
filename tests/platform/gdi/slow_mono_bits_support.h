// The slow reference for the GDI's glyph drawing (gdi::DrawMonoBits).
#pragma once

#include "gdi/dc_internal.h"

namespace gdireftest {

// Draws the 1-bit bitmap as gdi::DrawMonoBits does, a run of bits at a time.
void SlowDrawMonoBits(HDC dc, int x, int y, const uint8_t* bits, int stride, int width, int height,
                      gdi::GlyphBackground background);

}  // namespace gdireftest
