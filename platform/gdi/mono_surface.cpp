// The 1-bit surface: monochrome bitmaps, most significant bit leftmost,
// 1 = white. Spans are filled a byte at the edges and a 64-bit word at a time
// in between; plain fills and copies are memset and memcpy.
#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <new>
#include <optional>

#include "gdi/mono_row_extents.h"
#include "gdi/raster_ops.h"
#include "gdi/surface.h"
#include "platform/gdi.h"

namespace gdi {
namespace {

constexpr uint8_t kRop3SourcePaint = Rop3Index(SRCPAINT);
constexpr uint8_t LeftEdgeMask(int x) { return static_cast<uint8_t>(0xFFu >> (x & 7)); }
constexpr uint8_t RightEdgeMask(int lastX) {
    return static_cast<uint8_t>(0xFFu << (7 - (lastX & 7)));
}
constexpr uint64_t Replicate(uint8_t byte) { return 0x0101010101010101ull * byte; }

// One pattern row as a byte of a byte-aligned run of 8 pixels: pixel i of the
// byte (mask 0x80 >> i) takes cell (i - originX) & 7.
uint8_t PatternByte(const uint32_t (&cells)[8], int originX) {
    uint8_t byte = 0;
    for (int i = 0; i < 8; ++i)
        if (cells[(i - originX) & 7] & 1) byte = static_cast<uint8_t>(byte | (0x80 >> i));
    return byte;
}

void ApplyAndXor(uint8_t* bytes, size_t count, uint8_t andByte, uint8_t xorByte) {
    if (andByte == 0) {
        std::memset(bytes, xorByte, count);
        return;
    }
    if (andByte == 0xFF && xorByte == 0) return;
    const uint64_t and64 = Replicate(andByte), xor64 = Replicate(xorByte);
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        word = (word & and64) ^ xor64;
        std::memcpy(bytes + i, &word, 8);
    }
    for (; i < count; ++i) bytes[i] = static_cast<uint8_t>((bytes[i] & andByte) ^ xorByte);
}

// Whether a paint sets every pixel to one value (and = 0, all cells equal).
bool IsPlainFill(const RopPaint& paint) {
    const uint32_t value = paint.xorBits[0][0] & 1;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if ((paint.andBits[y][x] & 1) != 0 || (paint.xorBits[y][x] & 1) != value) return false;
    return true;
}

// A paint's 8 pattern rows as the and/xor bytes of byte-aligned runs.
struct PatternBytes {
    explicit PatternBytes(const RopPaint& paint) {
        for (int row = 0; row < 8; ++row) {
            andBytes[row] = PatternByte(paint.andBits[row], paint.originX);
            xorBytes[row] = PatternByte(paint.xorBits[row], paint.originX);
        }
    }
    uint8_t andBytes[8];
    uint8_t xorBytes[8];
};

class MonoSurface final : public Surface {
public:
    MonoSurface(int width, int height, ClearTracking tracking)
        : Surface(width, height, 1, SurfaceStride(width, 1), BufferFor(width, height, tracking)),
          extents_(Stride() * 8, height, tracking) {}

    // The bytes go back to the store zeroed again, which costs what the
    // record says may hold ones.
    ~MonoSurface() override {
        // Bytes too few to be kept are freed as they are.
        if (extents_.Tracking() == ClearTracking::Off || ByteSize() < ZeroedBufferStore::kSmallestKept) return;
        for (int y = 0; y < Height(); ++y) {
            int first, end;
            extents_.Bytes(y, first, end);
            if (end > first) std::memset(Row(y) + first, 0, static_cast<size_t>(end - first));
        }
        ZeroedBufferStore::GiveBack(TakeBits());
    }

    uint32_t PixelFromColor(COLORREF color) const override {
        // The nearer of black and white by squared distance (SetPixel, text
        // and blits; pens and brushes have their own rules, see paint.cpp).
        const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
        const int toBlack = r * r + g * g + b * b;
        const int toWhite = (255 - r) * (255 - r) + (255 - g) * (255 - g) + (255 - b) * (255 - b);
        return toWhite < toBlack ? 1u : 0u;
    }

    COLORREF ColorFromPixel(uint32_t pixel) const override {
        return (pixel & 1) ? RGB(255, 255, 255) : RGB(0, 0, 0);
    }

    uint32_t GetPixelValue(int x, int y) const override {
        return (Row(y)[x >> 3] >> (7 - (x & 7))) & 1u;
    }

    void SetPixelValue(int x, int y, uint32_t pixel) override {
        if (pixel & 1) extents_.MayHoldOnes(y, x, x + 1);
        uint8_t& byte = Row(y)[x >> 3];
        const uint8_t bit = static_cast<uint8_t>(0x80u >> (x & 7));
        byte = static_cast<uint8_t>((pixel & 1) ? (byte | bit) : (byte & ~bit));
    }

    void FillSpan(int y, int x0, int x1, const RopPaint& paint) override {
        if (x1 <= x0) return;
        const int patternRow = (y - paint.originY) & 7;
        FillSpanBytes(y, x0, x1, PatternByte(paint.andBits[patternRow], paint.originX),
                      PatternByte(paint.xorBits[patternRow], paint.originX));
    }

    void FillRuns(std::span<const PixelRun> runs, const RopPaint& paint) override {
        const PatternBytes bytes(paint);
        if (const std::optional<uint8_t> value = PlainValue(bytes)) {
            if (*value == 0) {
                for (const PixelRun& run : runs) FillPlainSpan<0>(run.y, run.x0, run.x1);
            } else {
                for (const PixelRun& run : runs) FillPlainSpan<0xFF>(run.y, run.x0, run.x1);
            }
            return;
        }
        for (const PixelRun& run : runs) {
            const int patternRow = (run.y - paint.originY) & 7;
            FillSpanBytes(run.y, run.x0, run.x1, bytes.andBytes[patternRow], bytes.xorBytes[patternRow]);
        }
    }

    void FillRect(int x0, int y0, int x1, int y1, const RopPaint& paint) override {
        // Whole rows of a bitmap without padding bits in white: the rows are
        // one block of memory, set at once. (A clear goes row by row, each
        // only over what may hold ones.)
        if (x0 == 0 && x1 == Width() && Width() % 16 == 0 && y1 > y0 && IsPlainFill(paint) &&
            PatternByte(paint.xorBits[0], paint.originX) == 0xFF) {
            extents_.MayHoldOnes(y0, y1, x0, x1);
            std::memset(Row(y0), 0xFF, static_cast<size_t>(Stride()) * static_cast<size_t>(y1 - y0));
            return;
        }
        // The pattern's 8 rows as bytes once, not once per row.
        const PatternBytes bytes(paint);
        if (const std::optional<uint8_t> value = PlainValue(bytes)) {
            if (*value == 0) {
                for (int y = y0; y < y1; ++y) FillPlainSpan<0>(y, x0, x1);
            } else {
                for (int y = y0; y < y1; ++y) FillPlainSpan<0xFF>(y, x0, x1);
            }
            return;
        }
        for (int y = y0; y < y1; ++y) {
            const int patternRow = (y - paint.originY) & 7;
            FillSpanBytes(y, x0, x1, bytes.andBytes[patternRow], bytes.xorBytes[patternRow]);
        }
    }

    // The operation on byte `index` of a row span starting at pixel x,
    // keeping the pixels outside [x, x + width).
    static void RopRowEdgeByte(uint8_t* row, int index, int x, int width, const uint8_t* source,
                               uint8_t patternByte, uint8_t rop3) {
        const int first = x >> 3, last = (x + width - 1) >> 3;
        uint8_t mask = 0xFF;
        if (index == first) mask &= LeftEdgeMask(x);
        if (index == last) mask &= RightEdgeMask(x + width - 1);
        const uint8_t s = source ? source[index - first] : 0;
        const uint8_t result = Rop3Apply<uint8_t>(rop3, patternByte, s, row[index]);
        row[index] = static_cast<uint8_t>((row[index] & ~mask) | (result & mask));
    }

    void RopRow(int y, int x, int width, const uint8_t* source, const PixelPattern* pattern,
                int patternOriginX, int patternOriginY, uint8_t rop3) override {
        if (width <= 0) return;
        extents_.MayHoldOnes(y, x, x + width);
        uint8_t patternByte = 0;
        if (pattern) patternByte = PatternByte(pattern->cell[(y - patternOriginY) & 7], patternOriginX);
        uint8_t* row = Row(y);
        const int first = x >> 3, last = (x + width - 1) >> 3;
        if (rop3 == 0xCC && source && first < last) {   // SRCCOPY: a memory copy inside
            CopyMasked(row[first], source[0], LeftEdgeMask(x));
            std::memcpy(row + first + 1, source + 1, static_cast<size_t>(last - first - 1));
            CopyMasked(row[last], source[last - first], RightEdgeMask(x + width - 1));
            return;
        }
        if (last - first > 8) {
            // Whole bytes between the edges, eight at a time: the operation
            // is bitwise and the pattern byte the same for every byte.
            RopRowEdgeByte(row, first, x, width, source, patternByte, rop3);
            const uint64_t pattern64 = 0x0101010101010101ull * patternByte;
            int index = first + 1;
            if (rop3 == kRop3SourcePaint && source) {   // SRCPAINT, D | S: the masks' union
                for (; index + 8 <= last; index += 8) {
                    uint64_t d, src;
                    std::memcpy(&d, row + index, 8);
                    std::memcpy(&src, source + (index - first), 8);
                    d |= src;
                    std::memcpy(row + index, &d, 8);
                }
            }
            for (; index + 8 <= last; index += 8) {
                uint64_t d, src = 0;
                std::memcpy(&d, row + index, 8);
                if (source) std::memcpy(&src, source + (index - first), 8);
                d = Rop3Apply<uint64_t>(rop3, pattern64, src, d);
                std::memcpy(row + index, &d, 8);
            }
            for (; index < last; ++index) {
                const uint8_t s = source ? source[index - first] : 0;
                row[index] = Rop3Apply<uint8_t>(rop3, patternByte, s, row[index]);
            }
            RopRowEdgeByte(row, last, x, width, source, patternByte, rop3);
            return;
        }
        for (int index = first; index <= last; ++index)
            RopRowEdgeByte(row, index, x, width, source, patternByte, rop3);
    }

    void ReadRow(int y, int x, int width, int targetX, const Conversion& conversion,
                 uint8_t* out) const override {
        if (width <= 0) return;
        const uint8_t* row = Row(y);
        if (conversion.targetBitsPerPixel == 32) {
            auto* pixels = reinterpret_cast<uint32_t*>(out);
            for (int i = 0; i < width; ++i) {
                const int sx = x + i;
                const bool one = (row[sx >> 3] >> (7 - (sx & 7))) & 1;
                pixels[i] = one ? conversion.onePixel : conversion.zeroPixel;
            }
            return;
        }
        // 1 bit to 1 bit: the bits of [x, x + width) land at bit positions
        // starting at targetX & 7 of out; shift whole bytes when unaligned.
        const int outBytes = ((targetX & 7) + width + 7) / 8;
        const int shift = (x & 7) - (targetX & 7);
        const int start = (x >> 3);
        const int rowBytes = Stride();
        auto byteAt = [&](int index) -> unsigned {
            return (index >= 0 && index < rowBytes) ? row[index] : 0u;
        };
        if (shift == 0) {
            std::memcpy(out, row + start, static_cast<size_t>(std::min(outBytes, rowBytes - start)));
            return;
        }
        for (int k = 0; k < outBytes; ++k) {
            if (shift > 0) {
                out[k] = static_cast<uint8_t>((byteAt(start + k) << shift) |
                                              (byteAt(start + k + 1) >> (8 - shift)));
            } else {
                const int right = -shift;
                out[k] = static_cast<uint8_t>((byteAt(start + k - 1) << (8 - right)) |
                                              (byteAt(start + k) >> right));
            }
        }
    }

    void DrawMonoRow(int y, int x, int width, const uint8_t* bits, int firstBit, uint32_t onePixel,
                     uint32_t zeroPixel, ZeroBits zeros) override {
        if (width <= 0) return;
        // A byte of the target at a time: the 8 source bits that fall on it,
        // shifted into place, then ORed in or ANDed out under the edge masks;
        // eight whole bytes at a time between the edges.
        if ((onePixel & 1) || (zeros == ZeroBits::Paint && (zeroPixel & 1))) extents_.MayHoldOnes(y, x, x + width);
        uint8_t* row = Row(y);
        const int first = x >> 3, last = (x + width - 1) >> 3;
        const int lastSourceByte = (firstBit + width - 1) >> 3;
        const bool paintZeros = zeros == ZeroBits::Paint;
        const bool oneIsWhite = (onePixel & 1) != 0, zeroIsWhite = (zeroPixel & 1) != 0;
        auto drawByte = [&](int index, uint8_t mask) {
            const uint8_t ones = static_cast<uint8_t>(SourceByte(bits, firstBit + index * 8 - x, lastSourceByte) & mask);
            uint8_t& byte = row[index];
            byte = static_cast<uint8_t>(oneIsWhite ? (byte | ones) : (byte & ~ones));
            if (paintZeros) {
                const uint8_t zerosMask = static_cast<uint8_t>(~ones & mask);
                byte = static_cast<uint8_t>(zeroIsWhite ? (byte | zerosMask) : (byte & ~zerosMask));
            }
        };
        if (first == last) {
            drawByte(first, static_cast<uint8_t>(LeftEdgeMask(x) & RightEdgeMask(x + width - 1)));
            return;
        }
        drawByte(first, LeftEdgeMask(x));
        int index = first + 1;
        // Every pixel of these bytes is drawn, so all their source bits lie
        // in the row: the ninth source byte a shifted word needs as well.
        const int start = firstBit + index * 8 - x;
        const int shift = start & 7;
        auto drawWord = [&](int at) {
            const uint8_t* source = bits + ((start >> 3) + (at - (first + 1)));
            uint64_t word = LoadBigEndian(source);
            if (shift != 0) word = (word << shift) | (static_cast<uint64_t>(source[8]) >> (8 - shift));
            const uint64_t ones = InMemoryOrder(word);
            uint64_t bytes;
            std::memcpy(&bytes, row + at, 8);
            bytes = oneIsWhite ? (bytes | ones) : (bytes & ~ones);
            if (paintZeros) bytes = zeroIsWhite ? (bytes | ~ones) : (bytes & ones);
            std::memcpy(row + at, &bytes, 8);
        };
        for (; index + 8 <= last; index += 8) drawWord(index);
        // The last few whole bytes as one more word ending at them: drawing
        // a byte twice from the same source bits leaves what drawing it once
        // does.
        if (index < last && last - (first + 1) >= 8) {
            drawWord(last - 8);
            index = last;
        }
        for (; index < last; ++index) drawByte(index, 0xFF);
        drawByte(last, RightEdgeMask(x + width - 1));
    }

private:
    // Eight bytes as a word whose most significant byte is the first, and
    // such a word back in memory order.
    static uint64_t LoadBigEndian(const uint8_t* bytes) {
        uint64_t word;
        std::memcpy(&word, bytes, 8);
        if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
        return word;
    }
    static uint64_t InMemoryOrder(uint64_t word) {
        if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
        return word;
    }

    // Surfaces that clear literally get fresh bytes, so they never depend
    // on the record either.
    static PixelBuffer BufferFor(int width, int height, ClearTracking tracking) {
        const size_t bytes = static_cast<size_t>(SurfaceStride(width, 1)) * static_cast<size_t>(height);
        return tracking == ClearTracking::Off ? PixelBuffer::Zeroed(bytes) : ZeroedBufferStore::Take(bytes);
    }

    // The 8 source bits from bit `start` on (start may be up to 7 bits
    // before the row: those come out 0), reading no byte past `lastByte`.
    static unsigned SourceByte(const uint8_t* bits, int start, int lastByte) {
        if (start < 0) return static_cast<unsigned>(bits[0]) >> (-start);
        const int index = start >> 3, shift = start & 7;
        unsigned value = static_cast<unsigned>(bits[index]) << shift;
        if (shift != 0 && index + 1 <= lastByte) value |= static_cast<unsigned>(bits[index + 1]) >> (8 - shift);
        return value & 0xFFu;
    }

    void BitsWrittenDirectly() override { extents_.MayHoldOnesEverywhere(); }

    // The byte every pixel of every row becomes under a paint that ignores
    // what is there (and = 0) and is the same on every pattern row: 0 or 0xFF
    // for a solid black or white brush.
    static std::optional<uint8_t> PlainValue(const PatternBytes& bytes) {
        for (int row = 0; row < 8; ++row)
            if (bytes.andBytes[row] != 0 || bytes.xorBytes[row] != bytes.xorBytes[0]) return std::nullopt;
        if (bytes.xorBytes[0] != 0 && bytes.xorBytes[0] != 0xFF) return std::nullopt;
        return bytes.xorBytes[0];
    }

    // FillSpanBytes(y, x0, x1, 0, kValue) for kValue 0 or 0xFF, inlined
    // into the loops over runs and rows, one loop for each value: masks are
    // cleared and filled one span a row, so the call and its general cases
    // cost as much as the bytes.
    template <uint8_t kValue>
    [[gnu::always_inline]] void FillPlainSpan(int y, int x0, int x1) {
        if constexpr (kValue == 0) {
            const int requestedX0 = x0, requestedX1 = x1;
            if (!extents_.Narrow(y, x0, x1)) return;
            extents_.Cleared(y, requestedX0, requestedX1);
        } else {
            if (x1 <= x0) return;
            extents_.MayHoldOnes(y, x0, x1);
        }
        uint8_t* row = Row(y);
        const int first = x0 >> 3, last = (x1 - 1) >> 3;
        uint8_t leftMask = LeftEdgeMask(x0);
        const uint8_t rightMask = RightEdgeMask(x1 - 1);
        if (first == last) leftMask &= rightMask;
        row[first] = static_cast<uint8_t>((row[first] & ~leftMask) | (kValue & leftMask));
        if (first == last) return;
        std::memset(row + first + 1, kValue, static_cast<size_t>(last - first - 1));
        row[last] = static_cast<uint8_t>((row[last] & ~rightMask) | (kValue & rightMask));
    }

    // D' = (D & andByte) ^ xorByte over [x0, x1) of row y. Without an xor
    // no 0 becomes 1, so only the pixels that may hold ones are worked on.
    void FillSpanBytes(int y, int x0, int x1, uint8_t andByte, uint8_t xorByte) {
        if (xorByte == 0) {
            if (andByte == 0xFF) return;
            const int requestedX0 = x0, requestedX1 = x1;
            if (!extents_.Narrow(y, x0, x1)) return;
            if (andByte == 0) extents_.Cleared(y, requestedX0, requestedX1);
        } else {
            extents_.MayHoldOnes(y, x0, x1);
        }
        if (x1 <= x0) return;
        uint8_t* row = Row(y);
        const int first = x0 >> 3, last = (x1 - 1) >> 3;
        const uint8_t leftMask = LeftEdgeMask(x0), rightMask = RightEdgeMask(x1 - 1);
        auto applyMasked = [&](uint8_t& byte, uint8_t mask) {
            const uint8_t result = static_cast<uint8_t>((byte & andByte) ^ xorByte);
            byte = static_cast<uint8_t>((byte & ~mask) | (result & mask));
        };
        if (first == last) {
            applyMasked(row[first], static_cast<uint8_t>(leftMask & rightMask));
            return;
        }
        applyMasked(row[first], leftMask);
        ApplyAndXor(row + first + 1, static_cast<size_t>(last - first - 1), andByte, xorByte);
        applyMasked(row[last], rightMask);
    }

    MonoRowExtents extents_;

    static void CopyMasked(uint8_t& byte, uint8_t source, uint8_t mask) {
        byte = static_cast<uint8_t>((byte & ~mask) | (source & mask));
    }
};

}  // namespace

namespace {
std::atomic<ClearTracking> newSurfaceTracking{ClearTracking::Kept};
}  // namespace

void SetMonoClearTracking(ClearTracking tracking) { newSurfaceTracking.store(tracking); }
ClearTracking MonoClearTracking() { return newSurfaceTracking.load(); }

std::unique_ptr<Surface> CreateMonoSurface(int width, int height) {
    try {
        return std::make_unique<MonoSurface>(std::max(width, 1), std::max(height, 1), newSurfaceTracking);
    } catch (const std::bad_alloc&) {
        return nullptr;   // the GDI calls answer with their failure value
    }
}

}  // namespace gdi
