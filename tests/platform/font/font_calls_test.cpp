// The GDI font calls around drawing: font objects and GetObject, the system
// font, face names, extents, pair kerning, family enumeration and the cache
// of realised fonts and glyphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "font/font_object.h"
#include "font_test_fonts_support.h"
#include "mono_canvas_support.h"
#include "wine_reference_support.h"

namespace vt::font {
namespace {

using testing::MonoCanvas;
using testing::TestLogFont;

class FontCalls : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testing::ReferenceFontsInstalled())
            GTEST_SKIP() << "needs fonts-liberation2 and fonts-ipafont-gothic (scripts/setup-debian.sh)";
        // Realisations left cached by earlier tests would hold their glyphs.
        TrimRealisedFontCache();
    }
    MonoCanvas canvas_{400, 200};
};

TEST_F(FontCalls, GetObjectGivesTheLogFontBack) {
    LOGFONT lf = TestLogFont("Times New Roman", 37);
    lf.lfItalic = 1;
    lf.lfWeight = FW_BOLD;
    HFONT font = CreateFontIndirect(&lf);
    ASSERT_NE(font, 0);
    LOGFONT back{};
    EXPECT_EQ(GetObject(font, sizeof back, &back), 50);
    EXPECT_EQ(std::memcmp(&back, &lf, sizeof lf), 0);
    // A short buffer gets the first bytes only.
    int16_t height = 0;
    EXPECT_EQ(GetObject(font, sizeof height, &height), 2);
    EXPECT_EQ(height, -37);
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_EQ(GetObject(font, sizeof back, &back), 0);
}

// The stock system font: a 50-byte LOGFONT in the ANSI character set, and
// the font a new DC measures with.
TEST_F(FontCalls, SystemFontIsAnsiAndSelectedByDefault) {
    HGDIOBJ system = GetStockObject(SYSTEM_FONT);
    ASSERT_NE(system, 0);
    LOGFONT lf{};
    ASSERT_EQ(GetObject(system, 50, &lf), 50);
    EXPECT_EQ(lf.lfCharSet, ANSI_CHARSET);
    EXPECT_STREQ(lf.lfFaceName, "System");
    HDC dc = CreateCompatibleDC(0);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_EQ(tm.tmHeight, lf.lfHeight);
    EXPECT_EQ(tm.tmCharSet, ANSI_CHARSET);
    EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_TRUETYPE);
    DeleteDC(dc);
}

struct FaceNameCase {
    const char* requested;
    BYTE charset;
    const char* reported;
};

// Substituted Windows names answer with the name asked for, as Windows does
// for a substitute; installed names with themselves; unknown names with the
// face that stands in.
TEST_F(FontCalls, TextFaceNamesTheFace) {
    const FaceNameCase cases[] = {
        {"Arial", ANSI_CHARSET, "Arial"},
        {"Liberation Serif", ANSI_CHARSET, "Liberation Serif"},
        {"MS Gothic", SHIFTJIS_CHARSET, "MS Gothic"},
        {"Arial", SHIFTJIS_CHARSET, "Arial"},
    };
    for (const FaceNameCase& c : cases) {
        ASSERT_TRUE(canvas_.UseFont(TestLogFont(c.requested, 20, c.charset)));
        char face[LF_FACESIZE] = {};
        int length = GetTextFace(canvas_.Dc(), LF_FACESIZE, face);
        EXPECT_STREQ(face, c.reported) << c.requested;
        EXPECT_EQ(length, static_cast<int>(std::strlen(c.reported))) << c.requested;
    }
    char tiny[4] = {};
    ASSERT_TRUE(canvas_.UseFont(TestLogFont("Arial", 20)));
    GetTextFace(canvas_.Dc(), sizeof tiny, tiny);
    EXPECT_STREQ(tiny, "Ari");
}

TEST_F(FontCalls, TextExtentIsTheSumOfWidths) {
    ASSERT_TRUE(canvas_.UseFont(TestLogFont("Arial", 24)));
    int16_t widths[256] = {};
    ASSERT_TRUE(GetCharWidth(canvas_.Dc(), 0, 255, widths));
    TEXTMETRIC tm{};
    GetTextMetrics(canvas_.Dc(), &tm);
    const char* text = "Wave \xE9t\xE9";
    DWORD extent = GetTextExtent(canvas_.Dc(), text, static_cast<int>(std::strlen(text)));
    int sum = 0;
    for (const char* p = text; *p; ++p) sum += widths[static_cast<unsigned char>(*p)];
    EXPECT_EQ(LOWORD(extent), sum);
    EXPECT_EQ(HIWORD(extent), tm.tmHeight);
    // Shift-JIS: a double-byte character is one character of its own width.
    ASSERT_TRUE(canvas_.UseFont(TestLogFont("MS Gothic", 24, SHIFTJIS_CHARSET)));
    EXPECT_EQ(LOWORD(GetTextExtent(canvas_.Dc(), "\x88\x9F" "A", 3)), 24 + 12);
    int16_t kanji = 0;
    ASSERT_TRUE(GetCharWidth(canvas_.Dc(), 0x889F, 0x889F, &kanji));
    EXPECT_EQ(kanji, 24);
}

// Kerning of an ordered pair in device pixels, from the font's kern table:
// "AV" closes up, "VA" too, "AB" not at all; a monospaced face has none.
TEST_F(FontCalls, PairKerningOfKnownPairs) {
    ASSERT_TRUE(canvas_.UseFont(TestLogFont("Arial", 48)));
    EXPECT_EQ(GetPairKerning(canvas_.Dc(), 'A', 'V'), -4);
    EXPECT_EQ(GetPairKerning(canvas_.Dc(), 'V', 'A'), -4);
    EXPECT_EQ(GetPairKerning(canvas_.Dc(), 'T', 'o'), -5);
    EXPECT_EQ(GetPairKerning(canvas_.Dc(), 'A', 'B'), 0);
    ASSERT_TRUE(canvas_.UseFont(TestLogFont("Arial", 144)));
    EXPECT_EQ(GetPairKerning(canvas_.Dc(), 'A', 'V'), -11);
    ASSERT_TRUE(canvas_.UseFont(TestLogFont("Courier New", 48)));
    EXPECT_EQ(GetPairKerning(canvas_.Dc(), 'A', 'V'), 0);
}

// What the enumeration reported. LPARAM is 32 bits, as in a 16-bit program,
// so the callback finds the record through a global and takes from its
// data the number of families after which it stops.
struct Found {
    std::vector<std::string> faces;
    std::vector<int> charsets;
    std::vector<int> types;
};
Found* gFound = nullptr;

int Collect(const LOGFONT* lf, const TEXTMETRIC* tm, int type, LPARAM stopAfter) {
    gFound->faces.push_back(lf->lfFaceName);
    gFound->charsets.push_back(tm->tmCharSet);
    gFound->types.push_back(type);
    return static_cast<LPARAM>(gFound->faces.size()) < stopAfter;
}

Found Enumerate(HDC dc, const char* family, LPARAM stopAfter, int* result = nullptr) {
    Found found;
    gFound = &found;
    int r = EnumFontFamilies(dc, family, Collect, stopAfter);
    if (result) *result = r;
    gFound = nullptr;
    return found;
}

TEST_F(FontCalls, EnumeratesNamedFamilies) {
    int result = -1;
    Found arial = Enumerate(canvas_.Dc(), "Arial", 100, &result);
    ASSERT_FALSE(arial.faces.empty());
    for (size_t i = 0; i < arial.faces.size(); ++i) {
        EXPECT_EQ(arial.faces[i], "Arial");
        EXPECT_EQ(arial.types[i], TRUETYPE_FONTTYPE);
        EXPECT_EQ(arial.charsets[i], ANSI_CHARSET);
    }
    // Regular, bold, italic and bold italic faces are installed.
    EXPECT_EQ(arial.faces.size(), 4u);
    EXPECT_NE(result, 0);

    Found gothic = Enumerate(canvas_.Dc(), "MS Gothic", 100);
    ASSERT_EQ(gothic.faces.size(), 1u);
    EXPECT_EQ(gothic.charsets[0], SHIFTJIS_CHARSET);

    Found none = Enumerate(canvas_.Dc(), "Qwzxv Nonexistent Grotesk", 100, &result);
    EXPECT_TRUE(none.faces.empty());
    EXPECT_EQ(result, 0);
}

// With no name every family is reported once; a callback that returns 0
// stops the enumeration, and its 0 is the result.
TEST_F(FontCalls, EnumeratesAllFamiliesUntilStopped) {
    Found all = Enumerate(canvas_.Dc(), nullptr, 100000);
    auto has = [&all](const char* name) {
        return std::find(all.faces.begin(), all.faces.end(), name) != all.faces.end();
    };
    EXPECT_TRUE(has("Arial"));
    EXPECT_TRUE(has("Liberation Sans"));
    EXPECT_TRUE(has("MS Gothic"));
    std::vector<std::string> sorted = all.faces;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a family twice";
    for (size_t i = 0; i < all.faces.size(); ++i) {
        if (all.faces[i] == "MS Gothic") {
            EXPECT_EQ(all.charsets[i], SHIFTJIS_CHARSET);
        }
    }

    int result = -1;
    Found two = Enumerate(canvas_.Dc(), nullptr, 2, &result);
    EXPECT_EQ(two.faces.size(), 2u);
    EXPECT_EQ(result, 0);
}

// Font objects made from equal LOGFONTs share one realisation, and a glyph
// drawn twice is rasterised once and comes out the same.
TEST_F(FontCalls, RealisedFontsAndGlyphsAreCached) {
    LOGFONT lf = TestLogFont("Arial", 60);
    HFONT first = CreateFontIndirect(&lf);
    HFONT second = CreateFontIndirect(&lf);
    auto* a = gdi::LookupAs<FontObject>(first, gdi::ObjectKind::Font);
    auto* b = gdi::LookupAs<FontObject>(second, gdi::ObjectKind::Font);
    ASSERT_TRUE(a && b);
    ASSERT_NE(a->Realised(), nullptr);
    EXPECT_EQ(a->Realised(), b->Realised());

    SelectObject(canvas_.Dc(), first);
    RealisedFont* realised = a->Realised();
    size_t before = realised->CachedGlyphCount();
    EXPECT_EQ(before, 0u) << "a fresh realisation starts with no glyphs";
    canvas_.Clear();
    ExtTextOut(canvas_.Dc(), 10, 10, 0, nullptr, "Qq", 2, nullptr);
    std::vector<uint8_t> once = canvas_.Bits();
    EXPECT_EQ(realised->CachedGlyphCount(), before + 2);
    canvas_.Clear();
    ExtTextOut(canvas_.Dc(), 10, 10, 0, nullptr, "Qq", 2, nullptr);
    EXPECT_EQ(realised->CachedGlyphCount(), before + 2);
    EXPECT_EQ(canvas_.Bits(), once);

    SelectObject(canvas_.Dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(first);
    DeleteObject(second);
}

}  // namespace
}  // namespace vt::font
