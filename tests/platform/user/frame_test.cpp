// The window frame: hit-test codes, moving by the caption, sizing by the
// thick frame within WM_GETMINMAXINFO's limits, Escape cancelling, the
// minimise box, and closing by a double click on the system-menu box.
#include "window_test_support.h"

namespace usertest {
namespace {

using Kind = InputEvent::Kind;

// The tests depend on these bits: WS_CAPTION supplies the bar to drag, WS_THICKFRAME the sizing
// edges and corners, WS_SYSMENU the box that closes and WS_MINIMIZEBOX the box that minimises.
constexpr DWORD kDocumentStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;

class FrameTest : public WindowTest {
protected:
    // The parent is a borderless popup at the screen origin, so the child starts at screen
    // rectangle (100, 100)-(400, 300). Draining the queue before clearing the log keeps leftovers
    // of creation and focus out of what a test counts.
    void SetUp() override {
        WindowTest::SetUp();
        frame_ = Make("F", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 800, 600);
        doc_ = Make("D", kDocumentStyle, 100, 100, 300, 200, frame_);
        SetFocus(doc_);
        RunQueue();
        Log().Clear();
    }
    RECT Rect() const {
        RECT r;
        GetWindowRect(doc_, &r);
        return r;
    }
    // Press at `from`, move by (dx, dy) in steps, release: a drag on screen.
    void Drag(POINT from, int dx, int dy, bool escape = false) {
        std::vector<InputEvent> events{MouseEvent(Kind::MouseMove, from, 1000), MouseEvent(Kind::MouseDown, from)};
        // Multiplying before dividing makes the third step land exactly on the full distance: dx =
        // -200 gives -66, -133 and -200.
        for (int step = 1; step <= 3; ++step)
            events.push_back(MouseEvent(Kind::MouseMove,
                                        POINT{static_cast<int16_t>(from.x + dx * step / 3),
                                              static_cast<int16_t>(from.y + dy * step / 3)},
                                        10));
        // Escape goes in while the button is still held, since the tracking loop has to see it
        // before the release. The release still follows at the full distance, so a move that was
        // not cancelled would show in the final rectangle.
        if (escape) {
            InputEvent key = InputEvent::Make(Kind::KeyDown);
            key.virtualKey = VK_ESCAPE;
            events.push_back(key);
            key.kind = Kind::KeyUp;
            events.push_back(key);
        }
        events.push_back(MouseEvent(Kind::MouseUp, POINT{static_cast<int16_t>(from.x + dx),
                                                         static_cast<int16_t>(from.y + dy)}));
        Play(events);
    }
    HWND frame_ = 0, doc_ = 0;
};

struct HitCase {
    const char* name;
    int x;   // window coordinates; negative counts from the right or bottom edge
    int y;
    int expected;
};

class HitTestTest : public FrameTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTestTest, PointsOfTheFrameAnswerTheirHitCode) {
    const HitCase& c = GetParam();
    const RECT r = Rect();
    // RECT's right and bottom are exclusive, so -1 names the last column or row inside the window;
    // with right = 400, -10 becomes 390.
    const int x = c.x >= 0 ? r.left + c.x : r.right + c.x;
    const int y = c.y >= 0 ? r.top + c.y : r.bottom + c.y;
    EXPECT_EQ(SendMessage(doc_, WM_NCHITTEST, 0, MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y))),
              c.expected)
        << c.name << " at window point (" << c.x << ", " << c.y << ")";
}

// A 300 × 200 window, frame 4, caption 20: the caption bar is rows 4 to 21,
// the client area starts at row 23; corner zones reach 23 pixels along each edge.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitTestTest,
    ::testing::Values(HitCase{"client", 150, 100, HTCLIENT}, HitCase{"caption", 150, 10, HTCAPTION},
                      HitCase{"system menu box", 10, 10, HTSYSMENU},
                      HitCase{"minimise box", -10, 10, HTREDUCE},
                      HitCase{"left edge", 1, 100, HTLEFT}, HitCase{"right edge", -2, 100, HTRIGHT},
                      HitCase{"top edge", 150, 1, HTTOP}, HitCase{"bottom edge", 150, -1, HTBOTTOM},
                      HitCase{"top-left corner", 2, 2, HTTOPLEFT},
                      HitCase{"top-left along the top", 20, 1, HTTOPLEFT},
                      HitCase{"top-left along the left", 1, 20, HTTOPLEFT},
                      HitCase{"top-right corner", -1, 1, HTTOPRIGHT},
                      HitCase{"bottom-left corner", 1, -1, HTBOTTOMLEFT},
                      HitCase{"bottom-right corner", -1, -1, HTBOTTOMRIGHT},
                      HitCase{"bottom-right along the bottom", -22, -1, HTBOTTOMRIGHT},
                      HitCase{"past the bottom-right zone", -24, -1, HTBOTTOM},
                      HitCase{"outside", -1, 300, HTNOWHERE}));

TEST_F(FrameTest, DraggingTheCaptionMovesTheWindowOnRelease) {
    const RECT before = Rect();
    // (150, 10) is on the caption, clear of the boxes at both ends, so this starts a move and not
    // a sizing: the position shifts and the width stays 300.
    Drag({static_cast<int16_t>(before.left + 150), static_cast<int16_t>(before.top + 10)}, 60, 45);
    const RECT after = Rect();
    EXPECT_EQ(after.left - before.left, 60);
    EXPECT_EQ(after.top - before.top, 45);
    EXPECT_EQ(after.right - after.left, 300);
    EXPECT_TRUE(Log().Of(doc_, WM_LBUTTONUP).empty()) << "the move loop read the release itself";
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(FrameTest, EscapeCancelsAMove) {
    const RECT before = Rect();
    // Taken before the drag so that the whole screen can be compared afterwards; unchanged
    // coordinates alone would not reveal a leftover outline.
    const std::vector<uint8_t> screen = ScreenBytes();
    Drag({static_cast<int16_t>(before.left + 150), static_cast<int16_t>(before.top + 10)}, 60, 45, true);
    const RECT after = Rect();
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(ScreenBytes(), screen) << "the tracking outline is gone";
}

TEST_F(FrameTest, SizingByTheBottomRightCornerStopsAtTheMinimumTrackSize) {
    // Has to be in place before the drag, because the limits are asked for through this message.
    // The minimum applies per axis: 300 - 200 = 100 is raised to 220, while 200 + 30 = 230 is
    // above 150 and stands.
    Log().Answer(doc_, WM_GETMINMAXINFO, [](HWND, UINT, WPARAM, LPARAM lParam) -> LRESULT {
        auto* info = static_cast<MINMAXINFO*>(LParamToPointer(lParam));
        info->ptMinTrackSize = {220, 150};
        return 0;
    });
    const RECT before = Rect();
    Drag({static_cast<int16_t>(before.right - 1), static_cast<int16_t>(before.bottom - 1)}, -200, 30);
    const RECT after = Rect();
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.right - after.left, 220) << "held at the minimum width";
    EXPECT_EQ(after.bottom - after.top, 230);
    // Sizing may send several WM_SIZE messages; the last one must agree with the final client
    // area.
    const auto sizes = Log().Of(doc_, WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    RECT client;
    GetClientRect(doc_, &client);
    EXPECT_EQ(LOWORD(sizes.back().lParam), client.right);
    EXPECT_EQ(HIWORD(sizes.back().lParam), client.bottom);
}

TEST_F(FrameTest, SizingByTheLeftEdgeKeepsTheRightEdge) {
    const RECT before = Rect();
    // Row 100 lies outside the 23-pixel corner zones, so the left edge moves alone: the width
    // grows from 300 to 340 and the top stays.
    Drag({static_cast<int16_t>(before.left + 1), static_cast<int16_t>(before.top + 100)}, -40, 0);
    const RECT after = Rect();
    EXPECT_EQ(after.left, before.left - 40);
    EXPECT_EQ(after.right, before.right);
    EXPECT_EQ(after.top, before.top);
}

TEST_F(FrameTest, TheMinimiseBoxMinimisesAndADoubleClickOnTheCaptionRestores) {
    const RECT before = Rect();
    const POINT box{static_cast<int16_t>(before.right - 10), static_cast<int16_t>(before.top + 10)};
    Play({MouseEvent(Kind::MouseMove, box, 1000), MouseEvent(Kind::MouseDown, box), MouseEvent(Kind::MouseUp, box)});
    ASSERT_TRUE(IsIconic(doc_));

    const auto sizes = Log().Of(doc_, WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().wParam, SIZE_MINIMIZED);
    const RECT icon = Rect();
    RECT frameRect;
    GetWindowRect(frame_, &frameRect);
    EXPECT_EQ(icon.bottom, frameRect.bottom) << "minimised windows sit at the bottom of the parent";
    EXPECT_NE(GetFocus(), doc_) << "a minimised window gives up the focus";

    // Measured from the minimised rectangle, 60 pixels in so that the point misses the system-menu
    // box. The 1000 ms delay keeps the first press from pairing with the click on the minimise
    // box; the second press follows at the default delay and makes the double click.
    const POINT caption{static_cast<int16_t>(icon.left + 60), static_cast<int16_t>(icon.top + 10)};
    Play({MouseEvent(Kind::MouseMove, caption, 1000), MouseEvent(Kind::MouseDown, caption),
          MouseEvent(Kind::MouseUp, caption), MouseEvent(Kind::MouseDown, caption), MouseEvent(Kind::MouseUp, caption)});
    EXPECT_FALSE(IsIconic(doc_));
    const RECT restored = Rect();
    // Copied into vectors because RECT has no equality operator; a failure then prints the four
    // edges together.
    EXPECT_EQ((std::vector<int>{restored.left, restored.top, restored.right, restored.bottom}),
              (std::vector<int>{before.left, before.top, before.right, before.bottom}));
    EXPECT_EQ(Log().Of(doc_, WM_SIZE).back().wParam, SIZE_RESTORED);
}

TEST_F(FrameTest, ReleasingOutsideTheMinimiseBoxDoesNothing) {
    const RECT before = Rect();
    const POINT box{static_cast<int16_t>(before.right - 10), static_cast<int16_t>(before.top + 10)};
    const POINT away{static_cast<int16_t>(before.left + 100), static_cast<int16_t>(before.top + 100)};
    // Pressing the box commits nothing; the release point decides. Here that is window point (100,
    // 100), in the client area, so the window must stay as it was.
    Play({MouseEvent(Kind::MouseMove, box, 1000), MouseEvent(Kind::MouseDown, box),
          MouseEvent(Kind::MouseMove, away, 10), MouseEvent(Kind::MouseUp, away)});
    EXPECT_FALSE(IsIconic(doc_));
}

TEST_F(FrameTest, ADoubleClickOnTheSystemMenuBoxClosesTheWindow) {
    const RECT r = Rect();
    const POINT box{static_cast<int16_t>(r.left + 10), static_cast<int16_t>(r.top + 10)};
    // No answer is set for WM_CLOSE, so the default procedure goes on to destroy the window. The
    // log can still be read by handle afterwards, and a count of one shows that the two clicks
    // together closed it once.
    Play({MouseEvent(Kind::MouseMove, box, 1000), MouseEvent(Kind::MouseDown, box), MouseEvent(Kind::MouseUp, box),
          MouseEvent(Kind::MouseDown, box), MouseEvent(Kind::MouseUp, box)});
    EXPECT_EQ(Log().Of(doc_, WM_CLOSE).size(), 1u);
    EXPECT_FALSE(IsWindow(doc_));
}

}  // namespace
}  // namespace usertest
