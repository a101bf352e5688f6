// Private to the platform layer: the pixel surfaces a DC draws on (1-bit
// monochrome bitmaps and 32-bit colour bitmaps or the screen) behind one
// interface of span and row primitives, so the drawing code never branches on
// the pixel format.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "gdi/pixel_buffer.h"
#include "platform/types.h"

namespace gdi {

// Every raster operation of a span reduces to D' = (D & and) ^ xor per pixel,
// with and/xor taken from an 8 × 8 cell pattern (a solid colour has all cells
// equal). Values are pixels in the surface's own format (0 or 1 for 1 bit).
struct RopPaint {
    uint32_t andBits[8][8] = {};
    uint32_t xorBits[8][8] = {};
    int originX = 0;   // device pixel on which pattern column 0 falls (mod 8)
    int originY = 0;   // device row on which pattern row 0 falls (mod 8)
    bool solid = true; // all cells equal: lets the primitives skip the pattern
};

// An 8 × 8 pattern of pixels in a surface's format (brushes, realised).
struct PixelPattern {
    uint32_t cell[8][8] = {};
};

// The pixels [x0, x1) of row y.
struct PixelRun {
    int y;
    int x0;
    int x1;
};

// What a 1-bit source row's 0 bits do when drawn onto a surface (text).
enum class ZeroBits : uint8_t { Keep, Paint };

// The pixel layout of a 1-bit surface is exactly the GetBitmapBits layout:
// rows from the top, even byte count per row, most significant bit leftmost,
// 1 = white. A 32-bit surface holds 0x00RRGGBB per pixel (bytes B, G, R, 0).
class Surface {
public:
    virtual ~Surface() = default;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Stride() const { return stride_; }
    int BitsPerPixel() const { return bitsPerPixel_; }
    // Writing through this pointer is writing pixels the surface does not
    // see drawn: it is told so.
    uint8_t* Bits() {
        BitsWrittenDirectly();
        return bits_.data();
    }
    const uint8_t* Bits() const { return bits_.data(); }
    size_t ByteSize() const { return bits_.size(); }
    // Writing through a row is for the surface's own primitives and the
    // screen: a 1-bit surface keeps a record of where it may hold ones, so
    // anything else writes through Bits().
    uint8_t* Row(int y) { return bits_.data() + static_cast<size_t>(y) * stride_; }
    const uint8_t* Row(int y) const { return bits_.data() + static_cast<size_t>(y) * stride_; }

    // Nearest pixel value for a colour, and the colour of a pixel value.
    virtual uint32_t PixelFromColor(COLORREF color) const = 0;
    virtual COLORREF ColorFromPixel(uint32_t pixel) const = 0;
    virtual uint32_t GetPixelValue(int x, int y) const = 0;
    virtual void SetPixelValue(int x, int y, uint32_t pixel) = 0;
    // D' = (D & and) ^ xor over [x0, x1) of row y; the caller has clipped.
    virtual void FillSpan(int y, int x0, int x1, const RopPaint& paint) = 0;
    // FillSpan over each run, with the paint worked out once for them all.
    virtual void FillRuns(std::span<const PixelRun> runs, const RopPaint& paint) {
        for (const PixelRun& run : runs) FillSpan(run.y, run.x0, run.x1, paint);
    }
    // The same over the rows [y0, y1); surfaces may do whole rows at once.
    virtual void FillRect(int x0, int y0, int x1, int y1, const RopPaint& paint) {
        for (int y = y0; y < y1; ++y) FillSpan(y, x0, x1, paint);
    }
    // Ternary raster operation (the rop's high-word index byte) over
    // [x, x + width) of row y. source: the source pixels already in this
    // surface's format, laid out as a row of this surface starting at pixel
    // x (for 1 bit: bit x & 7 of its first byte is pixel x); null when the
    // operation ignores the source. pattern: the realised brush, or null.
    virtual void RopRow(int y, int x, int width, const uint8_t* source,
                        const PixelPattern* pattern, int patternOriginX, int patternOriginY,
                        uint8_t rop3) = 0;
    // Writes the pixels [x, x + width) of row y as a row of `target` format
    // starting at pixel targetX, converting with the mono/colour rules:
    // colour → 1 bit: the pixel equal to `backgroundPixel` becomes 1, every
    // other 0; 1 bit → colour: 0 becomes `zeroPixel`, 1 becomes `onePixel`.
    struct Conversion {
        int targetBitsPerPixel = 1;
        uint32_t backgroundPixel = 0;   // colour → mono
        uint32_t zeroPixel = 0;         // mono → colour
        uint32_t onePixel = 0;
    };
    virtual void ReadRow(int y, int x, int width, int targetX, const Conversion& conversion,
                         uint8_t* out) const = 0;
    // Draws [x, x + width) of row y from a 1-bit row (most significant bit
    // first) whose bit `firstBit` falls on pixel x: 1 bits become
    // onePixel, 0 bits zeroPixel when they paint, else stay. The caller has
    // clipped; no byte of `bits` past the last drawn bit is read.
    virtual void DrawMonoRow(int y, int x, int width, const uint8_t* bits, int firstBit,
                             uint32_t onePixel, uint32_t zeroPixel, ZeroBits zeros) = 0;

protected:
    // `bits`: at least stride × height zero bytes.
    Surface(int width, int height, int bitsPerPixel, int stride, PixelBuffer bits);
    // The bytes, taken away (by a surface being destroyed).
    PixelBuffer TakeBits() { return std::move(bits_); }
    // Any pixel may have changed without passing through the primitives.
    virtual void BitsWrittenDirectly() {}

private:
    int width_;
    int height_;
    int bitsPerPixel_;
    int stride_;
    PixelBuffer bits_;
};

// Bytes per row of a surface of this width and depth (even, as GetObject says).
int SurfaceStride(int width, int bitsPerPixel);
// A cleared (all 0) surface; width and height of at least 1. Null when there
// is no memory for it.
std::unique_ptr<Surface> CreateMonoSurface(int width, int height);
std::unique_ptr<Surface> CreateColorSurface(int width, int height);

}  // namespace gdi
