// Wide glyphs on a wide monochrome bitmap against the slow run-by-run
// reference: rows long enough that whole target bytes are drawn eight at a
// time, at every bit offset between glyph and bitmap, opaque and
// transparent, in every pair of colours, partly off the bitmap.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <vector>

#include "platform/gdi.h"
#include "slow_mono_bits_support.h"

namespace {

constexpr int kWidth = 400, kHeight = 12;
constexpr int kRowBytes = kWidth / 8;

struct Target {
    explicit Target(const std::vector<uint8_t>& start) {
        dc = CreateCompatibleDC(0);
        bitmap = CreateBitmap(kWidth, kHeight, 1, 1, nullptr);
        old = SelectObject(dc, bitmap);
        SetBitmapBits(bitmap, static_cast<DWORD>(start.size()), start.data());
    }
    ~Target() {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    std::vector<uint8_t> Bits() const {
        std::vector<uint8_t> bits(static_cast<size_t>(kRowBytes) * kHeight);
        GetBitmapBits(bitmap, static_cast<LONG>(bits.size()), bits.data());
        return bits;
    }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

TEST(GdiMonoBitsWide, LongRowsMatchTheRunByRunReferenceAtEveryBitOffset) {
    std::mt19937 random(4096);
    const COLORREF colours[] = {RGB(0, 0, 0), RGB(255, 255, 255)};
    for (int trial = 0; trial < 800; ++trial) {
        const int width = 60 + static_cast<int>(random() % 340);
        const int height = 1 + static_cast<int>(random() % 6);
        const int stride = (width + 7) / 8 + static_cast<int>(random() % 2);
        // Every offset of the glyph's bits against the bitmap's bytes.
        const int x = (trial % 8) + 8 * (static_cast<int>(random() % 12) - 3);
        const int y = static_cast<int>(random() % 14) - 3;
        const auto background = random() % 2 ? gdi::GlyphBackground::Opaque : gdi::GlyphBackground::Transparent;
        const COLORREF text = colours[random() % 2], paper = colours[random() % 2];
        // Exactly the glyph's bytes, so a read past them shows under ASan.
        std::vector<uint8_t> glyph(static_cast<size_t>(stride) * static_cast<size_t>(height));
        for (uint8_t& byte : glyph) byte = static_cast<uint8_t>(random());
        std::vector<uint8_t> start(static_cast<size_t>(kRowBytes) * kHeight);
        for (uint8_t& byte : start) byte = static_cast<uint8_t>(random());
        Target fast(start), slow(start);
        for (Target* t : {&fast, &slow}) {
            SetTextColor(t->dc, text);
            SetBkColor(t->dc, paper);
        }
        gdi::DrawMonoBits(fast.dc, x, y, glyph.data(), stride, width, height, background);
        gdireftest::SlowDrawMonoBits(slow.dc, x, y, glyph.data(), stride, width, height, background);
        const auto fastBits = fast.Bits(), slowBits = slow.Bits();
        size_t i = 0;
        while (i < fastBits.size() && fastBits[i] == slowBits[i]) ++i;
        ASSERT_EQ(i, fastBits.size()) << "glyph " << width << "x" << height << " stride " << stride << " at (" << x
                                      << "," << y << ") "
                                      << (background == gdi::GlyphBackground::Opaque ? "opaque" : "transparent")
                                      << " text " << std::hex << text << " paper " << paper << std::dec
                                      << ": first differing byte " << i % kRowBytes << " of row " << i / kRowBytes;
    }
}

}  // namespace
