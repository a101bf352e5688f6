// Glyph drawing a byte at a time against the slow run-by-run reference: random
// glyphs at random places (partly off the bitmap), through random clip
// regions, on monochrome and colour bitmaps, opaque and transparent.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <vector>

#include "platform/gdi.h"
#include "slow_mono_bits_support.h"

namespace {

// Draws the same random glyph with gdi::DrawMonoBits and with the slow reference into two targets
// that start out identical, then compares their bytes. A GlyphCase holds a trial's whole input
// except the random glyph and starting bits, and describes it when the trial fails. Each Target
// owns its DC and bitmap. Colours and clip must be set alike on both before drawing, since any
// difference there would look like a drawing error.
constexpr int kWidth = 70, kHeight = 40;

struct Target {
    explicit Target(int bitsPerPixel, const std::vector<uint8_t>& start) {
        dc = CreateCompatibleDC(0);
        bitmap = CreateBitmap(kWidth, kHeight, 1, static_cast<UINT>(bitsPerPixel), nullptr);
        SelectObject(dc, bitmap);
        SetBitmapBits(bitmap, static_cast<DWORD>(start.size()), start.data());
    }
    ~Target() {
        // The DC goes first: that releases the bitmap, which could not be deleted while selected.
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    std::vector<uint8_t> Bits(size_t size) const {
        std::vector<uint8_t> bits(size);
        GetBitmapBits(bitmap, static_cast<LONG>(size), bits.data());
        return bits;
    }
    HDC dc;
    HBITMAP bitmap;
};

struct GlyphCase {
    int bitsPerPixel, x, y, width, height, stride;
    gdi::GlyphBackground background;
    COLORREF text, paper;
    std::vector<RECT> clip;   // empty: unclipped
    std::string Describe() const {
        std::ostringstream out;
        out << bitsPerPixel << " bpp, glyph " << width << "x" << height << " stride " << stride << " at (" << x
            << "," << y << ") " << (background == gdi::GlyphBackground::Opaque ? "opaque" : "transparent")
            << " text " << std::hex << text << " paper " << paper << std::dec << " clip";
        for (const RECT& r : clip) out << " [" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "]";
        return out.str();
    }
};

// Selects the union of the boxes, which may overlap. An empty list leaves the DC unclipped,
// whereas selecting an empty region would hide all drawing.
void ApplyClip(HDC dc, const std::vector<RECT>& clip) {
    if (clip.empty()) return;
    HRGN region = CreateRectRgn(clip[0].left, clip[0].top, clip[0].right, clip[0].bottom);
    for (size_t i = 1; i < clip.size(); ++i) {
        HRGN more = CreateRectRgn(clip[i].left, clip[i].top, clip[i].right, clip[i].bottom);
        CombineRgn(region, region, more, RGN_OR);
        DeleteObject(more);
    }
    SelectClipRgn(dc, region);
    // SelectClipRgn keeps its own copy of the region, so this one can be deleted at once.
    DeleteObject(region);
}

TEST(GdiMonoBits, ByteWiseGlyphsMatchTheRunByRunReference) {
    // The standard fixes this generator's output for a given seed, and the cases use it through
    // plain remainders, so a failing trial comes back on the next run.
    std::mt19937 random(1080);
    const COLORREF colours[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(200, 10, 90), RGB(90, 200, 240)};
    int inked = 0;
    for (int trial = 0; trial < 600; ++trial) {
        GlyphCase c;
        c.bitsPerPixel = trial % 3 == 0 ? 32 : 1;
        c.width = 1 + static_cast<int>(random() % 90);
        c.height = 1 + static_cast<int>(random() % 24);
        // The bytes the width needs, plus up to two spare ones: a width of 10 gives a stride of 2
        // to 4.
        c.stride = (c.width + 7) / 8 + static_cast<int>(random() % 3);
        // x runs from -30 to 79 and y below from -15 to 44, so glyphs can cross each edge of the
        // 70 x 40 bitmap or miss it altogether.
        c.x = static_cast<int>(random() % 110) - 30;
        c.y = static_cast<int>(random() % 60) - 15;
        c.background = random() % 2 ? gdi::GlyphBackground::Opaque : gdi::GlyphBackground::Transparent;
        c.text = colours[random() % 4];
        c.paper = colours[random() % 4];
        const int boxes = static_cast<int>(random() % 4);
        for (int b = 0; b < boxes; ++b) {
            const int left = static_cast<int>(random() % 80) - 5, top = static_cast<int>(random() % 50) - 5;
            c.clip.push_back(RECT{static_cast<int16_t>(left), static_cast<int16_t>(top),
                                  static_cast<int16_t>(left + 1 + static_cast<int>(random() % 40)),
                                  static_cast<int16_t>(top + 1 + static_cast<int>(random() % 30))});
        }
        // Exactly the glyph's bytes, so a read past them shows under ASan.
        std::vector<uint8_t> glyph(static_cast<size_t>(c.stride) * static_cast<size_t>(c.height));
        // The bits past the width and the spare stride bytes are random as well, so drawing them
        // by mistake would show as a difference.
        for (uint8_t& byte : glyph) byte = static_cast<uint8_t>(random());
        // A monochrome row of 70 pixels needs 9 bytes and is padded to 10, a whole number of
        // words; a 32-bit row takes 280.
        const size_t bytes = static_cast<size_t>(kHeight) * (c.bitsPerPixel == 1 ? 10 : kWidth * 4);
        std::vector<uint8_t> start(bytes);
        for (uint8_t& byte : start) byte = c.bitsPerPixel == 1 ? static_cast<uint8_t>(random()) : 0;
        Target fast(c.bitsPerPixel, start), slow(c.bitsPerPixel, start);
        for (Target* t : {&fast, &slow}) {
            SetTextColor(t->dc, c.text);
            SetBkColor(t->dc, c.paper);
            ApplyClip(t->dc, c.clip);
        }
        gdi::DrawMonoBits(fast.dc, c.x, c.y, glyph.data(), c.stride, c.width, c.height, c.background);
        gdireftest::SlowDrawMonoBits(slow.dc, c.x, c.y, glyph.data(), c.stride, c.width, c.height,
                                     c.background);
        const auto fastBits = fast.Bits(bytes), slowBits = slow.Bits(bytes);
        // Counts the trials that changed the bitmap. Glyphs that are off the bitmap or clipped
        // away match trivially, and the check after the loop keeps those from making up nearly the
        // whole test.
        if (fastBits != start) ++inked;
        size_t i = 0;
        while (i < bytes && fastBits[i] == slowBits[i]) ++i;
        // The message is built only on failure, when i is below bytes, so indexing with it is
        // valid. Dividing by the row size gives the row: byte 25 of a monochrome bitmap is in row
        // 2.
        ASSERT_EQ(i, bytes) << c.Describe() << ": first differing byte " << i << " (row "
                            << i / (bytes / kHeight) << "): fast " << int(fastBits[i]) << ", slow "
                            << int(slowBits[i]);
    }
    EXPECT_GT(inked, 150) << "too few cases drew anything to test the drawing";
}

}  // namespace
