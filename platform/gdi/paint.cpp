// Realising pens and brushes for a DC: colours become pixels of its surface
// and the ROP2 becomes the and/xor terms of the span primitives.
#include "gdi/dc_internal.h"
#include "gdi/raster_ops.h"

namespace gdi {
namespace {

// The 8 × 8 ordered-dither (Bayer) matrix: at every scale the 2 × 2 cells
// take the order top left, bottom right, top right, bottom left, the finest
// scale weighing most.
constexpr int BayerValue(int x, int y) {
    int value = 0;
    for (int bit = 0; bit <= 2; ++bit) {
        const int qx = (x >> bit) & 1, qy = (y >> bit) & 1;
        constexpr int kOrder[2][2] = {{0, 2}, {3, 1}};
        value = value * 4 + kOrder[qy][qx];
    }
    return value;
}
static_assert(BayerValue(0, 0) == 0 && BayerValue(1, 0) == 32 && BayerValue(0, 1) == 48 &&
              BayerValue(4, 4) == 1 && BayerValue(4, 0) == 2 && BayerValue(7, 7) == 21);

// The dither threshold of each brush cell, row y taking matrix row 7 - y:
// worked out once, as every monochrome brush fill realises its pattern.
struct BrushThresholds {
    constexpr BrushThresholds() {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) cell[y][x] = BayerValue(x, 7 - y);
    }
    int cell[8][8] = {};
};
constexpr BrushThresholds kBrushThresholds;

// A solid colour on a monochrome surface, as the reference GDI draws it:
// white where the colour's luminance (0.30 R + 0.59 G + 0.11 B) exceeds the
// dither threshold of the cell, with the matrix's rows counted upwards from
// the brush origin: white when L × 64 / 255 > t + ½.
PixelPattern DitheredPattern(COLORREF color) {
    const int weighted = GetRValue(color) * 30 + GetGValue(color) * 59 + GetBValue(color) * 11;
    PixelPattern pattern;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const int threshold = kBrushThresholds.cell[y][x];
            // weighted / 100 × 64 / 255 > t + ½  ⇔  weighted × 128 > (2t + 1) × 25500
            pattern.cell[y][x] = weighted * 128 > (2 * threshold + 1) * 25500 ? 1u : 0u;
        }
    return pattern;
}

RopPaint PaintFromPattern(DcState& dc, const PixelPattern& pattern, int rop2, bool solid) {
    RopPaint paint;
    // The terms for pen bits 1 and 0 once, then each cell's bits select them
    // (Rop2Masks for every cell, without working the terms out 64 times).
    uint32_t andOnes, xorOnes, andZeros, xorZeros;
    Rop2Masks<uint32_t>(rop2, ~0u, andOnes, xorOnes);
    Rop2Masks<uint32_t>(rop2, 0u, andZeros, xorZeros);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const uint32_t pen = pattern.cell[y][x];
            paint.andBits[y][x] = (pen & andOnes) | (~pen & andZeros);
            paint.xorBits[y][x] = (pen & xorOnes) | (~pen & xorZeros);
        }
    paint.originX = dc.origin.x + dc.attributes.brushOrigin.x;
    paint.originY = dc.origin.y + dc.attributes.brushOrigin.y;
    paint.solid = solid;
    return paint;
}

PixelPattern SolidPattern(uint32_t pixel) {
    PixelPattern pattern;
    for (auto& row : pattern.cell)
        for (auto& cell : row) cell = pixel;
    return pattern;
}

}  // namespace

PixelPattern RealiseBrush(DcState& dc, const BrushObject& brush) {
    if (brush.style != BS_PATTERN) {
        if (dc.surface->BitsPerPixel() == 1) return DitheredPattern(brush.color);
        return SolidPattern(dc.surface->PixelFromColor(brush.color));
    }
    // A monochrome pattern takes the DC's colours on a colour surface: 0
    // bits the text colour, 1 bits the background colour. On a monochrome
    // surface its bits are drawn as they are.
    const bool mono = dc.surface->BitsPerPixel() == 1;
    const uint32_t zero = mono ? 0u : dc.surface->PixelFromColor(dc.attributes.textColor);
    const uint32_t one = mono ? 1u : dc.surface->PixelFromColor(dc.attributes.backgroundColor);
    PixelPattern pattern;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pattern.cell[y][x] = ((brush.pattern[y] >> (7 - x)) & 1) ? one : zero;
    return pattern;
}

RopPaint PenPaint(DcState& dc, COLORREF color) {
    // A pen on a monochrome surface is white only when its colour is white.
    const uint32_t pixel = dc.surface->BitsPerPixel() == 1
                               ? (color == RGB(255, 255, 255) ? 1u : 0u)
                               : dc.surface->PixelFromColor(color);
    return PaintFromPattern(dc, SolidPattern(pixel), dc.attributes.rop2, true);
}

RopPaint BrushPaintWithRop2(DcState& dc, const BrushObject& brush, int rop2) {
    const bool solid = brush.style != BS_PATTERN && dc.surface->BitsPerPixel() != 1;
    return PaintFromPattern(dc, RealiseBrush(dc, brush), rop2, solid);
}

RopPaint BrushPaint(DcState& dc, const BrushObject& brush) {
    return BrushPaintWithRop2(dc, brush, dc.attributes.rop2);
}

}  // namespace gdi
