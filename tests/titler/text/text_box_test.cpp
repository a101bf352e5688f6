// Box of a stored text from its line count.
#include "text/text_box.h"
#include "text_fixture_support.h"

#include <gtest/gtest.h>

namespace {

const text::CharWidthTable kWidths = text_test::UniformWidths(10, {{'W', 17}, {131, 24}});

text::LineMetrics Metrics(int16_t leading) {
    TEXTMETRIC tm{};
    tm.tmAscent = 40;
    tm.tmDescent = 10;
    return text::ComputeLineMetrics(tm, leading);
}

TEST(FitStoredTextBoxTest, HorizontalThicknessAndMinimumLength) {
    struct Case {
        RECT box;
        int16_t lines;
        int16_t leading;
        uint8_t charSet;
        RECT expected;
    };
    const Case cases[] = {
        {{10, 20, 300, 25}, 2, 0, ANSI_CHARSET, {10, 20, 300, 120}},
        // -50%: two lines of pitch 30 and half the ascent more.
        {{10, 20, 300, 25}, 2, -50, ANSI_CHARSET, {10, 20, 300, 100}},
        // Narrower than "W": widened to it; Shift-JIS uses the full width.
        {{10, 20, 15, 25}, 1, 0, ANSI_CHARSET, {10, 20, 27, 70}},
        {{10, 20, 15, 25}, 1, 0, SHIFTJIS_CHARSET, {10, 20, 34, 70}},
        {{10, 20, 10, 25}, 0, 0, ANSI_CHARSET, {10, 20, 27, 20}},
    };
    for (const Case& c : cases) {
        const text::StoredTextShape shape{c.lines, text::kOrientHorizontal, c.charSet, 36};
        const RECT r = text::FitStoredTextBox(c.box, shape, Metrics(c.leading), kWidths);
        EXPECT_TRUE(r.left == c.expected.left && r.top == c.expected.top &&
                    r.right == c.expected.right && r.bottom == c.expected.bottom)
            << "lines " << c.lines << " leading " << c.leading << ": got " << r.left << "," << r.top
            << "," << r.right << "," << r.bottom;
    }
}

TEST(FitStoredTextBoxTest, VerticalGrowsLeftAndKeepsOneCell) {
    const text::StoredTextShape shape{3, text::kOrientVertical, ANSI_CHARSET, 60};
    const RECT r = text::FitStoredTextBox(RECT{100, 10, 400, 30}, shape, Metrics(0), kWidths);
    // 3 columns of 50; the height grows to the point size, larger than the cell.
    EXPECT_EQ(r.left, 250);
    EXPECT_EQ(r.right, 400);
    EXPECT_EQ(r.top, 10);
    EXPECT_EQ(r.bottom, 70);
}

} // namespace
