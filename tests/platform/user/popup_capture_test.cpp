// A floating popup that holds the capture while it is open, as a slider
// popup does: presses outside reach it in its own client coordinates, and
// after it closes the press can be handed to the window under the cursor.
#include "window_test_support.h"

namespace usertest {
namespace {

using Kind = InputEvent::Kind;

class PopupCaptureTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        frame_ = Make("F", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 640, 480);
        doc_ = Make("D", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION | WS_THICKFRAME, 10, 10, 400, 300,
                    frame_);
        SetFocus(doc_);
        popup_ = Make("P", WS_POPUP, 300, 200, 60, 120, doc_);
        // The capture is taken while the popup is still hidden, and must survive the activation
        // and focus change that showing it brings.
        SetCapture(popup_);
        ShowWindow(popup_, SW_SHOW);
        RunQueue();
        Log().Clear();
    }
    HWND frame_ = 0, doc_ = 0, popup_ = 0;
};

TEST_F(PopupCaptureTest, ShowingThePopupTakesTheFocusAndItsOwnerIsTheTopLevelWindow) {
    EXPECT_EQ(GetFocus(), popup_);
    EXPECT_EQ(GetActiveWindow(), popup_);
    EXPECT_EQ(GetWindow(popup_, GW_OWNER), frame_) << "a child's popup is owned by its top-level window";
    EXPECT_EQ(GetCapture(), popup_);
}

TEST_F(PopupCaptureTest, APressOutsideArrivesAtThePopupAndCanBeForwardedAfterItCloses) {
    const POINT target = ScreenPoint(doc_, 40, 50);
    // Stands in for the popup's own handler: a press inside is swallowed, a press outside closes
    // the popup and is passed on.
    Log().Answer(popup_, WM_LBUTTONDOWN, [](HWND popup, UINT, WPARAM wParam, LPARAM lParam) -> LRESULT {
        // With the capture, points left of or above the popup are negative. The cast to int16_t
        // keeps the sign: without it, -5, stored as 0xFFFB, would read as 65531.
        POINT p{static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))),
                static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
        RECT client;
        GetClientRect(popup, &client);
        if (PtInRect(&client, p)) return 0;
        // Must come before DestroyWindow, because the conversion needs the popup's position.
        ClientToScreen(popup, &p);
        DestroyWindow(popup);
        HWND under = WindowFromPoint(p);
        ScreenToClient(under, &p);
        // Posted, not sent, so this handler returns before the window below sees the press.
        PostMessage(under, WM_LBUTTONDOWN, wParam, MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
        return 0;
    });
    Play({MouseEvent(Kind::MouseDown, target, 1000), MouseEvent(Kind::MouseUp, target)});
    const auto atPopup = Log().Of(popup_, WM_LBUTTONDOWN);
    ASSERT_EQ(atPopup.size(), 1u);
    EXPECT_LT(static_cast<int16_t>(LOWORD(atPopup[0].lParam)), 0) << "left of the popup";
    EXPECT_FALSE(IsWindow(popup_));
    EXPECT_EQ(GetCapture(), 0) << "the capture goes with the popup";
    const auto forwarded = Log().Of(doc_, WM_LBUTTONDOWN);
    ASSERT_EQ(forwarded.size(), 1u);
    // The point went from document client to screen, to popup client, and back the same way, so it
    // must be 40,50 again.
    EXPECT_EQ(LOWORD(forwarded[0].lParam), 40);
    EXPECT_EQ(HIWORD(forwarded[0].lParam), 50);
    EXPECT_EQ(GetActiveWindow(), frame_) << "the owner is active again";
}

TEST_F(PopupCaptureTest, KeysGoToThePopupWhileItHasTheFocus) {
    QueueKey(VK_ESCAPE);
    RunQueue();
    EXPECT_EQ(Log().Of(popup_, WM_KEYDOWN).size(), 1u);
    EXPECT_TRUE(Log().Of(doc_, WM_KEYDOWN).empty());
}

}  // namespace
}  // namespace usertest
