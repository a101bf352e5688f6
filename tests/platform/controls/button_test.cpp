// Buttons: clicks with the mouse and the space bar, BN_CLICKED to the
// parent, check boxes that toggle themselves or leave it to the parent, and
// what a check box shows.
#include "controls_test_support.h"

namespace ctltest {
namespace {

using Kind = InputEvent::Kind;

// Drives button controls with played mouse and key events and checks the messages their parent
// receives, the check state and the pixels on the screen. Each test makes its controls inside the
// parent created here, plays input and then reads the log of messages. The base SetUp must run
// before the parent is made. Control ids tell the notifications apart in the log.
class ButtonTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        parent_ = MakeParent();
    }
    HWND parent_ = 0;
};

TEST_F(ButtonTest, AClickInsideSendsBnClickedWithTheControlInLParam) {
    const HWND button = MakeControl("button", "OK", BS_PUSHBUTTON | WS_VISIBLE, 10, 10, 80, 24, parent_, 7);
    // The point is in the button's own coordinates, the middle of its 80 × 24 pixels.
    Click(button, 40, 12);
    const auto commands = Log().Of(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, 7);
    // A window handle fits in 16 bits here, so lParam carries the handle in its low word and the
    // notification code in its high word. Code that takes lParam as a plain handle would go wrong
    // for a code other than 0.
    EXPECT_EQ(LOWORD(static_cast<DWORD>(commands[0].lParam)), button);
    EXPECT_EQ(HIWORD(static_cast<DWORD>(commands[0].lParam)), BN_CLICKED);
    EXPECT_EQ(GetFocus(), button) << "a press gives the button the focus";
}

TEST_F(ButtonTest, ReleasingOutsideTheButtonClicksNothing) {
    const HWND button = MakeControl("button", "OK", BS_PUSHBUTTON | WS_VISIBLE, 10, 10, 80, 24, parent_, 7);
    // The press captures the mouse, so the button still gets the release at (150, 100), outside
    // its 80 × 24 pixels. It must then give up the capture without sending a click.
    Play({Mouse(Kind::MouseDown, ScreenPoint(button, 40, 12)),
          Mouse(Kind::MouseMove, ScreenPoint(button, 150, 100), 1),
          Mouse(Kind::MouseUp, ScreenPoint(button, 150, 100), 1)});
    EXPECT_TRUE(Log().Of(WM_COMMAND).empty());
    EXPECT_EQ(GetCapture(), 0) << "the capture ends with the release";
}

TEST_F(ButtonTest, TheSpaceBarClicksOnItsRelease) {
    const HWND button = MakeControl("button", "OK", BS_PUSHBUTTON | WS_VISIBLE, 10, 10, 80, 24, parent_, 7);
    SetFocus(button);
    // Press and release are played apart so that the state between them can be looked at.
    Play({KeyEvent(Kind::KeyDown, VK_SPACE)});
    EXPECT_TRUE(Log().Of(WM_COMMAND).empty()) << "nothing yet while the key is down";
    EXPECT_NE(SendMessage(button, BM_GETSTATE, 0, 0) & 0x0004, 0) << "shown pushed in";
    Play({KeyEvent(Kind::KeyUp, VK_SPACE)});
    EXPECT_EQ(Log().Notifications(7), std::vector<WORD>{BN_CLICKED});
}

// One button style, how many times it is clicked and the check state it must end with.
struct CheckCase {
    DWORD style;
    int clicks;
    WPARAM expectedCheck;
};

class CheckBoxClicks : public ButtonTest, public ::testing::WithParamInterface<CheckCase> {};

// An automatic box changes with each click, so three clicks go checked, unchecked, checked. A
// plain check box stays as it was until its parent sets it, and an automatic radio button stays
// checked on the second click.
TEST_P(CheckBoxClicks, AutoCheckBoxesToggleThemselvesPlainOnesOnlyTell) {
    const CheckCase c = GetParam();
    const HWND box = MakeControl("button", "&Check", c.style | WS_VISIBLE, 10, 10, 120, 20, parent_, 9);
    for (int i = 0; i < c.clicks; ++i) Click(box, 5, 10);
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), static_cast<LRESULT>(c.expectedCheck))
        << "style " << c.style << ", clicks " << c.clicks;
    // The parent hears of each click, even one that leaves the check state unchanged.
    EXPECT_EQ(Log().Notifications(9).size(), static_cast<size_t>(c.clicks));
}

INSTANTIATE_TEST_SUITE_P(Styles, CheckBoxClicks,
                         ::testing::Values(CheckCase{BS_AUTOCHECKBOX, 1, BST_CHECKED},
                                           CheckCase{BS_AUTOCHECKBOX, 2, BST_UNCHECKED},
                                           CheckCase{BS_AUTOCHECKBOX, 3, BST_CHECKED},
                                           CheckCase{BS_CHECKBOX, 1, BST_UNCHECKED},
                                           CheckCase{BS_AUTORADIOBUTTON, 2, BST_CHECKED}));

TEST_F(ButtonTest, BmSetCheckIsReadBackAndDrawsTheCross) {
    const HWND box = MakeControl("button", "Box", BS_CHECKBOX | WS_VISIBLE, 10, 10, 120, 21, parent_, 9);
    // Painting waits in the queue, so it must run before a pixel is read; the same holds after the
    // check is set below.
    RunQueue();
    // The box is 13 pixels square, centred vertically at the left.
    const POINT centre = ScreenPoint(box, 6, 10);
    EXPECT_EQ(ScreenPixel(centre.x, centre.y), 0xFFFFFFu) << "unchecked: white inside";
    SendMessage(box, BM_SETCHECK, BST_CHECKED, 0);
    RunQueue();
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(ScreenPixel(centre.x, centre.y), 0x000000u) << "checked: the cross goes through the centre";
    EXPECT_TRUE(Log().Of(WM_COMMAND).empty()) << "setting the check is not a click";
}

TEST_F(ButtonTest, AnAutomaticRadioButtonUnchecksTheOthersOfItsGroupOnly) {
    const DWORD radio = BS_AUTORADIOBUTTON | WS_VISIBLE;
    // WS_GROUP starts a group that runs until the next sibling with that style, so A, B and C
    // belong together and D begins another. The order of creation matters for this.
    const HWND a = MakeControl("button", "A", radio | WS_GROUP, 10, 10, 80, 20, parent_, 1);
    const HWND b = MakeControl("button", "B", radio, 10, 30, 80, 20, parent_, 2);
    const HWND c = MakeControl("button", "C", radio, 10, 50, 80, 20, parent_, 3);
    const HWND other = MakeControl("button", "D", radio | WS_GROUP, 10, 70, 80, 20, parent_, 4);
    SendMessage(a, BM_SETCHECK, BST_CHECKED, 0);
    SendMessage(other, BM_SETCHECK, BST_CHECKED, 0);
    // B is checked by a click, since it is the click that unchecks the rest of the group;
    // BM_SETCHECK changes just the button it is sent to.
    Click(b, 5, 10);
    EXPECT_EQ(SendMessage(a, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessage(c, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessage(other, BM_GETCHECK, 0, 0), BST_CHECKED) << "another group";
}

TEST_F(ButtonTest, ADisabledButtonIgnoresTheMouse) {
    const HWND button = MakeControl("button", "OK", BS_PUSHBUTTON | WS_VISIBLE, 10, 10, 80, 24, parent_, 7);
    // The click below is the same one that sends BN_CLICKED from an enabled button, so disabling
    // is the one difference.
    EnableWindow(button, FALSE);
    Click(button, 40, 12);
    EXPECT_TRUE(Log().Notifications(7).empty());
}

TEST_F(ButtonTest, DialogCodesTellDefaultFromOrdinaryPushButtons) {
    // These buttons are not visible, because the dialog code depends on the style alone and needs
    // no painting.
    const HWND plain = MakeControl("button", "A", BS_PUSHBUTTON, 0, 0, 10, 10, parent_, 1);
    const HWND def = MakeControl("button", "B", BS_DEFPUSHBUTTON, 0, 0, 10, 10, parent_, 2);
    const HWND radio = MakeControl("button", "C", BS_AUTORADIOBUTTON, 0, 0, 10, 10, parent_, 3);
    EXPECT_EQ(SendMessage(plain, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    EXPECT_EQ(SendMessage(def, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(SendMessage(radio, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_RADIOBUTTON);
    // The code must follow the current style rather than the one given at creation, as a dialog
    // moves the default from button to button in this way.
    SendMessage(plain, BM_SETSTYLE, BS_DEFPUSHBUTTON, 0);
    EXPECT_EQ(SendMessage(plain, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
}

}  // namespace
}  // namespace ctltest
