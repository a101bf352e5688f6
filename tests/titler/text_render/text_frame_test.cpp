// Real text drawn into the mask and the frame: line counts of both modes,
// glyphs in their cells, trailing breaks, "?" substitutions, shadows.
#include "document/title_format.h"
#include "host/frames.h"
#include "host/memory.h"
#include "mask_surface_support.h"
#include "platform/font.h"
#include "platform/gdi.h"
#include "render/render_context.h"
#include "render/text_mask.h"
#include "text/font_realisation.h"
#include "text_record_support.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <utility>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using text_render_test::AsciiCodes;
using text_render_test::MakeTextRecord;
using text_render_test::MaskSurface;
using text_render_test::RectText;
using text_render_test::TextRecordSpec;

namespace {

// Renders real text through RenderText or DrawTextMask and checks the returned line count, the
// mask bits or the frame pixels. A test describes its text in a TextRecordSpec, turns it into a
// record and draws that into a MaskSurface. Where the exact glyph shapes depend on the installed
// fonts, a test compares two renderings or measures the font separately instead of expecting fixed
// pixels. A surface keeps what was drawn into it, so tests that reuse one clear its bits, and
// those that compare frames take a copy beforehand.
constexpr const char* kJapaneseFace = "MS Gothic";
// The low byte is the first byte of the character, so this code is drawn as 0x88 followed by 0x9F.
constexpr uint16_t kKanji = 0x9F88; // Shift-JIS 0x889F, lead byte low

// The surface is not reset here: bits and frame pixels left by an earlier call are still there
// when the next one starts.
int16_t Render(MaskSurface& surface, const std::vector<uint8_t>& record, int16_t mode) {
    return RenderText(surface.Context(record.data()), mode);
}

// A caller may count first and draw later, so the two modes must agree on wrapping, blank lines
// and the final break, in rows and in columns.
TEST(TextFrameTest, CountingModeGivesTheDrawingModesLineCount) {
    struct Case {
        const char* name;
        TextRecordSpec spec;
        int16_t lines;
    };
    TextRecordSpec empty;
    TextRecordSpec twoLines;
    // The break after "cd" ends the second line and does not open a third, whereas the empty line
    // inside "a\n\nb" does count, giving 3.
    twoLines.chars = AsciiCodes("ab\ncd\n");
    TextRecordSpec blankLine;
    blankLine.chars = AsciiCodes("a\n\nb");
    TextRecordSpec wrapped;
    wrapped.chars = AsciiCodes("hello world hello world");
    wrapped.bounds = RECT{100, 50, 260, 110};
    // Copied from twoLines, so the final break is also tried with columns.
    TextRecordSpec vertical = twoLines;
    vertical.orientation = 1;
    vertical.bounds = RECT{100, 20, 300, 400};
    TextRecordSpec japanese;
    japanese.face = kJapaneseFace;
    japanese.charSet = SHIFTJIS_CHARSET;
    japanese.chars = std::vector<uint16_t>(12, kKanji);
    japanese.bounds = RECT{20, 20, 300, 80};
    TextRecordSpec japaneseVertical = japanese;
    japaneseVertical.orientation = 1;
    japaneseVertical.bounds = RECT{100, 20, 300, 300};
    const Case cases[] = {
        {"empty", empty, 0},
        {"two lines and a final break", twoLines, 2},
        {"blank line", blankLine, 3},
        {"wrapped", wrapped, -1},
        {"vertical", vertical, 2},
        {"Japanese", japanese, -1},
        {"Japanese vertical", japaneseVertical, -1},
    };
    MaskSurface surface(640, 480);
    for (const Case& c : cases) {
        const auto record = MakeTextRecord(c.spec);
        // Counting runs first on the same surface and record, so the only difference between the
        // two calls is the mode.
        const int16_t counted = Render(surface, record, kTextModeCount);
        const int16_t drawn = Render(surface, record, kTextModeDraw);
        EXPECT_EQ(counted, drawn) << c.name;
        if (c.lines >= 0) {
            EXPECT_EQ(counted, c.lines) << c.name;
        } else {
            // A negative lines value marks a text whose wrapping depends on the font's widths. Its
            // exact count is left open, but one line would mean that the case never tested
            // wrapping.
            EXPECT_GE(counted, 2) << c.name << " should wrap";
        }
    }
}

// Runs of covered mask pixels along one axis: [first, last] index pairs of
// the projection of the covered bits onto x (across) or y (down) within the
// band [from, to) of the other axis.
enum class Axis { kX, kY };
std::vector<std::pair<int, int>> InkRuns(const MaskSurface& surface, Axis axis, int from, int to) {
    const RECT& m = surface.maskRect();
    const int length = axis == Axis::kX ? m.right : m.bottom;
    std::vector<std::pair<int, int>> runs;
    for (int i = 0; i < length; ++i) {
        bool ink = false;
        for (int j = from; j < to && !ink; ++j)
            ink = axis == Axis::kX ? surface.Covered(i, j) : surface.Covered(j, i);
        if (!ink) continue;
        if (!runs.empty() && runs.back().second == i - 1) runs.back().second = i;
        else runs.push_back({i, i});
    }
    return runs;
}

// 0, or -1 where a line running down the page that starts at row y is drawn
// a row higher: the reference steps from the cell's top to its baseline
// along the escapement in floating point and truncates, and the cosine of
// 270 degrees is not quite 0, so the step falls short of y where the ascent
// times it reaches half a unit in the last place of y.
int DownwardRise(int y, int ascent) {
    return static_cast<int>(y + ascent * std::cos(2700 * std::numbers::pi / 1800)) - y;
}

// The top row of the ink of a double-byte character drawn with ExtTextOut at
// row 0, where a line running down the page never rises, or -1 for none.
int InkTopAtRowZero(HFONT font, uint16_t code, int width, int height) {
    const HDC dc = CreateCompatibleDC(0);
    const HBITMAP bitmap = CreateBitmap(width, height, 1, 1, nullptr);
    const HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
    const HGDIOBJ previousFont = SelectObject(dc, font);
    PatBlt(dc, 0, 0, width, height, WHITENESS);
    const char bytes[2] = {static_cast<char>(code & 0xFF), static_cast<char>(code >> 8)};
    ExtTextOut(dc, width - 1, 0, 0, nullptr, bytes, 2, nullptr);
    int top = -1;
    for (int y = 0; y < height && top < 0; ++y)
        for (int x = 0; x < width && top < 0; ++x)
            if (GetPixel(dc, x, y) == 0) top = y;
    SelectObject(dc, previousFont);
    SelectObject(dc, previousBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return top;
}

// Twelve full-width characters: every one is drawn, one full-width advance
// after the one before it along the line (one cell down a column), and the
// lines (columns) one line pitch apart.
TEST(TextFrameTest, DoubleByteCharactersStepByTheirFullWidthAdvance) {
    struct Case {
        const char* name;
        int16_t orientation;
        RECT bounds;
    };
    const Case cases[] = {
        {"Japanese", 0, RECT{20, 20, 300, 300}},
        {"Japanese vertical", 1, RECT{100, 20, 300, 300}},
    };
    for (const Case& c : cases) {
        MaskSurface surface(640, 480);
        TextRecordSpec spec;
        spec.face = kJapaneseFace;
        spec.charSet = SHIFTJIS_CHARSET;
        spec.chars = std::vector<uint16_t>(12, kKanji);
        spec.bounds = c.bounds;
        spec.orientation = c.orientation;
        const auto record = MakeTextRecord(spec);
        const int16_t lines = Render(surface, record, kTextModeDraw);
        // The font at the title's own scale: lines are laid out with its
        // widths, four mask pixels to a title pixel each way.
        const HFONT font = text::CreateObjectFont(record.data(), surface.dc(), 1, 1, 1, 1);
        ASSERT_NE(font, 0);
        TEXTMETRIC tm{};
        int kanjiWidth = 0;
        {
            text::SelectedFont selected(surface.dc(), font);
            GetTextMetrics(surface.dc(), &tm);
            const char bytes[2] = {static_cast<char>(kKanji & 0xFF), static_cast<char>(kKanji >> 8)};
            kanjiWidth = LOWORD(GetTextExtent(surface.dc(), bytes, 2));
        }
        DeleteObject(font);
        ASSERT_GT(kanjiWidth, tm.tmAveCharWidth) << c.name << ": a full-width character is wider than the average";
        const bool vertical = c.orientation == 1;
        // Every double-byte character advances by the face's full-width
        // advance across (set solid, narrower than the widest glyph's box);
        // down a column every character takes one cell.
        ASSERT_LT(kanjiWidth, tm.tmMaxCharWidth) << c.name;
        const int step = 4 * (vertical ? tm.tmHeight : kanjiWidth);
        // Down a column a glyph's ink top is its cell's row plus the glyph's
        // own offset (its ink top drawn at row 0), less the row it rises: the
        // cells' rows found from the ink step by one cell.
        int maskAscent = 0;
        int inkOffset = 0;
        if (vertical) {
            const HFONT maskFont = text::CreateObjectFont(record.data(), surface.dc(), 4, 4, 1, 1);
            ASSERT_NE(maskFont, 0);
            {
                text::SelectedFont selected(surface.dc(), maskFont);
                TEXTMETRIC maskMetrics{};
                GetTextMetrics(surface.dc(), &maskMetrics);
                maskAscent = maskMetrics.tmAscent;
            }
            inkOffset = InkTopAtRowZero(maskFont, kKanji, step, step);
            DeleteObject(maskFont);
            ASSERT_GE(inkOffset, 0) << c.name;
        }
        auto cellRow = [&](int inkTop) {
            for (int rise : {0, -1}) {
                const int row = inkTop - inkOffset - rise;
                if (DownwardRise(row, maskAscent) == rise) return row;
            }
            return INT32_MIN;   // no row the ink top can come from
        };
        const Axis across = vertical ? Axis::kX : Axis::kY;    // lines follow one another this way
        const Axis along = vertical ? Axis::kY : Axis::kX;
        const RECT& m = surface.maskRect();
        const auto lineRuns = InkRuns(surface, across, 0, vertical ? m.bottom : m.right);
        ASSERT_EQ(static_cast<int>(lineRuns.size()), lines) << c.name;
        ASSERT_GE(lines, 2) << c.name << " should wrap";
        int drawn = 0;
        for (size_t line = 0; line < lineRuns.size(); ++line) {
            const auto glyphs = InkRuns(surface, along, lineRuns[line].first, lineRuns[line].second + 1);
            ASSERT_FALSE(glyphs.empty()) << c.name << " line " << line;
            drawn += static_cast<int>(glyphs.size());
            for (size_t g = 1; g < glyphs.size(); ++g) {
                if (vertical)
                    EXPECT_EQ(cellRow(glyphs[g].first) - cellRow(glyphs[g - 1].first), step)
                        << c.name << " line " << line << " glyph " << g << ", ink rows "
                        << glyphs[g - 1].first << " and " << glyphs[g].first;
                else
                    EXPECT_EQ(glyphs[g].first - glyphs[g - 1].first, step)
                        << c.name << " line " << line << " glyph " << g;
            }
            if (line > 1) {
                EXPECT_EQ(std::abs(lineRuns[line].first - lineRuns[line - 1].first),
                          std::abs(lineRuns[1].first - lineRuns[0].first))
                    << c.name << ": one line pitch, line " << line;
            }
        }
        EXPECT_EQ(drawn, 12) << c.name << ": every character drawn once, none overlapping";
    }
}

TEST(TextFrameTest, AGlyphLiesInItsCell) {
    MaskSurface surface(640, 480);
    TextRecordSpec spec;
    spec.chars = AsciiCodes("l");
    const auto record = MakeTextRecord(spec);
    Render(surface, record, kTextModeDraw);
    // B+ is (80, 30, 320, 130); the cell's top-left (100, 50) is mask (80,
    // 80), and the glyphs are drawn in the font at mask scale, 960 / 240 by
    // 400 / 100.
    const HFONT font = text::CreateObjectFont(record.data(), surface.dc(), 960, 400, 240, 100);
    // This font is made apart from the one the renderer uses, with the same 4:1 scale in both
    // directions, so its ascent and advance are in mask pixels and can be compared with the
    // covered box directly.
    ASSERT_NE(font, 0);
    TEXTMETRIC tm{};
    int16_t advance = 0;
    {
        text::SelectedFont selected(surface.dc(), font);
        GetTextMetrics(surface.dc(), &tm);
        GetCharWidth(surface.dc(), 'l', 'l', &advance);
    }
    DeleteObject(font);
    const RECT box = surface.CoveredBox();
    EXPECT_GE(box.left, 80) << RectText(box);
    // The box's right edge is exclusive, so a glyph that fills its whole advance still passes.
    EXPECT_LE(box.right, 80 + advance) << RectText(box);
    EXPECT_GE(box.top, 80) << RectText(box);
    // It stands on the baseline and reaches more than half way up the ascent.
    EXPECT_LE(box.bottom, 80 + tm.tmAscent) << RectText(box);
    // Two mask pixels are half an output pixel, which leaves room for rounding of the stem's foot.
    EXPECT_GE(box.bottom, 80 + tm.tmAscent - 2) << RectText(box);
    EXPECT_LT(box.top, 80 + tm.tmAscent / 2) << RectText(box);
}

TEST(TextFrameTest, VerticalColumnsAreCentredOnTheirAxes) {
    // Bounds (100, 20, 300, 300): margin 93, B+ left 7, so title x maps to
    // mask 4 × (x - 7). Column k's axis is 300 - pitch / 2 - k × pitch.
    for (int column = 0; column < 2; ++column) {
        MaskSurface surface(640, 480);
        TextRecordSpec spec;
        spec.orientation = 1;
        spec.bounds = RECT{100, 20, 300, 300};
        // The leading break leaves the first column empty and puts the H in the second, so the
        // covered box holds one glyph in either case and its centre is that column's centre.
        spec.chars = AsciiCodes(column == 0 ? "H" : "\nH");
        const auto record = MakeTextRecord(spec);
        EXPECT_EQ(Render(surface, record, kTextModeDraw), column + 1);
        // Measured at 1:1 because the axis is worked out in title units first and scaled to the
        // mask afterwards.
        const HFONT font = text::CreateObjectFont(record.data(), surface.dc(), 1, 1, 1, 1);
        ASSERT_NE(font, 0);
        TEXTMETRIC tm{};
        {
            text::SelectedFont selected(surface.dc(), font);
            GetTextMetrics(surface.dc(), &tm);
        }
        DeleteObject(font);
        const int pitch = tm.tmAscent + tm.tmDescent + tm.tmExternalLeading;
        // With a pitch of 40, column 0 has its axis at 4 × (300 - 20 - 7) = 1092 and column 1 at
        // 932, which is 4 × 40 further left.
        const int axis = 4 * (300 - pitch / 2 - column * pitch - 7);
        const RECT box = surface.CoveredBox();
        // An empty box would have its centre at 0 and give a misleading distance, so the test
        // stops here when nothing was drawn.
        ASSERT_GT(box.right, box.left) << "column " << column;
        EXPECT_NEAR((box.left + box.right) / 2, axis, 8) << RectText(box) << " column " << column;
    }
}

// A trailing space or break must not count towards the width of a justified line. If it did, the
// glyphs would start at another x and the bits would differ from those of plain "ab".
TEST(TextFrameTest, TrailingBreaksDoNotShiftJustifiedLines) {
    for (int16_t justification : {int16_t{-1}, int16_t{1}}) {
        MaskSurface surface(640, 480);
        TextRecordSpec spec;
        spec.justification = justification;
        spec.chars = AsciiCodes("ab");
        Render(surface, MakeTextRecord(spec), kTextModeDraw);
        const std::vector<uint8_t> plain = surface.Bits();
        // Two blank masks would also be equal, so the reference has to show some text.
        ASSERT_NE(RectText(surface.CoveredBox()), "(0,0,0,0)");
        for (const char* trailing : {"ab ", "ab\n"}) {
            spec.chars = AsciiCodes(trailing);
            // Without this, a rendering that drew nothing would leave the reference bits in place
            // and pass.
            surface.ClearBits();
            Render(surface, MakeTextRecord(spec), kTextModeDraw);
            EXPECT_TRUE(surface.Bits() == plain)
                << "\"" << trailing << "\" justification " << justification;
        }
    }
}

// The reference is a real "?" drawn with the same face, character set and bounds, so equal bits
// mean that the same glyph landed in the same place.
TEST(TextFrameTest, UndrawableCharactersBecomeQuestionMarks) {
    struct Case {
        const char* name;
        std::string face;
        uint8_t charSet;
        uint16_t code;
    };
    const Case cases[] = {
        {"double-byte in an ANSI font", "Arial", ANSI_CHARSET, kKanji},
        {"lone lead byte in a Shift-JIS font", kJapaneseFace, SHIFTJIS_CHARSET, 0x81},
    };
    for (const Case& c : cases) {
        MaskSurface surface(320, 240);
        TextRecordSpec spec;
        spec.bounds = RECT{20, 20, 200, 80};
        spec.face = c.face;
        spec.charSet = c.charSet;
        spec.chars = {'?'};
        Render(surface, MakeTextRecord(spec), kTextModeDraw);
        const std::vector<uint8_t> question = surface.Bits();
        ASSERT_NE(RectText(surface.CoveredBox()), "(0,0,0,0)") << c.name;
        spec.chars = {c.code};
        // Removes the reference "?", which would otherwise satisfy the comparison below if the
        // substitute were never drawn.
        surface.ClearBits();
        Render(surface, MakeTextRecord(spec), kTextModeDraw);
        // Horizontal layout advances a double-byte character by the full
        // width, which does not move its first and only glyph.
        EXPECT_TRUE(surface.Bits() == question) << c.name;
    }
}

// Calls DrawTextMask directly, without the frame, to see exactly which bytes of the bits buffer a
// request writes. In the bitmap a 1 is white and uncovered, in the buffer a 1 is covered, so each
// copied byte is the complement of its bitmap byte.
TEST(TextFrameTest, BitsBufferHoldsTheInvertedMaskRowsAsked) {
    MaskSurface surface(320, 240);
    TextRecordSpec spec;
    spec.bounds = RECT{20, 20, 200, 80};
    spec.chars = AsciiCodes("Wl");
    const auto record = MakeTextRecord(spec);
    const RECT bounds = spec.bounds;
    const RECT clear{0, 0, 900, 400};
    // The bounds are 60 high, so the margin is 20 on every side and (20, 20, 200, 80) grows to
    // this. Four mask pixels per unit then give the 880 × 400 of dest.
    const RECT source{0, 0, 220, 100}; // B+ of the bounds
    const RECT dest{0, 0, 880, 400};
    text_render::TextMaskRequest request{};
    request.object = record.data();
    request.bounds = &bounds;
    request.clearRect = &clear;
    // The buffer, its row size, the mask rectangle, the DC and the bitmap must come from one
    // surface, because they describe the same pixel grid.
    request.bits = surface.bits();
    request.rowBytes = surface.rowBytes();
    request.maskRect = &surface.maskRect();
    request.xNum = 880;
    request.yNum = 400;
    request.xDen = 220;
    request.yDen = 100;
    request.source = &source;
    request.dest = &dest;
    request.mode = text_render::TextMaskMode::kDraw;
    request.maskDC = surface.dc();
    request.maskBitmap = surface.bitmap();
    // 0 asks for the whole buffer. 120 rows end inside the line of text, whose cell starts at mask
    // row 4 × 20 = 80, so the limit cuts through an area where there is something to copy.
    for (int32_t rows : {0, 120}) {
        // A filler value that shows which bytes were left alone: past the limit it must survive,
        // and before it each byte must be overwritten, even where no glyph lies.
        std::memset(*surface.bits(), 0x5A, static_cast<size_t>(GetBlockSize(surface.bits())));
        request.refreshRows = rows;
        EXPECT_EQ(text_render::DrawTextMask(request), 1);
        std::vector<uint8_t> bitmap(static_cast<size_t>(GetBlockSize(surface.bits())));
        ASSERT_GT(GetBitmapBits(surface.bitmap(), static_cast<LONG>(bitmap.size()), bitmap.data()),
                  0);
        // This mask is 4 × 320 + 64 = 1344 pixels wide, or 168 bytes a row, so 120 rows end at
        // byte 20160.
        const size_t limit =
            rows == 0 ? bitmap.size() : static_cast<size_t>(rows * surface.rowBytes());
        size_t covered = 0;
        for (size_t i = 0; i < bitmap.size(); ++i) {
            // A bitmap byte 0xFE, with its last pixel black, is expected as 0x01.
            const uint8_t expected = i < limit ? static_cast<uint8_t>(~bitmap[i]) : 0x5A;
            ASSERT_EQ((*surface.bits())[i], expected) << "byte " << i << " rows " << rows;
            if (i < limit && expected != 0)
                ++covered;
        }
        // An all-white bitmap and a zero buffer would also match, so some copied byte must hold
        // part of a glyph.
        EXPECT_GT(covered, 0u) << "rows " << rows;
    }
}

// A code becomes no byte, one or two: a carriage return gives none, a valid pair gives its low
// byte and then its high byte, and a code the character set cannot draw gives "?". The same 0x81
// is an ordinary byte under ANSI_CHARSET but an incomplete pair under SHIFTJIS_CHARSET.
TEST(TextFrameTest, CharBytesToDraw) {
    struct Case {
        uint16_t code;
        BYTE charSet;
        std::string bytes;
    };
    const Case cases[] = {
        {'A', ANSI_CHARSET, "A"},
        {13, ANSI_CHARSET, ""},
        {13, SHIFTJIS_CHARSET, ""},
        {kKanji, ANSI_CHARSET, "?"},
        {kKanji, SHIFTJIS_CHARSET, "\x88\x9F"},
        {0x81, SHIFTJIS_CHARSET, "?"},
        {0xFC, SHIFTJIS_CHARSET, "?"},
        {0xA5, SHIFTJIS_CHARSET, "\xA5"}, // half-width katakana: no lead byte
        {0x81, ANSI_CHARSET, "\x81"},
    };
    for (const Case& c : cases) {
        char out[2];
        const int n = text_render::CharBytesToDraw(c.code, c.charSet, out);
        // The string is built from the returned length, as the two-byte buffer has no room for a
        // terminator after a pair.
        EXPECT_EQ(std::string(out, static_cast<size_t>(n)), c.bytes)
            << "code " << c.code << " charset " << int{c.charSet};
    }
}

// The record asks for a shadow as well, so this also shows that no shadow is composited when there
// are no characters to cast it.
TEST(TextFrameTest, EmptyTextChangesNoPixel) {
    MaskSurface surface(320, 240);
    TextRecordSpec spec;
    spec.bounds = RECT{20, 20, 200, 80};
    spec.shadowOffset = {4, 4};
    spec.shadowStyle = 1;
    spec.style = 0x80;
    const std::vector<uint8_t> before = surface.FramePixels();
    EXPECT_EQ(Render(surface, MakeTextRecord(spec), kTextModeDraw), 0);
    EXPECT_TRUE(surface.FramePixels() == before);
}

TEST(TextFrameTest, CountsBeyondTheRecordAreNotRead) {
    MaskSurface surface(320, 240);
    TextRecordSpec spec;
    spec.bounds = RECT{20, 20, 200, 80};
    spec.chars = AsciiCodes("ab\ncd");
    auto record = MakeTextRecord(spec);
    // A count larger than the record holds: only the stored characters count.
    title::WriteShort(record.data() + title::kTextCharCount, 3000);
    // Five characters are stored, with one break among them, so the answer is 2 in spite of the
    // count of 3000.
    EXPECT_EQ(Render(surface, record, kTextModeCount), 2);
    // A record cut short of the text part draws nothing.
    title::WriteLong(record.data() + title::kObjLength, title::kTextFixedSize - 1);
    const std::vector<uint8_t> before = surface.FramePixels();
    EXPECT_EQ(Render(surface, record, kTextModeDraw), 0);
    EXPECT_TRUE(surface.FramePixels() == before);
}

// When the table of widths cannot be allocated, the text cannot be laid out, and neither glyphs
// nor shadow may reach the frame.
TEST(TextFrameTest, NoWidthTableDrawsAndCompositesNothing) {
    MaskSurface surface(320, 240);
    TextRecordSpec spec;
    spec.bounds = RECT{20, 20, 200, 80};
    spec.chars = AsciiCodes("ab\ncd");
    spec.shadowOffset = {3, 3};
    spec.shadowStyle = 2;
    spec.style = 0x80;
    const auto record = MakeTextRecord(spec);
    const std::vector<uint8_t> before = surface.FramePixels();
    // Both modes run while allocations fail, and the surface, the record and the copy of the frame
    // exist already.
    FailAllocationsAfter(0);
    const int16_t counted = Render(surface, record, kTextModeCount);
    const int16_t drawn = Render(surface, record, kTextModeDraw);
    StopFailingAllocations();
    // Both modes answer 1 here although the text has two lines, so this value is no proof that
    // anything was drawn. Empty text, by contrast, answers 0.
    EXPECT_EQ(counted, 1);
    EXPECT_EQ(drawn, 1);
    EXPECT_TRUE(surface.FramePixels() == before);
    // With memory back the same record draws its two lines.
    EXPECT_EQ(Render(surface, record, kTextModeDraw), 2);
    EXPECT_FALSE(surface.FramePixels() == before);
}

// Columns of the frame where some pixel has red (the text) or alpha (text
// or shadow), for a black shadow under white text over a zero frame.
struct FrameSpans {
    // -1 lies left of every column, so a frame without a match differs from one whose match is in
    // column 0.
    int textRight = -1;
    int coveredRight = -1;
};

// Walks the pixels of a whole frame record, which start 16 bytes in and take 4 bytes each, with
// red at byte 2 and alpha at byte 3. The rows are visited in stored order, which is harmless
// because only columns are recorded.
FrameSpans SpansOf(const std::vector<uint8_t>& frame, int width, int height) {
    FrameSpans spans;
    // The top two bits of this field are not part of the row size and are masked off.
    const int rowBytes = title::ReadShort(frame.data() + 12) & 0x3FFF;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = frame.data() + 16 + y * rowBytes;
        for (int x = 0; x < width; ++x) {
            if (row[4 * x + 2] > 0)
                spans.textRight = std::max(spans.textRight, x);
            if (row[4 * x + 3] > 0)
                spans.coveredRight = std::max(spans.coveredRight, x);
        }
    }
    return spans;
}

// The distance between the rightmost covered column and the rightmost red one is how far the
// shadow sticks out, whatever the width of the glyph.
TEST(TextFrameTest, ShadowsReachTheirOffset) {
    struct Case {
        int16_t style;
        int16_t dx;
    };
    for (const Case c : {Case{0, 10}, Case{1, 10}}) {
        MaskSurface surface(320, 240);
        TextRecordSpec spec;
        spec.bounds = RECT{20, 20, 200, 80};
        spec.chars = AsciiCodes("l");
        spec.shadowOffset = {c.dx, 0};
        spec.shadowStyle = c.style;
        spec.color = 0x00FFFFFF;
        spec.shadowColor = 0x00000000;
        Render(surface, MakeTextRecord(spec), kTextModeDraw);
        const FrameSpans spans = SpansOf(surface.FramePixels(), 320, 240);
        ASSERT_GE(spans.textRight, 0) << "style " << c.style;
        // A single shadow lies the full offset right of the text; a solid
        // one ends one output pixel short of it.
        const int expected = c.style == 1 ? c.dx - 1 : c.dx;
        // At four mask pixels per output pixel, an offset of 10 is 40. The solid shadow's copies
        // step by 4 from 0 and stop before 40, so the last is at 36, which is 9 output pixels. The
        // single shadow is one copy at the full 10.
        EXPECT_NEAR(spans.coveredRight - spans.textRight, expected, 1) << "style " << c.style;
    }
}

TEST(TextFrameTest, FrameLargerThanTheMaskIsDrawnOnlyWhereTheMaskReaches) {
    // A mask made for 80 × 60 output pixels in a frame of 240 × 180: text and
    // shadows running past the output area leave the rest of the frame alone
    // (and nothing is read past the mask, which the sanitizer build checks).
    for (int16_t style : {0, 1, 2}) {
        // The mask is 4 × 80 + 64 = 384 by 304 pixels, far less than the 960 × 720 that the whole
        // frame would need.
        MaskSurface surface(80, 60, 240, 180);
        const std::vector<uint8_t> before = surface.FramePixels();
        TextRecordSpec spec;
        spec.bounds = RECT{10, 10, 230, 170};
        spec.chars = AsciiCodes("Wide text that runs far past the mask");
        spec.shadowOffset = {6, 5};
        spec.shadowStyle = style;
        spec.color = 0x00FFFFFF;
        Render(surface, MakeTextRecord(spec), kTextModeDraw);
        const std::vector<uint8_t> after = surface.FramePixels();
        // The whole frame is scanned, not just the text's bounds, so a stray write anywhere in it
        // is found.
        const RECT frame = surface.frameRect();
        const size_t rowBytes = static_cast<size_t>(FrameRowBytes(before.data()));
        bool insideChanged = false;
        for (int y = 0; y < frame.bottom; ++y)
            for (int x = 0; x < frame.right; ++x) {
                // FramePixels is the whole frame record: rows bottom-up after the header.
                const size_t at = kFramePixelsOffset +
                                  static_cast<size_t>(frame.bottom - 1 - y) * rowBytes + 4u * x;
                // Compares all four bytes, so a change in alpha alone counts too.
                const bool changed = std::memcmp(&before[at], &after[at], 4) != 0;
                if (x < 80 && y < 60) {
                    insideChanged = insideChanged || changed;
                } else {
                    ASSERT_FALSE(changed) << "style " << style << " pixel " << x << "," << y;
                }
            }
        // Without this the test would also pass if nothing were drawn at all.
        EXPECT_TRUE(insideChanged) << "style " << style << ": the text inside the mask is drawn";
    }
}

TEST(TextFrameTest, PointSizesOutsideTheirRangeDrawAsTheNearestEnd) {
    // Sizes are 4 to 400; a record holding 30000 or 1 draws as 400 or 4.
    struct Case {
        int16_t stored;
        int16_t drawnAs;
    };
    // -5 must draw as 4: if only its sign were dropped, it would become 5, which is within the
    // range and would be drawn at that size.
    for (const Case c : {Case{30000, 400}, Case{1, 4}, Case{-5, 4}}) {
        TextRecordSpec spec;
        spec.bounds = RECT{0, 0, 300, 200};
        spec.chars = AsciiCodes("Ag");
        spec.pointSize = c.stored;
        MaskSurface stored(320, 240);
        Render(stored, MakeTextRecord(spec), kTextModeDraw);
        spec.pointSize = c.drawnAs;
        // A second surface, so that each frame holds one rendering over the same starting pixels.
        MaskSurface nearest(320, 240);
        Render(nearest, MakeTextRecord(spec), kTextModeDraw);
        EXPECT_EQ(stored.FramePixels(), nearest.FramePixels()) << "size " << c.stored;
    }
}

} // namespace
