// Windows family names resolve to the installed faces a Windows user would
// accept in their place, with real bold and italic faces where installed.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "font/face_lookup.h"
#include "font/realised_font.h"
#include "wine_reference_support.h"

namespace vt::font {
namespace {

class FaceLookup : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testing::ReferenceFontsInstalled())
            GTEST_SKIP() << "needs fonts-liberation2 and fonts-ipafont-gothic (scripts/setup-debian.sh)";
    }
};

struct NameCase {
    const char* windowsName;
    int weight;
    Slant slant;
    BYTE charset;
    const char* family;      // the installed family expected
    const char* fileName;    // the end of the face file's path
};

const NameCase kNames[] = {
    {"Arial", 400, Slant::Upright, 0, "Liberation Sans", "LiberationSans-Regular.ttf"},
    {"arial", 400, Slant::Upright, 0, "Liberation Sans", "LiberationSans-Regular.ttf"},
    {"Arial", 700, Slant::Upright, 0, "Liberation Sans", "LiberationSans-Bold.ttf"},
    {"Arial", 400, Slant::Italic, 0, "Liberation Sans", "LiberationSans-Italic.ttf"},
    {"Arial", 700, Slant::Italic, 0, "Liberation Sans", "LiberationSans-BoldItalic.ttf"},
    {"Times New Roman", 400, Slant::Upright, 0, "Liberation Serif", "LiberationSerif-Regular.ttf"},
    {"Courier New", 700, Slant::Upright, 0, "Liberation Mono", "LiberationMono-Bold.ttf"},
    {"MS Gothic", 400, Slant::Upright, 128, "IPAGothic", "ipag.ttf"},
    {"\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E", 400, Slant::Upright, 128, "IPAGothic", "ipag.ttf"},
    // No bold Japanese face is installed: the regular one, emboldened later.
    {"MS Gothic", 700, Slant::Upright, 128, "IPAGothic", "ipag.ttf"},
    {"Liberation Sans", 400, Slant::Upright, 0, "Liberation Sans", "LiberationSans-Regular.ttf"},
    {"MS Mincho", 400, Slant::Upright, 128, "IPAMincho", "ipam.ttf"},
    // A face that is not installed stands in as the Arial-metric face for
    // single-byte text, and as a Japanese face for Shift-JIS text.
    {"No Such Face", 400, Slant::Upright, 0, "Liberation Sans", "LiberationSans-Regular.ttf"},
    {"No Such Face", 700, Slant::Upright, 0, "Liberation Sans", "LiberationSans-Bold.ttf"},
    {"No Such Face", 400, Slant::Upright, 128, "IPAGothic", "ipag.ttf"},
};

// Compared after following links: Debian installs the Japanese faces under
// alternative names too.
bool EndsWith(const std::string& path, const std::string& tail) {
    std::string s = std::filesystem::weakly_canonical(path).string();
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(FaceLookup, WindowsNamesResolveToStandIns) {
    for (const NameCase& c : kNames) {
        auto face = MatchFace(c.windowsName, c.weight, c.slant, c.charset);
        ASSERT_TRUE(face) << c.windowsName;
        EXPECT_EQ(face->family, c.family) << c.windowsName << " weight " << c.weight;
        EXPECT_TRUE(EndsWith(face->path, c.fileName))
            << c.windowsName << " weight " << c.weight << " gave " << face->path;
    }
}

// The Windows font mapper puts the character set before the name: a
// Shift-JIS request for a face without Japanese gets a Japanese face.
TEST_F(FaceLookup, ShiftJisRequestGetsAJapaneseFace) {
    auto face = MatchFace("Arial", 400, Slant::Upright, 128);
    ASSERT_TRUE(face);
    EXPECT_TRUE(face->hasJapanese) << face->family;
    auto ansi = MatchFace("Arial", 400, Slant::Upright, 0);
    ASSERT_TRUE(ansi);
    EXPECT_FALSE(ansi->hasJapanese) << ansi->family;
}

TEST_F(FaceLookup, InstalledFamiliesAreKnownAndNonsenseIsNot) {
    EXPECT_TRUE(IsFamilyInstalled("Arial"));
    EXPECT_TRUE(IsFamilyInstalled("MS Gothic"));
    EXPECT_TRUE(IsFamilyInstalled("Liberation Serif"));
    EXPECT_FALSE(IsFamilyInstalled("Qwzxv Nonexistent Grotesk"));
    EXPECT_FALSE(IsFamilyInstalled(""));
}

// A weight the face lacks is synthesised: heavier strokes, weight 700, one
// pixel more advance; a real bold face reports its own weight and widths.
TEST_F(FaceLookup, MissingBoldIsSynthesised) {
    LOGFONT lf{};
    lf.lfHeight = -48;
    lf.lfWeight = 400;
    lf.lfCharSet = 128;
    std::strcpy(lf.lfFaceName, "MS Gothic");
    auto regular = RealisedFont::Realise(lf);
    lf.lfWeight = 700;
    auto bold = RealisedFont::Realise(lf);
    ASSERT_TRUE(regular && bold);
    EXPECT_EQ(regular->Metrics().tmWeight, 400);
    EXPECT_EQ(bold->Metrics().tmWeight, 700);
    TextChar kanji{0x4E9C, CharWidthKind::DoubleByte};
    EXPECT_EQ(bold->Advance(kanji), regular->Advance(kanji) + 1);
    auto ink = [](const GlyphBitmap& g) {
        int n = 0;
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x) n += g.Ink(x, y);
        return n;
    };
    EXPECT_GT(ink(bold->Glyph(kanji)), ink(regular->Glyph(kanji)) * 5 / 4);
}

TEST_F(FaceLookup, ListOffersWindowsNamesAndInstalledFamilies) {
    std::vector<FamilyEntry> families = ListFamilies();
    auto find = [&families](const std::string& name) -> const FamilyEntry* {
        for (const FamilyEntry& f : families)
            if (f.name == name) return &f;
        return nullptr;
    };
    ASSERT_TRUE(find("Arial"));
    ASSERT_TRUE(find("Liberation Sans"));
    ASSERT_TRUE(find("MS Gothic"));
    EXPECT_TRUE(find("MS Gothic")->hasJapanese);
    EXPECT_FALSE(find("Arial")->hasJapanese);
    // Names of the old raster fonts resolve but are not offered.
    EXPECT_FALSE(find("System"));
    EXPECT_FALSE(find("Helv"));
    EXPECT_TRUE(IsFamilyInstalled("Helv"));
}

}  // namespace
}  // namespace vt::font
