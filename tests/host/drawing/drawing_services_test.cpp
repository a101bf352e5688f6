// The host's drawing services: pattern list 1000 and its brushes, the UI
// font's height, text in a rectangle, erasing and the display depth.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "drawing_test_support.h"
#include "host/drawing.h"
#include "host/globals.h"
#include "platform/font.h"

namespace {

using drawtest::MemoryPicture;

// Draws with the host's services into memory pictures and judges them by the pixels read back. The
// pattern tests decode the pattern rows with Ink and use that as the expected result for the
// brushes. The font tests change the text height kept in the host's globals and measure the fonts
// handed out; their fixture restores the default because that height is shared. The text tests
// reduce a drawing to the box round its non-white pixels and compare boxes, so exact glyph shapes
// don't matter.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The highest bit of a row is its leftmost dot: in a row of 0xAA, x = 0 is ink and x = 1 is paper.
// Coordinates repeat every 8, so x = 8 reads as 0; they must not be negative.
bool Ink(const HostPattern& p, int x, int y) { return (p.rows[y % 8] >> (7 - x % 8)) & 1; }

TEST(HostPatterns, EntriesThreeAndTenAreFineDithersOfOppositePhase) {
    HostPattern three{}, ten{};
    ASSERT_TRUE(GetIndexedPattern(&three, kHostPatternList, 3));
    ASSERT_TRUE(GetIndexedPattern(&ten, kHostPatternList, 10));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Every dot differs from its right and lower neighbours: a 50 % checkerboard.
            EXPECT_NE(Ink(three, x, y), Ink(three, x + 1, y)) << "entry 3 at " << x << "," << y;
            // At y = 7 the lower neighbour wraps to row 0, so the seam between two tiles is
            // checked as well.
            EXPECT_NE(Ink(three, x, y), Ink(three, x, y + 1)) << "entry 3 at " << x << "," << y;
            EXPECT_NE(Ink(ten, x, y), Ink(three, x, y)) << "entry 10 at " << x << "," << y;
        }
    }
    EXPECT_TRUE(Ink(three, 0, 0)) << "entry 3 starts with ink at the brush origin";
}

TEST(HostPatterns, EveryEntryOfTheListIsDistinct) {
    // Entries count from 1 and the array from 0, so entry i is kept at seen[i - 1].
    HostPattern seen[kPatternCount];
    for (int16_t i = 1; i <= kPatternCount; ++i) {
        ASSERT_TRUE(GetIndexedPattern(&seen[i - 1], kHostPatternList, i)) << "entry " << i;
        for (int16_t j = 1; j < i; ++j)
            EXPECT_NE(std::memcmp(seen[i - 1].rows, seen[j - 1].rows, 8), 0) << "entries " << j << " and " << i;
    }
}

TEST(HostPatterns, UnknownListsAndEntriesGiveAllPaper) {
    struct Case { int16_t list, index; };
    // The cases step just outside list 1000 at both ends, then ask unknown lists for indexes that
    // list 1000 does have.
    for (const Case c : {Case{1000, 0}, Case{1000, -1}, Case{1000, kPatternCount + 1}, Case{999, 3}, Case{0, 10}}) {
        HostPattern p;
        // The rows start as non-zero filler, so zeros afterwards show that the failing call
        // cleared them itself.
        std::memset(p.rows, 0x5A, sizeof p.rows);
        EXPECT_FALSE(GetIndexedPattern(&p, c.list, c.index)) << "list " << c.list << " entry " << c.index;
        for (uint8_t row : p.rows) EXPECT_EQ(row, 0) << "list " << c.list << " entry " << c.index;
    }
    EXPECT_FALSE(GetIndexedPattern(nullptr, kHostPatternList, 3));
    EXPECT_EQ(NewPatternBrush(nullptr), 0);
}

TEST(HostPatterns, BrushPaintsInkInTheTextColourAndPaperInTheBackground) {
    for (int16_t entry : {int16_t{3}, int16_t{9}, int16_t{10}, int16_t{12}}) {
        HostPattern pattern{};
        ASSERT_TRUE(GetIndexedPattern(&pattern, kHostPatternList, entry));
        const HBRUSH brush = NewPatternBrush(&pattern);
        ASSERT_NE(brush, 0);
        // One brush serves both passes, first with the device context's default black on white and
        // then with set colours. This shows that the colours are taken when filling and not when
        // the brush is made.
        for (bool colours : {false, true}) {
            MemoryPicture p(16, 16);
            if (colours) {
                SetTextColor(p.Dc(), RGB(200, 0, 0));
                SetBkColor(p.Dc(), RGB(0, 0, 200));
            }
            // Sixteen pixels are two tiles each way, so the repeat of the pattern is covered too.
            const RECT all{0, 0, 16, 16};
            FillRect(p.Dc(), &all, brush);
            const COLORREF ink = colours ? RGB(200, 0, 0) : RGB(0, 0, 0);
            const COLORREF paper = colours ? RGB(0, 0, 200) : kWhite;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    ASSERT_EQ(p.At(x, y), Ink(pattern, x, y) ? ink : paper)
                        << "entry " << entry << " at " << x << "," << y << (colours ? " (coloured)" : "");
        }
        DeleteObject(brush);
    }
}

TEST(HostPatterns, InvertingWithAPatternTwiceLeavesNoTrace) {
    HostPattern pattern{};
    GetIndexedPattern(&pattern, kHostPatternList, 10);
    const HBRUSH brush = NewPatternBrush(&pattern);
    MemoryPicture p(20, 6);
    p.Fill(RECT{0, 0, 10, 6}, RGB(30, 60, 90));
    // PatBlt paints with the brush selected into the device context, so unlike with FillRect it
    // has to be selected first.
    const HGDIOBJ old = SelectObject(p.Dc(), brush);
    // PATINVERT combines by exclusive or: white paper inverts a pixel and black ink leaves it.
    // RGB(30, 60, 90) becomes RGB(225, 195, 165), and the second pass turns it back.
    PatBlt(p.Dc(), 0, 0, 20, 2, PATINVERT);
    int changed = 0;
    for (int x = 0; x < 20; ++x) changed += p.At(x, 0) != (x < 10 ? RGB(30, 60, 90) : kWhite);
    EXPECT_EQ(changed, 10) << "half of a row of a 50 % dither is inverted";
    PatBlt(p.Dc(), 0, 0, 20, 2, PATINVERT);
    for (int x = 0; x < 20; ++x) EXPECT_EQ(p.At(x, 0), x < 10 ? RGB(30, 60, 90) : kWhite) << "x " << x;
    // The brush must be out of the device context before it is deleted.
    SelectObject(p.Dc(), old);
    DeleteObject(brush);
}

class HostUiFont : public ::testing::Test {
protected:
    void TearDown() override { SetHostTextHeight(kDefaultTextHeight); }
    // The metrics describe the font selected at that moment, so they are read before the old font
    // goes back. Nothing is drawn, so the picture's size is of no importance.
    static int TextHeightOf(HFONT font) {
        MemoryPicture p(4, 4);
        const HGDIOBJ old = SelectObject(p.Dc(), font);
        TEXTMETRIC metrics{};
        GetTextMetrics(p.Dc(), &metrics);
        SelectObject(p.Dc(), old);
        return metrics.tmHeight;
    }
};

TEST_F(HostUiFont, TextHeightIsTheStoredUiTextHeight) {
    // The expected height comes from the globals themselves, so the test holds for whatever height
    // is stored there.
    const int16_t stored = GlobalsShortAt(GetHostGlobals(), kGlobalsTextHeightOffset);
    for (int16_t number : {int16_t{0}, int16_t{1}, int16_t{5}}) {
        const HFONT font = GetHostFont(number);
        ASSERT_NE(font, 0) << "font " << number;
        EXPECT_EQ(TextHeightOf(font), stored) << "font " << number;
    }
}

TEST_F(HostUiFont, FollowsAChangeOfTheStoredHeight) {
    const HFONT before = GetHostFont(0);
    SetHostTextHeight(20);
    const HFONT after = GetHostFont(0);
    EXPECT_NE(after, before);
    EXPECT_EQ(TextHeightOf(after), 20);
    // The old handle is measured after the change, so making the new font must neither delete nor
    // resize it.
    EXPECT_EQ(TextHeightOf(before), kDefaultTextHeight) << "the old font stays usable";
}

TEST_F(HostUiFont, EveryUsualUiHeightIsMetExactly) {
    for (int16_t height = 9; height <= 24; ++height) {
        SetHostTextHeight(height);
        EXPECT_EQ(TextHeightOf(GetHostFont(0)), height) << "stored height " << height;
    }
}

// The columns and rows of the picture that hold ink.
struct InkBox {
    // The start values are beyond any picture used here, so the first ink pixel replaces all four.
    // Right and bottom are one past the ink, and a right still at -1 means that none was found.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    bool Empty() const { return right < 0; }
};
InkBox InkIn(const MemoryPicture& p) {
    InkBox box;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
            if (p.At(x, y) != kWhite) {
                box.left = std::min(box.left, x);
                // One is added to make the edge exclusive: ink in columns 20 and 21 gives left 20,
                // right 22 and width 2.
                box.right = std::max(box.right, x + 1);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

class HostTextInRect : public ::testing::Test {
protected:
    // Draws into a 200 × 80 picture, text in the rectangle (20, 10, 180, 70).
    InkBox Draw(const char* text, int32_t length, int16_t justification, RECT box = {20, 10, 180, 70}) {
        // Each call gets a fresh picture, so the boxes of different calls never mix.
        MemoryPicture p(200, 80);
        const HGDIOBJ old = SelectObject(p.Dc(), GetHostFont(0));
        // A length of -1 takes the text up to its terminating zero. The rectangle is this method's
        // own copy, so the caller's is not changed.
        DrawTextInRect(p.Dc(), text, length, &box, justification);
        SelectObject(p.Dc(), old);
        return InkIn(p);
    }
};

TEST_F(HostTextInRect, JustificationPlacesTheLine) {
    const InkBox left = Draw("Opacity", -1, kJustifyLeft);
    const InkBox centre = Draw("Opacity", -1, kJustifyCentre);
    const InkBox right = Draw("Opacity", -1, kJustifyRight);
    const InkBox unknown = Draw("Opacity", -1, 7);
    ASSERT_FALSE(left.Empty());
    // Two pixels of slack allow for the blank space a glyph may have beside its ink.
    EXPECT_LE(left.left, 22);
    EXPECT_GE(right.right, 177);
    EXPECT_LE(right.right, 180);
    // The rectangle runs from 20 to 180, so its middle is (20 + 180) / 2 = 100.
    EXPECT_NEAR((centre.left + centre.right) / 2.0, 100, 2.0);
    EXPECT_EQ(unknown.left, left.left) << "an unknown code reads as left";
    EXPECT_EQ(centre.right - centre.left, left.right - left.left) << "the same line, moved";
}

TEST_F(HostTextInRect, LongTextWrapsAtWordsAndStaysInsideTheRectangle) {
    const char* text = "How razorback-jumping frogs can level six piqued gymnasts!";
    const InkBox one = Draw("How", -1, kJustifyLeft);
    // This rectangle is only 70 pixels wide, which forces the sentence onto several lines.
    const InkBox wrapped = Draw(text, -1, kJustifyLeft, RECT{20, 10, 90, 60});
    EXPECT_GT(wrapped.bottom - wrapped.top, 2 * (one.bottom - one.top)) << "more than two lines";
    EXPECT_GE(wrapped.left, 20);
    EXPECT_LE(wrapped.right, 90);
    EXPECT_LE(wrapped.bottom, 60) << "clipped to the rectangle";
}

TEST_F(HostTextInRect, LengthCountsBytesAndNothingIsDrawnWithoutText) {
    const InkBox all = Draw("100%", -1, kJustifyLeft);
    // Two bytes are the text "10", so the line starts at the same place and ends sooner.
    const InkBox two = Draw("100%", 2, kJustifyLeft);
    EXPECT_LT(two.right, all.right);
    EXPECT_EQ(two.left, all.left);
    EXPECT_TRUE(Draw("100%", 0, kJustifyLeft).Empty());
    // With null text the length of 3 must be ignored.
    EXPECT_TRUE(Draw(nullptr, 3, kJustifyLeft).Empty());
}

TEST(HostErase, EraseRectWhitensExactlyTheRectangle) {
    MemoryPicture p(30, 20, RGB(10, 20, 30));
    const RECT r{5, 4, 25, 12};
    EraseRect(p.Dc(), &r);
    // The null call comes before the pixels are checked, so it would show if it erased anything.
    EraseRect(p.Dc(), nullptr);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            // Right and bottom are exclusive: column 25 and row 12 keep the old colour.
            const bool inside = x >= 5 && x < 25 && y >= 4 && y < 12;
            ASSERT_EQ(p.At(x, y), inside ? kWhite : RGB(10, 20, 30)) << x << "," << y;
        }
}

TEST(HostDisplay, DisplayBitsAreTheScreensDepth) {
    // The screen is one 32-bit surface: the palette takes its colour icons.
    EXPECT_EQ(GetDisplayBits(), 32);
}

}  // namespace
