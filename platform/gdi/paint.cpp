// Realising pens and brushes for a DC: colours become pixels of its surface
// and the ROP2 becomes the and/xor terms of the span primitives.
#include "gdi/dc_internal.h"
#include "gdi/raster_ops.h"

namespace gdi {
namespace {

RopPaint PaintFromPattern(DcState& dc, const PixelPattern& pattern, int rop2, bool solid) {
    RopPaint paint;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            Rop2Masks<uint32_t>(rop2, pattern.cell[y][x], paint.andBits[y][x], paint.xorBits[y][x]);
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
    if (brush.style != BS_PATTERN) return SolidPattern(dc.surface->PixelFromColor(brush.color));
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
    return PaintFromPattern(dc, SolidPattern(dc.surface->PixelFromColor(color)),
                            dc.attributes.rop2, true);
}

RopPaint BrushPaintWithRop2(DcState& dc, const BrushObject& brush, int rop2) {
    return PaintFromPattern(dc, RealiseBrush(dc, brush), rop2, brush.style != BS_PATTERN);
}

RopPaint BrushPaint(DcState& dc, const BrushObject& brush) {
    return BrushPaintWithRop2(dc, brush, dc.attributes.rop2);
}

}  // namespace gdi
