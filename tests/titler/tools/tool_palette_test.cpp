// The tool palette through the window procedure: presses on the cells
// choose and lock tools, the highlight covers the chosen half or cell, the
// pen row follows the tool, and the handles of the selection stay equal to
// the selection through repaints.
#include <gtest/gtest.h>

#include <vector>

#include "document/record_builder.h"
#include "host/globals.h"
#include "host/templates.h"
#include "document/title_format.h"
#include "document/title_records.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/display.h"
#include "platform/user.h"
#include "tools/object_tools.h"
#include "tools/palette.h"
#include "tools/tool_classes.h"
#include "window/selection.h"
#include "window/title_window.h"
#include "window_test_support.h"

namespace window_test {
namespace {

using namespace title;

// Clicks on the tool palette and checks the result in three places: the tool and lock in the
// window's record, the visibility of the pen row's controls, and single pixels of the cells. Press
// works in client coordinates and dispatches everything before it returns, so state and pixels can
// be read straight after it. The later tests use the palette's window to follow the selection's
// handles through repaints, scrolls and resizes, comparing pixel lists taken by Pixels. There the
// order matters: paint, select, change, paint again, then compare.
constexpr COLORREF kLightGrey = 0x00C0C0C0;
constexpr int16_t kPenSliderId = 2;
// The cover and the slider share the pen row, and the tests expect exactly one of them to be
// visible at a time.
constexpr int16_t kPenCoverId = 28;

class ToolPalette : public TitleWindowTest {
protected:
    HWND OpenWindow() {
        const HWND window = OpenNew();
        if (window == 0) return 0;
        SetFocus(window);
        UpdateWindow(window);
        return window;
    }
    // The point is passed by value, so converting it to screen coordinates leaves the caller's
    // copy in client coordinates for further presses.
    void Press(HWND window, POINT client, bool twice = false) {
        ClientToScreen(window, &client);
        if (twice) {
            QueueDoubleClick(client.x, client.y);
        } else {
            QueueClick(client.x, client.y);
        }
        DispatchPending();
    }
    // IsWindowVisible also looks at the parents, so this is true only while the window itself is
    // shown.
    bool Shown(HWND window, int id) { return IsWindowVisible(GetDlgItem(window, id)) != 0; }
    // Pixels of a rectangle of the window's client area, row by row.
    std::vector<COLORREF> Pixels(HWND window, RECT r) {
        std::vector<COLORREF> out;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) out.push_back(WindowPixel(window, x, y));
        }
        return out;
    }
};

TEST_F(ToolPalette, APressChoosesTheToolOfItsCellOrHalf) {
    const HWND window = OpenWindow();
    ASSERT_NE(window, 0);
    // The points probe the dividing lines of the split cells: in the rectangle cell, 0 to 30, x =
    // 15 is still the framed half and 16 already the filled one, and for the ovals the change
    // falls between 46 and 47. The cover is expected for text and the filled shapes, the slider
    // for the others. One window serves the whole table, so each press also tests the change from
    // the tool before it, and the last returns to the arrow.
    struct Case {
        POINT at;
        int16_t tool;
        bool slider;   // the pen row shows the slider (else the grey cover)
    } cases[] = {
        {{40, 8}, kEyedropperTool, true},   {{10, 25}, kLineTool, true},
        {{40, 25}, kTextTool, false},       {{15, 42}, kFramedRectTool, true},
        {{16, 42}, kFilledRectTool, false}, {{35, 42}, kFramedPolygonTool, true},
        {{58, 45}, kFilledPolygonTool, false}, {{2, 60}, kFramedRoundRectTool, true},
        {{29, 60}, kFilledRoundRectTool, false}, {{46, 60}, kFramedOvalTool, true},
        {{47, 60}, kFilledOvalTool, false}, {{10, 8}, kArrowTool, true},
    };
    for (const Case& c : cases) {
        Press(window, c.at);
        const TitleWindowRecord& record = Record(window);
        EXPECT_EQ(record.currentTool, c.tool) << "press at " << c.at.x << "," << c.at.y;
        EXPECT_EQ(record.toolLock, 0);
        EXPECT_EQ(Shown(window, kPenSliderId), c.slider) << "tool " << c.tool;
        EXPECT_EQ(Shown(window, kPenCoverId), !c.slider) << "tool " << c.tool;
        EXPECT_EQ(record.penRowMode, c.slider ? kPenRowSlider : kPenRowCover);
    }
}

TEST_F(ToolPalette, TheHighlightIsGreyOnTheChosenHalfAndInvertedForTheArrowAndALockedTool) {
    const HWND window = OpenWindow();
    ASSERT_NE(window, 0);
    const RECT cell = Record(window).toolCells[4];   // rectangles: (0, 34)-(30, 50)
    // Samples one pixel inside the cell's upper corners, (1, 35) and (28, 35), where an
    // unhighlighted cell shows plain white. One lies in each half, so a highlight that covers the
    // wrong half or the whole cell is noticed.
    const POINT leftCorner{static_cast<int16_t>(cell.left + 1), static_cast<int16_t>(cell.top + 1)};
    const POINT rightCorner{static_cast<int16_t>(cell.right - 2), static_cast<int16_t>(cell.top + 1)};
    Press(window, POINT{20, 42});   // the filled rectangle
    EXPECT_EQ(WindowPixel(window, rightCorner.x, rightCorner.y), kLightGrey);
    EXPECT_EQ(WindowPixel(window, leftCorner.x, leftCorner.y), 0x00FFFFFF);
    const RECT arrow = Record(window).toolCells[0];
    EXPECT_EQ(WindowPixel(window, arrow.left + 1, arrow.top + 1), 0x00FFFFFF) << "the arrow is drawn plain";
    // A double click locks it: the same half is shown inverted (white turned black).
    Press(window, POINT{20, 42}, true);
    EXPECT_EQ(Record(window).toolLock, 1);
    EXPECT_EQ(Record(window).currentTool, kFilledRectTool);
    EXPECT_EQ(WindowPixel(window, rightCorner.x, rightCorner.y), 0x00000000);
    EXPECT_EQ(WindowPixel(window, leftCorner.x, leftCorner.y), 0x00FFFFFF);
    // Back to the arrow: its cell inverted, the rectangle's plain.
    Press(window, POINT{10, 8});
    EXPECT_EQ(Record(window).toolLock, 0);
    // The arrow has no grey state here: it is white while another tool is chosen and inverted, so
    // black, once it is current.
    EXPECT_EQ(WindowPixel(window, arrow.left + 1, arrow.top + 1), 0x00000000);
    EXPECT_EQ(WindowPixel(window, rightCorner.x, rightCorner.y), 0x00FFFFFF);
}

TEST_F(ToolPalette, AfterOneUseTheArrowIsShownInvertedAndTheToolPlain) {
    const HWND window = OpenWindow();
    ASSERT_NE(window, 0);
    const RECT arrow = Record(window).toolCells[0];
    const RECT oval = Record(window).toolCells[7];
    // x = 35 is in the framed half, the left one, which is also where the sample at the cell's
    // left edge lies.
    Press(window, POINT{35, 60});   // the framed oval
    EXPECT_EQ(WindowPixel(window, oval.left + 1, oval.top + 1), kLightGrey);
    const POINT inTitle = TitleToWindowOffset(window);
    // A click without a drag is enough to count as the one use, although it draws nothing; an
    // unlocked tool then gives way to the arrow.
    Press(window, POINT{static_cast<int16_t>(inTitle.x + 50), static_cast<int16_t>(inTitle.y + 50)});
    EXPECT_EQ(Record(window).currentTool, kArrowTool);
    EXPECT_EQ(WindowPixel(window, arrow.left + 1, arrow.top + 1), 0x00000000);
    EXPECT_EQ(WindowPixel(window, oval.left + 1, oval.top + 1), 0x00FFFFFF);
    // A locked tool stays after its use.
    Press(window, POINT{35, 60}, true);
    Press(window, POINT{static_cast<int16_t>(inTitle.x + 50), static_cast<int16_t>(inTitle.y + 50)});
    EXPECT_EQ(Record(window).currentTool, kFramedOvalTool);
    EXPECT_EQ(WindowPixel(window, oval.left + 1, oval.top + 1), 0x00000000);
}

TEST_F(ToolPalette, ATallerHostFontGrowsTheDraftRowIntoThePenRow) {
    uint8_t* globals = GetHostGlobals();
    const int16_t saved = GlobalsShortAt(globals, kGlobalsTextHeightOffset);
    WriteShort(globals + kGlobalsTextHeightOffset, 20);
    const HWND window = OpenWindow();
    // Put back straight after the window has been laid out and before the first assertion, so that
    // a failure cannot leave the changed height behind for other tests.
    WriteShort(globals + kGlobalsTextHeightOffset, saved);
    ASSERT_NE(window, 0);
    RECT line{}, slider{}, box{};
    GetWindowPartRect(window, 41, &line);
    GetWindowPartRect(window, kPenSliderId, &slider);
    GetWindowPartRect(window, 29, &box);
    // The row is the text height plus 4: 20 + 4 = 24, and 67 + 24 = 91. That is exactly where the
    // slider begins, so the row can grow this far without moving it.
    EXPECT_EQ(line.top, 91) << "the Draft row is 24 pixels high, from the line under the tools at 67";
    EXPECT_EQ(slider.top, 91) << "the slider stays where it was";
    // The box is centred in the row: (67 + 91) / 2 = 79.
    EXPECT_EQ((box.top + box.bottom) / 2, 79);
}

TEST_F(ToolPalette, ADoubleClickLocksOnlyLockableTools) {
    const HWND window = OpenWindow();
    ASSERT_NE(window, 0);
    // The arrow and the text tool must ignore the second click and stay unlocked, while the other
    // three lock. The single press that follows hits the same cell, which shows that choosing the
    // current tool again is enough to release it.
    struct Case {
        POINT at;
        int16_t tool;
        uint8_t lock;
    } cases[] = {{{10, 8}, kArrowTool, 0}, {{40, 25}, kTextTool, 0}, {{40, 8}, kEyedropperTool, 1},
                 {{10, 25}, kLineTool, 1}, {{50, 60}, kFilledOvalTool, 1}};
    for (const Case& c : cases) {
        Press(window, c.at, true);
        EXPECT_EQ(Record(window).currentTool, c.tool);
        EXPECT_EQ(Record(window).toolLock, c.lock) << "tool " << c.tool;
        Press(window, c.at);
        EXPECT_EQ(Record(window).toolLock, 0) << "a single press clears the lock";
    }
}

TEST_F(ToolPalette, PressesOutsideEveryControlChangeNothing) {
    const HWND window = OpenWindow();
    ASSERT_NE(window, 0);
    // Choosing the line first moves the palette away from its starting state, so a stray press
    // that fell back to the arrow would show in both the tool and the pixels.
    Press(window, POINT{10, 25});
    const RECT palette{0, 0, 61, 400};
    const std::vector<COLORREF> before = Pixels(window, palette);
    Press(window, POINT{30, 360});   // below the last item, inside the palette column
    EXPECT_EQ(Record(window).currentTool, kLineTool);
    EXPECT_TRUE(Pixels(window, palette) == before);
    Press(window, POINT{10, 25});   // the current tool again
    EXPECT_TRUE(Pixels(window, palette) == before) << "choosing the current tool repainted the palette";
}

TEST_F(ToolPalette, TheSelectionsHandlesSurviveRepaintsAndLeaveNoGhosts) {
    const HWND window = OpenWindow();
    ASSERT_NE(window, 0);
    TitleWindowRecord& record = Record(window);
    Handle shape = NewShapeRecord(kTypeFilledRect, RECT{40, 40, 120, 100});
    ASSERT_EQ(AppendRecord(record.title, shape), 0);
    DisposeBlock(shape);
    record.reRender = 1;
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    RECT visible{};
    ASSERT_TRUE(VisibleTitle(window, &visible));
    // Two references are kept, the title without handles and the same with them, and every later
    // picture must equal one or the other exactly.
    const std::vector<COLORREF> plain = Pixels(window, visible);
    SetSelection(window, 0, SelectionMode::kReplace, HandleDrawing::kDraw);
    const std::vector<COLORREF> handles = Pixels(window, visible);
    // If selecting drew nothing, the comparisons below would pass without testing anything, so the
    // test stops here.
    ASSERT_FALSE(handles == plain) << "no handles were drawn";
    // A repaint of all of it, then of a part holding one handle only.
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    EXPECT_TRUE(Pixels(window, visible) == handles) << "a whole repaint lost the handles";
    const POINT o = TitleToWindowOffset(window);
    // A 20 by 20 area around the object's corner at (40, 40). The other handles lie outside it, so
    // a repaint that draws the handles again without keeping to this area would disturb pixels
    // that were not refreshed.
    RECT part{static_cast<int16_t>(o.x + 30), static_cast<int16_t>(o.y + 30), static_cast<int16_t>(o.x + 50),
              static_cast<int16_t>(o.y + 50)};
    InvalidateRect(window, &part, FALSE);
    UpdateWindow(window);
    EXPECT_TRUE(Pixels(window, visible) == handles) << "a partial repaint lost or doubled a handle";
    SetSelection(window, kSelectNone, SelectionMode::kReplace, HandleDrawing::kDraw);
    EXPECT_TRUE(Pixels(window, visible) == plain) << "deselecting after repaints left ghosts";
}

// What changes the window's picture while an object is selected; after it
// and a deselect the title looks as it does drawn afresh without handles.
TEST_F(ToolPalette, HandlesFollowScrollsResizesAndRepaintsWithoutGhosts) {
    // The change is a plain function pointer, so the lambdas may capture nothing and get the
    // window as their argument. The small client size makes the first four cases work on a window
    // that cannot show the whole title.
    struct Case {
        const char* what;
        POINT client;   // the window's client size first
        RECT bounds;    // of the selected object
        void (*change)(HWND window);
    } cases[] = {
        {"a scroll right", {260, 190}, {10, 10, 100, 90}, [](HWND window) {
             // Scroll messages carry the scroll bar's handle in the high word of the last
             // parameter; the low word, the position, is not needed for line and page steps.
             SendMessage(window, WM_HSCROLL, SB_LINEDOWN, MAKELONG(0, TitleRecordOf(window)->horizontalScrollBar));
         }},
        {"a scroll down and back", {260, 190}, {10, 10, 100, 90}, [](HWND window) {
             SendMessage(window, WM_VSCROLL, SB_PAGEDOWN, MAKELONG(0, TitleRecordOf(window)->verticalScrollBar));
             // Paints between the two scrolls, so that the second one shifts a picture in which
             // the handles have already been redrawn.
             UpdateWindow(window);
             SendMessage(window, WM_VSCROLL, SB_LINEUP, MAKELONG(0, TitleRecordOf(window)->verticalScrollBar));
         }},
        {"a larger window", {260, 190}, {10, 10, 100, 90}, [](HWND window) { SetClientSize(window, 480, 320); }},
        {"a smaller window", {260, 190}, {10, 10, 100, 90}, [](HWND window) { SetClientSize(window, 200, 150); }},
        {"a repaint of the surround beside the title's corner", {480, 320}, {250, 180, 320, 240}, [](HWND window) {
             const POINT o = TitleToWindowOffset(window);
             // The object ends at (320, 240), so the handle at that corner is right beside this
             // strip, which starts at x = 321. Erasing and repainting the surround there must not
             // leave part of the handle out of step with the rest.
             const RECT beside{static_cast<int16_t>(o.x + 321), static_cast<int16_t>(o.y + 236),
                               static_cast<int16_t>(o.x + 330), static_cast<int16_t>(o.y + 250)};
             InvalidateRect(window, &beside, TRUE);
         }},
    };
    for (const Case& c : cases) {
        const HWND window = OpenWindow();
        ASSERT_NE(window, 0);
        // Sized before the object is added, so that the change under test is the only resize or
        // scroll after the handles appear.
        SetClientSize(window, c.client.x, c.client.y);
        TitleWindowRecord& record = Record(window);
        Handle shape = NewShapeRecord(kTypeFilledRect, c.bounds);
        ASSERT_EQ(AppendRecord(record.title, shape), 0);
        DisposeBlock(shape);
        record.reRender = 1;
        InvalidateRect(window, nullptr, TRUE);
        UpdateWindow(window);
        SetSelection(window, 0, SelectionMode::kReplace, HandleDrawing::kDraw);
        c.change(window);
        // Pending paints have to finish before the deselect, because removing the handles relies
        // on the screen showing them where the selection now is.
        UpdateWindow(window);
        SetSelection(window, kSelectNone, SelectionMode::kReplace, HandleDrawing::kDraw);
        RECT area{};
        // Measured after the change, since a scroll or a new window size can alter where the title
        // lies; both pictures then cover the same rectangle.
        TitleArea(window, &area);
        const std::vector<COLORREF> shown = Pixels(window, area);
        // The reference is the same title in the same scroll position and window size, rendered
        // again with nothing selected, so any difference is a leftover of the handles.
        Record(window).reRender = 1;
        InvalidateRect(window, nullptr, TRUE);
        UpdateWindow(window);
        EXPECT_TRUE(Pixels(window, area) == shown) << c.what << " left handle pixels behind";
        // Each case gets a window of its own, so scroll positions and sizes do not carry over to
        // the next.
        Close(window);
    }
}

}  // namespace
}  // namespace window_test
