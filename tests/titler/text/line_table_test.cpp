// Line tables of the editor and the rasteriser, and the per-line measures.
#include "text/line_table.h"
#include "text_fixture_support.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using text_test::CharBuffer;

namespace {

// Breaks short texts into tables of line starts and checks both the tables and the measures read
// from them. CharBuffer packs the text, BreakAllLines fits it to a pixel extent for the editor or
// the rasteriser, and the measures then take those starts with the character count or the
// characters. A start is the index of a line's first character, so the starts and the characters
// must come from the same buffer.
const text::CharWidthTable kWidths = text_test::UniformWidths(10, {{' ', 5}});
const text::MeasureContext kContext{&kWidths, 20, text::kOrientHorizontal};

// The comma goes in front of a start once something has been written. An empty table gives "",
// which stays distinct from "0", a table with one line at the first character.
std::string Starts(const std::vector<int32_t>& starts) {
    std::string out;
    for (int32_t s : starts)
        out += (out.empty() ? "" : ",") + std::to_string(s);
    return out;
}

TEST(LineTableTest, EditorAndRasteriserTables) {
    struct Case {
        const char* text;
        const char* editor;
        const char* rasteriser;
    };
    // The two kinds differ at the end of the text. After a final line break the editor has one
    // more start, equal to the character count: "ab\n" has 3 characters and gives 0,3. The
    // rasteriser adds none, and has no line at all for an empty text.
    const Case cases[] = {
        {"", "0", ""},
        {"ab\n", "0,3", "0"},
        {"ab", "0", "0"},
        {"ab\ncd", "0,3", "0,3"},
        {"hello world", "0,6", "0,6"},
        {"hello\n\n", "0,6,7", "0,6"},
    };
    for (const Case& c : cases) {
        const CharBuffer buffer(c.text);
        EXPECT_EQ(
            Starts(text::BreakAllLines(kContext, buffer.View(), 50, text::LineTableKind::kEditor)),
            c.editor)
            << '"' << c.text << '"';
        EXPECT_EQ(Starts(text::BreakAllLines(kContext, buffer.View(), 50,
                                             text::LineTableKind::kRasteriser)),
                  c.rasteriser)
            << '"' << c.text << '"';
    }
}

TEST(LineTableTest, TableStopsAtItsCapacity) {
    // One line break is one line, so this text has ten more lines than the table can hold.
    const CharBuffer buffer(std::string(text::kMaxLineStarts + 10, '\n'));
    EXPECT_EQ(text::BreakAllLines(kContext, buffer.View(), 50, text::LineTableKind::kEditor).size(),
              static_cast<size_t>(text::kMaxLineStarts));
}

TEST(LineTableTest, MeasuresDropTheBreakEndingAnyLineButTheLast) {
    const CharBuffer buffer("hello world "); // lines "hello " and "world "
    // "hello " is 55 pixels wide, and "world" would bring it past 60, so the text wraps at
    // character 6.
    const auto starts =
        text::BreakAllLines(kContext, buffer.View(), 60, text::LineTableKind::kEditor);
    ASSERT_EQ(Starts(starts), "0,6");
    EXPECT_EQ(text::LineLength(starts, buffer.View().Count(), 0), 6);
    EXPECT_EQ(text::VisibleLineLength(starts, buffer.View(), 0), 5);
    // No start follows the last line, so its length runs to the character count: 12 - 6 = 6.
    EXPECT_EQ(text::LineLength(starts, buffer.View().Count(), 1), 6);
    EXPECT_EQ(text::VisibleLineLength(starts, buffer.View(), 1), 6); // the last keeps it
    EXPECT_EQ(text::LineWidth(kContext, starts, buffer.View(), 0), 50 * kFixedOne);
    EXPECT_EQ(text::LineWidth(kContext, starts, buffer.View(), 1), 55 * kFixedOne);
    const RECT box{100, 0, 200, 50};
    // The dropped space does not count here either: 200 - 50 = 150.
    EXPECT_EQ(text::LineStart(kContext, starts, buffer.View(), 0, box, text::kJustifyRight),
              150 * kFixedOne);
    // The last line is 55 wide with its space, which leaves 45 of 100 pixels. Half of that is
    // 22.5, and the fixed-point sum keeps the fraction.
    EXPECT_EQ(text::LineStart(kContext, starts, buffer.View(), 1, box, text::kJustifyCenter),
              (100 * kFixedOne) + (45 * kFixedOne) / 2);
}

} // namespace
