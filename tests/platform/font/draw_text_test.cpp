// DrawText with the formats the dialogs and the editor use (measuring with
// DT_CALCRECT, word breaking, horizontal and vertical alignment, clipping,
// prefixes), against Wine's DrawText on the cases of
// tests/fixtures/font/drawtext_cases.txt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "font_test_fonts_support.h"
#include "mono_canvas_support.h"
#include "wine_reference_support.h"

namespace vt::font {
namespace {

using testing::InkMeasure;
using testing::MonoCanvas;

size_t LongestLine(const std::string& text) {
    size_t longest = 0, start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    return longest;
}

// DrawText against Wine's on the shared case table: the result, the
// rectangle after the call and the ink of what was drawn.
class DrawTextWine : public ::testing::TestWithParam<testing::DrawTextCase> {
protected:
    void SetUp() override {
        if (!testing::ReferenceFontsInstalled())
            GTEST_SKIP() << "needs fonts-liberation2 (scripts/setup-debian.sh)";
    }
};

TEST_P(DrawTextWine, MatchesWine) {
    const testing::DrawTextCase& c = GetParam();
    MonoCanvas canvas(640, 640);
    ASSERT_TRUE(canvas.UseFont(testing::TestLogFont(c.face.c_str(), c.em)));
    RECT rect = c.rect;
    int result = DrawText(canvas.Dc(), c.text.c_str(), -1, &rect, c.format);
    EXPECT_EQ(result, c.result) << c.Describe();
    EXPECT_EQ(rect.left, c.rectAfter.left) << c.Describe();
    EXPECT_EQ(rect.top, c.rectAfter.top) << c.Describe();
    EXPECT_EQ(rect.right, c.rectAfter.right) << c.Describe();
    EXPECT_EQ(rect.bottom, c.rectAfter.bottom) << c.Describe();
    InkMeasure ink = canvas.Ink();
    ASSERT_EQ(ink.blank, c.ink.blank) << c.Describe() << ": ours " << ink.Describe();
    if (ink.blank) return;
    std::string what = c.Describe() + ": ours " + ink.Describe();
    EXPECT_EQ(ink.left, c.ink.left) << what;
    EXPECT_EQ(ink.top, c.ink.top) << what;
    // Wine's ExtTextOut spaces the glyphs of a string by their hinted
    // advances while its GetCharWidth and GetTextExtent report the unhinted
    // ones; ours uses the reported widths for both, so a line's last glyph
    // may end up to a pixel per two characters from Wine's.
    EXPECT_LE(std::abs(ink.right - c.ink.right), static_cast<int>(LongestLine(c.text)) / 2) << what;
    EXPECT_EQ(ink.bottom, c.ink.bottom) << what;
    EXPECT_EQ(ink.count, c.ink.count) << what;
}

std::string DrawTextCaseName(const ::testing::TestParamInfo<testing::DrawTextCase>& info) {
    return "case" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Fixture, DrawTextWine, ::testing::ValuesIn(testing::LoadDrawTextReference()),
                         DrawTextCaseName);

}  // namespace
}  // namespace vt::font
