// Raster operations against naive per-bit references: the 16 ROP2 codes on
// 1-bit and 32-bit surfaces, PatBlt's ternary codes, and BitBlt between
// monochrome and colour with the background-colour rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "gdi/dc_internal.h"
#include "platform/gdi.h"

namespace {

// The codes as Windows documents them, one boolean formula each.
uint32_t NaiveRop2(int rop2, uint32_t p, uint32_t d) {
    // Each formula works on all 32 bits at once, so callers mask the result to their pixel size: &
    // 1 for monochrome, & 0xFFFFFF for colour. Without the mask, ~p for p = 1 would be 0xFFFFFFFE
    // instead of 0.
    switch (rop2) {
    case R2_BLACK: return 0;
    case R2_NOTMERGEPEN: return ~(p | d);
    case R2_MASKNOTPEN: return ~p & d;
    case R2_NOTCOPYPEN: return ~p;
    case R2_MASKPENNOT: return p & ~d;
    case R2_NOT: return ~d;
    case R2_XORPEN: return p ^ d;
    case R2_NOTMASKPEN: return ~(p & d);
    case R2_MASKPEN: return p & d;
    case R2_NOTXORPEN: return ~(p ^ d);
    case R2_NOP: return d;
    case R2_MERGENOTPEN: return ~p | d;
    case R2_COPYPEN: return p;
    case R2_MERGEPENNOT: return p | ~d;
    case R2_MERGEPEN: return p | d;
    case R2_WHITE: return ~0u;
    }
    return 0xDEADBEEF;
}

// A memory DC that owns its bitmap. Tests draw on it without clearing it first and expect
// untouched pixels to read as black.
struct SurfaceDc {
    explicit SurfaceDc(int bitsPerPixel, int width = 16, int height = 4) {
        dc = CreateCompatibleDC(0);
        bitmap = CreateBitmap(width, height, 1, static_cast<UINT>(bitsPerPixel), nullptr);
        SelectObject(dc, bitmap);
    }
    ~SurfaceDc() {
        // The DC goes first, because a bitmap must not be deleted while it is still selected into
        // a DC.
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    HDC dc;
    HBITMAP bitmap;
};

TEST(GdiRaster, EveryRop2OnMonochromeMatchesTheFormula) {
    // Destination columns alternate black/white; the pen is white or black.
    for (int rop2 = R2_BLACK; rop2 <= R2_WHITE; ++rop2) {
        for (const COLORREF pen : {RGB(0, 0, 0), RGB(255, 255, 255)}) {
            SurfaceDc s(1);
            for (int x = 0; x < 16; ++x) SetPixel(s.dc, x, 0, (x & 1) ? RGB(255, 255, 255) : 0);
            HBRUSH brush = CreateSolidBrush(pen);
            SelectObject(s.dc, brush);
            // With NULL_PEN, Rectangle draws no outline and its fill stops one pixel earlier on
            // the right and at the bottom. That is why the call below passes 17 and 2 to fill 16
            // columns of one row.
            SelectObject(s.dc, GetStockObject(NULL_PEN));
            SetROP2(s.dc, rop2);
            Rectangle(s.dc, 0, 0, 17, 2);   // covers row 0, columns 0..15
            for (int x = 0; x < 16; ++x) {
                // Both operands are reduced to one bit, so the 16 columns hold d = 0 and d = 1 in
                // turn, and the two pens complete the four rows of the truth table for each code.
                const uint32_t d = x & 1, p = pen ? 1 : 0;
                const uint32_t expected = NaiveRop2(rop2, p, d) & 1;
                EXPECT_EQ(GetPixel(s.dc, x, 0) ? 1u : 0u, expected)
                    << "rop2 " << rop2 << " pen " << p << " dest " << d;
            }
            // The stock brush takes the place of ours, which must be out of the DC before it is
            // deleted.
            SelectObject(s.dc, GetStockObject(WHITE_BRUSH));
            DeleteObject(brush);
        }
    }
}

// Random 24-bit colours give each code many mixes of pen and destination bits. The formula can be
// applied to the whole COLORREF because a ROP2 code treats each bit separately, whatever the order
// of the channels.
TEST(GdiRaster, EveryRop2OnColourMatchesTheFormulaBitForBit) {
    std::mt19937 random(7);
    for (int rop2 = R2_BLACK; rop2 <= R2_WHITE; ++rop2) {
        SurfaceDc s(32);
        std::vector<COLORREF> before(16);
        for (int x = 0; x < 16; ++x) {
            before[x] = random() & 0xFFFFFF;
            SetPixel(s.dc, x, 1, before[x]);
        }
        const COLORREF pen = random() & 0xFFFFFF;
        HPEN line = CreatePen(PS_SOLID, 1, pen);
        SelectObject(s.dc, line);
        SetROP2(s.dc, rop2);
        MoveTo(s.dc, 0, 1);
        // LineTo leaves out its end point, so ending at 16 draws columns 0 to 15, all of those
        // checked below.
        LineTo(s.dc, 16, 1);
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(GetPixel(s.dc, x, 1), NaiveRop2(rop2, pen, before[x]) & 0xFFFFFF)
                << "rop2 " << rop2 << " x " << x;
        SelectObject(s.dc, GetStockObject(BLACK_PEN));
        DeleteObject(line);
    }
}

TEST(GdiRaster, SpanFillsAtEveryAlignmentMatchAPixelLoop) {
    // Word-at-a-time fills against SetPixel/GetPixel, every start and length.
    for (int start = 0; start < 20; ++start) {
        // Length 0 gives an empty rectangle, which must invert nothing. The longest span ends at
        // 19 + 147 = 166, so there are always untouched columns on the right to catch a fill that
        // runs too far.
        for (int length = 0; length < 150; length += 7) {
            SurfaceDc s(1, 200, 1);
            RECT r{static_cast<int16_t>(start), 0, static_cast<int16_t>(start + length), 1};
            InvertRect(s.dc, &r);
            for (int x = 0; x < 200; ++x)
                ASSERT_EQ(GetPixel(s.dc, x, 0) != 0, x >= start && x < start + length)
                    << "start " << start << " length " << length << " x " << x;
        }
    }
}

TEST(GdiRaster, WholeRowFillsTouchOnlyTheirRows) {
    // Full-width fills of a bitmap without row padding take a block path.
    for (const HGDIOBJ brush : {GetStockObject(WHITE_BRUSH), GetStockObject(GRAY_BRUSH)}) {
        // 64 pixels are exactly four 16-bit words, which is what leaves the rows without padding.
        SurfaceDc s(1, 64, 6);
        // The bottom edge is exclusive: rows 2 and 3 are filled, 2 * 64 = 128 pixels, and rows 0,
        // 1, 4 and 5 must stay black.
        RECT rows{0, 2, 64, 4};
        FillRect(s.dc, &rows, brush);
        int whiteInside = 0;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 64; ++x) {
                const bool white = GetPixel(s.dc, x, y) != 0;
                if (y < 2 || y >= 4) EXPECT_FALSE(white) << "x " << x << " y " << y;
                else whiteInside += white;
            }
        EXPECT_EQ(whiteInside, brush == GetStockObject(WHITE_BRUSH) ? 128 : 64)
            << "gray dithers half the pixels";
    }
}

TEST(GdiRaster, PatternPatInvertOnColourFollowsTheBrushOriginAndUndoesItself) {
    // A checkerboard pattern: 0 bits take the text colour, 1 bits the
    // background colour; PATINVERT twice restores the screen.
    uint8_t bits[16] = {};
    // Rows of a monochrome bitmap start on 16-bit boundaries, so each 8-pixel row takes two bytes
    // and only the first carries pattern bits. Even rows are 0xAA, set at even columns, and odd
    // rows 0x55, set at odd columns.
    for (int row = 0; row < 8; ++row) bits[2 * row] = (row & 1) ? 0x55 : 0xAA;
    HBITMAP patternBitmap = CreateBitmap(8, 8, 1, 1, bits);
    HBRUSH brush = CreatePatternBrush(patternBitmap);
    // The pattern bitmap is gone before the brush is first used, so the brush has to work from its
    // own copy of the pattern.
    DeleteObject(patternBitmap);
    SurfaceDc s(32, 16, 4);
    for (int x = 0; x < 16; ++x) SetPixel(s.dc, x, 1, RGB(10, 20, 30));
    SetTextColor(s.dc, RGB(0, 0, 0));
    SetBkColor(s.dc, RGB(255, 255, 255));
    SelectObject(s.dc, brush);
    // The origin moves the pattern one pixel to the right: screen column 0 shows pattern column (0
    // - 1) & 7 = 7, which is set in row 1, and screen column 1 shows pattern column 0, which is
    // clear.
    SetBrushOrg(s.dc, 1, 0);
    PatBlt(s.dc, 0, 1, 16, 1, PATINVERT);
    for (int x = 0; x < 16; ++x) {
        // Row 1 of the pattern is 0x55: bit set at odd columns; origin 1 shifts it.
        const bool one = (((x - 1) & 7) & 1) != 0;
        // PATINVERT is an XOR. White turns each channel c into 255 - c, and black leaves the pixel
        // as it was.
        const COLORREF expected = one ? RGB(255 - 10, 255 - 20, 255 - 30) : RGB(10, 20, 30);
        EXPECT_EQ(GetPixel(s.dc, x, 1), expected) << "x " << x;
    }
    PatBlt(s.dc, 0, 1, 16, 1, PATINVERT);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(GetPixel(s.dc, x, 1), RGB(10, 20, 30)) << "x " << x;
    SelectObject(s.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
}

struct Rop3Case {
    DWORD rop;
    const char* name;
};

TEST(GdiRaster, BitBltTernaryCodesMatchTheFormula) {
    const Rop3Case cases[] = {{SRCCOPY, "SRCCOPY"},     {SRCINVERT, "SRCINVERT"},
                              {SRCAND, "SRCAND"},       {SRCPAINT, "SRCPAINT"},
                              {NOTSRCCOPY, "NOTSRCCOPY"}, {SRCERASE, "SRCERASE"},
                              {MERGEPAINT, "MERGEPAINT"}};
    constexpr int kBits = 256;
    // Narrow spans, and spans long enough for whole words between the edges.
    for (const int width : {40, 130, 203}) {
        for (const Rop3Case& c : cases) {
            for (int offset : {0, 3, 8, 13}) {
                SurfaceDc src(1, kBits, 2), dst(1, kBits, 2);
                // The seed comes from the case's own parameters, so a combination gets the same
                // bits on every run, whichever cases ran before it.
                std::mt19937 random(static_cast<unsigned>(offset + c.rop + width));
                std::vector<int> s(kBits), d(kBits);
                for (int x = 0; x < kBits; ++x) {
                    s[x] = random() & 1;
                    d[x] = random() & 1;
                    SetPixel(src.dc, x, 0, s[x] ? RGB(255, 255, 255) : 0);
                    SetPixel(dst.dc, x, 1, d[x] ? RGB(255, 255, 255) : 0);
                }
                // The source starts at column 5. Offsets 0, 3 and 8 put the two spans at different
                // bit positions within a byte, so the bits have to be shifted, while 13 lines them
                // up (13 - 5 = 8). The furthest column written is 13 + 203 - 1 = 215, inside the
                // 256.
                BitBlt(dst.dc, offset, 1, width, 1, src.dc, 5, 0, c.rop);
                // Bits 16 to 23 of a ternary code are its truth table, indexed by pattern * 4 +
                // source * 2 + destination. SRCCOPY has 0xCC, binary 11001100: with the pattern at
                // 0, source 1 selects bit 2 or 3, both set, and source 0 selects bit 0 or 1, both
                // clear.
                const uint8_t index = static_cast<uint8_t>(c.rop >> 16);
                // The whole row is checked, so a blit that changes pixels to the left or right of
                // its span fails as well.
                for (int x = 0; x < kBits; ++x) {
                    int expected = d[x];
                    if (x >= offset && x < offset + width) {
                        const int sb = s[x - offset + 5];
                        expected = (index >> (sb * 2 + d[x])) & 1;   // pattern bit 0
                        if (c.rop == NOTSRCCOPY) expected = !sb;
                    }
                    EXPECT_EQ(GetPixel(dst.dc, x, 1) != 0, expected != 0)
                        << c.name << " width " << width << " offset " << offset << " x " << x;
                }
            }
        }
    }
}

TEST(GdiRaster, ColourToMonochromeMakesTheBackgroundColourWhite) {
    SurfaceDc colour(32, 4, 1), mono(1, 4, 1);
    const COLORREF pixels[4] = {RGB(10, 20, 30), RGB(255, 255, 255), RGB(10, 20, 30), RGB(0, 0, 0)};
    for (int x = 0; x < 4; ++x) SetPixel(colour.dc, x, 0, pixels[x]);
    // The background colour that decides is that of the source DC. Pixels equal to it become 1 and
    // all others 0, so even real white turns black here.
    SetBkColor(colour.dc, RGB(10, 20, 30));
    BitBlt(mono.dc, 0, 0, 4, 1, colour.dc, 0, 0, SRCCOPY);
    const bool white[4] = {true, false, true, false};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(GetPixel(mono.dc, x, 0) != 0, white[x]) << "x " << x << ": white is not special";
}

TEST(GdiRaster, MonochromeToColourTakesTheDestinationsTextAndBackgroundColours) {
    SurfaceDc mono(1, 2, 1), colour(32, 2, 1);
    // Only column 1 is set; column 0 keeps the bitmap's initial 0, which gives one pixel of each
    // value.
    SetPixel(mono.dc, 1, 0, RGB(255, 255, 255));
    SetTextColor(colour.dc, RGB(200, 0, 0));
    SetBkColor(colour.dc, RGB(0, 0, 150));
    BitBlt(colour.dc, 0, 0, 2, 1, mono.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(colour.dc, 0, 0), RGB(200, 0, 0)) << "0 bits: text colour";
    EXPECT_EQ(GetPixel(colour.dc, 1, 0), RGB(0, 0, 150)) << "1 bits: background colour";
}

TEST(GdiRaster, OverlappingBlitWithinOneBitmapReadsTheOriginalPixels) {
    SurfaceDc s(1, 32, 1);
    for (int x = 0; x < 8; ++x) SetPixel(s.dc, x, 0, (x % 3 == 0) ? RGB(255, 255, 255) : 0);
    BitBlt(s.dc, 3, 0, 8, 1, s.dc, 0, 0, SRCCOPY);
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(GetPixel(s.dc, x + 3, 0) != 0, x % 3 == 0) << "x " << x;
}

}  // namespace
