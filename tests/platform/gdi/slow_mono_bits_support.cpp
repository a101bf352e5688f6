// The straightforward glyph drawing the GDI used before it drew whole bytes:
// each row's bits scanned one at a time into runs of ink and paper, filled
// as spans through the clip. Kept as the slow reference for the fast one.
#include "slow_mono_bits_support.h"

namespace gdireftest {

using namespace gdi;

void SlowDrawMonoBits(HDC handle, int x, int y, const uint8_t* bits, int stride, int width,
                  int height, GlyphBackground background) {
    DcState* dc = GetDcState(handle);
    if (!dc || !dc->surface || !bits || width <= 0 || height <= 0) return;
    const RopPaint ink = [&] {
        RopPaint paint;
        const uint32_t pixel = dc->surface->PixelFromColor(dc->attributes.textColor);
        for (auto& row : paint.xorBits)
            for (auto& cell : row) cell = pixel;
        return paint;   // and = 0: copy, whatever the ROP2
    }();
    RopPaint paper;
    const uint32_t paperPixel = dc->surface->PixelFromColor(dc->attributes.backgroundColor);
    for (auto& row : paper.xorBits)
        for (auto& cell : row) cell = paperPixel;
    SpanSet inkSpans, paperSpans;
    const int left = x + dc->origin.x, top = y + dc->origin.y;
    for (int row = 0; row < height; ++row) {
        const uint8_t* line = bits + static_cast<size_t>(row) * stride;
        int column = 0;
        while (column < width) {
            const bool on = (line[column >> 3] >> (7 - (column & 7))) & 1;
            int end = column + 1;
            while (end < width && (((line[end >> 3] >> (7 - (end & 7))) & 1) != 0) == on) ++end;
            (on ? inkSpans : paperSpans).Add(top + row, left + column, left + end);
            column = end;
        }
    }
    if (background == GlyphBackground::Opaque) FillSpans(*dc, paperSpans, paper);
    FillSpans(*dc, inkSpans, ink);
}

}  // namespace gdireftest
