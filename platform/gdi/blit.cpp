// BitBlt: ternary raster operations from a source DC, with the conversions
// between monochrome and colour that Windows applies (colour → mono: the
// source's background colour becomes white; mono → colour: 0 bits take the
// destination's text colour, 1 bits its background colour).
#include <algorithm>
#include <vector>

#include "gdi/dc_internal.h"
#include "gdi/no_memory_guard.h"
#include "gdi/raster_ops.h"

namespace gdi {
namespace {

Surface::Conversion ConversionFor(DcState& dst, DcState& src) {
    Surface::Conversion conversion;
    conversion.targetBitsPerPixel = dst.surface->BitsPerPixel();
    conversion.backgroundPixel = src.surface->PixelFromColor(src.attributes.backgroundColor);
    conversion.zeroPixel = dst.surface->PixelFromColor(dst.attributes.textColor);
    conversion.onePixel = dst.surface->PixelFromColor(dst.attributes.backgroundColor);
    return conversion;
}

struct BlitRect {
    int x, y, width, height;   // destination, device pixels
    int srcX, srcY;            // source, device pixels
};

// Clips the source rectangle to the source surface, moving the destination
// with it: pixels outside the source are not drawn.
bool ClipToSource(BlitRect& r, const Surface& source) {
    if (r.srcX < 0) {
        r.x -= r.srcX;
        r.width += r.srcX;
        r.srcX = 0;
    }
    if (r.srcY < 0) {
        r.y -= r.srcY;
        r.height += r.srcY;
        r.srcY = 0;
    }
    r.width = std::min(r.width, source.Width() - r.srcX);
    r.height = std::min(r.height, source.Height() - r.srcY);
    return r.width > 0 && r.height > 0;
}

}  // namespace
}  // namespace gdi

using namespace gdi;

BOOL BitBlt(HDC dstHandle, int x, int y, int width, int height, HDC srcHandle, int srcX, int srcY,
            DWORD rop) {
    return gdi::AnswerOrOnNoMemory<BOOL>(FALSE, [&]() -> BOOL {
        const uint8_t rop3 = Rop3Index(rop);
        if (!Rop3UsesSource(rop3)) return PatBlt(dstHandle, x, y, width, height, rop);
        DcState* dst = GetDcState(dstHandle);
        DcState* src = GetDcState(srcHandle);
        if (!dst || !src || !dst->surface || !src->surface) return FALSE;
        if (width <= 0 || height <= 0) return TRUE;
        BlitRect r{x + dst->origin.x, y + dst->origin.y, width, height, srcX + src->origin.x,
                   srcY + src->origin.y};
        if (!ClipToSource(r, *src->surface)) return TRUE;

        // Blitting within one surface: take the source pixels first, so that
        // overlapping rectangles read the original pixels.
        const Surface* source = src->surface;
        std::unique_ptr<Surface> copy;
        if (src->surface == dst->surface) {
            copy = source->BitsPerPixel() == 1 ? CreateMonoSurface(r.width, r.height)
                                               : CreateColorSurface(r.width, r.height);
            if (!copy) return FALSE;   // no memory for the copy
            Surface::Conversion same;
            same.targetBitsPerPixel = source->BitsPerPixel();
            uint8_t* copyBits = copy->Bits();
            for (int row = 0; row < r.height; ++row)
                source->ReadRow(r.srcY + row, r.srcX, r.width, 0, same,
                                copyBits + static_cast<size_t>(row) * copy->Stride());
            source = copy.get();
            r.srcX = 0;
            r.srcY = 0;
        }

        const Surface::Conversion conversion = ConversionFor(*dst, *src);
        PixelPattern pattern;
        const PixelPattern* patternUsed = nullptr;
        if (Rop3UsesPattern(rop3)) {
            if (auto* brush = LookupAs<BrushObject>(dst->attributes.brush, ObjectKind::Brush);
                brush && brush->style != BS_NULL) {
                pattern = RealiseBrush(*dst, *brush);
                patternUsed = &pattern;
            }
        }
        const int patternX = dst->origin.x + dst->attributes.brushOrigin.x;
        const int patternY = dst->origin.y + dst->attributes.brushOrigin.y;
        std::vector<uint8_t> row(static_cast<size_t>(r.width) * 4 + 16);
        for (const pixman_box32_t& box : dst->EffectiveClip().Boxes()) {
            const int x0 = std::max(r.x, box.x1), x1 = std::min(r.x + r.width, box.x2);
            const int y0 = std::max(r.y, box.y1), y1 = std::min(r.y + r.height, box.y2);
            if (x0 >= x1) continue;
            const int sx = r.srcX + (x0 - r.x);
            // 1 bit to 1 bit with the same bit alignment: the source's own row
            // bytes are already laid out as RopRow takes them.
            const bool sourceInPlace = source->BitsPerPixel() == 1 && dst->surface->BitsPerPixel() == 1 &&
                                       (sx & 7) == (x0 & 7);
            for (int dy = y0; dy < y1; ++dy) {
                const int sy = r.srcY + (dy - r.y);
                const uint8_t* sourceRow = source->Row(sy) + (sx >> 3);
                if (!sourceInPlace) {
                    source->ReadRow(sy, sx, x1 - x0, x0, conversion, row.data());
                    sourceRow = row.data();
                }
                dst->surface->RopRow(dy, x0, x1 - x0, sourceRow, patternUsed, patternX, patternY, rop3);
            }
        }
        return TRUE;
    });
}
