// Modal dialogs from DIALOG bytes: WM_INITDIALOG with its parameter, the
// owner disabled while the dialog runs, Tab order, Return and Escape, group
// arrows, mnemonics, EndDialog's result, dialog units, and damaged templates.
#include "controls_test_support.h"

namespace ctltest {
namespace {

using Kind = InputEvent::Kind;

// Runs dialogs made from one sample template and checks what they did with scripted input. A modal
// run blocks until the dialog ends, so Run queues the whole script beforehand. SampleProcedure
// stores what it sees in g_seen, which the tests read once the window is gone, and ends the dialog
// with 100 for OK or 200 for Cancel. Tests that need to look inside a run wrap that procedure in a
// lambda. Modeless dialogs are made directly and put in made_ for the fixture to destroy.
constexpr WORD kEdit = 10, kCheck = 11, kOther = 12, kDisabled = 13, kLabel = 14, kRadioA = 15, kRadioB = 16;

// What the dialog procedure saw, for the test to read afterwards.
struct Seen {
    LPARAM initParam = 0;
    // Starts as TRUE so that the check for a disabled owner fails if the procedure never recorded
    // anything.
    BOOL ownerEnabledDuringRun = TRUE;
    std::string editText;
    UINT checked = 0;
    std::vector<WORD> focusOrder;   // the focus after each Tab, from a WM_COMMAND probe
};
Seen g_seen;
HWND g_owner = 0;

BOOL SampleProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        g_seen.initParam = lParam;
        // A known starting text: "12" at the end means nothing was typed over it.
        SetDlgItemText(dialog, kEdit, "12");
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK || wParam == IDCANCEL) {
            // The controls are read before EndDialog, while they still exist.
            g_seen.ownerEnabledDuringRun = IsWindowEnabled(g_owner);
            char text[32];
            GetDlgItemText(dialog, kEdit, text, sizeof text);
            g_seen.editText = text;
            g_seen.checked = IsDlgButtonChecked(dialog, kCheck);
            // Results other than IDOK and IDCANCEL show that the value given to EndDialog is the
            // one the caller gets.
            EndDialog(dialog, wParam == IDOK ? 100 : 200);
            return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}

// The order of the items is the Tab order, and several tests depend on it. The label stands just
// before the edit so that its mnemonic leads there. WS_GROUP on radio A and again on OK bounds the
// group to A and B. Radio B and Other have no WS_TABSTOP, and the disabled box has it but must
// still be skipped.
std::vector<BYTE> SampleTemplate() {
    DialogBytes d(WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_SYSMENU, 10, 10, 200, 120, "Sample", 8,
                  "MS Sans Serif");
    d.Item(kStaticCode, kLabel, SS_LEFT, 6, 8, 40, 10, "&Size:");
    d.Item(kEditCode, kEdit, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 50, 6, 60, 12, "");
    d.Item(kButtonCode, kCheck, BS_AUTOCHECKBOX | WS_TABSTOP, 6, 26, 80, 12, "&Check");
    d.Item(kButtonCode, kDisabled, BS_AUTOCHECKBOX | WS_TABSTOP | WS_DISABLED, 6, 40, 80, 12, "Disabled");
    d.Item(kButtonCode, kRadioA, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 100, 26, 60, 12, "&A");
    d.Item(kButtonCode, kRadioB, BS_AUTORADIOBUTTON, 100, 40, 60, 12, "&B");
    d.Item(kButtonCode, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 40, 90, 50, 14, "OK");
    d.Item(kButtonCode, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 100, 90, 50, 14, "Cancel");
    d.Item(kButtonCode, kOther, BS_PUSHBUTTON, 150, 90, 40, 14, "Other");
    return d.Bytes();
}

class DialogTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        g_seen = Seen{};
        // Made through MakeParent after the base set-up, so the fixture destroys the owner too.
        g_owner = MakeParent();
    }
    int Run(const std::vector<InputEvent>& script, DLGPROC procedure = SampleProcedure) {
        QueueInput(script);
        const std::vector<BYTE> bytes = SampleTemplate();
        return DialogBoxIndirectParam(kInstance, bytes.data(), static_cast<DWORD>(bytes.size()), g_owner,
                                      procedure, 0x1234);
    }
};

std::vector<InputEvent> Keys(std::initializer_list<std::pair<int, ModifierKeys>> keys) {
    std::vector<InputEvent> events;
    for (const auto& [key, mods] : keys)
        for (const InputEvent& e : KeyEvents(key, mods)) events.push_back(e);
    return events;
}

std::vector<InputEvent> operator+(std::vector<InputEvent> a, const std::vector<InputEvent>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(DialogTest, ReturnPressesTheDefaultButtonAndEndDialogGivesTheResult) {
    // The 3 replaces the selected "12", Tab moves to the check box, Space checks it, and Return
    // presses the default OK button, since a check box does not take Return for itself.
    const int result = Run(TextEvents("3") + Keys({{VK_TAB, {}}, {VK_SPACE, {}}, {VK_RETURN, {}}}));
    EXPECT_EQ(result, 100);
    EXPECT_EQ(g_seen.initParam, 0x1234);
    EXPECT_EQ(g_seen.editText, "3") << "the edit had the focus with its text selected, typing replaced it";
    EXPECT_EQ(g_seen.checked, BST_CHECKED) << "Tab reached the check box, space checked it";
    EXPECT_FALSE(g_seen.ownerEnabledDuringRun);
    EXPECT_TRUE(IsWindowEnabled(g_owner)) << "the owner comes back";
}

TEST_F(DialogTest, EscapeCancels) {
    EXPECT_EQ(Run(Keys({{VK_ESCAPE, {}}})), 200);
    EXPECT_EQ(g_seen.editText, "12");
}

// With the focus on Cancel, Return gives 200. The default button OK would have given 100.
TEST_F(DialogTest, ReturnOnAFocusedPushButtonPressesThatButton) {
    // Edit → check box → radio A → OK → Cancel (the disabled box and Other are skipped).
    EXPECT_EQ(Run(Keys({{VK_TAB, {}}, {VK_TAB, {}}, {VK_TAB, {}}, {VK_TAB, {}}, {VK_RETURN, {}}})), 200);
}

TEST_F(DialogTest, ShiftTabGoesBackwardsAndWrapsRound) {
    // From the edit backwards: Cancel, then OK; Return on OK.
    EXPECT_EQ(Run(Keys({{VK_TAB, ModifierKeys::Shift}, {VK_TAB, ModifierKeys::Shift}, {VK_RETURN, {}}})), 100);
    EXPECT_EQ(g_seen.checked, BST_UNCHECKED);
}

TEST_F(DialogTest, MnemonicsPressButtonsAndLabelsFocusTheirField) {
    // "c" types into the edit (it wants characters); Alt+C presses the box;
    // Alt+S goes back to the field after the "&Size:" label.
    const int result = Run(Keys({{'C', ModifierKeys::Alt}, {'S', ModifierKeys::Alt}}) + TextEvents("7") +
                           Keys({{VK_RETURN, {}}}));
    EXPECT_EQ(result, 100);
    EXPECT_EQ(g_seen.checked, BST_CHECKED);
    EXPECT_EQ(g_seen.editText, "7");
}

TEST_F(DialogTest, ArrowsMoveThroughARadioGroupAndCheckAsTheyGo) {
    // Static because the lambda has to convert to a plain DLGPROC pointer and so cannot capture
    // locals. It is reset below in case the test is repeated in the same process.
    static UINT radioB = 0;
    const auto procedure = [](HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) -> BOOL {
        // Read before SampleProcedure is called, as that call ends the dialog.
        if (message == WM_COMMAND && wParam == IDOK) radioB = IsDlgButtonChecked(dialog, kRadioB);
        return SampleProcedure(dialog, message, wParam, lParam);
    };
    radioB = 0;
    // Two Tabs go from the edit through the check box to radio A. Down moves to radio B and checks
    // it, and Return then presses OK.
    EXPECT_EQ(Run(Keys({{VK_TAB, {}}, {VK_TAB, {}}, {VK_DOWN, {}}, {VK_RETURN, {}}}), procedure), 100);
    EXPECT_EQ(radioB, BST_CHECKED);
}

TEST_F(DialogTest, WmInitDialogReturningFalseLeavesTheFocusAlone) {
    static int firstTabStop = 0;
    const auto procedure = [](HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) -> BOOL {
        if (message == WM_INITDIALOG) {
            SetFocus(GetDlgItem(dialog, kCheck));
            firstTabStop = GetDlgCtrlID(static_cast<HWND>(wParam));
            // FALSE tells the dialog that the procedure has set the focus itself. With TRUE the
            // focus would go to the edit, and the space would be typed there.
            return FALSE;
        }
        return SampleProcedure(dialog, message, wParam, lParam);
    };
    EXPECT_EQ(Run(Keys({{VK_SPACE, {}}, {VK_RETURN, {}}}), procedure), 100);
    EXPECT_EQ(g_seen.checked, BST_CHECKED) << "space went to the box the procedure focused";
    EXPECT_EQ(firstTabStop, kEdit) << "wParam of WM_INITDIALOG is the first tab stop";
}

TEST_F(DialogTest, ClosingTheWindowIsCancel) {
    static int calls = 0;
    const auto procedure = [](HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) -> BOOL {
        // Posted rather than sent, so the close is handled after initialisation, once the dialog's
        // message loop is running.
        if (message == WM_INITDIALOG) PostMessage(dialog, WM_CLOSE, 0, 0);
        if (message == WM_COMMAND && wParam == IDCANCEL) ++calls;
        return SampleProcedure(dialog, message, wParam, lParam);
    };
    calls = 0;
    // 200 shows that WM_CLOSE reached the procedure as an IDCANCEL command, and the count that it
    // came exactly once.
    EXPECT_EQ(Run({}, procedure), 200);
    EXPECT_EQ(calls, 1);
}

TEST_F(DialogTest, WhenTheInputRunsOutTheDialogIsCancelled) {
    // IDCANCEL itself, not 200: the dialog was ended without the procedure's own EndDialog.
    EXPECT_EQ(Run({}), IDCANCEL);
    MSG msg;
    bool quitLeft = false;
    // Goes on past WM_QUIT to drain the queue, so the quit is not left for the next test. The
    // limit guards against an endless stream of messages.
    for (int i = 0; i < 1000 && PeekMessage(&msg, 0, 0, 0, PM_REMOVE); ++i) {
        quitLeft |= msg.message == WM_QUIT;
        DispatchMessage(&msg);
    }
    EXPECT_TRUE(quitLeft) << "the quit is left for the application's loop";
}

TEST_F(DialogTest, ControlsArePlacedInDialogUnitsOfTheFont) {
    static RECT editRect{}, mapped{};
    const auto procedure = [](HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) -> BOOL {
        if (message == WM_INITDIALOG) {
            const HWND edit = GetDlgItem(dialog, kEdit);
            GetWindowRect(edit, &editRect);
            POINT origin{0, 0};
            ClientToScreen(dialog, &origin);
            // GetWindowRect gives screen coordinates. Subtracting the dialog's client origin makes
            // them comparable with the mapped rectangle.
            OffsetRect(&editRect, -origin.x, -origin.y);
            // The edit's place in the template, written as edges: 50 + 60 = 110 and 6 + 12 = 18.
            SetRect(&mapped, 50, 6, 110, 18);
            MapDialogRect(dialog, &mapped);
            PostMessage(dialog, WM_COMMAND, IDOK, 0);
        }
        return SampleProcedure(dialog, message, wParam, lParam);
    };
    EXPECT_EQ(Run({}, procedure), 100);
    EXPECT_TRUE(EqualRect(&editRect, &mapped)) << editRect.left << "," << editRect.top << " vs " << mapped.left
                                               << "," << mapped.top;
    // A horizontal dialog unit is a quarter of the font's base width, so 50 units exceed 50 pixels
    // when that width is more than 4.
    EXPECT_GT(mapped.left, 50) << "a base unit is more than 4 pixels wide";
}

TEST_F(DialogTest, DamagedTemplatesMakeNoDialog) {
    const std::vector<BYTE> bytes = SampleTemplate();
    // The cuts fall before any data, inside the style, inside the caption, and just before the
    // last byte. For 20, the style, count and rectangle take 13 bytes and the two empty names 2,
    // which leaves room for "Sampl".
    for (size_t size : {size_t{0}, size_t{3}, size_t{20}, bytes.size() - 1})
        EXPECT_EQ(DialogBoxIndirectParam(kInstance, bytes.data(), static_cast<DWORD>(size), g_owner,
                                         SampleProcedure, 0),
                  -1)
            << "cut at " << size;
    // A failed modal call must not leave its owner disabled.
    EXPECT_TRUE(IsWindowEnabled(g_owner));
}

TEST_F(DialogTest, AModelessDialogAnswersGetDlgItemAndSendDlgItemMessage) {
    const std::vector<BYTE> bytes = SampleTemplate();
    const HWND dialog = CreateDialogIndirectParam(kInstance, bytes.data(), static_cast<DWORD>(bytes.size()),
                                                  g_owner, SampleProcedure, 5);
    ASSERT_NE(dialog, 0);
    // Nothing ends a modeless dialog here, so TearDown destroys it.
    made_.push_back(dialog);
    EXPECT_EQ(g_seen.initParam, 5);
    EXPECT_EQ(GetDlgCtrlID(GetDlgItem(dialog, kCheck)), kCheck);
    EXPECT_EQ(GetDlgItem(dialog, 999), 0);
    SendDlgItemMessage(dialog, kCheck, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kCheck), BST_CHECKED);
    CheckRadioButton(dialog, kRadioA, kRadioB, kRadioB);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kRadioA), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kRadioB), BST_CHECKED);
    EXPECT_EQ(GetNextDlgTabItem(dialog, GetDlgItem(dialog, kCheck), FALSE), GetDlgItem(dialog, kRadioA))
        << "the disabled box is skipped";
    // Radio B is the last of its group because OK starts a new one, so the next item is radio A
    // again.
    EXPECT_EQ(GetNextDlgGroupItem(dialog, GetDlgItem(dialog, kRadioB), FALSE), GetDlgItem(dialog, kRadioA))
        << "the group wraps";
}

TEST_F(DialogTest, ControlsMadeAfterTheTemplateJoinTheTabOrderAtItsEnd) {
    const std::vector<BYTE> bytes = SampleTemplate();
    const HWND dialog = CreateDialogIndirectParam(kInstance, bytes.data(), static_cast<DWORD>(bytes.size()),
                                                  g_owner, SampleProcedure, 0);
    ASSERT_NE(dialog, 0);
    made_.push_back(dialog);
    const HWND first = CreateWindow("button", "Added", BS_PUSHBUTTON | WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 40,
                                    14, dialog, 40, kInstance, nullptr);
    const HWND second = CreateWindow("edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 20, 40, 14, dialog, 41,
                                     kInstance, nullptr);
    // Cancel is the template's last tab stop, as Other lacks WS_TABSTOP, so the first added
    // control comes right after it.
    EXPECT_EQ(GetNextDlgTabItem(dialog, GetDlgItem(dialog, IDCANCEL), FALSE), first);
    EXPECT_EQ(GetNextDlgTabItem(dialog, first, FALSE), second);
    EXPECT_EQ(GetNextDlgTabItem(dialog, second, FALSE), GetDlgItem(dialog, kEdit)) << "round to the first";
}

struct FrameCase {
    const char* name;
    DWORD style;
    int border;   // frame width on each side
};

class DialogFrameTest : public DialogTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(DialogFrameTest, AModalFrameIsADoubleBorderInTheCaptionColour) {
    const FrameCase& c = GetParam();
    const std::vector<BYTE> bytes = DialogBytes(c.style | WS_VISIBLE, 10, 10, 120, 60, "Framed").Bytes();
    // WS_VISIBLE is added because the test reads the painted frame from the screen.
    const HWND dialog = CreateDialogIndirectParam(kInstance, bytes.data(), static_cast<DWORD>(bytes.size()),
                                                  g_owner, nullptr, 0);
    ASSERT_NE(dialog, 0) << c.name;
    made_.push_back(dialog);
    // Activated so that the frame takes the active caption colour, and the queue is run so that
    // painting is done before pixels are read.
    SetActiveWindow(dialog);
    RunQueue();
    RECT outer, client;
    GetWindowRect(dialog, &outer);
    GetClientRect(dialog, &client);
    // Left and right frame together: a border of 4 leaves the client area 8 pixels narrower than
    // the window.
    EXPECT_EQ(outer.right - outer.left - client.right, 2 * c.border) << c.name;
    // The bottom of a RECT lies just past the window, so bottom - 1 is the outer line, bottom - 2
    // is in the band, and bottom - 4 is the inner line of a 4 pixel frame.
    const int y = outer.bottom - 2;   // across the bottom edge, below the caption
    const int x = (outer.left + outer.right) / 2;
    EXPECT_EQ(ScreenPixel(x, outer.bottom - 1), 0x000000u) << c.name << ": outer line";
    if (c.border == 4) {
        EXPECT_EQ(ScreenPixel(x, y), 0x000080u) << c.name << ": band in the active caption colour";
        EXPECT_EQ(ScreenPixel(x, outer.bottom - 4), 0x000000u) << c.name << ": inner line";
    }
}

// The caption alone does not give the wide frame: DS_MODALFRAME makes it 4 pixels with or without
// one, and a caption without it leaves a single line.
INSTANTIATE_TEST_SUITE_P(
    Styles, DialogFrameTest,
    ::testing::Values(FrameCase{"captioned modal frame", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 4},
                      FrameCase{"modal frame without caption", WS_POPUP | DS_MODALFRAME, 4},
                      FrameCase{"captioned without modal frame", WS_POPUP | WS_CAPTION, 1}));

}  // namespace
}  // namespace ctltest
