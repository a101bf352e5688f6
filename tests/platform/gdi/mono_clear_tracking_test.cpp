// A monochrome bitmap that keeps its record of where ones may be (so that
// clears skip what is known to be 0) ends every drawing step with exactly the
// bits of one that clears every pixel asked for: random sequences of fills,
// clears, pattern brushes under every ROP2, figures with wide pens, glyphs,
// blits under random ternary operations, clipped clears and direct writes.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "gdi/dc_internal.h"
#include "gdi/mono_row_extents.h"
#include "platform/gdi.h"

namespace {

using gdi::ClearTracking;

// One bitmap selected into its own DC, made under the given tracking.
struct TrackedBitmap {
    TrackedBitmap(int width, int height, ClearTracking tracking) {
        const ClearTracking before = gdi::MonoClearTracking();
        gdi::SetMonoClearTracking(tracking);
        dc = CreateCompatibleDC(0);
        bitmap = CreateBitmap(width, height, 1, 1, nullptr);
        old = SelectObject(dc, bitmap);
        gdi::SetMonoClearTracking(before);
    }
    ~TrackedBitmap() {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    TrackedBitmap(const TrackedBitmap&) = delete;
    TrackedBitmap& operator=(const TrackedBitmap&) = delete;
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

std::vector<uint8_t> BitsOf(HBITMAP bitmap) {
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    std::vector<uint8_t> bytes(static_cast<size_t>(info.bmWidthBytes) * info.bmHeight);
    GetBitmapBits(bitmap, static_cast<LONG>(bytes.size()), bytes.data());
    return bytes;
}

// The first byte where the two bitmaps differ, as "row r byte b", or "".
std::string FirstDifference(HBITMAP kept, HBITMAP literal) {
    BITMAP info{};
    GetObject(kept, sizeof info, &info);
    const std::vector<uint8_t> a = BitsOf(kept), b = BitsOf(literal);
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return "row " + std::to_string(i / info.bmWidthBytes) + " byte " + std::to_string(i % info.bmWidthBytes);
    return "";
}

class Steps {
public:
    Steps(int width, int height, unsigned seed) : width_(width), height_(height), rng_(seed) {}

    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    std::ostringstream& Log() { return log_; }
    std::string Text() const { return log_.str(); }

    // Runs one random step on both DCs alike.
    void Step(const TrackedBitmap& kept, const TrackedBitmap& literal) {
        const int x0 = Int(-12, width_ + 4), y0 = Int(-12, height_ + 4);
        const int x1 = x0 + Int(0, width_), y1 = y0 + Int(0, height_);
        const int kind = Int(0, 9);
        log_ << " " << kind << ":(" << x0 << "," << y0 << "," << x1 << "," << y1 << ")";
        const unsigned seed = static_cast<unsigned>(Int(0, 1 << 30));
        for (const TrackedBitmap* target : {&kept, &literal})
            Draw(target->dc, target->bitmap, kind, x0, y0, x1, y1, seed);
    }

private:
    void Draw(HDC dc, HBITMAP bitmap, int kind, int x0, int y0, int x1, int y1, unsigned seed) {
        std::mt19937 local(seed);   // the same choices for both DCs
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(local); };
        const RECT rect{static_cast<int16_t>(x0), static_cast<int16_t>(y0), static_cast<int16_t>(x1),
                        static_cast<int16_t>(y1)};
        switch (kind) {
            case 0: {   // black over a rectangle or whole rows
                const RECT rows{0, static_cast<int16_t>(y0), static_cast<int16_t>(width_), static_cast<int16_t>(y1)};
                FillRect(dc, pick(0, 1) ? &rows : &rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
                break;
            }
            case 1: {   // white over a rectangle or whole rows
                const RECT rows{0, static_cast<int16_t>(y0), static_cast<int16_t>(width_), static_cast<int16_t>(y1)};
                FillRect(dc, pick(0, 1) ? &rows : &rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
                break;
            }
            case 2: {   // a pattern brush under a pattern ROP
                HBRUSH brush = PatternBrush(local);
                HGDIOBJ old = SelectObject(dc, brush);
                SetBrushOrg(dc, pick(0, 7), pick(0, 7));
                static constexpr DWORD kRops[] = {PATCOPY, PATINVERT, DSTINVERT, BLACKNESS, WHITENESS,
                                                  0x00A000C9 /* PATAND */, 0x000A0329 /* PDna */};
                PatBlt(dc, x0, y0, x1 - x0, y1 - y0, kRops[pick(0, 6)]);
                SelectObject(dc, old);
                DeleteObject(brush);
                break;
            }
            case 3: {   // a figure with a pen and brush under a random ROP2
                HPEN pen = CreatePen(pick(0, 1) ? PS_SOLID : PS_INSIDEFRAME, pick(1, 7),
                                     pick(0, 1) ? RGB(255, 255, 255) : RGB(0, 0, 0));
                HBRUSH brush = pick(0, 2) == 0 ? PatternBrush(local)
                                               : CreateSolidBrush(pick(0, 1) ? RGB(255, 255, 255) : 0);
                HGDIOBJ oldPen = SelectObject(dc, pen);
                HGDIOBJ oldBrush = SelectObject(dc, brush);
                const int oldRop = SetROP2(dc, pick(1, 16));
                const int figure = pick(0, 2);
                if (figure == 0) Rectangle(dc, x0, y0, x1, y1);
                else if (figure == 1) Ellipse(dc, x0, y0, x1, y1);
                else RoundRect(dc, x0, y0, x1, y1, pick(0, 30), pick(0, 30));
                SetROP2(dc, oldRop);
                SelectObject(dc, oldPen);
                SelectObject(dc, oldBrush);
                DeleteObject(pen);
                DeleteObject(brush);
                break;
            }
            case 4:
                SetPixel(dc, pick(0, width_ - 1), pick(0, height_ - 1), pick(0, 1) ? RGB(255, 255, 255) : 0);
                break;
            case 5: {   // a glyph, transparent or opaque, in either colour
                constexpr int kGlyphWidth = 21, kGlyphHeight = 13, kStride = 4;
                std::vector<uint8_t> glyph(kStride * kGlyphHeight);
                for (uint8_t& b : glyph) b = static_cast<uint8_t>(pick(0, 255));
                SetTextColor(dc, pick(0, 1) ? RGB(255, 255, 255) : 0);
                SetBkColor(dc, pick(0, 1) ? RGB(255, 255, 255) : 0);
                gdi::DrawMonoBits(dc, x0, y0, glyph.data(), kStride, kGlyphWidth, kGlyphHeight,
                                  pick(0, 1) ? gdi::GlyphBackground::Opaque : gdi::GlyphBackground::Transparent);
                break;
            }
            case 6: {   // a random source under a random ternary operation
                HDC sourceDC = CreateCompatibleDC(0);
                HBITMAP source = CreateBitmap(width_, height_, 1, 1, nullptr);
                HGDIOBJ oldSource = SelectObject(sourceDC, source);
                std::vector<uint8_t> bytes(BitsOf(source).size());
                for (uint8_t& b : bytes) b = pick(0, 2) == 0 ? static_cast<uint8_t>(pick(0, 255)) : 0;
                SetBitmapBits(source, static_cast<DWORD>(bytes.size()), bytes.data());
                HBRUSH brush = PatternBrush(local);
                HGDIOBJ oldBrush = SelectObject(dc, brush);
                BitBlt(dc, x0, y0, x1 - x0, y1 - y0, sourceDC, pick(0, 7), pick(0, 7),
                       static_cast<DWORD>(pick(0, 255)) << 16);
                SelectObject(dc, oldBrush);
                DeleteObject(brush);
                SelectObject(sourceDC, oldSource);
                DeleteObject(source);
                DeleteDC(sourceDC);
                break;
            }
            case 7:   // a copy within the bitmap itself, overlapping
                BitBlt(dc, x0, y0, x1 - x0, y1 - y0, dc, x0 + pick(-9, 9), y0 + pick(-9, 9), SRCCOPY);
                break;
            case 8: {   // whole bits written at once, mostly 0
                std::vector<uint8_t> bytes(BitsOf(bitmap).size());
                for (uint8_t& b : bytes) b = pick(0, 7) == 0 ? static_cast<uint8_t>(pick(0, 255)) : 0;
                SetBitmapBits(bitmap, static_cast<DWORD>(bytes.size()), bytes.data());
                break;
            }
            default: {   // a clear through a clip rectangle
                IntersectClipRect(dc, pick(0, width_), pick(0, height_), pick(0, width_), pick(0, height_));
                const RECT all{0, 0, static_cast<int16_t>(width_), static_cast<int16_t>(height_)};
                FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
                SelectClipRgn(dc, 0);
                break;
            }
        }
    }

    static HBRUSH PatternBrush(std::mt19937& local) {
        uint8_t cells[16] = {};   // 8 rows of 2 bytes
        for (int row = 0; row < 8; ++row) cells[row * 2] = static_cast<uint8_t>(local() & 0xFF);
        HBITMAP pattern = CreateBitmap(8, 8, 1, 1, cells);
        HBRUSH brush = CreatePatternBrush(pattern);
        DeleteObject(pattern);
        return brush;
    }

    int width_, height_;
    std::mt19937 rng_;
    std::ostringstream log_;
};

struct Size {
    int width, height;
};

// Widths with and without padding bits, and one whose rows are whole blocks.
constexpr Size kSizes[] = {{96, 40}, {83, 37}, {130, 21}, {9, 64}};

TEST(GdiMonoClearTracking, RandomDrawingsMatchLiteralClearsByteForByte) {
    for (const Size& size : kSizes) {
        for (unsigned run = 0; run < 60; ++run) {
            TrackedBitmap kept(size.width, size.height, ClearTracking::Kept);
            TrackedBitmap literal(size.width, size.height, ClearTracking::Off);
            Steps steps(size.width, size.height, 1000 + run);
            for (int step = 0; step < 24; ++step) {
                steps.Step(kept, literal);
                ASSERT_EQ(FirstDifference(kept.bitmap, literal.bitmap), "")
                    << size.width << "x" << size.height << " run " << run << " steps" << steps.Text();
            }
        }
    }
}

// The literal bitmap really clears: a black fill after white leaves 0 even
// where nothing was recorded (its record claims ones everywhere).
TEST(GdiMonoClearTracking, LiteralBitmapClearsWhatWasDrawn) {
    TrackedBitmap literal(40, 10, ClearTracking::Off);
    const RECT all{0, 0, 40, 10}, part{5, 2, 30, 8};
    FillRect(literal.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    FillRect(literal.dc, &part, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(GetPixel(literal.dc, 5, 2), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(literal.dc, 29, 7), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(literal.dc, 30, 7), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(literal.dc, 4, 2), RGB(255, 255, 255));
}

}  // namespace
