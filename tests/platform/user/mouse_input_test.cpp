// Mouse input: hit testing and routing, mouse activation, WM_SETCURSOR,
// double clicks, capture, and modal loops fed by the scripted input.
#include "window_test_support.h"

namespace usertest {
namespace {

using Kind = InputEvent::Kind;
using Names = std::vector<std::string>;

// Leaves out moves, cursor and activation messages, so that the click tests compare presses,
// releases and double clicks alone.
const std::vector<UINT> kButtonMessages = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};

class MouseInputTest : public WindowTest {
protected:
    // In frame client coordinates A covers (10, 10)-(260, 210) and B (150, 100)-(400, 300), so
    // they overlap. B is created later, but SetFocus activates A and brings it to the top, which
    // the tests rely on when they press in B and expect an activation.
    void SetUp() override {
        WindowTest::SetUp();
        frame_ = Make("F", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 640, 480);
        const DWORD doc = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU |
                          WS_THICKFRAME | WS_MINIMIZEBOX;
        a_ = Make("A", doc, 10, 10, 250, 200, frame_);
        b_ = Make("B", doc, 150, 100, 250, 200, frame_);
        SetFocus(a_);
        RunQueue();
        Log().Clear();
    }

    // A press and release at a client point of `window`.
    std::vector<InputEvent> Click(HWND window, int x, int y, DWORD delayMs = 1000) {
        // The screen point is fixed when the click is built, so the window must not move between
        // this call and Play. The default delay of 1000 ms keeps a click from joining an earlier
        // one as a double click.
        const POINT p = ScreenPoint(window, x, y);
        return {MouseEvent(Kind::MouseDown, p, delayMs), MouseEvent(Kind::MouseUp, p)};
    }

    HWND frame_ = 0, a_ = 0, b_ = 0;
};

TEST_F(MouseInputTest, APressInAnInactiveCaptionedChildActivatesItBeforeTheButtonMessage) {
    Play(Click(b_, 150, 120));   // in B only, below A
    // The parent is consulted about activation and about the cursor, which is why F follows B in
    // those pairs. The activation is complete before WM_LBUTTONDOWN, and the release asks for the
    // cursor again without a new WM_MOUSEACTIVATE.
    EXPECT_EQ(Log().Names({WM_MOUSEACTIVATE, WM_NCACTIVATE, WM_KILLFOCUS, WM_SETFOCUS, WM_SETCURSOR,
                           WM_LBUTTONDOWN, WM_LBUTTONUP}),
              (Names{"B:WM_MOUSEACTIVATE", "F:WM_MOUSEACTIVATE", "A:WM_NCACTIVATE", "B:WM_NCACTIVATE",
                     "A:WM_KILLFOCUS", "B:WM_SETFOCUS", "B:WM_SETCURSOR", "F:WM_SETCURSOR",
                     "B:WM_LBUTTONDOWN", "B:WM_SETCURSOR", "F:WM_SETCURSOR", "B:WM_LBUTTONUP"}))
        << "a child's default procedure asks its parent first";
    const auto activate = Log().Of(b_, WM_MOUSEACTIVATE);
    EXPECT_EQ(activate[0].wParam, frame_) << "wParam is the top-level window";
    EXPECT_EQ(LOWORD(activate[0].lParam), HTCLIENT);
    EXPECT_EQ(HIWORD(activate[0].lParam), WM_LBUTTONDOWN);
    EXPECT_EQ(GetWindow(frame_, GW_CHILD), b_);
    EXPECT_EQ(GetFocus(), b_);
}

TEST_F(MouseInputTest, ButtonMessagesCarryClientCoordinatesAndKeyFlags) {
    Play({MouseEvent(Kind::MouseDown, ScreenPoint(a_, 7, 9), 1000, ModifierKeys::Shift)});
    const auto downs = Log().Of(a_, WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(LOWORD(downs[0].lParam), 7);
    EXPECT_EQ(HIWORD(downs[0].lParam), 9);
    EXPECT_EQ(downs[0].wParam, MK_LBUTTON | MK_SHIFT);
    Play({MouseEvent(Kind::MouseUp, ScreenPoint(a_, 7, 9))});
}

TEST_F(MouseInputTest, AnAnswerThatEatsThePressActivatesButDropsTheButtonMessage) {
    Log().Answer(b_, WM_MOUSEACTIVATE, [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return MA_ACTIVATEANDEAT; });
    Play(Click(b_, 150, 120));
    EXPECT_TRUE(Log().Of(b_, WM_LBUTTONDOWN).empty());
    EXPECT_EQ(GetFocus(), b_);
}

TEST_F(MouseInputTest, AProcedureAnsweringZeroIsActivatedAsByDefault) {
    // Zero is none of the MA_ codes, which start at 1; it has to count as plain activation, with
    // the press still delivered.
    Log().Answer(b_, WM_MOUSEACTIVATE, [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
    Play(Click(b_, 150, 120));
    EXPECT_EQ(GetFocus(), b_);
    EXPECT_EQ(GetWindow(frame_, GW_CHILD), b_);
    EXPECT_EQ(Log().Of(b_, WM_LBUTTONDOWN).size(), 1u);
}

TEST_F(MouseInputTest, NoActivateAnswerKeepsTheOldActiveChild) {
    Log().Answer(b_, WM_MOUSEACTIVATE, [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return MA_NOACTIVATE; });
    Play(Click(b_, 150, 120));
    EXPECT_EQ(Log().Of(b_, WM_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(GetFocus(), a_);
    EXPECT_TRUE(Log().Of(b_, WM_NCACTIVATE).empty());
}

struct DoubleClickCase {
    const char* name;
    const char* className;
    DWORD secondDelayMs;
    int secondDx;
    UINT expectedSecond;
};

class DoubleClickTest : public MouseInputTest, public ::testing::WithParamInterface<DoubleClickCase> {};

TEST_P(DoubleClickTest, SecondPressIsADoubleClickOnlyWithinTimeDistanceAndClassStyle) {
    const DoubleClickCase& c = GetParam();
    // W starts at (300, 300), just below B's bottom edge, so neither captioned child covers it.
    // Its class comes from the case because the double-click style belongs to the class and not to
    // the window.
    const HWND w = Make("W", WS_CHILD | WS_VISIBLE, 300, 300, 100, 100, frame_, c.className);
    SetFocus(w);
    Log().Clear();
    const POINT p = ScreenPoint(w, 20, 20);
    const POINT q{static_cast<int16_t>(p.x + c.secondDx), p.y};
    Play({MouseEvent(Kind::MouseDown, p, 1000), MouseEvent(Kind::MouseUp, p),
          MouseEvent(Kind::MouseDown, q, c.secondDelayMs), MouseEvent(Kind::MouseUp, q)});
    const Names names = Log().Names(kButtonMessages);
    EXPECT_EQ(names, (Names{"W:WM_LBUTTONDOWN", "W:WM_LBUTTONUP", "W:" + MessageName(c.expectedSecond),
                            "W:WM_LBUTTONUP"}))
        << c.name;
}

// The limits are probed from both sides: 499 ms still pairs and 600 ms does not, an offset of 2
// pixels pairs and 3 does not. The last case repeats the first with a class that lacks the style.
INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleClickTest,
    ::testing::Values(
        DoubleClickCase{"fast, same place", kLogClass, 100, 0, WM_LBUTTONDBLCLK},
        DoubleClickCase{"at the double-click time", kLogClass, 499, 0, WM_LBUTTONDBLCLK},
        DoubleClickCase{"too slow", kLogClass, 600, 0, WM_LBUTTONDOWN},
        DoubleClickCase{"within half the double-click width", kLogClass, 100, 2, WM_LBUTTONDBLCLK},
        DoubleClickCase{"too far", kLogClass, 100, 3, WM_LBUTTONDOWN},
        DoubleClickCase{"class without CS_DBLCLKS", kPlainLogClass, 100, 0, WM_LBUTTONDOWN}),
    [](const auto& info) {
        // Google Test accepts letters, digits and underscores in these names, so "fast, same
        // place" becomes fast__same_place. Names must stay distinct after the replacement. The
        // cast matters because isalnum is undefined for negative char values.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(MouseInputTest, ATripleClickIsADoubleClickFollowedByAPress) {
    const POINT p = ScreenPoint(a_, 30, 30);
    // A double click uses up the press before it, so the third press has no partner and counts as
    // a first one, however fast it comes.
    Play({MouseEvent(Kind::MouseDown, p, 1000), MouseEvent(Kind::MouseUp, p), MouseEvent(Kind::MouseDown, p),
          MouseEvent(Kind::MouseUp, p), MouseEvent(Kind::MouseDown, p), MouseEvent(Kind::MouseUp, p)});
    EXPECT_EQ(Log().Names(kButtonMessages),
              (Names{"A:WM_LBUTTONDOWN", "A:WM_LBUTTONUP", "A:WM_LBUTTONDBLCLK", "A:WM_LBUTTONUP",
                     "A:WM_LBUTTONDOWN", "A:WM_LBUTTONUP"}));
}

TEST_F(MouseInputTest, TwoFastPressesOnDifferentWindowsAreTwoPresses) {
    const POINT p = ScreenPoint(b_, 20, 20);   // where A and B overlap; A is on top
    ASSERT_EQ(WindowFromPoint(p), a_);
    Play({MouseEvent(Kind::MouseDown, p, 1000), MouseEvent(Kind::MouseUp, p)});
    // Raises B without moving, sizing or activating it, so the same screen point now belongs to
    // another window.
    SetWindowPos(b_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_EQ(WindowFromPoint(p), b_);
    Log().Clear();
    Log().Answer(b_, WM_MOUSEACTIVATE, [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return MA_NOACTIVATE; });
    // Same place and 10 ms later, so time and distance both allow a double click; the change of
    // window is what rules it out.
    Play({MouseEvent(Kind::MouseDown, p, 10), MouseEvent(Kind::MouseUp, p)});
    EXPECT_EQ(Log().Names(kButtonMessages), (Names{"B:WM_LBUTTONDOWN", "B:WM_LBUTTONUP"}));
}

TEST_F(MouseInputTest, WhileAWindowHasTheCaptureEveryMouseMessageGoesToIt) {
    SetCapture(a_);
    // This point lies in B and outside A. A's client origin is 140 to the left of B's and 90 above
    // it, so the capture should report (340, 240).
    const POINT inB = ScreenPoint(b_, 200, 150);
    Play({MouseEvent(Kind::MouseMove, inB, 10), MouseEvent(Kind::MouseDown, inB),
          MouseEvent(Kind::MouseUp, inB)});
    EXPECT_TRUE(Log().Of(b_, WM_MOUSEMOVE).empty());
    EXPECT_TRUE(Log().Of(b_, WM_SETCURSOR).empty());
    EXPECT_TRUE(Log().Of(b_, WM_MOUSEACTIVATE).empty());
    const auto downs = Log().Of(a_, WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    POINT inA = inB;
    ScreenToClient(a_, &inA);
    EXPECT_EQ(static_cast<int16_t>(LOWORD(downs[0].lParam)), inA.x) << "client coordinates of the capture";
    EXPECT_EQ(static_cast<int16_t>(HIWORD(downs[0].lParam)), inA.y);
    EXPECT_EQ(GetCapture(), a_);

    ReleaseCapture();
    EXPECT_EQ(GetCapture(), 0);
    Log().Clear();
    Play({MouseEvent(Kind::MouseMove, inB, 10)});
    EXPECT_EQ(Log().Of(b_, WM_MOUSEMOVE).size(), 1u);
}

TEST_F(MouseInputTest, NonClientPressesCarryTheHitCode) {
    RECT r;
    GetWindowRect(a_, &r);
    const POINT caption{static_cast<int16_t>(r.left + 60), static_cast<int16_t>(r.top + 8)};
    // The right button is used since a left press on the caption would start the move loop.
    Play({MouseEvent(Kind::MouseMove, caption, 1000),
          InputEvent::Make(Kind::MouseDown, caption.x, caption.y, MouseButton::Right),
          InputEvent::Make(Kind::MouseUp, caption.x, caption.y, MouseButton::Right)});
    const auto presses = Log().Of(a_, WM_NCRBUTTONDOWN);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].wParam, HTCAPTION);
    EXPECT_EQ(LOWORD(presses[0].lParam), static_cast<WORD>(caption.x)) << "screen coordinates";
    EXPECT_EQ(HIWORD(presses[0].lParam), static_cast<WORD>(caption.y));
}

TEST_F(MouseInputTest, WmSetCursorOfAClassWithACursorSetsIt) {
    SetCursor(0);
    Play({MouseEvent(Kind::MouseMove, ScreenPoint(a_, 40, 40), 10)});
    EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_ARROW));
    const auto sets = Log().Of(a_, WM_SETCURSOR);
    ASSERT_FALSE(sets.empty());
    EXPECT_EQ(LOWORD(sets.back().lParam), HTCLIENT);
    EXPECT_EQ(HIWORD(sets.back().lParam), WM_MOUSEMOVE);
}

TEST_F(MouseInputTest, APressOnADisabledChildGoesToItsParent) {
    EnableWindow(b_, FALSE);
    const int beeps = BeepCount();
    Play(Click(b_, 150, 120));
    EXPECT_TRUE(Log().Of(b_, WM_LBUTTONDOWN).empty());
    EXPECT_EQ(Log().Of(frame_, WM_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(BeepCount(), beeps);
    EnableWindow(b_, TRUE);
}

TEST_F(MouseInputTest, APressOnADisabledTopLevelWindowBeepsOnceAndIsDropped) {
    EnableWindow(frame_, FALSE);
    const int beeps = BeepCount();
    // (600, 400) is beyond both children, so the disabled frame itself is hit. The press beeps and
    // the release does not.
    Play(Click(frame_, 600, 400));
    EXPECT_TRUE(Log().Of(frame_, WM_LBUTTONDOWN).empty());
    EXPECT_EQ(BeepCount(), beeps + 1);
    EnableWindow(frame_, TRUE);
}

// A tracking loop of the kind the editor's tools run: poll the button and
// the cursor until release, without reading messages.
std::vector<POINT> TrackUntilRelease() {
    std::vector<POINT> seen;
    while (GetAsyncKeyState(VK_LBUTTON) < 0) {
        // The loop reads no messages, so PumpInput is what moves the input along. The break ends
        // the loop when nothing was taken and nothing is waiting, even if the button still counts
        // as held.
        if (!PumpInput() && PendingInputCount() == 0) break;
        POINT p;
        GetCursorPos(&p);
        // Drops consecutive repeats, so a release at the last position adds no extra point.
        if (seen.empty() || seen.back().x != p.x || seen.back().y != p.y) seen.push_back(p);
    }
    return seen;
}

TEST_F(MouseInputTest, ATrackingLoopSeesEachScriptedMoveWhenItPolls) {
    const POINT start = ScreenPoint(a_, 20, 20);
    QueueInput(MouseEvent(Kind::MouseDown, start, 1000));
    // Takes the press first, because TrackUntilRelease returns at once if the button is up.
    ASSERT_TRUE(PumpInput());
    ASSERT_LT(GetAsyncKeyState(VK_LBUTTON), 0);
    std::vector<POINT> path;
    for (int i = 1; i <= 4; ++i) {
        const POINT p{static_cast<int16_t>(start.x + 10 * i), static_cast<int16_t>(start.y + 5 * i)};
        path.push_back(p);
        QueueInput(MouseEvent(Kind::MouseMove, p, 10));
    }
    QueueInput(MouseEvent(Kind::MouseUp, path.back()));
    // Pumping comes before reading the cursor, so the start point is not recorded. Four moves give
    // four points, from (10, 5) to (40, 20) past the start, provided a pump takes no more than one
    // move.
    const std::vector<POINT> seen = TrackUntilRelease();
    ASSERT_EQ(seen.size(), path.size());
    for (size_t i = 0; i < path.size(); ++i) {
        EXPECT_EQ(seen[i].x, path[i].x) << "step " << i;
        EXPECT_EQ(seen[i].y, path[i].y) << "step " << i;
    }
    EXPECT_GE(GetAsyncKeyState(VK_LBUTTON), 0);
    // The loop left its mouse messages unread; this drains them.
    RunQueue();
}

TEST_F(MouseInputTest, GetKeyStateFollowsTheMessagesReadAndGetAsyncKeyStateTheInput) {
    QueueInput(MouseEvent(Kind::MouseDown, ScreenPoint(a_, 5, 5), 1000, ModifierKeys::Ctrl));
    ASSERT_TRUE(PumpInput());
    PumpInput();
    EXPECT_LT(GetAsyncKeyState(VK_CONTROL), 0);
    EXPECT_LT(GetAsyncKeyState(VK_LBUTTON), 0);
    EXPECT_GE(GetKeyState(VK_LBUTTON), 0) << "the press has not been read yet";
    MSG msg;
    // Skips any moves in front of the press. Reading the press is what updates GetKeyState, so the
    // state differs between the checks before and after this loop.
    while (PeekMessage(&msg, 0, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE) && msg.message != WM_LBUTTONDOWN) {}
    EXPECT_EQ(msg.message, WM_LBUTTONDOWN);
    EXPECT_LT(GetKeyState(VK_LBUTTON), 0);
    EXPECT_EQ(msg.wParam & MK_CONTROL, MK_CONTROL);
    QueueInput(MouseEvent(Kind::MouseUp, ScreenPoint(a_, 5, 5)));
    RunQueue();
    EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
}

}  // namespace
}  // namespace usertest

namespace usertest {
namespace {

TEST_F(MouseInputTest, MovesWaitingBehindEachOtherArriveAsOneWmMouseMove) {
    const POINT p = ScreenPoint(a_, 10, 10);
    std::vector<InputEvent> moves;
    // The moves go to client x = 10, 11, 12, 13 and 14; with none read in between, they merge into
    // one message that carries the last, 14.
    for (int i = 0; i < 5; ++i)
        moves.push_back(MouseEvent(Kind::MouseMove, POINT{static_cast<int16_t>(p.x + i), p.y}, 10));
    QueueInput(moves);
    for (int i = 0; i < 5; ++i) PumpInput();   // all five taken before the queue is read
    RunQueue();
    const auto seen = Log().Of(a_, WM_MOUSEMOVE);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(LOWORD(seen[0].lParam), 14) << "the last position";
}

}  // namespace
}  // namespace usertest

namespace usertest {
namespace {

TEST_F(MouseInputTest, WhenTheInputEndsWithTheButtonHeldTheButtonIsLetGo) {
    // No release is queued. Once the input has run dry, pumping must produce one itself, or a loop
    // waiting for the button would never end; the bound of 100 passes turns that into a failure
    // and not a hang.
    QueueInput(MouseEvent(Kind::MouseDown, ScreenPoint(a_, 15, 25), 1000));
    ASSERT_TRUE(PumpInput());
    int passes = 0;
    while (GetAsyncKeyState(VK_LBUTTON) < 0 && passes < 100) {
        PumpInput();
        ++passes;
    }
    EXPECT_LT(passes, 100) << "the tracking loop ended";
    RunQueue();
    const auto ups = Log().Of(a_, WM_LBUTTONUP);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(LOWORD(ups[0].lParam), 15) << "released where the cursor was";
    EXPECT_EQ(HIWORD(ups[0].lParam), 25);
}

}  // namespace
}  // namespace usertest
