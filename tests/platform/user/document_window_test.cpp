// Document windows (captioned children of a frame): which one is active and
// how the change is told, maximising to fill the parent and restoring, and
// what a maximised window no longer does.
#include "platform/menus.h"
#include "window_test_support.h"

namespace usertest {
namespace {

using Kind = InputEvent::Kind;

// Both the minimise and the maximise box are present, which CaptionButton relies on when it counts
// buttons from the right.
constexpr DWORD kDocumentStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU |
                                 WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// A frame with two overlapping documents, A at 20, 20 to 320, 220 and B at 120, 100 to 420, 300.
// Each test starts with A active and holding the focus, and with an empty log.
class DocumentWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A popup without border or caption has a client area as large as its window, so a
        // maximised child is expected to measure exactly 640 by 480.
        frame_ = Make("F", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 640, 480);
        a_ = Make("A", kDocumentStyle, 20, 20, 300, 200, frame_);
        b_ = Make("B", kDocumentStyle, 120, 100, 300, 200, frame_);
        SetFocus(a_);
        RunQueue();
        // Creation and the first activation log messages too; dropping them lets the tests count
        // only what they cause themselves.
        Log().Clear();
    }
    RECT InParent(HWND window) const {
        RECT r;
        GetWindowRect(window, &r);
        return r;   // the frame sits at the screen's origin
    }
    void Click(POINT p) {
        // The 600 on the move separates this press from an earlier one, so two clicks at one spot
        // are not taken for a double click; the double-click test uses gaps of 10 instead.
        Play({MouseEvent(Kind::MouseMove, p, 600), MouseEvent(Kind::MouseDown, p), MouseEvent(Kind::MouseUp, p)});
    }
    // The middle of a caption button counted from the right: 0 maximise, 1 minimise.
    POINT CaptionButton(HWND window, int fromRight) const {
        const RECT r = InParent(window);
        // For A at its first place, with its right edge at 320 and its top at 20, button 0 gives
        // 307, 32 and button 1 gives 288, 32.
        return {static_cast<int16_t>(r.right - 4 - 9 - fromRight * 19), static_cast<int16_t>(r.top + 12)};
    }
    HWND frame_ = 0, a_ = 0, b_ = 0;
};

TEST_F(DocumentWindowTest, APressActivatesTheDocumentAndTellsBothInOrder) {
    const POINT inB = ScreenPoint(b_, 250, 150);   // beyond A's right edge
    Click(inB);
    EXPECT_EQ(GetWindow(frame_, GW_CHILD), b_) << "brought to the top";
    // The names come in log order with other messages filtered out, so this pins the sequence:
    // both captions change first, then each document is told, the one losing activation before the
    // one gaining it.
    EXPECT_EQ(Log().Names({WM_NCACTIVATE, WM_MDIACTIVATE, WM_CHILDACTIVATE}),
              (std::vector<std::string>{"A:WM_NCACTIVATE", "B:WM_NCACTIVATE", "A:WM_MDIACTIVATE", "B:WM_MDIACTIVATE",
                                        "B:WM_CHILDACTIVATE"}));
    const auto deactivated = Log().Of(a_, WM_MDIACTIVATE);
    const auto activated = Log().Of(b_, WM_MDIACTIVATE);
    ASSERT_EQ(deactivated.size(), 1u);
    ASSERT_EQ(activated.size(), 1u);
    EXPECT_EQ(deactivated[0].wParam, static_cast<WPARAM>(FALSE));
    EXPECT_EQ(activated[0].wParam, static_cast<WPARAM>(TRUE));
    EXPECT_EQ(activated[0].lParam, MAKELONG(b_, a_)) << "activated low, deactivated high";
    // Both windows receive the same pair of handles; only wParam says which side of the change the
    // receiver is on.
    EXPECT_EQ(deactivated[0].lParam, activated[0].lParam);
    EXPECT_EQ(Log().Of(a_, WM_NCACTIVATE)[0].wParam, static_cast<WPARAM>(FALSE));
    EXPECT_EQ(Log().Of(b_, WM_NCACTIVATE)[0].wParam, static_cast<WPARAM>(TRUE));
    EXPECT_EQ(GetFocus(), b_);

    Log().Clear();
    Click(ScreenPoint(b_, 100, 100));
    EXPECT_TRUE(Log().Of(b_, WM_CHILDACTIVATE).empty()) << "a press in the active document changes nothing";
}

// Destroying the active document activates the next one down, as the next
// MDI child comes up when the active one is destroyed; the focus goes with
// it when the destroyed one held it.
TEST_F(DocumentWindowTest, DestroyingTheActiveDocumentActivatesTheNextOne) {
    struct Case {
        const char* name;
        bool focusInDocument;
    };
    for (const Case& c : {Case{"focus in the document", true}, Case{"focus on the frame", false}}) {
        const HWND first = Make("D1", kDocumentStyle, 40, 40, 200, 150, frame_);
        const HWND second = Make("D2", kDocumentStyle, 60, 60, 200, 150, frame_);
        SetFocus(second);
        SetFocus(first);   // z-order now D1, D2, A, B
        // Focusing the frame takes the focus out of D1 but leaves D1 the top and active document,
        // so its destruction must still activate D2.
        if (!c.focusInDocument) SetFocus(frame_);
        RunQueue();
        Log().Clear();
        DestroyWindow(first);
        RunQueue();
        EXPECT_EQ(GetWindow(frame_, GW_CHILD), second) << c.name;
        const auto activated = Log().Of(second, WM_NCACTIVATE);
        // Exactly one message, so a second activation during the same destruction would fail here.
        ASSERT_EQ(activated.size(), 1u) << c.name;
        EXPECT_EQ(activated[0].wParam, static_cast<WPARAM>(TRUE)) << c.name;
        const auto told = Log().Of(second, WM_MDIACTIVATE);
        ASSERT_EQ(told.size(), 1u) << c.name;
        EXPECT_EQ(told[0].wParam, static_cast<WPARAM>(TRUE)) << c.name;
        EXPECT_EQ(LOWORD(told[0].lParam), second) << c.name;
        EXPECT_EQ(GetFocus(), c.focusInDocument ? second : frame_) << c.name;
        EXPECT_TRUE(Log().Of(a_, WM_NCACTIVATE).empty()) << c.name << ": the others are not touched";
        const auto deactivated = Log().Of(first, WM_NCACTIVATE);
        ASSERT_EQ(deactivated.size(), 1u) << c.name << ": the destroyed one is told first";
        EXPECT_EQ(deactivated[0].wParam, static_cast<WPARAM>(FALSE)) << c.name;
        // The first of the two kinds of message in the log must be D1's deactivation, which puts
        // it ahead of the WM_DESTROY.
        EXPECT_EQ(Log().Names({WM_NCACTIVATE, WM_DESTROY}).front(), "D1:WM_NCACTIVATE") << c.name;
        // Leaves just A and B below the frame, so the second case starts from the same stacking as
        // the first.
        DestroyWindow(second);
    }
    // The last document going leaves none active.
    DestroyWindow(b_);
    SetFocus(a_);
    RunQueue();
    Log().Clear();
    DestroyWindow(a_);
    RunQueue();
    // With no sibling left to activate, the focus passes to the parent.
    EXPECT_EQ(GetFocus(), frame_);
}

TEST_F(DocumentWindowTest, BringWindowToTopActivatesADocumentButANoActivateRestackDoesNot) {
    // SWP_NOACTIVATE separates stacking from activation: B lies on top afterwards while A remains
    // active and keeps the focus.
    SetWindowPos(b_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(GetWindow(frame_, GW_CHILD), b_);
    EXPECT_TRUE(Log().Of(b_, WM_CHILDACTIVATE).empty()) << "restacked only";
    EXPECT_EQ(GetFocus(), a_);
    BringWindowToTop(a_);
    EXPECT_EQ(GetWindow(frame_, GW_CHILD), a_);
    BringWindowToTop(b_);
    // The log has not been cleared since the start of the test, so a count of one also shows that
    // the earlier restack sent none.
    EXPECT_EQ(Log().Of(b_, WM_CHILDACTIVATE).size(), 1u);
    EXPECT_EQ(GetFocus(), b_) << "the focus goes with the activation";
}

TEST_F(DocumentWindowTest, TheActiveDocumentsCaptionIsDrawnInTheActiveColour) {
    SetFocus(b_);
    RunQueue();
    const RECT a = InParent(a_), b = InParent(b_);
    // Caption rows 4 to 21, beside the system-menu box; A's left part is not under B.
    EXPECT_EQ(ScreenPixel(b.left + 60, b.top + 6), 0x000080u) << "active caption";
    EXPECT_EQ(ScreenPixel(a.left + 60, a.top + 6), 0xFFFFFFu) << "inactive caption";
}

TEST_F(DocumentWindowTest, TheMaximiseBoxFillsTheParentAndThenRestores) {
    const RECT before = InParent(a_);
    // The click must travel the same way as a menu choice: the box produces WM_SYSCOMMAND, and
    // handling that command changes the rectangle, the style bit and the WM_SIZE report checked
    // below.
    Click(CaptionButton(a_, 0));
    ASSERT_FALSE(Log().Of(a_, WM_SYSCOMMAND).empty());
    EXPECT_EQ(Log().Of(a_, WM_SYSCOMMAND).back().wParam, SC_MAXIMIZE);
    RECT r = InParent(a_);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 640);
    EXPECT_EQ(r.bottom, 480);
    EXPECT_NE(GetWindowLong(a_, GWL_STYLE) & WS_MAXIMIZE, 0);
    EXPECT_TRUE(IsZoomed(a_));
    ASSERT_FALSE(Log().Of(a_, WM_SIZE).empty());
    EXPECT_EQ(Log().Of(a_, WM_SIZE).back().wParam, SIZE_MAXIMIZED);
    EXPECT_EQ(GetWindow(frame_, GW_CHILD), a_) << "a maximised document is on top";

    Log().Clear();
    // CaptionButton reads the rectangle afresh, so this click lands at 627, 12 rather than at the
    // earlier 307, 32.
    Click(CaptionButton(a_, 0));   // now the restore box
    ASSERT_FALSE(Log().Of(a_, WM_SYSCOMMAND).empty());
    EXPECT_EQ(Log().Of(a_, WM_SYSCOMMAND).back().wParam, SC_RESTORE);
    r = InParent(a_);
    EXPECT_EQ(r.left, before.left);
    EXPECT_EQ(r.top, before.top);
    EXPECT_EQ(r.right, before.right);
    EXPECT_EQ(r.bottom, before.bottom);
    EXPECT_EQ(GetWindowLong(a_, GWL_STYLE) & WS_MAXIMIZE, 0);
    EXPECT_FALSE(IsZoomed(a_));
    EXPECT_EQ(Log().Of(a_, WM_SIZE).back().wParam, SIZE_RESTORED);
}

TEST_F(DocumentWindowTest, MaximisingAsksForTheMaximumSizeAndPosition) {
    // The handler first checks the defaults it is offered, then overwrites them. Its values must
    // win over the parent's size: position 10, 5 plus size 500 by 400 gives the right and bottom
    // edges 510 and 405.
    Log().Answer(a_, WM_GETMINMAXINFO, [](HWND, UINT, WPARAM, LPARAM lParam) -> LRESULT {
        auto* info = static_cast<MINMAXINFO*>(LParamToPointer(lParam));
        EXPECT_EQ(info->ptMaxSize.x, 640) << "offered: the parent's client area";
        EXPECT_EQ(info->ptMaxSize.y, 480);
        info->ptMaxSize = {500, 400};
        info->ptMaxPosition = {10, 5};
        return 0;
    });
    ShowWindow(a_, SW_SHOWMAXIMIZED);
    const RECT r = InParent(a_);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 5);
    EXPECT_EQ(r.right, 510);
    EXPECT_EQ(r.bottom, 405);
}

TEST_F(DocumentWindowTest, AMaximisedDocumentNeitherMovesNorSizesAndADoubleClickRestores) {
    ShowWindow(a_, SW_SHOWMAXIMIZED);
    RunQueue();
    const POINT caption{200, 10};
    const POINT rightEdge{638, 200};
    // On a sizeable window this point would be a sizing edge. HTBORDER instead means that a press
    // there starts no sizing.
    EXPECT_EQ(SendMessage(a_, WM_NCHITTEST, 0, MAKELONG(rightEdge.x, rightEdge.y)), HTBORDER);
    // An ordinary document would follow this drag by 60 to the right and 50 down.
    Play({MouseEvent(Kind::MouseMove, caption, 600), MouseEvent(Kind::MouseDown, caption),
          MouseEvent(Kind::MouseMove, POINT{260, 60}, 10), MouseEvent(Kind::MouseUp, POINT{260, 60})});
    RECT r = InParent(a_);
    EXPECT_EQ(r.left, 0) << "dragging the caption leaves it in place";
    EXPECT_EQ(r.right, 640);
    // The wait before the move keeps the first press apart from the drag above, and the gaps of 10
    // then join the two presses into a double click.
    Play({MouseEvent(Kind::MouseMove, caption, 600), MouseEvent(Kind::MouseDown, caption),
          MouseEvent(Kind::MouseUp, caption, 10), MouseEvent(Kind::MouseDown, caption, 10),
          MouseEvent(Kind::MouseUp, caption, 10)});
    r = InParent(a_);
    EXPECT_EQ(r.left, 20) << "a double click on the caption restores";
    EXPECT_EQ(r.right, 320);
}

TEST_F(DocumentWindowTest, MinimisingAMaximisedDocumentRestoresItMaximised) {
    ShowWindow(a_, SW_SHOWMAXIMIZED);
    // The window has to remember that it was maximised while it is an icon, and keep its own
    // rectangle as well. That is why it takes two restores to get back to 20, 20 with a width of
    // 300.
    ShowWindow(a_, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(a_));
    EXPECT_FALSE(IsZoomed(a_)) << "minimised, not maximised, until restored";
    ShowWindow(a_, SW_RESTORE);
    RECT r = InParent(a_);
    EXPECT_EQ(r.right - r.left, 640) << "back to maximised first";
    EXPECT_TRUE(IsZoomed(a_));
    ShowWindow(a_, SW_RESTORE);
    r = InParent(a_);
    EXPECT_EQ(r.left, 20) << "then to its own rectangle";
    EXPECT_EQ(r.right - r.left, 300);
}

TEST_F(DocumentWindowTest, AMaximisedDocumentFollowsItsParentsSize) {
    ShowWindow(a_, SW_SHOWMAXIMIZED);
    // SWP_NOMOVE makes the zero position meaningless, so only the size changes. A must follow
    // within this call, as no queue is run before the check.
    SetWindowPos(frame_, 0, 0, 0, 500, 360, SWP_NOMOVE | SWP_NOZORDER);
    RECT r = InParent(a_);
    EXPECT_EQ(r.right, 500);
    EXPECT_EQ(r.bottom, 360);
    r = InParent(b_);
    EXPECT_EQ(r.right - r.left, 300) << "a document that is not maximised keeps its size";
}

TEST_F(DocumentWindowTest, AMaximisedTopLevelWindowPutsItsFrameJustOffTheScreen) {
    const HWND top = Make("T", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30, 30, 300, 200);
    ShowWindow(top, SW_SHOWMAXIMIZED);
    RECT r;
    GetWindowRect(top, &r);
    const int frame = GetSystemMetrics(SM_CXFRAME);
    // The rectangle exceeds the screen by one frame width on each side, so it is wider than the
    // screen by twice that width and the sizing border is out of sight.
    EXPECT_EQ(r.left, -frame);
    EXPECT_EQ(r.top, -frame);
    EXPECT_EQ(r.right, GetSystemMetrics(SM_CXSCREEN) + frame);
    EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYSCREEN) + frame);
    EXPECT_EQ(GetActiveWindow(), top);
}

// Runs a message loop that gives every key to TranslateMDISysAccel first.
class DocumentKeysTest : public DocumentWindowTest {
protected:
    void SetUp() override {
        DocumentWindowTest::SetUp();
        // The base set-up has to run first, because it creates the frame that is C's parent.
        c_ = Make("C", kDocumentStyle, 60, 200, 300, 200, frame_);
        SetFocus(a_);   // z-order now A, C, B
        RunQueue();
        Log().Clear();
    }
    // Queues one press and release with the same modifiers and pumps messages until both the input
    // and the message queue are empty. The limit of 100 rounds ends the loop even if messages keep
    // arriving.
    void Keys(int key, ModifierKeys mods) {
        InputEvent down = InputEvent::Make(Kind::KeyDown);
        down.virtualKey = key;
        down.modifiers = mods;
        InputEvent up = down;
        up.kind = Kind::KeyUp;
        QueueInput({down, up});
        MSG msg;
        for (int i = 0; i < 100 && (PendingInputCount() > 0 || PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE)); ++i) {
            // Pending input may not have become a message yet, so a round without one goes on
            // instead of ending the loop.
            if (!PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) continue;
            // A key taken as an accelerator is neither translated nor dispatched, so no window
            // procedure sees it.
            if (TranslateMDISysAccel(frame_, &msg)) continue;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    HWND c_ = 0;
};

TEST_F(DocumentKeysTest, CtrlF6CyclesThroughTheDocumentsAndShiftGoesBack) {
    ASSERT_EQ(GetFocus(), a_);
    const HWND afterA = GetWindow(a_, GW_HWNDNEXT);
    // 0x75 is the virtual key of F6. From A, C, B the stacking turns to C, B, A, then B, A, C, and
    // after the third press it is A, C, B again.
    Keys(0x75, ModifierKeys::Ctrl);
    EXPECT_EQ(GetFocus(), afterA) << "the one below comes up";
    EXPECT_EQ(GetWindow(GetWindow(frame_, GW_CHILD), GW_HWNDLAST), a_) << "the one left goes to the bottom";
    const HWND third = GetWindow(afterA, GW_HWNDNEXT);
    Keys(0x75, ModifierKeys::Ctrl);
    EXPECT_EQ(GetFocus(), third);
    Keys(0x75, ModifierKeys::Ctrl);
    EXPECT_EQ(GetFocus(), a_) << "round to the first";
    // Backwards, the bottom document comes to the top: A, C, B becomes B, A, C, so the focus goes
    // to B, the one held in third.
    Keys(0x75, ModifierKeys::Ctrl | ModifierKeys::Shift);
    EXPECT_EQ(GetFocus(), GetWindow(frame_, GW_CHILD)) << "on top";
    EXPECT_EQ(GetFocus(), third) << "back to the one at the bottom";
    for (const LoggedMessage& m : Log().Entries())
        EXPECT_FALSE(m.message == WM_KEYDOWN && m.wParam == 0x75) << "F6 reached " << Log().NameOf(m.window);
}

TEST_F(DocumentKeysTest, CtrlF4ClosesTheActiveDocument) {
    // 0x73 is the virtual key of F4. Only the active document may go; its siblings stay.
    Keys(0x73, ModifierKeys::Ctrl);
    EXPECT_FALSE(IsWindow(a_));
    EXPECT_TRUE(IsWindow(b_));
    EXPECT_TRUE(IsWindow(c_));
    Keys(0x73, ModifierKeys::None);
    // Adding the two results gives 2 only when both windows still exist, whichever of them became
    // active after A closed.
    EXPECT_EQ(IsWindow(b_) + IsWindow(c_), 2) << "F4 alone is an ordinary key";
}

TEST_F(DocumentWindowTest, SystemMenuCloseSendsWmClose) {
    // Sent directly rather than through the menu, so this covers the path from the command to
    // WM_CLOSE and on to the destruction, all before SendMessage returns.
    SendMessage(a_, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(Log().Of(a_, WM_CLOSE).size(), 1u);
    EXPECT_FALSE(IsWindow(a_)) << "DefWindowProc's WM_CLOSE destroys it";
}

}  // namespace
}  // namespace usertest
