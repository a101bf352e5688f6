// The selection's highlight: exactly the bands of the selected characters
// are inverted, across one line or several, with the negative-leading
// allowance, and a second drawing takes it away.
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "document/fixed_point.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "text_edit_support.h"
#include "window/title_window.h"

namespace text_edit_test {
namespace {

using Pixel = std::pair<int, int>;

// The tests build the expected pixels from caret points and font metrics and compare them with
// what RedrawSelection really changes on screen, so both a missing pixel and a stray one fail.
class Highlight : public TextEditTest {
protected:
    // The pixels of `area` that RedrawSelection changes.
    static std::set<Pixel> Inverted(HWND window, const text::TextEditRecord& edit, const RECT& area) {
        // Reads the window's pixels row by row into a flat list, draws the highlight, and collects
        // each pixel that changed. The later loops must walk the area in the same order, since the
        // running index alone ties a pixel to its earlier colour.
        const HDC dc = GetDC(window);
        std::vector<COLORREF> before;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) before.push_back(GetPixel(dc, x, y));
        text::RedrawSelection(window, dc, edit);
        std::set<Pixel> changed;
        size_t i = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x, ++i)
                if (GetPixel(dc, x, y) != before[i]) changed.insert({x, y});
        text::RedrawSelection(window, dc, edit);
        i = 0;
        // Restored pixels are counted, not checked singly, so a highlight left behind gives one
        // failure and not thousands.
        size_t restored = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x, ++i) restored += GetPixel(dc, x, y) == before[i] ? 1 : 0;
        EXPECT_EQ(restored, before.size()) << "a second drawing removes the highlight";
        ReleaseDC(window, dc);
        return changed;
    }
    // Right and bottom are exclusive, as in a RECT: 2, 3, 4, 5 adds four pixels. Being a set,
    // overlapping rectangles do not count a pixel twice.
    static void Add(std::set<Pixel>* pixels, int left, int top, int right, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) pixels->insert({x, y});
    }
    // Widens the box by 6 at the sides and 40 above and below, so that inversion spilling outside
    // the text is seen as well. The box is passed by value and the caller's stays as it was.
    static RECT Around(RECT box) {
        InflateRect(&box, 6, 40);
        return box;
    }
};

TEST_F(Highlight, OneLineFromCaretToCaretAcrossTheLinesBand) {
    const HWND window = OpenWindow();
    BeginAt(window, RECT{20, 20, 28, 200});
    Type(window, "Highlight");
    text::TextEditRecord& edit = Edit(window);
    // The selection is written into the record without drawing, so the first RedrawSelection in
    // Inverted puts the highlight on and the second takes it off.
    edit.selStart = 2;
    edit.selEnd = 6;
    RECT box = edit.box;
    title::TitleToWindowRect(window, &box);
    const POINT a = text::CaretPoint(window, edit, 2);
    const POINT b = text::CaretPoint(window, edit, 6);
    std::set<Pixel> expected;
    // The caret point lies on the baseline: the band reaches up by the ascent and down by the
    // descent and the extra leading.
    Add(&expected, a.x, a.y - edit.ascent, b.x, a.y + edit.descent + edit.extraLeading);
    EXPECT_EQ(Inverted(window, edit, Around(box)), expected);
}

TEST_F(Highlight, SeveralLinesWithANegativeLeadingAllowance) {
    struct Case {
        int leadingSteps;   // of -25
    };
    for (const Case c : {Case{0}, Case{2}}) {
        const HWND window = OpenWindow();
        BeginAt(window, RECT{20, 20, 260, 200});
        Type(window, "first\nmiddle\nlast");
        ASSERT_EQ(Edit(window).lastLine, 2);
        for (int i = 0; i < c.leadingSteps; ++i) Press(VK_UP, ModifierKeys::Ctrl | ModifierKeys::Shift);
        text::TextEditRecord& edit = Edit(window);
        // The line breaks count as characters, at 5 and 12: position 2 is the "r" of "first", and
        // 15 stands after the "a" of "last".
        edit.selStart = 2;    // "rst\nmiddle\nla"
        edit.selEnd = 15;
        RECT box = edit.box;
        title::TitleToWindowRect(window, &box);
        // The part of the ascent that the negative leading takes away, as a positive number: 20
        // for an ascent of 40 at -50 percent, and 0 without negative leading.
        const int allowance = edit.leadingPercent < 0 ? -PercentOf(edit.ascent, edit.leadingPercent) : 0;
        const int pitch = edit.linePitch;
        const int band = edit.ascent + edit.descent + edit.extraLeading;
        // The inner edges are shifted by half the allowance and the last bottom by all of it, so
        // the bands meet without overlapping; pixels inverted twice would look unselected. With a
        // pitch and band of 30 and an allowance of 20, the lines cover 0 to 40, 40 to 70 and 70 to
        // 110.
        auto top = [&](int line) { return box.top + pitch * line + (line == 0 ? 0 : allowance / 2); };
        auto bottom = [&](int line) { return box.top + pitch * line + band + (line == 2 ? allowance : allowance / 2); };
        const POINT a = text::CaretPoint(window, edit, 2);
        const POINT b = text::CaretPoint(window, edit, 15);
        std::set<Pixel> expected;
        // The first line is inverted from the caret to the box's right edge, a middle line across
        // the whole box, and the last from the left edge to the caret.
        Add(&expected, a.x, top(0), box.right, bottom(0));
        Add(&expected, box.left, top(1), box.right, bottom(1));
        Add(&expected, box.left, top(2), b.x, bottom(2));
        const std::set<Pixel> got = Inverted(window, edit, Around(box));
        // Counts every wrong pixel, though messages stop early: four for extra pixels, and missing
        // ones only while the running count is below eight. The final check therefore fails even
        // when nothing more is printed.
        int shown = 0;
        for (const Pixel& p : got)
            if (!expected.count(p) && shown++ < 4) ADD_FAILURE() << "extra " << p.first << "," << p.second;
        for (const Pixel& p : expected)
            if (!got.count(p) && shown++ < 8) ADD_FAILURE() << "missing " << p.first << "," << p.second;
        EXPECT_EQ(shown, 0) << "leading " << edit.leadingPercent << " box " << box.left << " " << box.top << " "
                            << box.right << " " << box.bottom;
        Close(window);
    }
}

TEST_F(Highlight, AVerticalColumnBetweenTheTwoPoints) {
    const HWND window = OpenWindow(Attributes{"Arial", 36, 0, 0, 1, 0});
    BeginAt(window, RECT{200, 20, 250, 28});
    Type(window, "column");
    text::TextEditRecord& edit = Edit(window);
    edit.selStart = 1;
    edit.selEnd = 4;
    RECT box = edit.box;
    title::TitleToWindowRect(window, &box);
    const POINT a = text::CaretPoint(window, edit, 1);
    const POINT b = text::CaretPoint(window, edit, 4);
    ASSERT_EQ(a.x, b.x);
    // Between positions 1 and 4 lie three characters, each one cell high.
    ASSERT_EQ(b.y - a.y, 3 * edit.cellHeight);
    std::set<Pixel> expected;
    // The caret point is on the column's axis, so the band reaches half a pitch to each side. The
    // halves are rounded down: a pitch of 41 gives a band 40 wide.
    Add(&expected, a.x - edit.linePitch / 2, a.y, a.x + edit.linePitch / 2, b.y);
    EXPECT_EQ(Inverted(window, edit, Around(box)), expected);
}

}  // namespace
}  // namespace text_edit_test
