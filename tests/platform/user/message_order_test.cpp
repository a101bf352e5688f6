// The order of the messages of creation, showing, activation, focus and
// destruction.
#include "window_test_support.h"

namespace usertest {
namespace {

using Names = std::vector<std::string>;

// The tests of focus, activation and destruction order build their windows first and clear the log
// just before the step they examine; those about creation keep the log from the start. The first
// argument of Make is the letter that Names puts before a message.
class MessageOrderTest : public WindowTest {};

TEST_F(MessageOrderTest, CreatingAVisibleTopLevelWindowSendsCreationThenActivationMessages) {
    const HWND w = Make("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200);
    ASSERT_NE(w, 0);
    // The filter list picks messages and does not set their order; the expected names do. Size and
    // position are reported before the window is shown, and after that it is activated and given
    // the focus.
    EXPECT_EQ(Log().Names({WM_GETMINMAXINFO, WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE,
                           WM_SHOWWINDOW, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS}),
              (Names{"W:WM_GETMINMAXINFO", "W:WM_NCCREATE", "W:WM_CREATE", "W:WM_SIZE", "W:WM_MOVE",
                     "W:WM_SHOWWINDOW", "W:WM_NCACTIVATE", "W:WM_ACTIVATE", "W:WM_SETFOCUS"}));
    EXPECT_EQ(GetActiveWindow(), w);
    EXPECT_EQ(GetFocus(), w);
}

TEST_F(MessageOrderTest, WmSizeCarriesTheClientSizeOfTheFramedWindow) {
    const HWND w = Make("W", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200);
    const auto sizes = Log().Of(w, WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    const int frame = GetSystemMetrics(SM_CXFRAME);
    // With a 4-pixel frame and a caption of 20, top is 23 and the client area is 292 by 173: 300 -
    // 8 and 200 - 23 - 4.
    const int top = frame - 1 + GetSystemMetrics(SM_CYCAPTION);
    EXPECT_EQ(LOWORD(sizes[0].lParam), 300 - 2 * frame);
    EXPECT_EQ(HIWORD(sizes[0].lParam), 200 - top - frame);
    RECT client;
    GetClientRect(w, &client);
    EXPECT_EQ(client.right, 300 - 2 * frame);
    EXPECT_EQ(client.bottom, 200 - top - frame);
}

TEST_F(MessageOrderTest, ShowingAChildWindowActivatesNothing) {
    const HWND frame = Make("F", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 500, 400);
    Log().Clear();
    const HWND child = Make("C", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, frame);
    ASSERT_NE(child, 0);
    EXPECT_TRUE(Log().Of(child, WM_NCACTIVATE).empty());
    EXPECT_TRUE(Log().Of(child, WM_SETFOCUS).empty());
    EXPECT_EQ(GetFocus(), frame);
    EXPECT_TRUE(IsWindowVisible(child));
}

TEST_F(MessageOrderTest, CreationFailsWhenWmCreateAnswersMinusOne) {
    const HWND parent = Make("P", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200);
    WNDCLASS wc{};
    // Creation gets as far as WM_CREATE because the earlier messages go to DefWindowProc.
    // Answering -1 there makes CreateWindow destroy the window and return 0.
    wc.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_CREATE) return -1;
        return DefWindowProc(w, m, wp, lp);
    };
    wc.hInstance = kTestInstance;
    wc.lpszClassName = "TestRefuses";
    // Static so that the class is registered once per process; registering the same name again
    // would fail if the test were repeated.
    static bool registered = RegisterClass(&wc) != 0;
    ASSERT_TRUE(registered);
    const HWND refused = CreateWindow("TestRefuses", "", WS_CHILD, 0, 0, 10, 10, parent, 0,
                                      kTestInstance, nullptr);
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(GetWindow(parent, GW_CHILD), 0) << "a refused window leaves no child behind";
}

TEST_F(MessageOrderTest, SetFocusKillsTheOldFocusBeforeSettingTheNew) {
    const HWND frame = Make("F", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 400);
    const HWND a = Make("A", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, frame);
    const HWND b = Make("B", WS_CHILD | WS_VISIBLE, 100, 0, 100, 100, frame);
    SetFocus(a);
    Log().Clear();
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(Log().Names({WM_SETFOCUS, WM_KILLFOCUS}), (Names{"A:WM_KILLFOCUS", "B:WM_SETFOCUS"}));
    // Both messages name the other window in wParam: the loser hears who gains the focus, the
    // gainer who had it.
    EXPECT_EQ(Log().Of(a, WM_KILLFOCUS)[0].wParam, b);
    EXPECT_EQ(Log().Of(b, WM_SETFOCUS)[0].wParam, a);
}

TEST_F(MessageOrderTest, ActivatingAnotherTopLevelWindowDeactivatesTheFirstBeforeActivating) {
    const HWND a = Make("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200);
    const HWND b = Make("B", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 200, 200);
    // B is active after being created last, so A has to be made active first; otherwise activating
    // B would change nothing and log nothing.
    SetActiveWindow(a);
    Log().Clear();
    EXPECT_EQ(SetActiveWindow(b), a);
    // A hears that it is inactive before B hears anything, and the focus moves after both
    // activations.
    EXPECT_EQ(Log().Names({WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS}),
              (Names{"A:WM_NCACTIVATE", "A:WM_ACTIVATE", "B:WM_NCACTIVATE", "B:WM_ACTIVATE",
                     "A:WM_KILLFOCUS", "B:WM_SETFOCUS"}));
    EXPECT_EQ(Log().Of(a, WM_NCACTIVATE)[0].wParam, FALSE);
    EXPECT_EQ(Log().Of(b, WM_NCACTIVATE)[0].wParam, TRUE);
    EXPECT_EQ(Log().Of(a, WM_ACTIVATE)[0].wParam, WA_INACTIVE);
    EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), b) << "the active window comes to the top";
}

TEST_F(MessageOrderTest, FocusInACaptionedChildActivatesItBeforeTheFocusMessages) {
    const HWND frame = Make("F", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 600, 400);
    const DWORD doc = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION | WS_THICKFRAME;
    const HWND a = Make("A", doc, 10, 10, 200, 150, frame);
    const HWND b = Make("B", doc, 60, 40, 200, 150, frame);
    SetFocus(a);
    Log().Clear();
    SetFocus(b);
    // The captions switch first, old then new, and the focus messages follow. GetWindow with
    // GW_CHILD returns the topmost child, so the check after this one shows B raised above A.
    EXPECT_EQ(Log().Names({WM_NCACTIVATE, WM_SETFOCUS, WM_KILLFOCUS}),
              (Names{"A:WM_NCACTIVATE", "B:WM_NCACTIVATE", "A:WM_KILLFOCUS", "B:WM_SETFOCUS"}));
    EXPECT_EQ(GetWindow(frame, GW_CHILD), b);
}

TEST_F(MessageOrderTest, DestroyingSendsWmDestroyParentFirstAndWmNcDestroyChildFirst) {
    const HWND p = Make("P", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300);
    const HWND c = Make("C", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, p);
    const HWND g = Make("G", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, c);
    // The focus sits two levels below P, inside the subtree about to go, so destroying C has to
    // move it out.
    SetFocus(g);
    Log().Clear();
    ASSERT_TRUE(DestroyWindow(c));
    // WM_DESTROY walks down from C to G; WM_NCDESTROY comes back up, so C still exists while G is
    // finished off.
    EXPECT_EQ(Log().Names({WM_DESTROY, WM_NCDESTROY}),
              (Names{"C:WM_DESTROY", "G:WM_DESTROY", "G:WM_NCDESTROY", "C:WM_NCDESTROY"}));
    EXPECT_FALSE(IsWindow(c));
    EXPECT_FALSE(IsWindow(g));
    EXPECT_EQ(GetFocus(), p) << "the focus goes to the parent of the destroyed window";
    EXPECT_EQ(GetWindow(p, GW_CHILD), 0);
}

TEST_F(MessageOrderTest, DestroyingAnOwnerDestroysItsPopupsFirst) {
    const HWND owner = Make("O", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300);
    // For a WS_POPUP window the parent argument names the owner, so U is not a child of O and is
    // destroyed through ownership, not through the child list.
    const HWND popup = Make("U", WS_POPUP | WS_VISIBLE, 20, 20, 80, 80, owner);
    Log().Clear();
    DestroyWindow(owner);
    EXPECT_EQ(Log().Names({WM_DESTROY}), (Names{"U:WM_DESTROY", "O:WM_DESTROY"}));
    EXPECT_FALSE(IsWindow(popup));
}

TEST_F(MessageOrderTest, ShowingAPopupActivatesItAndTakesTheFocus) {
    const HWND owner = Make("O", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300);
    // Created without WS_VISIBLE so that ShowWindow, and not creation, does the activating.
    const HWND popup = Make("U", WS_POPUP, 20, 20, 80, 80, owner);
    SetFocus(owner);
    Log().Clear();
    ShowWindow(popup, SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), popup);
    EXPECT_EQ(GetFocus(), popup);
    EXPECT_EQ(GetLastActivePopup(owner), popup);
    EXPECT_EQ(GetParent(popup), owner) << "a popup's parent is its owner";
    EXPECT_EQ(Log().Names({WM_KILLFOCUS, WM_SETFOCUS}), (Names{"O:WM_KILLFOCUS", "U:WM_SETFOCUS"}));
    DestroyWindow(popup);
    EXPECT_EQ(GetActiveWindow(), owner) << "the owner is activated again";
    // With no popup left the owner answers with itself.
    EXPECT_EQ(GetLastActivePopup(owner), owner);
}

TEST_F(MessageOrderTest, HidingTheFocusWindowMovesTheFocusToItsParent) {
    const HWND p = Make("P", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300);
    const HWND c = Make("C", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, p);
    SetFocus(c);
    EXPECT_TRUE(ShowWindow(c, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(c));
    EXPECT_EQ(GetFocus(), p);
    EXPECT_FALSE(ShowWindow(c, SW_HIDE)) << "ShowWindow answers whether it was visible";
}

TEST_F(MessageOrderTest, SendMessageIsSynchronousAndPostMessageWaitsForTheQueue) {
    const HWND w = Make("W", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
    // Adding the two parameters shows that both arrive and that the result comes back: 40 + 2 =
    // 42.
    Log().Answer(w, WM_USER + 5, [](HWND, UINT, WPARAM wp, LPARAM lp) -> LRESULT { return wp + lp; });
    EXPECT_EQ(SendMessage(w, WM_USER + 5, 40, 2), 42);
    // No answer is set for this message; the log alone shows it arriving, once, when the queue
    // runs.
    ASSERT_TRUE(PostMessage(w, WM_USER + 6, 1, 2));
    EXPECT_TRUE(Log().Of(w, WM_USER + 6).empty()) << "posting does not call the procedure";
    RunQueue();
    ASSERT_EQ(Log().Of(w, WM_USER + 6).size(), 1u);
    EXPECT_FALSE(PostMessage(0x7FFF, WM_USER, 0, 0)) << "no such window";
}

}  // namespace
}  // namespace usertest
