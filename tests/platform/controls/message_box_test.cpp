// Message boxes: which button ends them with which result (mouse, Return,
// Escape, Tab), the default button, the owner disabled while they show and
// every window with MB_TASKMODAL, the caption, and the word-wrapped text.
#include "controls/message_box_internal.h"
#include "controls_test_support.h"

namespace ctltest {
namespace {

using Kind = InputEvent::Kind;

// Drives MessageBox with scripted keys and checks the result, the state of the windows around the
// box, and its caption and text. The call does not return until a button is chosen, so the input
// has to be queued before it. MessageBoxKeys runs a table of key sequences against expected
// results. MessageBoxTest posts a message to the owner instead, and its handler fills a Probe
// while the box is still up.
struct BoxCase {
    const char* name;
    UINT type;
    std::vector<int> keys;
    int result;
};

class MessageBoxKeys : public ControlsTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxKeys, KeysChooseTheButtons) {
    const BoxCase& c = GetParam();
    const HWND owner = MakeParent();
    std::vector<InputEvent> events;
    // Keys keep their table order, so {VK_TAB, VK_RETURN} first moves the focus to Cancel and then
    // presses it.
    for (int key : c.keys)
        for (const InputEvent& e : KeyEvents(key)) events.push_back(e);
    QueueInput(events);
    EXPECT_EQ(MessageBox(owner, "Out of memory!", nullptr, c.type), c.result) << c.name;
    // The modal call has to undo its disabling of the owner, whichever button ended it.
    EXPECT_TRUE(IsWindowEnabled(owner)) << c.name;
}

// In the Escape case of MB_YESNO the later keys prove the point: the box must survive Escape for
// Tab to reach No and Return to give IDNO. Tests are named by index because gtest accepts no
// spaces or slashes in parameter names.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageBoxKeys,
    ::testing::Values(BoxCase{"Return on OK", MB_OK | MB_ICONEXCLAMATION, {VK_RETURN}, IDOK},
                      BoxCase{"Escape on OK alone is OK", MB_OK, {VK_ESCAPE}, IDOK},
                      BoxCase{"Return on OK/Cancel", MB_OKCANCEL, {VK_RETURN}, IDOK},
                      BoxCase{"Escape on OK/Cancel", MB_OKCANCEL, {VK_ESCAPE}, IDCANCEL},
                      BoxCase{"the second button as default", MB_OKCANCEL | MB_DEFBUTTON2, {VK_RETURN}, IDCANCEL},
                      BoxCase{"Tab to Cancel then Return", MB_OKCANCEL, {VK_TAB, VK_RETURN}, IDCANCEL},
                      BoxCase{"Yes/No ignores Escape", MB_YESNO, {VK_ESCAPE, VK_TAB, VK_RETURN}, IDNO},
                      BoxCase{"mnemonic", MB_YESNO, {'Y'}, IDYES}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Records, while the box shows, what a test wants to know about it.
struct Probe {
    // Starts as TRUE so that a test expecting a disabled window fails if the handler never ran.
    BOOL ownerEnabled = TRUE;
    BOOL otherEnabled = TRUE;
    std::string caption;
    // In screen coordinates, so the tests use only its width and height.
    RECT text{};
};

class MessageBoxTest : public ControlsTest {
protected:
    // Clicks the button at `index` of the box that is up, after looking at it.
    Probe ShowAndClick(HWND owner, HWND other, const char* text, const char* caption, UINT type, int index,
                       int* result) {
        // The handler captures nothing and reaches these through static storage. They are set
        // again on each call because one test shows two boxes.
        static Probe probe;
        static HWND watchedOwner, watchedOther;
        probe = Probe{};
        watchedOwner = owner;
        watchedOther = other;
        // The box is the active window once it shows; a paint of the owner
        // is not guaranteed, so the probe runs from a posted message instead.
        Log().handlers[WM_USER + 7] = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT {
            const HWND box = GetActiveWindow();
            probe.ownerEnabled = IsWindowEnabled(watchedOwner);
            // Without a second window to watch, this stays TRUE.
            probe.otherEnabled = watchedOther ? IsWindowEnabled(watchedOther) : TRUE;
            char buffer[64] = {};
            GetWindowText(box, buffer, sizeof buffer);
            probe.caption = buffer;
            GetWindowRect(GetDlgItem(box, 0xFFFF), &probe.text);
            return 0;
        };
        // Posted before MessageBox starts, so it waits in the queue until the box's own message
        // loop dispatches it. It has to be handled before the queued keys close the box.
        PostMessage(owner, WM_USER + 7, 0, 0);
        const auto buttons = controls::ButtonsFor(type);
        (void)buttons;
        std::vector<InputEvent> keys;
        // One Tab per step from the first button, then space to press: index 1 gives Tab, space.
        // This counts from the first button, so `type` should not select another default.
        for (int i = 0; i < index; ++i)
            for (const InputEvent& e : KeyEvents(VK_TAB)) keys.push_back(e);
        for (const InputEvent& e : KeyEvents(VK_SPACE)) keys.push_back(e);
        QueueInput(keys);
        *result = MessageBox(owner, text, caption, type);
        // Returned by value, so a later call does not change a Probe the test already holds.
        return probe;
    }
};

TEST_F(MessageBoxTest, TheOwnerIsDisabledWhileTheBoxShowsOthersAreNot) {
    const HWND owner = MakeParent();
    const HWND other = MakeParent(WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 500, 10, 100, 100);
    int result = 0;
    const Probe probe = ShowAndClick(owner, other, "Text", "Caption", MB_OKCANCEL, 1, &result);
    EXPECT_EQ(result, IDCANCEL) << "Tab then space pressed the second button";
    EXPECT_FALSE(probe.ownerEnabled);
    EXPECT_TRUE(probe.otherEnabled);
    EXPECT_EQ(probe.caption, "Caption");
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(MessageBoxTest, TaskModalDisablesEveryWindowAndNoCaptionMeansError) {
    const HWND owner = MakeParent();
    const HWND other = MakeParent(WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 500, 10, 100, 100);
    int result = 0;
    // No button bits are given, which means MB_OK, so index 0 sends just a space to the only
    // button.
    const Probe probe = ShowAndClick(owner, other, "Text", nullptr, MB_ICONEXCLAMATION | MB_TASKMODAL, 0, &result);
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(probe.ownerEnabled);
    EXPECT_FALSE(probe.otherEnabled);
    EXPECT_EQ(probe.caption, "Error");
    EXPECT_TRUE(IsWindowEnabled(other)) << "enabled again afterwards";
}

TEST_F(MessageBoxTest, LongTextIsWrappedIntoSeveralLines) {
    const HWND owner = MakeParent();
    int result = 0;
    // A single line of text, whose height serves as the unit for the long box.
    const Probe shortBox = ShowAndClick(owner, 0, "Short.", nullptr, MB_OK, 0, &result);
    const std::string longText =
        "This title has text objects that use fonts that are currently not installed in your system. "
        "Fonts not found:  \n\nArial Narrow.";
    const Probe longBox = ShowAndClick(owner, 0, longText.c_str(), nullptr, MB_OK, 0, &result);
    const int shortHeight = shortBox.text.bottom - shortBox.text.top;
    const int longHeight = longBox.text.bottom - longBox.text.top;
    // The two line feeds add an empty line and the "Arial Narrow." line, so reaching four heights
    // needs the first paragraph to break into at least two lines.
    EXPECT_GE(longHeight, 4 * shortHeight) << "wrapped lines and the two line feeds";
    EXPECT_LE(longBox.text.right - longBox.text.left, 420);
}

// A word longer than a line (a long path) is broken to fit: the box keeps to
// its width and the end of the text is on it.
TEST_F(MessageBoxTest, AWordLongerThanALineIsBrokenToFit) {
    const HWND owner = MakeParent();
    int result = 0;
    const Probe shortBox = ShowAndClick(owner, 0, "Short.", nullptr, MB_OK, 0, &result);
    const std::string longText = "The title could not be saved to /" + std::string(300, 'n') + ": the file is read-only.";
    const Probe longBox = ShowAndClick(owner, 0, longText.c_str(), nullptr, MB_OK, 0, &result);
    EXPECT_LE(longBox.text.right - longBox.text.left, 420);
    EXPECT_GE(longBox.text.left, 0) << "the text starts on the screen";
    EXPECT_GE(longBox.text.bottom - longBox.text.top, 3 * (shortBox.text.bottom - shortBox.text.top))
        << "the path takes several lines";
}

}  // namespace
}  // namespace ctltest
