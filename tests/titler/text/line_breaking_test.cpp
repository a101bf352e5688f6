// Segments and line fitting, single- and double-byte, with hand-made widths.
#include "text/line_breaking.h"
#include "text_fixture_support.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using text_test::CharBuffer;
using text_test::Sjis;
using text_test::UniformWidths;

namespace {

// Letters 10 pixels, space 5, full-width characters 20, "m" 12.
const text::CharWidthTable kWidths = UniformWidths(10, {{' ', 5}, {131, 20}, {'m', 12}});

const uint16_t kKanjiA = Sjis(0x889F);
const uint16_t kKanjiB = Sjis(0x88A0);
const uint16_t kKanjiC = Sjis(0x88A1);
const uint16_t kOpenBracket = Sjis(0x8175);
const uint16_t kFullStop = Sjis(0x8142);
const uint16_t kComma = Sjis(0x8141);

// Every line of the text as the rasteriser breaks it.
std::vector<int32_t> BreakAll(const CharBuffer& buffer, int16_t extent,
                              int16_t orientation = text::kOrientHorizontal) {
    const text::MeasureContext context{&kWidths, 30, orientation};
    std::vector<int32_t> lines;
    const text::TextChars chars = buffer.View();
    for (int32_t first = 0; first < chars.Count();) {
        const int32_t n = text::FitLine(context, chars, first, extent);
        lines.push_back(n);
        first += n;
    }
    return lines;
}

struct SegmentCase {
    std::vector<uint16_t> codes;
    int32_t start;
    int32_t length;
    bool trailingBreak;
    bool lineBreak;
};

std::vector<uint16_t> Ascii(const std::string& s) {
    std::vector<uint16_t> codes;
    for (unsigned char c : s)
        codes.push_back(c == '\n' ? 13 : c);
    return codes;
}

std::vector<uint16_t> Join(std::vector<uint16_t> a, const std::vector<uint16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(NextBreakSegmentTest, Cases) {
    const std::vector<SegmentCase> cases = {
        {Ascii("hello world"), 0, 6, true, false},
        {Ascii("hello world"), 6, 5, false, false},
        {Ascii("ab\ncd"), 0, 3, true, true},
        {Ascii(" x"), 0, 1, false, false}, // a lone break is no trailing break
        {Ascii("\nx"), 0, 1, false, true},
        // Brackets and punctuation inside a single-byte word do not split it.
        {Ascii("a(b).c d"), 0, 7, true, false},
        // Each double-byte character is its own segment, with a following space.
        {{kKanjiA, kKanjiB}, 0, 1, false, false},
        {{kKanjiA, ' ', kKanjiB}, 0, 2, true, false},
        // A single-byte word stops before a double-byte character...
        {Join(Ascii("ab"), {kKanjiA}), 0, 2, false, false},
        // ...unless that one may not begin a line.
        {Join(Ascii("ab"), {kFullStop, kKanjiA}), 0, 3, false, false},
        // An opening bracket takes the character after it.
        {{kKanjiA, kOpenBracket, kKanjiB, kKanjiC}, 1, 2, false, false},
        {{kKanjiA, kOpenBracket, kKanjiB, kKanjiC}, 0, 1, false, false},
        // A full stop and a comma stay with the character before them.
        {{kKanjiA, kFullStop, kComma, kKanjiB}, 0, 3, false, false},
        // After a break character nothing more is taken.
        {{kKanjiA, ' ', kFullStop}, 0, 2, true, false},
    };
    for (size_t k = 0; k < cases.size(); ++k) {
        const SegmentCase& c = cases[k];
        const CharBuffer buffer(c.codes);
        const text::BreakSegment s = text::NextBreakSegment(buffer.View(), c.start);
        EXPECT_EQ(s.length, c.length) << "case " << k;
        EXPECT_EQ(s.trailingBreak, c.trailingBreak) << "case " << k;
        EXPECT_EQ(s.endsWithLineBreak, c.lineBreak) << "case " << k;
    }
}

struct BreakCase {
    const char* name;
    std::vector<uint16_t> codes;
    int16_t extent;
    std::vector<int32_t> lines;
};

TEST(FitLineTest, LineBreaks) {
    const std::vector<BreakCase> cases = {
        // The space after the first word is taken but not counted.
        {"two words, first fits exactly", Ascii("hello world"), 50, {6, 5}},
        {"everything fits", Ascii("hello world"), 200, {11}},
        // A word wider than the box is broken between characters.
        {"word too wide", Ascii("hello world"), 49, {4, 2, 4, 1}},
        {"single char wider than box", Ascii("ab"), 5, {1, 1}},
        {"line breaks end lines", Ascii("ab\ncd"), 200, {3, 2}},
        {"final line break adds no line", Ascii("ab\n"), 200, {3}},
        {"empty lines", Ascii("\n\nx"), 200, {1, 1, 1}},
        {"double-byte wraps anywhere", {kKanjiA, kKanjiB, kKanjiC, kKanjiA}, 50, {2, 2}},
        // The bracket goes to the next line with the character after it.
        {"opening bracket not at line end",
         {kKanjiA, kOpenBracket, kKanjiB, kKanjiC},
         45,
         {1, 2, 1}},
        // The full stop stays with the character before it.
        {"full stop not at line start", {kKanjiA, kKanjiB, kFullStop, kKanjiC}, 50, {1, 2, 1}},
        {"comma not at line start", {kKanjiA, kKanjiB, kComma, kKanjiC}, 45, {1, 2, 1}},
        // Character by character, a break character that does not fit is
        // still taken onto the line: [bracket ( space !] is one segment.
        {"space taken at a forced break", {kOpenBracket, '(', ' ', '!', 'x'}, 32, {3, 2}},
    };
    for (const BreakCase& c : cases) {
        const std::vector<int32_t> lines = BreakAll(CharBuffer(c.codes), c.extent);
        EXPECT_EQ(text_test::DescribeLines(lines), text_test::DescribeLines(c.lines)) << c.name;
    }
}

TEST(FitLineTest, VerticalLinesCountCellsNotWidths) {
    // Cells are 30 pixels: three fit in 90 whatever the characters' widths.
    const CharBuffer buffer(std::vector<uint16_t>{kKanjiA, 'i', kKanjiB, kKanjiC});
    EXPECT_EQ(text_test::DescribeLines(BreakAll(buffer, 90, text::kOrientVertical)), "3|1");
}

TEST(FitLineTest, TrackingCountsAgainstTheExtent) {
    CharBuffer buffer("ab cd");
    EXPECT_EQ(text_test::DescribeLines(BreakAll(buffer, 45)), "5");
    buffer.SetTracking(3, 0x10000); // one "m" (12 pixels) more
    EXPECT_EQ(text_test::DescribeLines(BreakAll(buffer, 45)), "3|2");
}

} // namespace
