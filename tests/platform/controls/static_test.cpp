// Static controls: frames and rectangles in their colours, text, and the
// plain areas of layout templates that draw nothing at all.
#include "controls_test_support.h"

namespace ctltest {
namespace {

// Creates static controls of different styles in a white parent, lets the queue paint them and
// reads the pixels back from the screen. The queue has to run after each change, since painting
// happens only when its messages are handled. The last test looks at input instead and follows a
// press through to the parent.
class StaticTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        parent_ = MakeParent();
    }
    HWND parent_ = 0;
};

TEST_F(StaticTest, ABlackFrameOutlinesItsRectangleOnly) {
    const HWND frame = MakeControl("static", "", SS_BLACKFRAME | WS_VISIBLE, 20, 20, 30, 20, parent_, 1);
    RunQueue();
    const POINT corner = ScreenPoint(frame, 0, 0);
    const POINT inside = ScreenPoint(frame, 15, 10);
    // The last pixel of a 30 by 20 control, which shows that the frame lies inside its rectangle.
    const POINT last = ScreenPoint(frame, 29, 19);
    EXPECT_EQ(ScreenPixel(corner.x, corner.y), 0x000000u);
    EXPECT_EQ(ScreenPixel(last.x, last.y), 0x000000u);
    EXPECT_EQ(ScreenPixel(inside.x, inside.y), 0xFFFFFFu) << "the parent's white shows inside";
}

TEST_F(StaticTest, APlainAreaLeavesWhatIsBeneathIt) {
    const HWND area = MakeControl("static", "Hidden", kStaticPlainArea | WS_VISIBLE, 20, 20, 60, 20, parent_, 2);
    RunQueue();
    const POINT p = ScreenPoint(area, 0, 0);
    // Colours the screen behind the control's back and then asks for a repaint with erasing. Any
    // background, or the text "Hidden", drawn by the control would replace that colour.
    FillScreen(p.x, p.y, p.x + 60, p.y + 20, 0x123456);
    InvalidateRect(area, nullptr, TRUE);
    RunQueue();
    for (int x = 0; x < 60; x += 7)
        EXPECT_EQ(ScreenPixel(p.x + x, p.y + 10), 0x123456u) << "x " << x;
}

TEST_F(StaticTest, TextIsDrawnAndRedrawnWhenSet) {
    const HWND label = MakeControl("static", "", SS_LEFT | WS_VISIBLE, 20, 20, 120, 20, parent_, 3);
    RunQueue();
    const POINT p = ScreenPoint(label, 0, 0);
    // Counts the pure black pixels of the label's 120 by 20 area.
    const auto inked = [&] {
        int count = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 120; ++x) count += ScreenPixel(p.x + x, p.y + y) == 0;
        return count;
    };
    // Nothing is black before the text is set, so ink found later must come from the text.
    EXPECT_EQ(inked(), 0);
    SetWindowText(label, "Size:");
    RunQueue();
    EXPECT_GT(inked(), 10) << "the text is black on white";
}

TEST_F(StaticTest, AOnePixelBlackRectangleIsASeparatorLine) {
    const HWND line = MakeControl("static", "", SS_BLACKRECT | WS_VISIBLE, 20, 50, 100, 1, parent_, 4);
    RunQueue();
    const POINT p = ScreenPoint(line, 0, 0);
    EXPECT_EQ(ScreenPixel(p.x + 50, p.y), 0x000000u);
    // The row just below stays white, so the line is one pixel thick.
    EXPECT_EQ(ScreenPixel(p.x + 50, p.y + 1), 0xFFFFFFu);
}

TEST_F(StaticTest, PressesOnAStaticGoToItsParent) {
    static std::vector<std::pair<int, int>> presses;
    // The static outlives a single run, so presses of an earlier run are dropped.
    presses.clear();
    Log().handlers[WM_LBUTTONDOWN] = [](HWND, UINT, WPARAM, LPARAM lParam) -> LRESULT {
        // Each word is sign-extended, because client coordinates can be negative.
        presses.push_back({static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))),
                           static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)))});
        return 0;
    };
    const HWND cell = MakeControl("static", "", kStaticPlainArea | WS_VISIBLE, 31, 17, 30, 16, parent_, 9);
    Click(cell, 5, 5);
    ASSERT_EQ(presses.size(), 1u) << "the parent got the press";
    // The cell lies at 31, 17 in the parent, so the press at 5, 5 arrives as 36, 22.
    EXPECT_EQ(presses[0], std::make_pair(36, 22)) << "in the parent's client coordinates";
}

}  // namespace
}  // namespace ctltest
