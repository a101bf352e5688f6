// The single-line edit: typing, the caret and selection keys, Backspace and
// Delete, EM_SETSEL and EM_GETSEL, mouse selection, EN_CHANGE, the text
// limit, and the dialog-item text and number helpers.
#include "controls_test_support.h"
#include "platform/clipboard.h"
#include "platform/font.h"

namespace ctltest {
namespace {

using Kind = InputEvent::Kind;

// Every test starts with an empty edit that already has the focus and with a clean log. The edit's
// id is 5, the number the tests pass to Log().Notifications and to the dialog-item calls.
class EditTest : public ControlsTest {
protected:
    // The order matters: the base fixture comes first, then the windows, then the focus. The queue
    // is run before the log is cleared, so messages from creation and focusing are not counted as
    // the work of a test.
    void SetUp() override {
        ControlsTest::SetUp();
        parent_ = MakeParent();
        edit_ = MakeControl("edit", "", WS_BORDER | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10, 200, 22, parent_, 5);
        SetFocus(edit_);
        RunQueue();
        Log().entries.clear();
    }
    // Reads the text back through the window call, not from inside the control. The buffer holds
    // 255 characters and the terminator, so a longer expected text would come back cut.
    std::string Text() {
        char buffer[256];
        GetWindowText(edit_, buffer, sizeof buffer);
        return buffer;
    }
    // EM_GETSEL answers both ends in one value, the start in the low word and the end in the high
    // word: 0x00030000 becomes {0, 3}. Equal ends mean a bare caret.
    std::pair<int, int> Selection() {
        const DWORD sel = static_cast<DWORD>(SendMessage(edit_, EM_GETSEL, 0, 0));
        return {LOWORD(sel), HIWORD(sel)};
    }
    HWND parent_ = 0, edit_ = 0;
};

// One step of a case: text to type, or a key with modifiers.
struct Step {
    // A non-empty text wins and the key is then ignored, so a key step must leave this empty, as
    // in {"", VK_HOME}.
    std::string text;
    int key = 0;
    ModifierKeys mods = ModifierKeys::None;
};
// The steps run in order on an empty edit. The selection is given as start and end, start first,
// even when it was made from right to left.
struct KeyCase {
    const char* name;
    std::vector<Step> steps;
    std::string text;
    int selStart, selEnd;
};

class EditKeys : public EditTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(EditKeys, KeysEditTheTextAndSelection) {
    const KeyCase& c = GetParam();
    for (const Step& step : c.steps) {
        if (!step.text.empty()) Type(step.text);
        else Key(step.key, step.mods);
    }
    EXPECT_EQ(Text(), c.text) << c.name;
    EXPECT_EQ(Selection(), std::make_pair(c.selStart, c.selEnd)) << c.name;
}

const ModifierKeys kShift = ModifierKeys::Shift;
// In "shift+home selects to the start", Left moves the caret from 4 to 3 and Shift+Home then
// extends to 0, giving (0, 3) and not (0, 4). In "backspace removes a selection", two Shift+Left
// select from 4 back to 2, so one Backspace takes "cd" and leaves the caret at 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditKeys,
    ::testing::Values(
        KeyCase{"typing appends", {{"abc"}}, "abc", 3, 3},
        KeyCase{"home then typing inserts in front", {{"abc"}, {"", VK_HOME}, {"X"}}, "Xabc", 1, 1},
        KeyCase{"shift+right selects, typing replaces",
                {{"abc"}, {"", VK_HOME}, {"", VK_RIGHT, kShift}, {"X"}}, "Xbc", 1, 1},
        KeyCase{"shift+home selects to the start", {{"abcd"}, {"", VK_LEFT}, {"", VK_HOME, kShift}}, "abcd", 0, 3},
        KeyCase{"backspace removes before the caret", {{"abcd"}, {"", VK_LEFT}, {"", VK_BACK}}, "abd", 2, 2},
        KeyCase{"delete removes after the caret", {{"abcd"}, {"", VK_HOME}, {"", VK_DELETE}}, "bcd", 0, 0},
        KeyCase{"backspace removes a selection", {{"abcd"}, {"", VK_LEFT, kShift}, {"", VK_LEFT, kShift}, {"", VK_BACK}},
                "ab", 2, 2},
        KeyCase{"left collapses a selection to its start",
                {{"abcd"}, {"", VK_HOME, kShift}, {"", VK_LEFT}}, "abcd", 0, 0},
        KeyCase{"end after home", {{"abcd"}, {"", VK_HOME}, {"", VK_END}}, "abcd", 4, 4},
        KeyCase{"backspace at the start does nothing", {{"ab"}, {"", VK_HOME}, {"", VK_BACK}}, "ab", 0, 0},
        KeyCase{"delete at the end does nothing", {{"ab"}, {"", VK_DELETE}}, "ab", 2, 2}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(EditTest, EveryChangeOfTheTextSendsEnChange) {
    Type("ab");
    Key(VK_BACK);
    Key(VK_LEFT);   // moves only
    std::vector<WORD> changes;
    // The edit may send other codes under the same id, so only EN_CHANGE is counted.
    for (WORD code : Log().Notifications(5))
        if (code == EN_CHANGE) changes.push_back(code);
    EXPECT_EQ(changes.size(), 3u) << "two characters and a backspace; the arrow changes nothing";
}

TEST_F(EditTest, EmSetSelSelectsAndMinusOneMeansTheEnd) {
    SetWindowText(edit_, "hello world");
    // The low word is the start and the high word the end. 0xFFFF is -1 in 16 bits and stands for
    // the end of the text, here 11.
    SendMessage(edit_, EM_SETSEL, 0, MAKELONG(6, 0xFFFF));
    EXPECT_EQ(Selection(), std::make_pair(6, 11));
    Type("there");
    EXPECT_EQ(Text(), "hello there");
    // Both ends lie past the 11 characters, so both become 11 and the selection is empty.
    SendMessage(edit_, EM_SETSEL, 0, MAKELONG(20, 30));
    EXPECT_EQ(Selection(), std::make_pair(11, 11)) << "positions past the end are clamped";
}

TEST_F(EditTest, DraggingTheMouseSelects) {
    SetWindowText(edit_, "WWWWWWWW");
    RunQueue();
    // The edit is 200 wide, so x = 500 lies outside it. The move only extends the selection if the
    // edit holds the capture from the press on, and the release has to give the capture back.
    Play({Mouse(Kind::MouseDown, ScreenPoint(edit_, 2, 10)),
          Mouse(Kind::MouseMove, ScreenPoint(edit_, 500, 10), 1),
          Mouse(Kind::MouseUp, ScreenPoint(edit_, 500, 10), 1)});
    EXPECT_EQ(Selection(), std::make_pair(0, 8)) << "from the first boundary to past the end";
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(EditTest, ADoubleClickSelectsTheWordAndTheSpacesAfterIt) {
    SetWindowText(edit_, "Lower third title");
    RunQueue();
    // The middle of "third": past "Lower th".
    const HDC dc = GetDC(edit_);
    // The width is measured in the system font, so x falls inside "third" only as long as the edit
    // draws its text in that font too.
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    const int x = 2 + LOWORD(GetTextExtent(dc, "Lower th", 8));
    ReleaseDC(edit_, dc);
    const POINT p = ScreenPoint(edit_, x, 10);
    Play({Mouse(Kind::MouseDown, p), Mouse(Kind::MouseUp, p, 1), Mouse(Kind::MouseDown, p, 50),
          Mouse(Kind::MouseUp, p, 1)});
    // "third" runs from 6 to 11, and the space after it moves the end to 12.
    EXPECT_EQ(Selection(), std::make_pair(6, 12)) << "\"third \"";
}

TEST_F(EditTest, TheLimitCutsTypingAndTellsTheParent) {
    SendMessage(edit_, EM_LIMITTEXT, 3, 0);
    Type("abcdef");
    EXPECT_EQ(Text(), "abc");
    bool maxText = false;
    // EN_CHANGE arrives under the same id, so the loop looks for one EN_MAXTEXT among all the
    // codes.
    for (WORD code : Log().Notifications(5)) maxText |= code == EN_MAXTEXT;
    EXPECT_TRUE(maxText);
}

TEST_F(EditTest, CutAndPasteGoThroughTheClipboard) {
    Type("abcdef");
    SendMessage(edit_, EM_SETSEL, 0, MAKELONG(1, 3));
    // Control characters are numbered by letter: X is the 24th and V the 22nd. The selection 1 to
    // 3 is "bc", which the cut takes out and the later paste puts back at the end.
    Type(std::string(1, 24));   // Ctrl+X
    EXPECT_EQ(Text(), "adef");
    Key(VK_END);
    Type(std::string(1, 22));   // Ctrl+V
    EXPECT_EQ(Text(), "adefbc");
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
}

TEST_F(EditTest, ReadOnlyEditsIgnoreTyping) {
    // A second edit with its own id 6 is used, so the fixture's edit stays writable and must lose
    // the focus first.
    const HWND ro = MakeControl("edit", "fixed", ES_READONLY | WS_VISIBLE, 10, 40, 100, 20, parent_, 6);
    SetFocus(ro);
    Type("x");
    Key(VK_BACK);
    char buffer[16];
    GetWindowText(ro, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "fixed");
}

struct IntCase {
    const char* text;
    BOOL isSigned;
    BOOL translated;
    int value;
};

// Deriving from EditTest supplies the parent and the edit with id 5 that the dialog-item calls
// look up.
class DlgItemInt : public EditTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(DlgItemInt, ReadsNumbersThatFitAndRefusesTheRest) {
    const IntCase& c = GetParam();
    SetDlgItemText(parent_, 5, c.text);
    // The value 2 is neither TRUE nor FALSE, so a call that never writes the flag fails the
    // comparison.
    BOOL translated = 2;
    const UINT value = GetDlgItemInt(parent_, 5, &translated, c.isSigned);
    EXPECT_EQ(translated, c.translated) << '"' << c.text << '"';
    if (c.translated) {
        // A signed answer is carried in the low 16 bits: -5 is 0xFFFB there and needs the int16_t
        // cast to become negative again. An unsigned 65535 must skip that cast, or it would read
        // as -1.
        EXPECT_EQ(static_cast<int>(c.isSigned ? static_cast<int16_t>(value) : value), c.value) << c.text;
    }
}

// The limits are those of 16 bits: 65535 fits unsigned and 70000 does not, -32768 fits signed and
// 32768 does not. Spaces around a number are accepted, but letters after it are not.
INSTANTIATE_TEST_SUITE_P(Texts, DlgItemInt,
                         ::testing::Values(IntCase{"42", FALSE, TRUE, 42}, IntCase{" 7 ", FALSE, TRUE, 7},
                                           IntCase{"-5", TRUE, TRUE, -5}, IntCase{"-5", FALSE, FALSE, 0},
                                           IntCase{"12a", FALSE, FALSE, 0}, IntCase{"", FALSE, FALSE, 0},
                                           IntCase{"65535", FALSE, TRUE, 65535},
                                           IntCase{"70000", FALSE, FALSE, 0},
                                           IntCase{"32768", TRUE, FALSE, 0},
                                           IntCase{"-32768", TRUE, TRUE, -32768}));

TEST_F(EditTest, SetDlgItemIntWritesSignedAndUnsigned) {
    // -12 & 0xFFFF is 65524, which the TRUE flag has read as a signed 16-bit number again. Without
    // the sign flag, 65000 below has to stay positive.
    SetDlgItemInt(parent_, 5, static_cast<UINT>(-12 & 0xFFFF), TRUE);
    EXPECT_EQ(Text(), "-12");
    SetDlgItemInt(parent_, 5, 65000, FALSE);
    EXPECT_EQ(Text(), "65000");
    char buffer[4];
    // The result counts the characters copied without the terminator, so a 4-byte buffer takes 3.
    EXPECT_EQ(GetDlgItemText(parent_, 5, buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "650") << "cut to the buffer";
}

}  // namespace
}  // namespace ctltest
