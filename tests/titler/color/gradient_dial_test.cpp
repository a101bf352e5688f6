// The gradient dial and arrows: a press in each cell of the direction area
// sets the active paint's kind (and the selection's), the middle outside the
// preview sets none, and the arrow of the kind is drawn dark red.
#include <gtest/gtest.h>

#include <string>

#include "color/colour_area.h"
#include "color/gradient_dial.h"
#include "color/paint_ops.h"
#include "colour_test_support.h"
#include "document/title_format.h"
#include "document/title_records.h"
#include "platform/gdi.h"
#include "window/title_window.h"

namespace {

using namespace title;
using colour_test::MakePaint;

// Checks the direction kind from three sides: clicks on the dial, direct calls for the middle
// cell, and pixels of the drawn arrows. The fixture adds one selected shape and gives the window
// its own paints, so a press can be followed into both the active window paint and the matching
// paint of the selected record. Kinds are single bits, and the dial's cells and the arrows use the
// same bit for the same direction. The arrowhead test needs no window and draws into its own small
// bitmap.
class GradientDialTest : public colour_test::ColourControlsTest {
protected:
    void SetUp() override {
        ColourControlsTest::SetUp();
        const auto paint = MakePaint(0x00808080, 0, 0x00808080, 0, 1);
        selected_ = AddShape(kTypeFilledRect, RECT{10, 10, 60, 60}, paint, paint);
        Select({selected_});
        // The window's paints start at kind 2 and the record's at kind 1, so a test that expects
        // no change can tell the two apart and notice a write to either.
        SetWindowPaints(MakePaint(0x000000FF, 0, 0x00FF0000, 0, 2), MakePaint(0, 0, 0x00FFFFFF, 0, 2),
                        kEditObjectPaint);
    }
    int16_t selected_ = 0;
};

TEST_F(GradientDialTest, EachCellPutsTheStartColourOnItsSideOrCorner) {
    const RECT dial = PartRect(window(), kGradientDialItem);
    // The thirds are truncated: a width of 62 gives 20. The presses then fall 1, 21 and 59 pixels
    // from the left edge for columns 0, 1 and 2.
    const int w = (dial.right - dial.left) / 3, h = (dial.bottom - dial.top) / 3;
    struct Case {
        int column, row;
        int16_t kind;
    };
    // Bits 1, 2, 4 and 8 go clockwise from the top side, and 16, 32, 64 and 128 clockwise from the
    // top right corner. The middle cell is left out because it has no kind.
    const Case cases[] = {{0, 0, 128}, {1, 0, 1}, {2, 0, 16}, {0, 1, 8}, {2, 1, 2}, {0, 2, 64}, {1, 2, 4}, {2, 2, 32}};
    // Running the cells for both paints shows that editedPaint decides where the kind goes, in the
    // window and in the record alike.
    for (int16_t edited : {kEditObjectPaint, kEditShadowPaint}) {
        record().editedPaint = edited;
        for (const Case& c : cases) {
            SCOPED_TRACE("cell " + std::to_string(c.column) + "," + std::to_string(c.row) + " edited " +
                         std::to_string(edited));
            // Near the cell's outer corner, clear of the preview.
            const POINT p{static_cast<int16_t>(dial.left + c.column * w + (c.column == 2 ? w - 1 : 1)),
                          static_cast<int16_t>(dial.top + c.row * h + (c.row == 2 ? h - 1 : 1))};
            Click(p);
            const uint8_t* active = edited == kEditObjectPaint ? record().objectPaint : record().shadowPaint;
            EXPECT_EQ(ReadShort(active + kPaintKind), c.kind);
            // The selected record must change in the same role, object or shadow, as the window's
            // active paint.
            const int offset = edited == kEditObjectPaint ? kObjPaint : kObjShadowPaint;
            EXPECT_EQ(ReadShort(RecordAt(title(), selected_) + offset + kPaintKind), c.kind);
        }
    }
}

// A kind of 0 must leave the window's 2 and the record's 1 from SetUp as they were. In the last
// check the thirds are 20 and 18, so 61 / 20 and 55 / 18 both give 3, which has to be held at 2,
// the bottom right cell with kind 32.
TEST_F(GradientDialTest, TheMiddleCellSetsNoKind) {
    // The middle cell lies inside the preview here, so only a direct call reaches it.
    const RECT dial = PartRect(window(), kGradientDialItem);
    const POINT middle{static_cast<int16_t>((dial.left + dial.right) / 2), static_cast<int16_t>((dial.top + dial.bottom) / 2)};
    EXPECT_EQ(GradientKindAt(dial, middle), 0);
    GradientDialPress(window(), record(), middle);
    EXPECT_EQ(ReadShort(record().objectPaint + kPaintKind), 2);
    EXPECT_EQ(ReadShort(RecordAt(title(), selected_) + kObjPaint + kPaintKind), 1);
    // Column and row stop at the third: the right and bottom remainders count as the last cell.
    EXPECT_EQ(GradientKindAt(RECT{0, 0, 62, 56}, POINT{61, 55}), 32);
}

TEST_F(GradientDialTest, TheArrowOfTheKindIsDarkRedAndTheOthersLightGrey) {
    // The right and bottom edges are exclusive, so right - 4 mirrors left + 3, and right - 5
    // mirrors left + 4. A tip's place in the list is its bit number: index 4 is the top right
    // arrow, kind 16.
    const RECT d = PartRect(window(), kGradientArrowsItem);
    const int midX = d.left + (d.right - d.left) / 2, midY = d.top + (d.bottom - d.top) / 2;
    // Each arrow's tip, by kind bit.
    const POINT tips[] = {{static_cast<int16_t>(midX), static_cast<int16_t>(d.top + 3)},
                          {static_cast<int16_t>(d.right - 4), static_cast<int16_t>(midY)},
                          {static_cast<int16_t>(midX), static_cast<int16_t>(d.bottom - 4)},
                          {static_cast<int16_t>(d.left + 3), static_cast<int16_t>(midY)},
                          {static_cast<int16_t>(d.right - 5), static_cast<int16_t>(d.top + 4)},
                          {static_cast<int16_t>(d.right - 5), static_cast<int16_t>(d.bottom - 5)},
                          {static_cast<int16_t>(d.left + 4), static_cast<int16_t>(d.bottom - 5)},
                          {static_cast<int16_t>(d.left + 4), static_cast<int16_t>(d.top + 4)}};
    for (int bit = 0; bit < 8; ++bit) {
        // The redraw is requested with the change because the pixels are read straight afterwards.
        SetActiveGradientKind(window(), static_cast<int16_t>(1 << bit), Redraw::kYes);
        // The other arrows are checked too, so one left red from the previous kind would fail.
        for (int other = 0; other < 8; ++other) {
            const COLORREF expected = other == bit ? RGB(0xBF, 0, 0) : RGB(0xEF, 0xEF, 0xEF);
            EXPECT_EQ(window_test::WindowPixel(window(), tips[other].x, tips[other].y), expected)
                << "kind bit " << bit << ", arrow " << other;
        }
    }
}

TEST(DrawArrowhead, EachTypeIsItsTriangleOfStrokes) {
    const HDC dc = CreateCompatibleDC(0);
    // One bit per pixel leaves just black and white, so comparing a pixel with 0 is enough to tell
    // whether it was drawn.
    const HBITMAP bitmap = CreateBitmap(16, 16, 1, 1, nullptr);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    struct Case {
        int16_t type;
        const char* rows[9];   // y 4 to 12 of x 4 to 12, '#' drawn; the tip at (8, 8)
    };
    // The tip is the middle character of the middle row. Types 0, 1 and 2 point down, left and up,
    // with strokes of 1, 3, 5 and 7 pixels; types 5 and 7 are right-angled corners pointing up
    // left and down right, with strokes of 1 to 5.
    const Case cases[] = {
        {0, {".........", ".#######.", "..#####..", "...###...", "....#....", ".........", ".........", ".........",
             "........."}},
        {1, {".........", ".......#.", "......##.", ".....###.", "....####.", ".....###.", "......##.", ".......#.",
             "........."}},
        {2, {".........", ".........", ".........", ".........", "....#....", "...###...", "..#####..", ".#######.",
             "........."}},
        {5, {".........", ".........", ".........", ".........", "....#####", "....####.", "....###..", "....##...",
             "....#...."}},
        {7, {"....#....", "...##....", "..###....", ".####....", "#####....", ".........", ".........", ".........",
             "........."}},
    };
    for (const Case& c : cases) {
        // Whitened for each case, or the strokes of the previous type would still be there.
        PatBlt(dc, 0, 0, 16, 16, WHITENESS);
        DrawArrowhead(dc, c.type, 8, 8);
        for (int row = 0; row < 9; ++row) {
            std::string drawn;
            for (int column = 0; column < 9; ++column) drawn += GetPixel(dc, 4 + column, 4 + row) == 0 ? '#' : '.';
            EXPECT_EQ(drawn, c.rows[row]) << "type " << c.type << ", y " << 4 + row;
        }
    }
    // The bitmap must be out of the device context before it can be deleted.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

}  // namespace
