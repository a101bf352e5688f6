// Keyboard input: routing to the focus, system keys, the lParam bits,
// TranslateMessage's characters, and the modifier state while keys arrive.
#include "window_test_support.h"

namespace usertest {
namespace {

using Names = std::vector<std::string>;

// Leaves the focus on edit_, a child of frame_, so the window with the focus and the active window
// differ. The "E:" or "F:" before a logged message then tells which of the two a key was sent to.
class KeyboardTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        frame_ = Make("F", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
        edit_ = Make("E", WS_CHILD | WS_VISIBLE, 10, 10, 100, 30, frame_);
        SetFocus(edit_);
        // Creating, activating and focusing the windows leaves messages behind. They are run and
        // then dropped from the log, so a test that compares whole name lists or counts entries
        // sees only what its own input caused.
        RunQueue();
        Log().Clear();
    }
    HWND frame_ = 0, edit_ = 0;
};

struct CharCase {
    const char* name;
    int key;
    ModifierKeys mods;
    int expectedChar;   // 0: no WM_CHAR
};

class TranslateTest : public KeyboardTest, public ::testing::WithParamInterface<CharCase> {};

// QueueKey queues the press and release, and RunQueue translates and dispatches them. The log is
// asked for WM_CHAR at edit_ only. A control letter gives its place in the alphabet: Ctrl with 'C'
// gives 3.
TEST_P(TranslateTest, KeyDownsMakeTheirCharacter) {
    const CharCase& c = GetParam();
    QueueKey(c.key, c.mods);
    RunQueue();
    const auto chars = Log().Of(edit_, WM_CHAR);
    if (c.expectedChar == 0) {
        EXPECT_TRUE(chars.empty()) << c.name;
    } else {
        // Must stop the test here, because the next line reads the first entry.
        ASSERT_EQ(chars.size(), 1u) << c.name;
        EXPECT_EQ(chars[0].wParam, c.expectedChar) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TranslateTest,
    ::testing::Values(CharCase{"letter", 'A', ModifierKeys::None, 'a'},
                      CharCase{"shifted letter", 'A', ModifierKeys::Shift, 'A'},
                      CharCase{"digit", '5', ModifierKeys::None, '5'},
                      CharCase{"shifted digit", '5', ModifierKeys::Shift, '%'},
                      CharCase{"control letter", 'C', ModifierKeys::Ctrl, 3},
                      CharCase{"return", VK_RETURN, ModifierKeys::None, '\r'},
                      CharCase{"backspace", VK_BACK, ModifierKeys::None, '\b'},
                      CharCase{"period", VK_OEM_PERIOD, ModifierKeys::None, '.'},
                      CharCase{"arrow", VK_LEFT, ModifierKeys::None, 0},
                      CharCase{"delete", VK_DELETE, ModifierKeys::None, 0}));

TEST_F(KeyboardTest, KeysGoToTheFocusInDownCharUpOrder) {
    QueueKey('Q');
    RunQueue();
    // The three names are looked up over all windows, so an exact match also proves that frame_
    // got none of them.
    EXPECT_EQ(Log().Names({WM_KEYDOWN, WM_CHAR, WM_KEYUP}), (Names{"E:WM_KEYDOWN", "E:WM_CHAR", "E:WM_KEYUP"}));
    const auto down = Log().Of(edit_, WM_KEYDOWN)[0];
    const auto up = Log().Of(edit_, WM_KEYUP)[0];
    EXPECT_EQ(down.lParam & 0xFFFF, 1) << "repeat count";
    EXPECT_EQ(down.lParam & (1 << 30), 0) << "the key was up before";
    EXPECT_NE(up.lParam & (1 << 31), 0) << "transition bit of a release";
}

TEST_F(KeyboardTest, ShiftIsDownWhileAShiftedKeyIsHandled) {
    int16_t shiftState = 0;
    // The state has to be read inside the handler: once RunQueue returns, Shift's release has been
    // handled too and the key would read as up.
    Log().Answer(edit_, WM_KEYDOWN, [&shiftState](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        // Shift's own WM_KEYDOWN comes through this handler as well, so only the one for 'X' is
        // sampled. Had it never come, shiftState would stay 0 and fail the check below.
        if (wp == 'X') shiftState = GetKeyState(VK_SHIFT);
        return DefWindowProc(w, m, wp, lp);
    });
    QueueKey('X', ModifierKeys::Shift);
    RunQueue();
    // The high bit of the 16-bit state means down, which makes the value negative.
    EXPECT_LT(shiftState, 0);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0) << "released after the key";
    EXPECT_EQ(Log().Names({WM_KEYDOWN, WM_KEYUP}),
              (Names{"E:WM_KEYDOWN", "E:WM_KEYDOWN", "E:WM_KEYUP", "E:WM_KEYUP"}))
        << "Shift's own down and up around the key";
}

TEST_F(KeyboardTest, AltMakesSystemKeys) {
    QueueKey('F', ModifierKeys::Alt);
    RunQueue();
    const auto sys = Log().Of(edit_, WM_SYSKEYDOWN);
    // Alt's own press is a system key too, so it comes first and F second.
    ASSERT_EQ(sys.size(), 2u) << "Alt and F";
    EXPECT_EQ(sys[0].wParam, VK_MENU);
    EXPECT_EQ(sys[1].wParam, 'F');
    EXPECT_NE(sys[1].lParam & (1 << 29), 0) << "context bit: Alt is down";
    EXPECT_TRUE(Log().Of(edit_, WM_KEYDOWN).empty());
    ASSERT_EQ(Log().Of(edit_, WM_SYSCHAR).size(), 1u);
    // Without Shift the character is the lower-case letter, though the key code is 'F'.
    EXPECT_EQ(Log().Of(edit_, WM_SYSCHAR)[0].wParam, 'f');
}

// What a test above the platform calls between tests: an Alt still held is
// forgotten with the input left waiting, and the next key is a plain one
// with no release of the old Alt before it.
TEST_F(KeyboardTest, ResetInputLetsGoOfHeldModifiers) {
    // A bare KeyDown with no KeyUp after it, unlike what QueueKey makes, so Alt is still held when
    // the queue has run dry.
    InputEvent alt = InputEvent::Make(InputEvent::Kind::KeyDown);
    alt.virtualKey = VK_MENU;
    QueueInput(alt);
    RunQueue();
    ASSERT_LT(GetKeyState(VK_MENU), 0);
    ASSERT_LT(GetAsyncKeyState(VK_MENU), 0);
    QueueKey('Z');   // never taken
    ResetInput();
    EXPECT_EQ(PendingInputCount(), 0u);
    EXPECT_GE(GetKeyState(VK_MENU), 0);
    EXPECT_GE(GetAsyncKeyState(VK_MENU), 0);
    // Drops the WM_SYSKEYDOWN that the first Alt logged, which would otherwise fail the check for
    // no system keys.
    Log().Clear();
    QueueKey('F');
    RunQueue();
    // Were Alt still taken as held, F would arrive here as WM_SYSKEYDOWN, as in
    // AltMakesSystemKeys.
    EXPECT_TRUE(Log().Of(edit_, WM_SYSKEYDOWN).empty());
    EXPECT_TRUE(Log().Of(edit_, WM_SYSKEYUP).empty()) << "no release of the forgotten Alt";
    const auto downs = Log().Of(edit_, WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].wParam, 'F');
}

TEST_F(KeyboardTest, WithoutAFocusKeysReachTheActiveWindowAsSystemKeys) {
    // Takes the focus away but leaves frame_ active. The focus messages this sends are cleared
    // before the key is queued.
    SetFocus(0);
    Log().Clear();
    QueueKey('K');
    RunQueue();
    // Asks for plain and system names alike, so a plain key message sent to either window would
    // show up as an extra entry.
    EXPECT_EQ(Log().Names({WM_KEYDOWN, WM_SYSKEYDOWN, WM_KEYUP, WM_SYSKEYUP}),
              (Names{"F:WM_SYSKEYDOWN", "F:WM_SYSKEYUP"}));
}

TEST_F(KeyboardTest, TypedTextArrivesAsCharactersOnly) {
    // The escape ends at '!', which is no hex digit, so this is three bytes and each is to arrive
    // as one WM_CHAR.
    QueueText("h\xE9!");
    RunQueue();
    const auto chars = Log().Of(edit_, WM_CHAR);
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(chars[0].wParam, 'h');
    EXPECT_EQ(chars[1].wParam, 0xE9);
    EXPECT_EQ(chars[2].wParam, '!');
    EXPECT_TRUE(Log().Of(edit_, WM_KEYDOWN).empty());
}

TEST_F(KeyboardTest, AKeyWhoseCharacterComesAsTextMakesNoSecondCharacter) {
    InputEvent down = InputEvent::Make(InputEvent::Kind::KeyDown);
    down.virtualKey = 'A';
    // Says that the character follows as its own Char event, so translating this key-down must add
    // none. If it did, the count below would be 2.
    down.keyText = KeyText::ComesAsChar;
    InputEvent text = InputEvent::Make(InputEvent::Kind::Char);
    text.character = 'a';
    // Copied after keyText is set, so the release carries the same key and the same mark as the
    // press.
    InputEvent up = down;
    up.kind = InputEvent::Kind::KeyUp;
    QueueInput({down, text, up});
    RunQueue();
    EXPECT_EQ(Log().Of(edit_, WM_CHAR).size(), 1u);
}

}  // namespace
}  // namespace usertest
