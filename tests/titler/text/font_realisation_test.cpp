// Realising text objects' fonts, width tables and the font families, on the
// platform's fonts.
#include "document/title_format.h"
#include "platform/font.h"
#include "platform/gdi.h"
#include "text/char_width_table.h"
#include "text/font_realisation.h"
#include "text/pair_kerning.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Realises fonts from hand-built text records and compares what GDI reports for them with the
// expected sizes, widths and kerning. The tests share one path: TextRecord packs a record,
// CreateObjectFont makes a font from it for a memory DC, and the font is measured while selected.
// Expected pixel sizes are computed from the DC's own resolution, so they do not assume a fixed
// one. The MemoryDC is declared first in a test and so outlives the selection made on it; fonts
// and width tables belong to the test that asked for them.
constexpr const char* kJapaneseFace = "MS Gothic";

// A memory DC for the duration of a test.
class MemoryDC {
  public:
    MemoryDC() : dc_(CreateCompatibleDC(0)) {}
    ~MemoryDC() { DeleteDC(dc_); }
    HDC get() const { return dc_; }

  private:
    HDC dc_;
};

// Fields not written here stay zero, the character count among them, so the record describes a
// text without characters, which is enough to create a font. With the default scales of kFixedOne
// the point size is left unstretched.
std::vector<uint8_t> TextRecord(const char* face, int16_t points, uint8_t style, uint8_t charSet,
                                Fixed xScale = kFixedOne, Fixed yScale = kFixedOne,
                                int16_t orientation = 0) {
    std::vector<uint8_t> r(title::kTextFixedSize, 0);
    uint8_t* p = r.data();
    title::WriteShort(p + title::kObjType, title::kTypeText);
    title::WriteLong(p + title::kObjLength, title::kTextFixedSize);
    title::WriteShort(p + title::kTextFontSize, points);
    p[title::kTextStyle] = style;
    p[title::kTextCharSet] = charSet;
    std::memcpy(p + title::kTextFontName, face, std::strlen(face));
    title::WriteShort(p + title::kTextOrientation, orientation);
    title::WriteLong(p + title::kTextHorizontalScale, xScale);
    title::WriteLong(p + title::kTextVerticalScale, yScale);
    return r;
}

// Measures inside a scope of its own, so the SelectedFont is gone before the caller deletes the
// font.
TEXTMETRIC MetricsOf(HDC dc, HFONT font) {
    TEXTMETRIC tm{};
    text::SelectedFont selected(dc, font);
    GetTextMetrics(dc, &tm);
    return tm;
}

TEST(FontRealisationTest, EmHeightFollowsPointsScalesAndRatios) {
    MemoryDC dc;
    const int dpi = GetDeviceCaps(dc.get(), LOGPIXELSX);
    // A point is 1/72 inch, so 36 points are half the resolution: 48 pixels at 96 dpi.
    const int em = 36 * dpi / 72;
    struct Case {
        const char* name;
        Fixed yScale;
        int16_t yNum, yDen;
        int expectedEm;
    };
    // At 96 dpi the cases expect 48, 192, 72 and 24 pixels. The stretch comes from the record, the
    // ratio from the caller, and each is varied alone so that a failure points to one of them.
    const Case cases[] = {
        {"document scale", kFixedOne, 1, 1, em},
        {"4 x mask", kFixedOne, 4, 1, 4 * em},
        {"stretched 1.5", kFixedOne + kFixedOne / 2, 1, 1, em * 3 / 2},
        {"half size output", kFixedOne, 1, 2, em / 2},
    };
    for (const Case& c : cases) {
        const auto record = TextRecord("Arial", 36, 0, ANSI_CHARSET, kFixedOne, c.yScale);
        const HFONT font = text::CreateObjectFont(record.data(), dc.get(), 1, c.yNum, 1, c.yDen);
        ASSERT_NE(font, 0) << c.name;
        const TEXTMETRIC tm = MetricsOf(dc.get(), font);
        // The em is the cell height less the internal leading; tmHeight alone would also count the
        // room for accents.
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, c.expectedEm) << c.name;
        DeleteObject(font);
    }
}

TEST(FontRealisationTest, HorizontalScaleWidensTheAverageWidth) {
    MemoryDC dc;
    const auto plain = TextRecord("Arial", 36, 0, ANSI_CHARSET);
    const auto wide = TextRecord("Arial", 36, 0, ANSI_CHARSET, 2 * kFixedOne);
    const HFONT plainFont = text::CreateObjectFont(plain.data(), dc.get(), 1, 1, 1, 1);
    const HFONT wideFont = text::CreateObjectFont(wide.data(), dc.get(), 1, 1, 1, 1);
    ASSERT_NE(plainFont, 0);
    ASSERT_NE(wideFont, 0);
    const TEXTMETRIC a = MetricsOf(dc.get(), plainFont);
    const TEXTMETRIC b = MetricsOf(dc.get(), wideFont);
    // Widths are whole pixels, so rounding before or after doubling can differ by one: an exact
    // 20.4 gives 20 plain and 41 wide, against 2 × 20 = 40.
    EXPECT_NEAR(b.tmAveCharWidth, 2 * a.tmAveCharWidth, 1);
    EXPECT_EQ(b.tmHeight, a.tmHeight);
    DeleteObject(plainFont);
    DeleteObject(wideFont);
}

TEST(FontRealisationTest, EditFontMatchesTheObjectFontAtTheSameScale) {
    MemoryDC dc;
    // 0x18000 is 1.5 and 0x14000 is 1.25 in 16.16 fixed point; they differ so that swapping the
    // two scales in one of the paths would show.
    const auto record = TextRecord("Arial", 24, title::kStyleBold, ANSI_CHARSET, 0x18000, 0x14000);
    const HFONT objectFont = text::CreateObjectFont(record.data(), dc.get(), 1, 1, 1, 1);
    const HFONT editFont = text::CreateEditFont(dc.get(), "Arial", 24, title::kStyleBold,
                                                ANSI_CHARSET, 0x18000, 0x14000, 0);
    ASSERT_NE(objectFont, 0);
    ASSERT_NE(editFont, 0);
    const TEXTMETRIC a = MetricsOf(dc.get(), objectFont);
    const TEXTMETRIC b = MetricsOf(dc.get(), editFont);
    EXPECT_EQ(a.tmHeight, b.tmHeight);
    EXPECT_EQ(a.tmAveCharWidth, b.tmAveCharWidth);
    // 700 is the bold weight. Without this check, two fonts that both ignored the style would
    // still match.
    EXPECT_EQ(a.tmWeight, 700);
    DeleteObject(objectFont);
    DeleteObject(editFont);
}

TEST(CharWidthTableTest, HoldsTheFontsWidthsAndScale) {
    MemoryDC dc;
    const auto record = TextRecord("Arial", 36, 0, ANSI_CHARSET);
    const HFONT font = text::CreateObjectFont(record.data(), dc.get(), 1, 1, 1, 1);
    ASSERT_NE(font, 0);
    text::SelectedFont selected(dc.get(), font);
    std::vector<int16_t> widths(256);
    // Read while the same font is selected, since the table is built from whatever font the DC
    // holds.
    ASSERT_TRUE(GetCharWidth(dc.get(), 0, 255, widths.data()));
    const Handle table = text::BuildCharWidthTable(dc.get());
    ASSERT_NE(table, nullptr);
    // 256 widths of two bytes take 512 bytes, which leaves 8 for the fields after them.
    EXPECT_EQ(GetBlockSize(table), 520);
    const text::CharWidthTable& t = text::WidthTableOf(table);
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(t.widths[c], widths[static_cast<size_t>(c)]) << c;
    EXPECT_EQ(t.widthScale, 256);
    EXPECT_EQ(t.reserved, 256);
    // Rules out a fixed-pitch substitute for Arial, with which the comparisons above would pass
    // but say little.
    EXPECT_GT(t.widths['W'], t.widths['i']);
    DisposeBlock(table);
    DeleteObject(font);
}

// The Japanese faces set solid: every double-byte character advances by the
// full-width glyphs' advance (one em in these faces), which is narrower than
// the widest glyph's bounding box the font reports as its maximum width.
struct FullWidthCase {
    const char* face;
    int16_t points;
    int16_t orientation;
};

// Runs one test body for each FullWidthCase in the list below.
class ShiftJisFullWidthTest : public ::testing::TestWithParam<FullWidthCase> {};

TEST_P(ShiftJisFullWidthTest, DoubleBytesAdvanceByTheFullWidthGlyphs) {
    const FullWidthCase c = GetParam();
    MemoryDC dc;
    const auto record = TextRecord(c.face, c.points, 0, SHIFTJIS_CHARSET, kFixedOne, kFixedOne,
                                   c.orientation);
    const HFONT font = text::CreateObjectFont(record.data(), dc.get(), 1, 1, 1, 1);
    ASSERT_NE(font, 0);
    text::SelectedFont selected(dc.get(), font);
    TEXTMETRIC tm{};
    GetTextMetrics(dc.get(), &tm);
    // The codes below mean Shift-JIS characters only if the font mapper kept the character set, so
    // the test stops here if it did not.
    ASSERT_EQ(tm.tmCharSet, SHIFTJIS_CHARSET);
    const Handle table = text::BuildCharWidthTable(dc.get());
    ASSERT_NE(table, nullptr);
    // 131 is 0x83, a Shift-JIS lead byte, so this entry holds the advance of double-byte
    // characters.
    const int16_t fullWidth = text::WidthTableOf(table).widths[131];
    // One em: 24 points at 96 dpi give 32 pixels.
    EXPECT_EQ(fullWidth, tm.tmHeight - tm.tmInternalLeading) << c.face << " " << c.points;
    // Ideographic space, "nichi", hiragana "a", full-width "A" (lead byte high).
    for (const UINT code : {0x8140u, 0x93FAu, 0x82A0u, 0x8260u}) {
        int16_t glyph = 0;
        // First and last code are equal, so a single width is written and one int16_t is enough
        // room.
        ASSERT_TRUE(GetCharWidth(dc.get(), code, code, &glyph));
        EXPECT_EQ(fullWidth, glyph) << c.face << " " << c.points << " code " << std::hex << code;
    }
    EXPECT_LT(fullWidth, tm.tmMaxCharWidth) << c.face;
    DisposeBlock(table);
    DeleteObject(font);
}

// Covers two faces, several sizes and both orientation values. The "@" prefix names the Windows
// variant of a face for vertical setting, which must advance by one em too.
INSTANTIATE_TEST_SUITE_P(JapaneseFaces, ShiftJisFullWidthTest,
                         ::testing::Values(FullWidthCase{kJapaneseFace, 24, 0},
                                           FullWidthCase{kJapaneseFace, 36, 1},
                                           FullWidthCase{"MS Mincho", 24, 0},
                                           FullWidthCase{"MS Mincho", 48, 1},
                                           FullWidthCase{"@MS Gothic", 30, 1}));

TEST(PairKerningTest, OrderedPairsInWholePixels) {
    MemoryDC dc;
    // At 72 points the em equals the resolution, 96 pixels at 96 dpi, which is large enough for
    // the pair's amount not to round to zero.
    const auto record = TextRecord("Arial", 72, 0, ANSI_CHARSET);
    const HFONT font = text::CreateObjectFont(record.data(), dc.get(), 1, 1, 1, 1);
    ASSERT_NE(font, 0);
    text::SelectedFont selected(dc.get(), font);
    const Fixed av = text::PairKerning(dc.get(), 'A', 'V');
    EXPECT_LT(av, 0);
    // The result is in fixed point but carries no fraction: a pair amount of -7 pixels would come
    // back as -7 × kFixedOne.
    EXPECT_EQ(av % kFixedOne, 0);
    EXPECT_EQ(av, GetPairKerning(dc.get(), 'A', 'V') * kFixedOne);
    // A pair the font does not kern gives zero.
    EXPECT_EQ(text::PairKerning(dc.get(), 'o', 'o'), 0);
    DeleteObject(font);
}

} // namespace
