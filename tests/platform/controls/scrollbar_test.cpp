// Scroll-bar controls: range and position, the SB_ codes of presses on each
// part, dragging the thumb, the keyboard, and which message carries them.
#include "controls_test_support.h"

namespace ctltest {
namespace {

using Kind = InputEvent::Kind;

// Plays mouse and key input on scroll bars and reads what the parent received from the message
// log. The fixture sets up a horizontal bar with range 0 to 100 and position 50, then empties the
// log so that each test sees just its own messages. The control only reports what the user did;
// moving the position is left to the parent, so the tests expect it to stay where it was set.
class ScrollBarTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        parent_ = MakeParent();
        // 17-pixel arrows at both ends, a 17-pixel thumb, 166 pixels of track room.
        bar_ = MakeControl("scrollbar", "", SBS_HORZ | WS_VISIBLE, 10, 10, 200, 17, parent_, 50);
        SetScrollRange(bar_, SB_CTL, 0, 100, TRUE);
        SetScrollPos(bar_, SB_CTL, 50, TRUE);
        // Pending messages are handled before the log is cleared, or they would turn up in the
        // test's own entries.
        RunQueue();
        Log().entries.clear();
    }
    // Lists the wParam of each logged `message` in order of arrival, so tests can compare whole
    // sequences, including the closing SB_ENDSCROLL.
    std::vector<WPARAM> Codes(UINT message) {
        std::vector<WPARAM> codes;
        for (const Received& r : Log().Of(message)) codes.push_back(r.wParam);
        return codes;
    }
    HWND parent_ = 0, bar_ = 0;
};

TEST_F(ScrollBarTest, RangeAndPositionAreKeptAndClamped) {
    // Starting from -1 shows that the zero really was written by the call.
    int low = -1, high = -1;
    GetScrollRange(bar_, SB_CTL, &low, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 100);
    EXPECT_EQ(SetScrollPos(bar_, SB_CTL, 250, FALSE), 50) << "returns the previous position";
    EXPECT_EQ(GetScrollPos(bar_, SB_CTL), 100);
    // The position is 100 by now, so the new upper bound of 20 becomes the position.
    SetScrollRange(bar_, SB_CTL, 10, 20, FALSE);
    EXPECT_EQ(GetScrollPos(bar_, SB_CTL), 20) << "a narrower range pulls the position in";
    EXPECT_EQ(GetScrollPos(parent_, SB_CTL), 0) << "not a scroll-bar control";
}

TEST_F(ScrollBarTest, ANewControlHasAnEmptyRange) {
    const HWND fresh = MakeControl("scrollbar", "", SBS_VERT | WS_VISIBLE, 300, 10, 17, 100, parent_, 51);
    int low = -1, high = -1;
    GetScrollRange(fresh, SB_CTL, &low, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 0);
}

struct PartCase {
    const char* part;
    // In the bar's own coordinates: below 17 is the left arrow, and from 183 on the right one.
    int x;
    WPARAM code;
};

class ScrollBarParts : public ScrollBarTest, public ::testing::WithParamInterface<PartCase> {};

TEST_P(ScrollBarParts, APressSendsItsCodeAndTheReleaseEndsTheScroll) {
    const PartCase& c = GetParam();
    Click(bar_, c.x, 8);
    // Exactly two messages: a quick click must not trigger the auto-repeat.
    EXPECT_EQ(Codes(WM_HSCROLL), (std::vector<WPARAM>{c.code, SB_ENDSCROLL})) << c.part;
    ASSERT_FALSE(Log().Of(WM_HSCROLL).empty());
    // The 16-bit layout of lParam: the control's handle in the high word, the thumb position in
    // the low word.
    EXPECT_EQ(HIWORD(static_cast<DWORD>(Log().Of(WM_HSCROLL)[0].lParam)), bar_) << "the control in the high word";
    EXPECT_TRUE(Log().Of(WM_VSCROLL).empty());
}

// Thumb at position 50 of 0..100 starts at 17 + 50 * 149 / 100 = 91.
INSTANTIATE_TEST_SUITE_P(Parts, ScrollBarParts,
                         ::testing::Values(PartCase{"left arrow", 5, SB_LINELEFT},
                                           PartCase{"right arrow", 195, SB_LINERIGHT},
                                           PartCase{"page left", 40, SB_PAGELEFT},
                                           PartCase{"page right", 150, SB_PAGERIGHT}));

TEST_F(ScrollBarTest, DraggingTheThumbTracksAndEndsWithThePosition) {
    // The thumb covers 91 to 107, so 95 grabs it. Moving 30 pixels adds 30 * 100 / 149, about 20,
    // to the position of 50. The last two points lie far outside the 200-pixel bar, where the drag
    // must still be followed and held at 100.
    Play({Mouse(Kind::MouseDown, ScreenPoint(bar_, 95, 8)),
          Mouse(Kind::MouseMove, ScreenPoint(bar_, 95 + 30, 8), 1),
          Mouse(Kind::MouseMove, ScreenPoint(bar_, 400, 8), 1),
          Mouse(Kind::MouseUp, ScreenPoint(bar_, 400, 8), 1)});
    const auto messages = Log().Of(WM_HSCROLL);
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0].wParam, SB_THUMBTRACK);
    EXPECT_EQ(LOWORD(static_cast<DWORD>(messages[0].lParam)), 70) << "30 pixels of 149 are 20 steps";
    EXPECT_EQ(messages[1].wParam, SB_THUMBTRACK);
    EXPECT_EQ(LOWORD(static_cast<DWORD>(messages[1].lParam)), 100) << "held at the end of the track";
    // The release reports the final position first and ends the scroll afterwards.
    EXPECT_EQ(messages[2].wParam, SB_THUMBPOSITION);
    EXPECT_EQ(LOWORD(static_cast<DWORD>(messages[2].lParam)), 100);
    EXPECT_EQ(messages[3].wParam, SB_ENDSCROLL);
    EXPECT_EQ(GetScrollPos(bar_, SB_CTL), 50) << "the parent sets the position, not the control";
}

TEST_F(ScrollBarTest, HoldingAnArrowRepeatsOnTheScriptsClockWhileTheMouseStaysOnIt) {
    const POINT arrow = ScreenPoint(bar_, 195, 8);
    const POINT away = ScreenPoint(bar_, 100, 8);
    Play({Mouse(Kind::MouseDown, arrow),
          Mouse(Kind::MouseMove, arrow, 450),   // past the first delay: one repeat
          Mouse(Kind::MouseMove, arrow, 60),    // past the repeat delay: another
          Mouse(Kind::MouseMove, arrow, 10),    // too soon
          Mouse(Kind::MouseMove, away, 500),    // off the arrow: none
          Mouse(Kind::MouseUp, away, 1)});
    // The first SB_LINERIGHT comes from the press itself and the other two from the repeats after
    // 450 and 60.
    EXPECT_EQ(Codes(WM_HSCROLL), (std::vector<WPARAM>{SB_LINERIGHT, SB_LINERIGHT, SB_LINERIGHT, SB_ENDSCROLL}));
    // The release must give up the mouse capture, even though it happened off the arrow.
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(ScrollBarTest, VerticalBarsSendWmVScroll) {
    const HWND vertical = MakeControl("scrollbar", "", SBS_VERT | WS_VISIBLE, 300, 10, 17, 150, parent_, 51);
    SetScrollRange(vertical, SB_CTL, 0, 10, TRUE);
    // The bar is 150 high, so 145 falls in the 17-pixel arrow at its bottom end.
    Click(vertical, 8, 145);
    EXPECT_EQ(Codes(WM_VSCROLL), (std::vector<WPARAM>{SB_LINEDOWN, SB_ENDSCROLL}));
    EXPECT_TRUE(Log().Of(WM_HSCROLL).empty());
}

TEST_F(ScrollBarTest, KeysSendTheirCodesToo) {
    // Keys go to the window with the focus, so the bar needs it first.
    SetFocus(bar_);
    for (int key : {VK_RIGHT, VK_PRIOR, VK_HOME}) Key(key);
    // Each key is a complete scroll of its own, closed by its own SB_ENDSCROLL.
    EXPECT_EQ(Codes(WM_HSCROLL), (std::vector<WPARAM>{SB_LINERIGHT, SB_ENDSCROLL, SB_PAGELEFT, SB_ENDSCROLL,
                                                       SB_TOP, SB_ENDSCROLL}));
}

TEST_F(ScrollBarTest, AnEmptyRangeShowsNoThumbAndTheTrackDoesNothing) {
    SetScrollRange(bar_, SB_CTL, 0, 0, TRUE);
    // With the former range, 100 would have hit the thumb, which covered 91 to 107.
    Click(bar_, 100, 8);
    EXPECT_TRUE(Log().Of(WM_HSCROLL).empty());
}

}  // namespace
}  // namespace ctltest
