// ExtTextOut into monochrome bitmaps: placement from the cell's top-left,
// background modes, per-character advances, clipping, underline and the
// vertical "@" faces.
#include <gtest/gtest.h>

#include <cstring>

#include "font_test_fonts_support.h"
#include "mono_canvas_support.h"
#include "wine_reference_support.h"

namespace vt::font {
namespace {

using testing::InkMeasure;
using testing::MonoCanvas;
using testing::TestLogFont;

class TextOut : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testing::ReferenceFontsInstalled())
            GTEST_SKIP() << "needs fonts-liberation2 and fonts-ipafont-gothic (scripts/setup-debian.sh)";
        ASSERT_TRUE(canvas_.UseFont(TestLogFont("Arial", 48)));
        ASSERT_TRUE(GetTextMetrics(canvas_.Dc(), &tm_));
    }
    InkMeasure Draw(int x, int y, const char* text) {
        canvas_.Clear();
        EXPECT_TRUE(ExtTextOut(canvas_.Dc(), x, y, 0, nullptr, text,
                               static_cast<UINT>(std::strlen(text)), nullptr));
        return canvas_.Ink();
    }
    MonoCanvas canvas_{200, 160};
    TEXTMETRIC tm_{};
};

// "A" stands on the baseline, tmAscent below the cell top; "g" descends
// below it; moving the origin moves the ink by exactly as much, also when
// part of the glyph falls off the bitmap.
TEST_F(TextOut, CellTopLeftIsTheOrigin) {
    InkMeasure a = Draw(20, 30, "A");
    ASSERT_FALSE(a.blank);
    EXPECT_EQ(a.bottom, 30 + tm_.tmAscent) << a.Describe();
    InkMeasure g = Draw(20, 30, "g");
    EXPECT_GT(g.bottom, 30 + tm_.tmAscent) << g.Describe();
    EXPECT_LE(g.bottom, 30 + tm_.tmHeight) << g.Describe();
    struct Move { int dx, dy; };
    for (Move m : {Move{7, 0}, Move{0, 11}, Move{-3, 5}}) {
        InkMeasure moved = Draw(20 + m.dx, 30 + m.dy, "A");
        EXPECT_EQ(moved.left, a.left + m.dx) << "moved by " << m.dx << ", " << m.dy;
        EXPECT_EQ(moved.top, a.top + m.dy) << "moved by " << m.dx << ", " << m.dy;
        EXPECT_EQ(moved.count, a.count) << "moved by " << m.dx << ", " << m.dy;
    }
    // Drawn with its top half above the bitmap: only the lower rows remain.
    InkMeasure clipped = Draw(20, 30 - a.top - (a.bottom - a.top) / 2, "A");
    EXPECT_EQ(clipped.top, 0) << clipped.Describe();
    EXPECT_LT(clipped.count, a.count) << clipped.Describe();
    EXPECT_GT(clipped.count, 0);
}

// Transparent mode touches only the glyph's pixels; opaque mode also fills
// the character cell (advance × tmHeight) with the background colour.
TEST_F(TextOut, BackgroundModes) {
    InkMeasure glyph = Draw(20, 30, "A");
    PatBlt(canvas_.Dc(), 0, 0, canvas_.Width(), canvas_.Height(), BLACKNESS);
    SetTextColor(canvas_.Dc(), RGB(255, 255, 255));
    ExtTextOut(canvas_.Dc(), 20, 30, 0, nullptr, "A", 1, nullptr);
    int white = canvas_.Width() * canvas_.Height() - canvas_.Ink().count;
    EXPECT_EQ(white, glyph.count) << "transparent text changed pixels besides the glyph";

    int16_t advance = 0;
    GetCharWidth(canvas_.Dc(), 'A', 'A', &advance);
    PatBlt(canvas_.Dc(), 0, 0, canvas_.Width(), canvas_.Height(), BLACKNESS);
    SetTextColor(canvas_.Dc(), RGB(0, 0, 0));
    SetBkColor(canvas_.Dc(), RGB(255, 255, 255));
    SetBkMode(canvas_.Dc(), OPAQUE);
    ExtTextOut(canvas_.Dc(), 20, 30, 0, nullptr, "A", 1, nullptr);
    SetBkMode(canvas_.Dc(), TRANSPARENT);
    // White now: the cell less the glyph; the cell's corners and the pixels
    // just outside it tell where it is.
    int cellPixels = advance * tm_.tmHeight;
    white = canvas_.Width() * canvas_.Height() - canvas_.Ink().count;
    EXPECT_EQ(white, cellPixels - glyph.count);
    EXPECT_FALSE(canvas_.Black(20, 30));
    EXPECT_FALSE(canvas_.Black(20 + advance - 1, 30 + tm_.tmHeight - 1));
    EXPECT_TRUE(canvas_.Black(19, 30));
    EXPECT_TRUE(canvas_.Black(20 + advance, 30));
    EXPECT_TRUE(canvas_.Black(20, 30 + tm_.tmHeight));
}

// Without dx each character advances by its width; with dx by the given
// amounts.
TEST_F(TextOut, AdvancesAndDx) {
    int16_t widthI = 0;
    GetCharWidth(canvas_.Dc(), 'I', 'I', &widthI);
    InkMeasure one = Draw(10, 10, "I");
    InkMeasure two = Draw(10, 10, "II");
    EXPECT_EQ(two.right - one.right, widthI);
    EXPECT_EQ(two.count, 2 * one.count);
    const int16_t dx[] = {50, 0};
    canvas_.Clear();
    ExtTextOut(canvas_.Dc(), 10, 10, 0, nullptr, "II", 2, dx);
    EXPECT_EQ(canvas_.Ink().right - one.right, 50);
}

TEST_F(TextOut, ClippedToTheRectangle) {
    InkMeasure full = Draw(20, 30, "W");
    int middle = (full.left + full.right) / 2;
    RECT clip{0, 0, static_cast<int16_t>(middle), 160};
    canvas_.Clear();
    ExtTextOut(canvas_.Dc(), 20, 30, ETO_CLIPPED, &clip, "W", 1, nullptr);
    InkMeasure clipped = canvas_.Ink();
    EXPECT_EQ(clipped.left, full.left);
    EXPECT_LE(clipped.right, middle);
    EXPECT_LT(clipped.count, full.count);
    // ETO_OPAQUE fills the rectangle with the background colour first.
    PatBlt(canvas_.Dc(), 0, 0, canvas_.Width(), canvas_.Height(), BLACKNESS);
    RECT box{5, 5, 15, 15};
    ExtTextOut(canvas_.Dc(), 100, 100, ETO_OPAQUE, &box, "", 0, nullptr);
    EXPECT_FALSE(canvas_.Black(5, 5));
    EXPECT_FALSE(canvas_.Black(14, 14));
    EXPECT_TRUE(canvas_.Black(15, 15));
}

// An underlined font draws a bar below the baseline across the advance.
TEST_F(TextOut, UnderlineSpansTheAdvance) {
    LOGFONT lf = TestLogFont("Arial", 48);
    lf.lfUnderline = 1;
    ASSERT_TRUE(canvas_.UseFont(lf));
    int16_t advance = 0;
    GetCharWidth(canvas_.Dc(), '.', '.', &advance);
    InkMeasure dot = Draw(20, 30, ".");
    EXPECT_EQ(dot.left, 20) << dot.Describe();
    EXPECT_EQ(dot.right, 20 + advance) << dot.Describe();
    EXPECT_GT(dot.bottom, 30 + tm_.tmAscent) << dot.Describe();
    TEXTMETRIC tm{};
    GetTextMetrics(canvas_.Dc(), &tm);
    EXPECT_NE(tm.tmUnderlined, 0);
}

// A vertical "@" face (escapement 2700) runs its line down the page: a
// half-width character lies on its side to the left of the origin, a
// double-byte character stands upright; the metrics are the face's own.
TEST(VerticalFace, TurnsTheLineDownward) {
    if (!testing::ReferenceFontsInstalled()) GTEST_SKIP() << "needs fonts-ipafont-gothic";
    MonoCanvas canvas(300, 300);
    ASSERT_TRUE(canvas.UseFont(TestLogFont("MS Gothic", 48, SHIFTJIS_CHARSET)));
    TEXTMETRIC upright{};
    GetTextMetrics(canvas.Dc(), &upright);
    ExtTextOut(canvas.Dc(), 20, 20, 0, nullptr, "A", 1, nullptr);
    InkMeasure flatA = canvas.Ink();
    canvas.Clear();
    ExtTextOut(canvas.Dc(), 20, 20, 0, nullptr, "\x88\x9F", 2, nullptr);
    InkMeasure flatKanji = canvas.Ink();

    ASSERT_TRUE(canvas.UseFont(TestLogFont("@MS Gothic", 48, SHIFTJIS_CHARSET, 2700)));
    TEXTMETRIC vertical{};
    GetTextMetrics(canvas.Dc(), &vertical);
    EXPECT_EQ(testing::FieldsOf(vertical), testing::FieldsOf(upright));
    char face[LF_FACESIZE] = {};
    GetTextFace(canvas.Dc(), LF_FACESIZE, face);
    EXPECT_STREQ(face, "@MS Gothic");

    canvas.Clear();
    ExtTextOut(canvas.Dc(), 200, 20, 0, nullptr, "A", 1, nullptr);
    InkMeasure turnedA = canvas.Ink();
    EXPECT_LE(turnedA.right, 200) << turnedA.Describe();
    EXPECT_NEAR(turnedA.right - turnedA.left, flatA.bottom - flatA.top, 1) << turnedA.Describe();
    EXPECT_NEAR(turnedA.bottom - turnedA.top, flatA.right - flatA.left, 1) << turnedA.Describe();
    EXPECT_NEAR(turnedA.count, flatA.count, flatA.count / 10);

    canvas.Clear();
    ExtTextOut(canvas.Dc(), 200, 20, 0, nullptr, "\x88\x9F", 2, nullptr);
    InkMeasure uprightKanji = canvas.Ink();
    EXPECT_LE(uprightKanji.right, 200) << uprightKanji.Describe();
    EXPECT_EQ(uprightKanji.right - uprightKanji.left, flatKanji.right - flatKanji.left);
    EXPECT_EQ(uprightKanji.bottom - uprightKanji.top, flatKanji.bottom - flatKanji.top);
    EXPECT_EQ(uprightKanji.count, flatKanji.count);

    // Two characters: the second one cell (its advance) further down.
    int16_t advance[2] = {};
    GetCharWidth(canvas.Dc(), 'A', 'A', advance);
    canvas.Clear();
    ExtTextOut(canvas.Dc(), 200, 20, 0, nullptr, "AA", 2, nullptr);
    InkMeasure two = canvas.Ink();
    EXPECT_EQ(two.bottom - turnedA.bottom, advance[0]) << two.Describe();
    EXPECT_EQ(two.left, turnedA.left);
}

// The vertical form of the ideographic full stop sits in the upper right of
// its cell, where the horizontal one sits in the lower left.
TEST(VerticalFace, UsesVerticalForms) {
    if (!testing::ReferenceFontsInstalled()) GTEST_SKIP() << "needs fonts-ipafont-gothic";
    MonoCanvas canvas(300, 300);
    ASSERT_TRUE(canvas.UseFont(TestLogFont("@MS Gothic", 48, SHIFTJIS_CHARSET, 2700)));
    ExtTextOut(canvas.Dc(), 200, 20, 0, nullptr, "\x81\x42", 2, nullptr);
    InkMeasure stop = canvas.Ink();
    ASSERT_FALSE(stop.blank);
    EXPECT_GT(stop.left, 200 - 48 / 2) << stop.Describe();
    EXPECT_LT(stop.bottom, 20 + 48 / 2) << stop.Describe();
}

}  // namespace
}  // namespace vt::font
