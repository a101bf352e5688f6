// The 32-bit surface: 0x00RRGGBB per pixel, for the screen and colour bitmaps.
#include <algorithm>
#include <new>
#include <cstring>

#include "gdi/raster_ops.h"
#include "gdi/surface.h"

namespace gdi {
namespace {

// Holds pixels with red in bits 16 to 23, green in bits 8 to 15 and blue in the lowest byte, and
// fills, combines and reads them a row at a time. PixelFromColor turns a COLORREF into the values
// the drawing methods take. None of the methods clips, so coordinates must already lie inside the
// surface. For a blit, ReadRow of the source lays a row out in the target's format and RopRow of
// the destination combines it with pattern and old pixels.
constexpr uint32_t kPixelMask = 0x00FFFFFFu;

class ColorSurface final : public Surface {
public:
    ColorSurface(int width, int height)
        : Surface(width, height, 32, width * 4,
                  PixelBuffer::Zeroed(static_cast<size_t>(width) * 4 * static_cast<size_t>(height))) {}

    // A COLORREF has red in its lowest byte, so red and blue trade places: RGB(1, 2, 3) is
    // 0x00030201 and becomes pixel 0x00010203.
    uint32_t PixelFromColor(COLORREF color) const override {
        return (static_cast<uint32_t>(GetRValue(color)) << 16) |
               (static_cast<uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
    }

    COLORREF ColorFromPixel(uint32_t pixel) const override {
        return RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8),
                   static_cast<BYTE>(pixel));
    }

    uint32_t GetPixelValue(int x, int y) const override { return Pixels(y)[x] & kPixelMask; }
    void SetPixelValue(int x, int y, uint32_t pixel) override { Pixels(y)[x] = pixel & kPixelMask; }

    void FillSpan(int y, int x0, int x1, const RopPaint& paint) override {
        if (x1 <= x0) return;
        uint32_t* pixels = Pixels(y);
        // The mask also wraps rows above the origin into 0 to 7: y 2 with origin 5 gives -3, and
        // -3 & 7 is 5.
        const int patternRow = (y - paint.originY) & 7;
        // With an AND term of 0 the old pixel drops out, so a solid paint comes down to storing
        // its XOR term.
        if (paint.solid && paint.andBits[0][0] == 0) {
            std::fill(pixels + x0, pixels + x1, paint.xorBits[0][0] & kPixelMask);
            return;
        }
        const uint32_t* andRow = paint.andBits[patternRow];
        const uint32_t* xorRow = paint.xorBits[patternRow];
        for (int x = x0; x < x1; ++x) {
            const int column = (x - paint.originX) & 7;
            pixels[x] = ((pixels[x] & andRow[column]) ^ xorRow[column]) & kPixelMask;
        }
    }

    void DrawMonoRow(int y, int x, int width, const uint8_t* bits, int firstBit, uint32_t onePixel,
                     uint32_t zeroPixel, ZeroBits zeros) override {
        uint32_t* pixels = Pixels(y) + x;
        for (int i = 0; i < width; ++i) {
            // Bits count from the most significant one, and firstBit lets a row start inside a
            // byte: firstBit 3 and i 6 give bit 9, which is byte 1, shifted right by 6.
            const int bit = firstBit + i;
            if ((bits[bit >> 3] >> (7 - (bit & 7))) & 1) pixels[i] = onePixel & kPixelMask;
            else if (zeros == ZeroBits::Paint) pixels[i] = zeroPixel & kPixelMask;
        }
    }

    void RopRow(int y, int x, int width, const uint8_t* source, const PixelPattern* pattern,
                int patternOriginX, int patternOriginY, uint8_t rop3) override {
        if (width <= 0) return;
        uint32_t* pixels = Pixels(y) + x;
        // 0xCC is the plain source copy. memcpy needs source and destination apart, which BitBlt
        // ensures by copying the source first when both are one surface.
        if (rop3 == 0xCC && source) {
            std::memcpy(pixels, source, static_cast<size_t>(width) * 4);
            return;
        }
        const uint32_t* patternRow = pattern ? pattern->cell[(y - patternOriginY) & 7] : nullptr;
        for (int i = 0; i < width; ++i) {
            uint32_t s = 0;
            // The source is a byte pointer with no promise of 4-byte alignment, hence memcpy; an
            // absent source or pattern counts as 0.
            if (source) std::memcpy(&s, source + 4 * i, 4);
            const uint32_t p = patternRow ? patternRow[(x + i - patternOriginX) & 7] : 0;
            pixels[i] = Rop3Apply<uint32_t>(rop3, p, s, pixels[i]) & kPixelMask;
        }
    }

    void ReadRow(int y, int x, int width, int targetX, const Conversion& conversion,
                 uint8_t* out) const override {
        if (width <= 0) return;
        const uint32_t* pixels = Pixels(y) + x;
        if (conversion.targetBitsPerPixel == 32) {
            std::memcpy(out, pixels, static_cast<size_t>(width) * 4);
            return;
        }
        // Colour to 1 bit: the background colour becomes white, all else black.
        const int offset = targetX & 7;
        // Output starts at the target column's place within its byte, to line up with the
        // destination: targetX 13 and width 10 give offset 5 and 2 bytes. They are cleared first
        // because the loop only sets bits.
        std::memset(out, 0, static_cast<size_t>((offset + width + 7) / 8));
        for (int i = 0; i < width; ++i) {
            if ((pixels[i] & kPixelMask) != (conversion.backgroundPixel & kPixelMask)) continue;
            const int bit = offset + i;
            out[bit >> 3] = static_cast<uint8_t>(out[bit >> 3] | (0x80u >> (bit & 7)));
        }
    }

private:
    uint32_t* Pixels(int y) { return reinterpret_cast<uint32_t*>(Row(y)); }
    const uint32_t* Pixels(int y) const { return reinterpret_cast<const uint32_t*>(Row(y)); }
};

}  // namespace

// Sizes below 1 are raised to 1, so a surface has at least one pixel.
std::unique_ptr<Surface> CreateColorSurface(int width, int height) {
    try {
        return std::make_unique<ColorSurface>(std::max(width, 1), std::max(height, 1));
    } catch (const std::bad_alloc&) {
        return nullptr;   // the GDI calls answer with their failure value
    }
}

}  // namespace gdi
