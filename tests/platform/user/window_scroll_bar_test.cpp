// A window's own scroll bars: the room they take from the client area and
// give back when hidden, their hit codes, the messages of presses on each
// part, thumb drags and held arrows, and where the thumb is drawn.
#include "platform/controls.h"
#include "window_test_support.h"

namespace usertest {
namespace {

using Kind = InputEvent::Kind;

// WS_VISIBLE matters here: the pixel tests read what this window has painted.
constexpr DWORD kScrolledStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME | WS_HSCROLL | WS_VSCROLL | WS_VISIBLE;

// A 300 × 200 window, frame 4, caption 20: the client area is (4, 23) to
// (280, 180) in window coordinates. The vertical bar is x 280..297, y
// 22..181 (its outline on the caption's and the frame's lines): arrows of
// 17 at both ends, a 17-pixel thumb with 108 pixels of room; the
// horizontal bar is y 180..197, x 3..281.
constexpr int kBarLeft = 280;
// One line above the client area, which starts at 23, because the bar's outline lies on the
// caption's line.
constexpr int kBarTop = 22;
// From 22 up to, but not including, 181.
constexpr int kBarLength = 159;
// What the thumb can travel: 159 less two arrows and the thumb of 17 each is 108.
constexpr int kThumbRoom = 108;

// Gives each test a fresh window with both bars at (50, 50) on the screen and an empty log. The
// helpers turn places on the bar into screen points for the mouse script and read the logged
// scroll messages back.
class WindowScrollBarTest : public WindowTest {
protected:
    // The base SetUp comes first because it registers the window classes. The queue is then run
    // and the log cleared, so that messages from creating and painting the window do not show up
    // in a test's expectations.
    void SetUp() override {
        WindowTest::SetUp();
        window_ = Make("W", kScrolledStyle, 50, 50, 300, 200);
        RunQueue();
        Log().Clear();
    }
    // A screen point from window coordinates.
    POINT At(int x, int y) const {
        // Asks the window for its place on each call, so the window must still exist when a point
        // is worked out.
        RECT r;
        GetWindowRect(window_, &r);
        return {static_cast<int16_t>(r.left + x), static_cast<int16_t>(r.top + y)};
    }
    // A point on the vertical bar, `along` pixels from its top.
    POINT OnVerticalBar(int along) const { return At(kBarLeft + 8, kBarTop + along); }
    // The move waits 600 ms on the script's clock, which sets this press apart from an earlier
    // one; the press and release follow at the same point.
    void ClickScreen(POINT p) {
        Play({MouseEvent(Kind::MouseMove, p, 600), MouseEvent(Kind::MouseDown, p), MouseEvent(Kind::MouseUp, p)});
    }
    // The scroll codes in the order in which the window received them.
    std::vector<WPARAM> Codes(UINT message) const {
        std::vector<WPARAM> codes;
        for (const LoggedMessage& m : MessageLog::Instance().Of(window_, message)) codes.push_back(m.wParam);
        return codes;
    }
    // The low word of lParam carries the position. It is cut to 16 signed bits first, so that a
    // negative position would come out negative.
    std::vector<int> Positions(UINT message) const {
        std::vector<int> positions;
        for (const LoggedMessage& m : MessageLog::Instance().Of(window_, message))
            positions.push_back(static_cast<int16_t>(LOWORD(static_cast<DWORD>(m.lParam))));
        return positions;
    }
    // Left and top are 0 in a client rectangle, so right and bottom can be read as width and
    // height.
    RECT Client() const {
        RECT r;
        GetClientRect(window_, &r);
        return r;
    }
    // Set in SetUp through Make, which also records it for destruction in TearDown.
    HWND window_ = 0;
};

TEST_F(WindowScrollBarTest, BarsStartWithTheRangeZeroToAHundredAndTakeTheirRoom) {
    // Starting at -1 makes an output that was never written stand out from a real 0.
    int low = -1, high = -1;
    GetScrollRange(window_, SB_VERT, &low, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 100);
    GetScrollRange(window_, SB_HORZ, &low, &high);
    EXPECT_EQ(high, 100);
    EXPECT_EQ(GetScrollPos(window_, SB_VERT), 0);
    const RECT client = Client();
    EXPECT_EQ(client.right, 276) << "300 less two frames of 4 and the bar's 16";
    EXPECT_EQ(client.bottom, 157) << "200 less the caption, the frame and the bar's 16";

    const HWND plain = Make("P", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 400, 50, 200, 100);
    GetScrollRange(plain, SB_VERT, &low, &high);
    EXPECT_EQ(high, 0) << "a window made without bars has an empty range";
}

// A point in window coordinates and its expected code; `name` appears in the failure text alone.
struct HitCase {
    const char* name;
    int x;   // window coordinates
    int y;
    int expected;
};

// Joins the window fixture with the cases, so every case runs against a newly made window.
class WindowScrollBarHits : public WindowScrollBarTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(WindowScrollBarHits, PointsOnTheBarsAnswerTheirHitCode) {
    const HitCase& c = GetParam();
    const POINT p = At(c.x, c.y);
    // WM_NCHITTEST takes screen coordinates, packed with x in the low word and y in the high word.
    // The WORD casts keep a negative x from spilling into y.
    EXPECT_EQ(SendMessage(window_, WM_NCHITTEST, 0, MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y))),
              c.expected)
        << c.name << " at window point (" << c.x << ", " << c.y << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowScrollBarHits,
    ::testing::Values(HitCase{"client beside the bar", 279, 100, HTCLIENT},
                      HitCase{"vertical bar", 281, 100, HTVSCROLL},
                      HitCase{"vertical bar's top outline", 285, 22, HTVSCROLL},
                      HitCase{"horizontal bar", 100, 185, HTHSCROLL},
                      HitCase{"size box", 290, 190, HTSIZE},
                      HitCase{"frame below the size box", 290, 198, HTBOTTOMRIGHT}));

TEST_F(WindowScrollBarTest, AnEmptyRangeHidesTheBarAndGivesTheClientAreaBack) {
    // Equal ends make the range empty whatever their value; 5 to 5 works like 0 to 0.
    SetScrollRange(window_, SB_VERT, 5, 5, TRUE);
    EXPECT_EQ(GetWindowLong(window_, GWL_STYLE) & WS_VSCROLL, 0);
    // The 16 pixels come back: 276 + 16 = 292, which is 300 less the two frames. The height stays
    // 157, since the horizontal bar is still shown.
    EXPECT_EQ(Client().right, 292);
    auto sizes = Log().Of(window_, WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u) << "the new client size is told once";
    EXPECT_EQ(sizes[0].lParam, MAKELONG(292, 157));
    const POINT onOldBar = At(285, 100);
    // The same point answered as the vertical bar before, so hit testing must follow the style and
    // not a remembered layout.
    EXPECT_EQ(SendMessage(window_, WM_NCHITTEST, 0, MAKELONG(static_cast<WORD>(onOldBar.x), static_cast<WORD>(onOldBar.y))),
              HTCLIENT);

    Log().Clear();
    SetScrollRange(window_, SB_VERT, 0, 10, TRUE);
    EXPECT_NE(GetWindowLong(window_, GWL_STYLE) & WS_VSCROLL, 0) << "a range shows it again";
    EXPECT_EQ(Client().right, 276);
    sizes = Log().Of(window_, WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].lParam, MAKELONG(276, 157));

    Log().Clear();
    // The bar is already shown, so just its range changes and no second WM_SIZE may come.
    SetScrollRange(window_, SB_VERT, 0, 20, TRUE);
    EXPECT_TRUE(Log().Of(window_, WM_SIZE).empty()) << "a new range on a shown bar keeps the client size";
}

TEST_F(WindowScrollBarTest, ARangeGivesAWindowMadeWithoutBarsItsBar) {
    const HWND plain = Make("P", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 400, 50, 200, 100);
    RECT before, after;
    GetClientRect(plain, &before);
    SetScrollRange(plain, SB_HORZ, 0, 10, TRUE);
    GetClientRect(plain, &after);
    EXPECT_NE(GetWindowLong(plain, GWL_STYLE) & WS_HSCROLL, 0);
    // The bar shares one line with the window's frame, so the client area loses one pixel less
    // than the metric.
    EXPECT_EQ(before.bottom - after.bottom, GetSystemMetrics(SM_CYHSCROLL) - 1);
    EXPECT_EQ(after.right, before.right);
}

TEST_F(WindowScrollBarTest, ShowScrollBarHidesBothAndKeepsTheirRanges) {
    // Range and position are set away from their defaults, so that a reset while the bar is hidden
    // would show.
    SetScrollRange(window_, SB_HORZ, 0, 40, FALSE);
    SetScrollPos(window_, SB_HORZ, 30, FALSE);
    ShowScrollBar(window_, SB_BOTH, FALSE);
    EXPECT_EQ(Client().right, 292);
    // 157 plus the horizontal bar's 16 is 173.
    EXPECT_EQ(Client().bottom, 173);
    int low = -1, high = -1;
    GetScrollRange(window_, SB_HORZ, &low, &high);
    EXPECT_EQ(high, 40);
    EXPECT_EQ(GetScrollPos(window_, SB_HORZ), 30);
    ShowScrollBar(window_, SB_HORZ, TRUE);
    EXPECT_EQ(Client().bottom, 157);
    EXPECT_EQ(Client().right, 292) << "only the horizontal bar came back";
}

TEST_F(WindowScrollBarTest, PositionsAreClampedToTheRange) {
    SetScrollRange(window_, SB_VERT, 10, 20, FALSE);
    EXPECT_EQ(GetScrollPos(window_, SB_VERT), 10) << "the position is pulled into a new range";
    EXPECT_EQ(SetScrollPos(window_, SB_VERT, 99, FALSE), 10) << "returns the previous position";
    // 99 stops at the upper end of 10 to 20, and -5 below stops at the lower end.
    EXPECT_EQ(GetScrollPos(window_, SB_VERT), 20);
    EXPECT_EQ(SetScrollPos(window_, SB_VERT, -5, FALSE), 20);
    EXPECT_EQ(GetScrollPos(window_, SB_VERT), 10);
    EXPECT_EQ(GetScrollPos(window_, SB_HORZ), 0) << "the bars are apart";
}

// One press on the vertical bar. At position 50 the thumb covers 71 to 88, so 40 is above it and
// 120 below. At position 0 it covers 17 to 34, which puts 80 below it.
struct PartCase {
    const char* part;
    int position;   // of the bar before the press
    int along;      // pixels from the bar's top
    WPARAM code;
};

class WindowScrollBarParts : public WindowScrollBarTest, public ::testing::WithParamInterface<PartCase> {};

TEST_P(WindowScrollBarParts, APressSendsItsCodeThenEndScroll) {
    const PartCase& c = GetParam();
    // The position is set before the press because it decides where the thumb is, and so which
    // part lies under the mouse.
    SetScrollPos(window_, SB_VERT, c.position, TRUE);
    ClickScreen(OnVerticalBar(c.along));
    // The press sends the first code and the release sends SB_ENDSCROLL. With no wait in between,
    // the held part has no time to repeat.
    EXPECT_EQ(Codes(WM_VSCROLL), (std::vector<WPARAM>{c.code, SB_ENDSCROLL}))
        << c.part << " at " << c.along << " with the bar at " << c.position;
    for (const LoggedMessage& m : Log().Of(window_, WM_VSCROLL))
        EXPECT_EQ(HIWORD(static_cast<DWORD>(m.lParam)), 0) << "no control in the high word";
    EXPECT_TRUE(Log().Of(window_, WM_HSCROLL).empty());
    // The logging procedure leaves the message to DefWindowProc, which does not move the bar
    // either.
    EXPECT_EQ(GetScrollPos(window_, SB_VERT), c.position) << "the window sets the position, not the press";
    // The press must give the mouse capture back once the button is up.
    EXPECT_EQ(GetCapture(), 0);
}

// At position 50 the thumb starts 17 + 50 × 108 / 100 = 71 pixels down.
INSTANTIATE_TEST_SUITE_P(Parts, WindowScrollBarParts,
                         ::testing::Values(PartCase{"up arrow", 0, 5, SB_LINEUP},
                                           PartCase{"down arrow", 0, kBarLength - 5, SB_LINEDOWN},
                                           PartCase{"page up", 50, 40, SB_PAGEUP},
                                           PartCase{"page down", 50, 120, SB_PAGEDOWN},
                                           PartCase{"page down below a top thumb", 0, 80, SB_PAGEDOWN}));

TEST_F(WindowScrollBarTest, HorizontalBarsSendWmHScroll) {
    // The horizontal bar ends at x 281 and its arrow is 17 long, so the arrow spans 264 to 281.
    const POINT rightArrow = At(270, 188);
    ClickScreen(rightArrow);
    EXPECT_EQ(Codes(WM_HSCROLL), (std::vector<WPARAM>{SB_LINERIGHT, SB_ENDSCROLL}));
    EXPECT_TRUE(Log().Of(window_, WM_VSCROLL).empty());
}

TEST_F(WindowScrollBarTest, DraggingTheThumbTracksAndEndsWithThePosition) {
    SetScrollPos(window_, SB_VERT, 50, TRUE);
    const POINT grab = OnVerticalBar(78);   // 7 pixels into the thumb
    // The grab offset of 7 is kept while dragging. The mouse at 105 puts the thumb at 98, which is
    // 81 pixels into its room, and 81 × 100 / 108 gives 75. At 400 the thumb stops after 108
    // pixels, which is position 100.
    Play({MouseEvent(Kind::MouseMove, grab, 600), MouseEvent(Kind::MouseDown, grab),
          MouseEvent(Kind::MouseMove, OnVerticalBar(78 + 27)),   // thumb at 98: 81 of 108
          MouseEvent(Kind::MouseMove, OnVerticalBar(400)),       // held at the end
          MouseEvent(Kind::MouseUp, OnVerticalBar(400))});
    EXPECT_EQ(Codes(WM_VSCROLL),
              (std::vector<WPARAM>{SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
    // The two tracks and the final position carry values; SB_ENDSCROLL carries 0.
    EXPECT_EQ(Positions(WM_VSCROLL), (std::vector<int>{75, 100, 100, 0}));
    // Tracking just reports: the stored position stays 50 until the window sets it.
    EXPECT_EQ(GetScrollPos(window_, SB_VERT), 50);
}

TEST_F(WindowScrollBarTest, HoldingAnArrowRepeatsOnTheScriptsClockWhileTheMouseStaysOnIt) {
    // The down arrow covers 142 to 159 along the bar, so 154 lies on it, while 80 lies on the
    // track.
    const POINT arrow = OnVerticalBar(kBarLength - 5);
    const POINT away = OnVerticalBar(80);
    // The delays advance the script's clock, so the repeats depend on these numbers and not on how
    // fast the test runs.
    Play({MouseEvent(Kind::MouseMove, arrow, 600), MouseEvent(Kind::MouseDown, arrow),
          MouseEvent(Kind::MouseMove, arrow, 450),   // past the first delay: one repeat
          MouseEvent(Kind::MouseMove, arrow, 60),    // past the repeat delay: another
          MouseEvent(Kind::MouseMove, arrow, 10),    // too soon
          MouseEvent(Kind::MouseMove, away, 500),    // off the arrow: none
          MouseEvent(Kind::MouseUp, away, 1)});
    // The press itself gives the first SB_LINEDOWN and the two repeats give the others.
    EXPECT_EQ(Codes(WM_VSCROLL), (std::vector<WPARAM>{SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_ENDSCROLL}));
}

TEST_F(WindowScrollBarTest, ThePageAreaRepeatsUntilTheThumbReachesTheMouse) {
    // The window moves the thumb on each page, as a scrolling window does.
    Log().Answer(window_, WM_VSCROLL, [](HWND w, UINT, WPARAM code, LPARAM) -> LRESULT {
        // Just the page code moves the bar; otherwise the closing SB_ENDSCROLL would move it once
        // more.
        if (code == SB_PAGEDOWN) SetScrollPos(w, SB_VERT, GetScrollPos(w, SB_VERT) + 25, TRUE);
        return 0;
    });
    const POINT page = OnVerticalBar(70);   // thumb 17..34 at 0, 44..61 at 25, 71..88 at 50
    // The press moves the thumb to 44, still above the mouse at 70, so the wait of 450 ms repeats
    // the page. The thumb then starts at 71 and the mouse is out of the page-down area, so the two
    // waits of 60 ms send nothing.
    Play({MouseEvent(Kind::MouseMove, page, 600), MouseEvent(Kind::MouseDown, page),
          MouseEvent(Kind::MouseMove, page, 450), MouseEvent(Kind::MouseMove, page, 60),
          MouseEvent(Kind::MouseMove, page, 60), MouseEvent(Kind::MouseUp, page, 1)});
    EXPECT_EQ(Codes(WM_VSCROLL), (std::vector<WPARAM>{SB_PAGEDOWN, SB_PAGEDOWN, SB_ENDSCROLL}))
        << "once the thumb covers the mouse the press no longer repeats";
    EXPECT_EQ(GetScrollPos(window_, SB_VERT), 50);
}

TEST_F(WindowScrollBarTest, AWindowDestroyedByItsScrollMessageEndsThePress) {
    // The window goes away inside the very message the press has sent, so the press has to look
    // again whether the window exists before it continues.
    Log().Answer(window_, WM_VSCROLL, [](HWND w, UINT, WPARAM, LPARAM) -> LRESULT {
        DestroyWindow(w);
        return 0;
    });
    // Worked out before the script runs, while the window can still give its rectangle.
    const POINT arrow = OnVerticalBar(5);
    Play({MouseEvent(Kind::MouseMove, arrow, 600), MouseEvent(Kind::MouseDown, arrow),
          MouseEvent(Kind::MouseMove, arrow, 450), MouseEvent(Kind::MouseUp, arrow, 1)});
    EXPECT_FALSE(IsWindow(window_));
    // Neither the repeat due after 450 ms nor SB_ENDSCROLL follows. The log still answers for the
    // old handle because it stores plain values.
    EXPECT_EQ(Codes(WM_VSCROLL), (std::vector<WPARAM>{SB_LINEUP})) << "nothing is sent to a window that is gone";
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(WindowScrollBarTest, WithoutAFrameTheBarTakesItsWholeWidth) {
    const HWND parent = Make("Parent", WS_POPUP | WS_VISIBLE, 400, 300, 200, 200);
    const HWND child = Make("C", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 10, 10, 100, 80, parent);
    RECT client;
    GetClientRect(child, &client);
    // With no frame line to share, the client area gives up the metric in full, unlike in a framed
    // window.
    EXPECT_EQ(client.right, 100 - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(client.bottom, 80);
    RECT outer;
    GetWindowRect(child, &outer);
    // Takes window coordinates and adds the child's screen corner, read once above.
    const auto hit = [&](int x, int y) {
        return SendMessage(child, WM_NCHITTEST, 0,
                           MAKELONG(static_cast<WORD>(outer.left + x), static_cast<WORD>(outer.top + y)));
    };
    // The bar starts at column 83, which is 100 less its width of 17, so 82 is the last client
    // column.
    EXPECT_EQ(hit(83, 0), HTVSCROLL) << "from the top row";
    EXPECT_EQ(hit(99, 79), HTVSCROLL) << "to the bottom-right pixel";
    EXPECT_EQ(hit(82, 40), HTCLIENT);
}

TEST_F(WindowScrollBarTest, TheThumbIsDrawnAtThePositionWhenRedrawIsAsked) {
    // Pixels are read straight from the screen surface, so painting still waiting in the queue has
    // to be done first.
    RunQueue();
    // The thumb's white top edge lies one pixel below its outline.
    const auto thumbEdgeAt = [&](int position) {
        // Position 0 gives 17 + 0 + 1 = 18, and position 100 gives 17 + 108 + 1 = 126.
        const int along = 17 + position * kThumbRoom / 100 + 1;
        return At(kBarLeft + 8, kBarTop + along);
    };
    const POINT bottom = thumbEdgeAt(100);
    const POINT top = thumbEdgeAt(0);
    EXPECT_EQ(ScreenPixel(top.x, top.y), 0xFFFFFFu) << "the thumb at the top";
    EXPECT_EQ(ScreenPixel(bottom.x, bottom.y), 0xC0C0C0u) << "the track below it";
    // The new position is stored, but the picture on the screen stays as it was.
    SetScrollPos(window_, SB_VERT, 100, FALSE);
    EXPECT_EQ(ScreenPixel(bottom.x, bottom.y), 0xC0C0C0u) << "not redrawn without being asked";
    // Goes back to 0 without drawing, so that the next call makes a real change from 0 to 100 with
    // redraw asked.
    SetScrollPos(window_, SB_VERT, 0, FALSE);
    SetScrollPos(window_, SB_VERT, 100, TRUE);
    EXPECT_EQ(ScreenPixel(bottom.x, bottom.y), 0xFFFFFFu) << "the thumb at the bottom";
    // The thumb's old place must be painted over with the track, or two thumbs would show.
    EXPECT_EQ(ScreenPixel(top.x, top.y), 0xC0C0C0u);
    const POINT sizeBox = At(288, 188);
    EXPECT_EQ(ScreenPixel(sizeBox.x, sizeBox.y), 0xC0C0C0u) << "the size box in the face colour";
    const POINT outline = At(kBarLeft, 100);
    EXPECT_EQ(ScreenPixel(outline.x, outline.y), 0u) << "the bar's outline beside the client area";
}

}  // namespace
}  // namespace usertest
