// Monochrome BitBlt at every bit alignment of source and destination, under
// random ternary operations with a black or white brush, between two bitmaps
// and within one, against a per-pixel model of the operation's truth table.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <vector>

#include "platform/gdi.h"

namespace {

// Fills bitmaps with random bits, runs one BitBlt per trial and compares the result with an
// expectation worked out pixel by pixel from the operation code. Mono owns a memory DC with its
// bitmap and moves whole byte buffers in and out, while Bit and SetBit address single pixels in
// those buffers. The model works only on copies taken before the blit, so it never depends on the
// result it checks.
constexpr int kWidth = 150, kHeight = 9;
constexpr int kRowBytes = 20;   // 150 pixels in whole words

struct Mono {
    Mono() {
        dc = CreateCompatibleDC(0);
        bitmap = CreateBitmap(kWidth, kHeight, 1, 1, nullptr);
        old = SelectObject(dc, bitmap);
    }
    ~Mono() {
        // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
        // first.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    void Set(const std::vector<uint8_t>& bytes) { SetBitmapBits(bitmap, static_cast<DWORD>(bytes.size()), bytes.data()); }
    std::vector<uint8_t> Get() const {
        std::vector<uint8_t> bytes(kRowBytes * kHeight);
        GetBitmapBits(bitmap, static_cast<LONG>(bytes.size()), bytes.data());
        return bytes;
    }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

// The leftmost pixel is the byte's top bit: x = 10 is in byte 1, shifted down by 5. Callers keep x
// and y inside the bitmap.
int Bit(const std::vector<uint8_t>& bytes, int x, int y) { return (bytes[y * kRowBytes + x / 8] >> (7 - x % 8)) & 1; }
void SetBit(std::vector<uint8_t>& bytes, int x, int y, int value) {
    uint8_t& byte = bytes[y * kRowBytes + x / 8];
    const uint8_t mask = static_cast<uint8_t>(0x80 >> (x % 8));
    byte = static_cast<uint8_t>(value ? (byte | mask) : (byte & ~mask));
}

TEST(GdiBlitAlignment, MonochromeBlitsMatchTheTruthTableAtEveryAlignment) {
    std::mt19937 rng(31);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int trial = 0; trial < 1500; ++trial) {
        const bool sameBitmap = trial % 4 == 3;
        const int rop3 = pick(0, 255), brushWhite = pick(0, 1);
        const int x = pick(-10, kWidth), y = pick(-3, kHeight), width = pick(1, kWidth), height = pick(1, kHeight);
        const int srcX = pick(-10, kWidth), srcY = pick(-3, kHeight);
        std::vector<uint8_t> source(kRowBytes * kHeight), dest(kRowBytes * kHeight);
        for (uint8_t& b : source) b = static_cast<uint8_t>(pick(0, 255));
        for (uint8_t& b : dest) b = static_cast<uint8_t>(pick(0, 255));
        Mono target, from;
        target.Set(dest);
        from.Set(source);
        // Within one bitmap the model reads the pixels as they were before the blit, so
        // overlapping areas must come out as if the source had been copied first.
        if (sameBitmap) source = dest;
        SelectObject(target.dc, GetStockObject(brushWhite ? WHITE_BRUSH : BLACK_BRUSH));
        BitBlt(target.dc, x, y, width, height, sameBitmap ? target.dc : from.dc, srcX, srcY,
               static_cast<DWORD>(rop3) << 16);
        // An operation that ignores the source is a PatBlt: no source bounds.
        const bool usesSource = ((rop3 >> 2) & 0x33) != (rop3 & 0x33);
        std::vector<uint8_t> expected = dest;
        for (int dy = 0; dy < height; ++dy)
            for (int dx = 0; dx < width; ++dx) {
                const int tx = x + dx, ty = y + dy, sx = srcX + dx, sy = srcY + dy;
                if (tx < 0 || ty < 0 || tx >= kWidth || ty >= kHeight) continue;
                const bool inSource = sx >= 0 && sy >= 0 && sx < kWidth && sy < kHeight;
                // The 0x33 mask picks the table entries with source 0 and the shift brings those
                // with source 1 onto them; if the halves match, the source has no effect. For 0xCC
                // they are 0 and 0x33, so pixels without a source stay as they were; for 0xF0 both
                // are 0x30.
                if (usesSource && !inSource) continue;
                // The brush weighs 4, the source 2 and the destination 1. With 0xCC, a black
                // brush, source 1 and destination 0 the index is 2, and bit 2 of 0xCC is 1: the
                // source is copied.
                const int index = 4 * brushWhite + 2 * (inSource ? Bit(source, sx, sy) : 0) + Bit(dest, tx, ty);
                SetBit(expected, tx, ty, (rop3 >> index) & 1);
            }
        const std::vector<uint8_t> got = target.Get();
        // The whole bitmap is compared, so a stray write outside the blit fails too. The ten
        // padding bits that end each row are left out.
        for (int ty = 0; ty < kHeight; ++ty)
            for (int tx = 0; tx < kWidth; ++tx)
                ASSERT_EQ(Bit(got, tx, ty), Bit(expected, tx, ty))
                    << "pixel " << tx << "," << ty << " rop3 " << rop3 << " brush " << (brushWhite ? "white" : "black")
                    << (sameBitmap ? " within one bitmap" : "") << " blit " << width << "x" << height << " from ("
                    << srcX << "," << srcY << ") to (" << x << "," << y << ")";
    }
}

}  // namespace
