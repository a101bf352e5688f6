// Where the rasteriser's layout puts each character of a stored text.
#include "text/text_placement.h"
#include "text_fixture_support.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using text_test::CharBuffer;
using text_test::Sjis;
using text_test::UniformWidths;

namespace {

// Letters 10, space 5, "i" 5, full width 20, "m" 12.
const text::CharWidthTable kWidths = UniformWidths(10, {{' ', 5}, {'i', 5}, {131, 20}, {'m', 12}});

// Stands in for the drawing code: it keeps one string per placed character, in the order of the
// calls, so a whole layout can be compared as a single text.
class RecordingSink : public text::CharPlacementSink {
  public:
    void Place(text::TextChar c, POINT origin) override {
        std::ostringstream s;
        // Codes from 128 up are written as decimal numbers after "#", since they are no single
        // printable char.
        if (c.code < 128) {
            s << static_cast<char>(c.code);
        } else {
            s << "#" << c.code;
        }
        s << "@" << origin.x << "," << origin.y;
        placed.push_back(s.str());
    }
    std::string Joined() const {
        std::string out;
        // A placed space gives an entry such as " @185,0", so it shows in the joined text as two
        // spaces in a row.
        for (const auto& p : placed)
            out += (out.empty() ? "" : " ") + p;
        return out;
    }
    std::vector<std::string> placed;
};

// Ascent 16 + descent 4 = cell 20; no external leading.
text::PlacementInput Input(const CharBuffer& buffer, RECT bounds,
                           int16_t orientation = text::kOrientHorizontal,
                           int16_t justification = text::kJustifyLeft) {
    // Value initialisation leaves the external leading at 0. Tests that need another leading or
    // character set change the returned input before placing it.
    text::PlacementInput input{};
    input.widths = &kWidths;
    input.metrics.tmAscent = 16;
    input.metrics.tmDescent = 4;
    input.leadingPercent = 0;
    input.orientation = orientation;
    input.justification = justification;
    input.charSet = ANSI_CHARSET;
    input.bounds = bounds;
    // The view is made from the buffer's own bytes, so the buffer must outlive the input. Tests
    // therefore keep it in a named variable or pass it on from one.
    input.chars = buffer.View();
    return input;
}

struct PlaceResult {
    int16_t lines;
    std::string placed;
};

// A new sink for each call keeps the characters of an earlier layout out of the result.
PlaceResult Place(const text::PlacementInput& input) {
    RecordingSink sink;
    const int16_t lines = text::PlaceTextChars(input, text::PlacementMode::kPlace, &sink);
    return {lines, sink.Joined()};
}

// The box is 50 pixels wide, exactly the width of "hello", so the text wraps after the space. The
// second line starts one pitch of 20 lower, at 40.
TEST(TextPlacementTest, HorizontalLinesStackDownFromTheTop) {
    const CharBuffer buffer("hello world");
    const PlaceResult r = Place(Input(buffer, RECT{10, 20, 60, 100}));
    EXPECT_EQ(r.lines, 2);
    // The space ending line 1 is not drawn.
    EXPECT_EQ(r.placed, "h@10,20 e@20,20 l@30,20 l@40,20 o@50,20 "
                        "w@10,40 o@20,40 r@30,40 l@40,40 d@50,40");
}

TEST(TextPlacementTest, TrailingBreakDoesNotShiftJustifiedLines) {
    struct Case {
        const char* text;
        int16_t justification;
        const char* expected;
    };
    // "ab" is 20 wide, so right justification starts it at 200 - 20 = 180 and centring at 100 + 80
    // / 2 = 140, with or without a break after it. In "a b" the inner space counts: 200 - 25 =
    // 175.
    const Case cases[] = {
        {"ab ", text::kJustifyRight, "a@180,0 b@190,0"},
        {"ab\n", text::kJustifyRight, "a@180,0 b@190,0"},
        {"ab ", text::kJustifyCenter, "a@140,0 b@150,0"},
        {"ab\ncd", text::kJustifyCenter, "a@140,0 b@150,0 c@140,20 d@150,20"},
        // A space inside a line is drawn and counts.
        {"a b", text::kJustifyRight, "a@175,0  @185,0 b@190,0"},
    };
    for (const Case& c : cases) {
        const CharBuffer buffer(c.text);
        EXPECT_EQ(
            Place(Input(buffer, RECT{100, 0, 200, 50}, text::kOrientHorizontal, c.justification))
                .placed,
            c.expected)
            << '"' << c.text << "\" justification " << c.justification;
    }
}

TEST(TextPlacementTest, VerticalColumnsStartHalfAPitchLeftOfTheRightEdge) {
    const CharBuffer buffer("ab\ni");
    const PlaceResult r = Place(Input(buffer, RECT{100, 0, 200, 300}, text::kOrientVertical));
    EXPECT_EQ(r.lines, 2);
    // Axis 190, then 170; characters centred on it by half their width, rounded.
    EXPECT_EQ(r.placed, "a@185,0 b@185,20 i@167,0");
}

// The character set alone causes the shift, so "a" moves as well as the double-byte character. The
// sink shows the stored code, which has the trail byte high: 0x9F88 is 40840.
TEST(TextPlacementTest, VerticalShiftJisMovesOnePitchRight) {
    const CharBuffer buffer(std::vector<uint16_t>{Sjis(0x889F), 'a'});
    text::PlacementInput input = Input(buffer, RECT{100, 0, 200, 300}, text::kOrientVertical);
    input.charSet = SHIFTJIS_CHARSET;
    // Full-width 20: 190 - 10 + 20; "a": 190 - 5 + 20.
    EXPECT_EQ(Place(input).placed, "#40840@200,0 a@205,20");
}

// The position keeps its fraction from character to character: "b" is at 11.5, placed at 12, and
// "c" at 23. Adding to the rounded 12 would give 23.5 and could move "c" a pixel.
TEST(TextPlacementTest, TrackingMovesTheFollowingCharactersAndRounds) {
    CharBuffer buffer("abc");
    buffer.SetTracking(0, 0x2000); // 12 / 8 = 1.5 pixels
    buffer.SetTracking(1, 0x2000);
    EXPECT_EQ(Place(Input(buffer, RECT{0, 0, 100, 50})).placed, "a@0,0 b@12,0 c@23,0");
}

// The extra leading is 8 + 1 = 9, so the pitch grows from 20 to 29 and the third line starts at
// 58.
TEST(TextPlacementTest, LeadingWidensThePitch) {
    const CharBuffer buffer("a\nb\nc");
    text::PlacementInput input = Input(buffer, RECT{0, 0, 100, 50});
    input.leadingPercent = 50; // 16 × 50% = 8
    input.metrics.tmExternalLeading = 1;
    EXPECT_EQ(Place(input).placed, "a@0,0 b@0,29 c@0,58");
}

TEST(TextPlacementTest, LineCountsWithoutDrawing) {
    struct Case {
        const char* text;
        int16_t lines;
    };
    // A final line break ends its line without opening another, so "ab\n" has one line and
    // "ab\n\n" two, the second one empty.
    const Case cases[] = {{"", 0}, {"ab", 1}, {"ab\n", 1}, {"ab\n\n", 2}, {"hello world", 2}};
    for (const Case& c : cases) {
        const CharBuffer buffer(c.text);
        const text::PlacementInput input = Input(buffer, RECT{0, 0, 50, 50});
        RecordingSink sink;
        // Counting must give the same number as placing, yet leave the sink untouched even though
        // one is passed in.
        EXPECT_EQ(text::PlaceTextChars(input, text::PlacementMode::kCountOnly, &sink), c.lines)
            << '"' << c.text << '"';
        EXPECT_TRUE(sink.placed.empty());
        EXPECT_EQ(Place(input).lines, c.lines) << '"' << c.text << '"';
    }
}

} // namespace
