// Glyphs too large to keep whole are rasterised only inside the window that
// can show them: every pixel of the part is the whole glyph's pixel there,
// for plain, underlined and struck-out, bold italic and turned glyphs, and
// windows cutting the image on each side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "font/realised_font.h"
#include "font_test_fonts_support.h"

namespace vt::font {
namespace {

bool InkAt(const GlyphBitmap& glyph, int x, int y) {
    const int col = x - glyph.left, row = y - glyph.top;
    if (col < 0 || row < 0 || col >= glyph.width || row >= glyph.height)
        return false;
    return glyph.Ink(col, row);
}

struct StyleCase {
    const char* name;
    bool underline, strikeOut, bold, italic;
    int escapement;
    const char* face = "Arial";
    BYTE charset = ANSI_CHARSET;
    TextChar c{'W', CharWidthKind::SingleByte};
};

// The window as fractions of the whole image's box, so each case cuts it
// the same way whatever its size: left, top, right, bottom in 1/8ths.
struct WindowCase {
    int left, top, right, bottom;
};

TEST(GlyphWindows, ThePartHoldsExactlyTheWholeGlyphsPixels) {
    constexpr int kEm = 2600; // 'W' and its cell are well past the largest glyph kept whole
    for (const StyleCase& style :
         {StyleCase{"plain", false, false, false, false, 0},
          StyleCase{"underlined, struck out", true, true, false, false, 0},
          StyleCase{"bold italic", false, false, true, true, 0},
          StyleCase{"turned, underlined", true, false, false, false, 2700},
          StyleCase{"upright in a column", false, false, false, false, 2700, "@MS Gothic",
                    SHIFTJIS_CHARSET, TextChar{0x4E9C, CharWidthKind::DoubleByte}}}) {
        const TextChar w = style.c;
        LOGFONT lf = testing::TestLogFont(style.face, kEm, style.charset, style.escapement);
        lf.lfUnderline = style.underline;
        lf.lfStrikeOut = style.strikeOut;
        lf.lfWeight = style.bold ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = style.italic;
        const auto wholeFont = RealisedFont::Realise(lf);
        ASSERT_TRUE(wholeFont) << style.name;
        const GlyphBitmap whole = wholeFont->Glyph(w);
        ASSERT_GT(static_cast<int64_t>(whole.width) * whole.height,
                  RealisedFont::kLargestWholeGlyph / 2)
            << style.name;
        for (const WindowCase& cut :
             {WindowCase{-1, -1, 9, 9}, WindowCase{0, 0, 3, 3}, WindowCase{5, 5, 8, 8},
              WindowCase{3, -2, 4, 10}, WindowCase{-2, 4, 10, 5}, WindowCase{7, 0, 9, 1},
              WindowCase{10, 10, 12, 12}}) {
            const int sizeX = whole.width / 8, sizeY = whole.height / 8;
            const auto partFont = RealisedFont::Realise(lf); // nothing cached yet
            // Later windows a few pixels on, as a solid shadow's copies are,
            // take the strip the first one made.
            for (const int shift : {0, 3, -5}) {
                // The odd pixel off each eighth puts window edges off any round place.
                const GlyphWindow window{whole.left + cut.left * sizeX + 1 + shift,
                                         whole.top + cut.top * sizeY - 1 + shift,
                                         whole.left + cut.right * sizeX + 1 + shift,
                                         whole.top + cut.bottom * sizeY + 1 + shift};
                const GlyphBitmap& part = partFont->GlyphWithin(w, window);
                const std::string where =
                    std::string(style.name) + " window " + std::to_string(window.left) + "," +
                    std::to_string(window.top) + "-" + std::to_string(window.right) + "," +
                    std::to_string(window.bottom);
                EXPECT_EQ(partFont->CachedGlyphCount(), 0u)
                    << where << ": the whole glyph was made";
                EXPECT_EQ(part.advance, whole.advance) << where;
                // Its cost follows the window: along the cut way (rows for a
                // glyph turned a quarter, else columns) at most three windows long.
                const bool turned = style.escapement == 2700 && style.face[0] != '@';
                EXPECT_LE(turned ? part.height : part.width,
                          3 * (turned ? window.bottom - window.top : window.right - window.left))
                    << where;
                int differing = 0, inked = 0;
                for (int y = window.top; y < window.bottom; ++y)
                    for (int x = window.left; x < window.right; ++x) {
                        const bool expected = InkAt(whole, x, y);
                        inked += expected;
                        if (expected != InkAt(part, x, y) && differing < 6)
                            std::fprintf(stderr, "diff at %d,%d (window %d,%d-%d,%d) whole %d\n", x,
                                         y, window.left, window.top, window.right, window.bottom,
                                         expected);
                        differing += expected != InkAt(part, x, y);
                    }
                EXPECT_EQ(differing, 0) << where << " (" << inked << " pixels of ink)";
            }
        }
    }
}

TEST(GlyphWindows, GlyphsOfUsualSizesAreKeptWhole) {
    const auto font = RealisedFont::Realise(testing::TestLogFont("Arial", 400));
    ASSERT_TRUE(font);
    const TextChar a{'A', CharWidthKind::SingleByte};
    const GlyphBitmap& glyph = font->GlyphWithin(a, GlyphWindow{0, 0, 10, 10});
    EXPECT_EQ(font->CachedGlyphCount(), 1u);
    EXPECT_EQ(&glyph, &font->Glyph(a)); // the cached whole glyph
    EXPECT_GT(glyph.width, 10);
}

} // namespace
} // namespace vt::font
