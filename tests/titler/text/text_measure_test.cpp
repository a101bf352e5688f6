// Advances, justification and line metrics.
#include "text/text_measure.h"
#include "text_fixture_support.h"

#include <gtest/gtest.h>

using text_test::CharBuffer;
using text_test::Sjis;
using text_test::UniformWidths;

namespace {

// Measures text in fixed-point pixels, from one character's advance up to the start of a justified
// line, and derives line metrics from a TEXTMETRIC. Horizontal advances come from the width table,
// vertical ones from the context's cell of 30 pixels, which no width here equals, so a mix-up of
// the two shows. Tracking is a fixed-point fraction of the width of "m" and is added in both
// directions.
const text::CharWidthTable kWidths = UniformWidths(10, {{' ', 5}, {131, 20}, {'m', 12}, {'i', 4}});
const text::MeasureContext kHorizontal{&kWidths, 30, text::kOrientHorizontal};
const text::MeasureContext kVertical{&kWidths, 30, text::kOrientVertical};

TEST(CharAdvanceTest, Cases) {
    struct Case {
        const text::MeasureContext* context;
        text::TextChar c;
        text::Tracking tracking;
        Fixed expected;
    };
    // With "m" at 12, a tracking of -0x4000 is minus a quarter of it, -3 pixels, so "i" shrinks
    // from 4 to 1. The vertical 0x8000 case adds 6 to the cell: 30 + 6 = 36.
    const Case cases[] = {
        {&kHorizontal, {'i', 0}, text::Tracking::kWith, 4 * kFixedOne},
        {&kHorizontal, {Sjis(0x889F), 0}, text::Tracking::kWith, 20 * kFixedOne},
        // Half an "m" of tracking adds 6 pixels, only when asked for.
        {&kHorizontal, {'i', 0x8000}, text::Tracking::kWith, 10 * kFixedOne},
        {&kHorizontal, {'i', 0x8000}, text::Tracking::kWithout, 4 * kFixedOne},
        {&kHorizontal, {'i', -0x4000}, text::Tracking::kWith, 1 * kFixedOne},
        {&kVertical, {'i', 0}, text::Tracking::kWith, 30 * kFixedOne},
        {&kVertical, {Sjis(0x889F), 0}, text::Tracking::kWith, 30 * kFixedOne},
        {&kVertical, {'i', 0x8000}, text::Tracking::kWith, 36 * kFixedOne},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text::CharAdvance(*c.context, c.c, c.tracking), c.expected)
            << "code " << c.c.code << " tracking " << c.c.tracking << " vertical "
            << (c.context == &kVertical);
    }
}

// A scale of 512 doubles the table's widths. "m" is scaled as well, so a tracking of 0x10000 adds
// 24 pixels and not 12: 8 + 24 = 32.
TEST(CharAdvanceTest, WidthScaleMultipliesTableWidths) {
    text::CharWidthTable doubled = kWidths;
    doubled.widthScale = 512;
    const text::MeasureContext context{&doubled, 30, text::kOrientHorizontal};
    EXPECT_EQ(text::CharAdvance(context, {'i', 0}, text::Tracking::kWith), 8 * kFixedOne);
    EXPECT_EQ(text::CharAdvance(context, {'i', 0x10000}, text::Tracking::kWith), 32 * kFixedOne);
}

// The run covers all 4 characters, but the break has no advance: 10 + 10 + 0 + 4 = 24.
TEST(RunAdvanceTest, LineBreaksAddNothing) {
    const CharBuffer buffer("ab\ni");
    EXPECT_EQ(text::RunAdvance(kHorizontal, buffer.View(), 4), 24 * kFixedOne);
}

TEST(RunAdvanceTest, VerticalRunOfThreeIsThreeCells) {
    const CharBuffer buffer(std::vector<uint16_t>{'i', 'W', Sjis(0x889F)});
    EXPECT_EQ(text::RunAdvance(kVertical, buffer.View(), 3), 90 * kFixedOne);
}

TEST(LineStartPositionTest, JustificationInABoxFrom100To200) {
    const CharBuffer buffer("abcd"); // 40 pixels
    const RECT box{100, 50, 200, 300};
    struct Case {
        int16_t justification;
        Fixed expected;
    };
    // The line leaves 100 - 40 = 60 pixels free. Right justification puts all of them before the
    // line, 100 + 60, and centring half, 100 + 30.
    for (const Case c :
         {Case{text::kJustifyLeft, 100 * kFixedOne}, Case{text::kJustifyRight, 160 * kFixedOne},
          Case{text::kJustifyCenter, 130 * kFixedOne}}) {
        EXPECT_EQ(text::LineStartPosition(kHorizontal, buffer.View(), 4, box, c.justification),
                  c.expected)
            << "justification " << c.justification;
    }
    // Vertical lines run along top..bottom: 4 cells of 30 in 250.
    EXPECT_EQ(text::LineStartPosition(kVertical, buffer.View(), 4, box, text::kJustifyRight),
              (300 - 120) * kFixedOne);
    // The lines are 120 long in a height of 250, so half of the free 130 is added to the top.
    EXPECT_EQ(text::LineStartPosition(kVertical, buffer.View(), 4, box, text::kJustifyCenter),
              (50 + 65) * kFixedOne);
}

TEST(LineStartPositionTest, CentreKeepsTheHalfPixel) {
    const CharBuffer buffer("abc"); // 30 pixels in 75: start 22.5
    const RECT box{0, 0, 75, 10};
    EXPECT_EQ(text::LineStartPosition(kHorizontal, buffer.View(), 3, box, text::kJustifyCenter),
              22 * kFixedOne + 0x8000);
}

// The percentage is taken of the ascent, and the external leading is added afterwards. For -25, 41
// × -25% = -10.25 becomes -10, the extra leading is -10 + 2 = -8 and the pitch 50 - 8 = 42. The
// negative allowance is the cut percentage part alone, without the external leading, and is 0 when
// the leading is not negative.
TEST(LineMetricsTest, LeadingPercentages) {
    TEXTMETRIC tm{};
    tm.tmAscent = 41;
    tm.tmDescent = 9;
    tm.tmExternalLeading = 2;
    struct Case {
        int16_t leading;
        int16_t extra, pitch, allowance;
    };
    const Case cases[] = {
        {0, 2, 52, 0},
        {100, 43, 93, 0},
        {-50, -18, 32, 20}, // -20.5 truncates toward zero
        {-25, -8, 42, 10},
    };
    for (const Case& c : cases) {
        const text::LineMetrics m = text::ComputeLineMetrics(tm, c.leading);
        EXPECT_EQ(m.cellHeight, 50) << c.leading;
        EXPECT_EQ(m.extraLeading, c.extra) << c.leading;
        EXPECT_EQ(m.pitch, c.pitch) << c.leading;
        EXPECT_EQ(m.negativeAllowance, c.allowance) << c.leading;
    }
}

} // namespace
