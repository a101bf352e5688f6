// Stored text boxes refitted from the line count of the rasteriser's layout.
#include "document/title_format.h"
#include "host/memory.h"
#include "mask_surface_support.h"
#include "platform/font.h"
#include "platform/gdi.h"
#include "render/text_box_refit.h"
#include "text/font_realisation.h"
#include "text_record_support.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using text_render_test::AsciiCodes;
using text_render_test::MakeTextRecord;
using text_render_test::MaskSurface;
using text_render_test::RectText;
using text_render_test::TextRecordSpec;

namespace {

// Refits stored text boxes and checks that their size follows the counted lines and the font, and
// that a failed refit leaves the bounds alone. The tests build a record in memory, pass it to the
// refit with a counting mask, and read the bounds back from the same bytes. Where a size is
// expected, FactsOf measures the record's own font to work it out. The mask uses the bits handle
// of a MaskSurface, so the surface must live as long as the mask.
struct FontFacts {
    int pitch;
    int ascent;
    int cell;
    int16_t wideLetter;
};

FontFacts FactsOf(const std::vector<uint8_t>& record, HDC dc, int16_t leading) {
    const HFONT font = text::CreateObjectFont(record.data(), dc, 1, 1, 1, 1);
    EXPECT_NE(font, 0);
    TEXTMETRIC tm{};
    int16_t w = 0;
    {
        // The inner scope ends the selection before DeleteObject, because GDI does not delete a
        // font that is still selected into a device context.
        text::SelectedFont selected(dc, font);
        GetTextMetrics(dc, &tm);
        GetCharWidth(dc, 'W', 'W', &w);
    }
    DeleteObject(font);
    const int cell = tm.tmAscent + tm.tmDescent;
    // Leading is a percentage of the ascent. With ascent 30, descent 8, external leading 1 and
    // leading -50 the cell is 38 and the pitch 38 - 15 + 1 = 24.
    return FontFacts{cell + tm.tmAscent * leading / 100 + tm.tmExternalLeading, tm.tmAscent, cell,
                     w};
}

TEST(TextBoxRefitTest, BoxesFollowTheCountedLines) {
    struct Case {
        const char* name;
        const char* text;
        RECT bounds;
        int16_t leading;
        int lines;
    };
    const Case cases[] = {
        // A stored text ending in a line break is one line, not two.
        {"final line break", "ab\n", {40, 30, 400, 35}, 0, 1},
        {"two lines", "ab\ncd", {40, 30, 400, 35}, 0, 2},
        {"empty", "", {40, 30, 400, 35}, 0, 0},
        {"negative leading", "ab\ncd", {40, 30, 400, 35}, -50, 2},
    };
    MaskSurface surface(640, 480);
    for (const Case& c : cases) {
        TextRecordSpec spec;
        spec.chars = AsciiCodes(c.text);
        spec.bounds = c.bounds;
        spec.leading = c.leading;
        auto record = MakeTextRecord(spec);
        const FontFacts facts = FactsOf(record, surface.dc(), c.leading);
        const text_render::CountingMask mask{surface.maskRect(), surface.bits(),
                                             surface.rowBytes()};
        EXPECT_EQ(text_render::CountStoredTextLines(record.data(), surface.dc(), mask), c.lines)
            << c.name;
        ASSERT_EQ(text_render::RefitStoredTextBox(record.data(), surface.dc(), mask), text_render::RefitOutcome::kRefitted) << c.name;
        const RECT box = title::ReadRect(record.data() + title::kObjBounds);
        // Negative leading shortens each line's pitch, and the box gets that amount back once.
        // With the numbers above, two lines need 2 × 24 + 15 = 63. For the empty text the expected
        // height is 0.
        const int allowance = c.leading < 0 ? -(facts.ascent * c.leading / 100) : 0;
        EXPECT_EQ(box.bottom - box.top, c.lines * facts.pitch + allowance) << c.name;
        // The bottom is set to 0 on both sides, so this compares just the three edges that must
        // not move.
        EXPECT_EQ(RectText({box.left, box.top, box.right, 0}),
                  RectText({c.bounds.left, c.bounds.top, c.bounds.right, 0}))
            << c.name;
    }
}

TEST(TextBoxRefitTest, NoWidthTableLeavesTheBox) {
    MaskSurface surface(640, 480);
    const text_render::CountingMask mask{surface.maskRect(), surface.bits(), surface.rowBytes()};
    TextRecordSpec spec;
    spec.chars = AsciiCodes("ab\ncd");
    // The box is only 2 wide, so a refit that went ahead would widen it. Unchanged bounds
    // therefore show that nothing was written.
    spec.bounds = RECT{40, 30, 42, 35};
    auto record = MakeTextRecord(spec);
    // Switched on only after the surface and the record exist, so that the failure falls inside
    // the refit.
    FailAllocationsAfter(0);
    const text_render::RefitOutcome outcome = text_render::RefitStoredTextBox(record.data(), surface.dc(), mask);
    StopFailingAllocations();
    EXPECT_EQ(outcome, text_render::RefitOutcome::kNoWidthTable);
    EXPECT_EQ(RectText(title::ReadRect(record.data() + title::kObjBounds)), "(40,30,42,35)");
}

// A scratch bitmap that cannot be made is not a text of no lines: the box
// stays as it was and the caller hears of it (here the mask rectangle is one
// no bitmap can be made of).
TEST(TextBoxRefitTest, NoScratchBitmapLeavesTheBoxAndSaysSo) {
    MaskSurface surface(640, 480);
    const RECT unmakeable{0, 0, -8, 16};
    const text_render::CountingMask mask{unmakeable, surface.bits(), surface.rowBytes()};
    TextRecordSpec spec;
    spec.chars = AsciiCodes("ab\ncd");
    spec.bounds = RECT{40, 30, 200, 35};
    auto record = MakeTextRecord(spec);
    EXPECT_EQ(text_render::CountStoredTextLines(record.data(), surface.dc(), mask), text_render::kNoScratchBitmap);
    EXPECT_EQ(text_render::RefitStoredTextBox(record.data(), surface.dc(), mask),
              text_render::RefitOutcome::kNoScratchBitmap);
    EXPECT_EQ(RectText(title::ReadRect(record.data() + title::kObjBounds)), "(40,30,200,35)");
}

TEST(TextBoxRefitTest, NarrowBoxesGrowToOneWideLetterAndShortColumnsToOneCell) {
    MaskSurface surface(640, 480);
    const text_render::CountingMask mask{surface.maskRect(), surface.bits(), surface.rowBytes()};
    TextRecordSpec spec;
    spec.chars = AsciiCodes("i");
    // A width of 2 is less than a W in this font, so the box must grow to that letter's width even
    // though the text is a narrow "i".
    spec.bounds = RECT{40, 30, 42, 35};
    auto record = MakeTextRecord(spec);
    const FontFacts facts = FactsOf(record, surface.dc(), 0);
    ASSERT_EQ(text_render::RefitStoredTextBox(record.data(), surface.dc(), mask), text_render::RefitOutcome::kRefitted);
    RECT box = title::ReadRect(record.data() + title::kObjBounds);
    EXPECT_EQ(box.right - box.left, facts.wideLetter);

    spec.orientation = 1;
    spec.bounds = RECT{300, 30, 340, 32};
    // The record is built again because changes to the spec do not reach one already made, and the
    // first refit has altered its bounds.
    record = MakeTextRecord(spec);
    ASSERT_EQ(text_render::RefitStoredTextBox(record.data(), surface.dc(), mask), text_render::RefitOutcome::kRefitted);
    box = title::ReadRect(record.data() + title::kObjBounds);
    // In this orientation the lines are columns: the pitch sets the width and the cell the height.
    // The right edge stays at 340 and the left one moves.
    EXPECT_EQ(box.right, 340);
    EXPECT_EQ(box.right - box.left, facts.pitch);
    EXPECT_EQ(box.bottom - box.top, std::max(facts.cell, 36)); // the cell, or the point size
}

} // namespace
