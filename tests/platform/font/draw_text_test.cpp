// DrawText with the formats the dialogs and the editor use: measuring with
// DT_CALCRECT, word breaking, horizontal and vertical alignment, prefixes.
#include <gtest/gtest.h>

#include <cstring>

#include "font_test_fonts_support.h"
#include "mono_canvas_support.h"
#include "wine_reference_support.h"

namespace vt::font {
namespace {

using testing::InkMeasure;
using testing::MonoCanvas;

class DrawTextCalls : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testing::ReferenceFontsInstalled())
            GTEST_SKIP() << "needs fonts-liberation2 (scripts/setup-debian.sh)";
        ASSERT_TRUE(canvas_.UseFont(testing::TestLogFont("Arial", 20)));
        GetTextMetrics(canvas_.Dc(), &tm_);
    }
    int Width(const char* text) {
        return LOWORD(GetTextExtent(canvas_.Dc(), text, static_cast<int>(std::strlen(text))));
    }
    InkMeasure Draw(const char* text, RECT rect, UINT format) {
        canvas_.Clear();
        DrawText(canvas_.Dc(), text, -1, &rect, format);
        return canvas_.Ink();
    }
    MonoCanvas canvas_{400, 200};
    TEXTMETRIC tm_{};
};

TEST_F(DrawTextCalls, CalcRectMeasuresWithoutDrawing) {
    RECT rect{10, 20, 300, 30};
    int height = DrawText(canvas_.Dc(), "Hello, world", -1, &rect, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(height, tm_.tmHeight);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.right, 10 + Width("Hello, world"));
    EXPECT_EQ(rect.bottom, 20 + tm_.tmHeight);
    EXPECT_TRUE(canvas_.Ink().blank);
}

// Words wrap where the next would pass the right edge; line feeds always
// break; the measured rectangle narrows to the widest line.
TEST_F(DrawTextCalls, WordBreakWrapsAtSpaces) {
    int lineWidth = Width("alpha beta");
    RECT rect{0, 0, static_cast<int16_t>(lineWidth + 2), 0};
    int height = DrawText(canvas_.Dc(), "alpha beta gamma", -1, &rect, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(height, 2 * tm_.tmHeight);
    EXPECT_EQ(rect.right, lineWidth);
    RECT narrow{0, 0, static_cast<int16_t>(Width("alpha") + 1), 0};
    EXPECT_EQ(DrawText(canvas_.Dc(), "alpha beta gamma", -1, &narrow, DT_CALCRECT | DT_WORDBREAK),
              3 * tm_.tmHeight);
    RECT wide{0, 0, 400, 0};
    EXPECT_EQ(DrawText(canvas_.Dc(), "one\r\ntwo\nthree", -1, &wide, DT_CALCRECT), 3 * tm_.tmHeight);
    // A word wider than the rectangle stands alone and widens the result.
    RECT tiny{0, 0, 5, 0};
    EXPECT_EQ(DrawText(canvas_.Dc(), "alpha beta", -1, &tiny, DT_CALCRECT | DT_WORDBREAK),
              2 * tm_.tmHeight);
    EXPECT_EQ(tiny.right, Width("alpha"));
}

TEST_F(DrawTextCalls, AlignsLeftCentreRightAndVertically) {
    RECT box{50, 40, 350, 160};
    InkMeasure left = Draw("Title", box, DT_SINGLELINE);
    InkMeasure centre = Draw("Title", box, DT_SINGLELINE | DT_CENTER);
    InkMeasure right = Draw("Title", box, DT_SINGLELINE | DT_RIGHT);
    int w = Width("Title");
    EXPECT_EQ(centre.left - left.left, (300 - w) / 2);
    EXPECT_EQ(right.left - left.left, 300 - w);
    EXPECT_NEAR(left.left, box.left, 2);   // "T" has almost no left bearing
    EXPECT_GE(left.top, box.top);
    EXPECT_LT(left.top, box.top + tm_.tmAscent);
    InkMeasure middle = Draw("Title", box, DT_SINGLELINE | DT_VCENTER);
    EXPECT_EQ(middle.top - left.top, (120 - tm_.tmHeight) / 2);
    InkMeasure bottom = Draw("Title", box, DT_SINGLELINE | DT_BOTTOM);
    EXPECT_EQ(bottom.top - left.top, 120 - tm_.tmHeight);
    // Text outside the rectangle is clipped unless DT_NOCLIP.
    RECT small{50, 40, 60, 160};
    EXPECT_LE(Draw("Title", small, DT_SINGLELINE).right, 60);
    EXPECT_GT(Draw("Title", small, DT_SINGLELINE | DT_NOCLIP).right, 60);
}

// "&" marks the next character (underlined, the "&" not drawn); "&&" is a
// plain ampersand; DT_NOPREFIX draws every "&" as it is.
TEST_F(DrawTextCalls, PrefixesUnderlineTheNextCharacter) {
    RECT rect{0, 0, 400, 0};
    DrawText(canvas_.Dc(), "&File", -1, &rect, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(rect.right, Width("File"));
    rect = {0, 0, 400, 0};
    DrawText(canvas_.Dc(), "A&&B", -1, &rect, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(rect.right, Width("A&B"));
    rect = {0, 0, 400, 0};
    DrawText(canvas_.Dc(), "&File", -1, &rect, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(rect.right, Width("&File"));

    RECT box{10, 10, 390, 190};
    InkMeasure plain = Draw("File", box, DT_SINGLELINE);
    InkMeasure marked = Draw("&File", box, DT_SINGLELINE);
    EXPECT_GT(marked.bottom, plain.bottom) << "no underline below the marked character";
    EXPECT_GT(marked.count, plain.count);
}

}  // namespace
}  // namespace vt::font
