// The script's input as a person gives it: readouts inside a drag, the
// script's clock with the idle messages, modifiers held through a gesture,
// Alt with the mouse, and text typed in the system code page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/code_page.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "shell_test_support.h"

namespace {

using shelltest::CallsInOrder;
using shelltest::ScriptResult;

class ScriptInput : public shelltest::ScriptTest {
protected:
    void TearDown() override {
        SetSystemCodePage(CodePage::Western);
        ScriptTest::TearDown();
    }
    // Opens a title and forgets the calls that made it.
    void OpenTitle() {
        ASSERT_NE(shell->OpenTitle(Title(0)), 0);
        RunInput();
        ClearCalls();
    }
    std::vector<std::string> CallsStarting(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& call : Calls())
            if (call.rfind(prefix, 0) == 0) found.push_back(call);
        return found;
    }
};

TEST_F(ScriptInput, ReadoutsBetweenPressAndReleaseLeaveTheButtonDown) {
    OpenTitle();
    const ScriptResult result = Run(
        "press 40 40\n"
        "dump-status\ndump-windows\ndump-cursor\ndump-beeps\nscreenshot " + scratch / "mid.png" + "\nwait 30\n"
        "drag 60 70\n"
        "release 80 90\n");
    EXPECT_EQ(result.failures, 0) << result.errors;
    // One press, tracked on to the release: had a readout let the button
    // go, the tool would have ended at 40 40 and the drag been a plain move.
    EXPECT_EQ(CallsStarting("press").size(), 1u);
    EXPECT_TRUE(CallsInOrder(Calls(), {"press 40 40", "track 60 70", "track 80 90", "release 80 90"}));
    for (const char* line : {"status 0: \n", "windows\n", "scroll 0 0\n", "cursor arrow\n", "beeps 0\n"})
        EXPECT_NE(result.out.find(line), std::string::npos) << "no \"" << line << "\" in:\n" << result.out;
    EXPECT_FALSE(shelltest::ReadBytes(scratch / "mid.png").empty());
}

TEST_F(ScriptInput, AWaitMovesTheClockByItsTimeAndDeliversIdleMessages) {
    OpenTitle();
    const DWORD before = GetTickCount();
    const ScriptResult result = Run("wait 1000\n");
    EXPECT_EQ(result.failures, 0) << result.errors;
    EXPECT_EQ(GetTickCount() - before, 1000u);
    std::vector<DWORD> idle;
    for (const std::string& call : CallsStarting("idle "))
        idle.push_back(static_cast<DWORD>(std::strtoul(call.c_str() + 5, nullptr, 10)));
    // Every 100 ms of the pause, at the times the clock showed then.
    ASSERT_EQ(idle.size(), 10u) << ::testing::PrintToString(Calls());
    for (size_t i = 0; i < idle.size(); ++i) {
        EXPECT_GT(idle[i], before);
        EXPECT_LE(idle[i], before + 1000);
        if (i > 0) {
            EXPECT_EQ(idle[i] - idle[i - 1], 100u);
        }
    }
}

TEST_F(ScriptInput, ModifiersNamedOnAPressAreHeldUntilItsRelease) {
    OpenTitle();
    const ScriptResult result = Run(
        "press 10 10 shift\n"
        "drag 20 20\n"        // keeps Shift
        "drag 30 30 ctrl\n"   // Ctrl instead
        "drag 40 40 none\n"   // neither
        "release 50 50 alt\n");
    EXPECT_EQ(result.failures, 0) << result.errors;
    EXPECT_TRUE(CallsInOrder(Calls(), {"press 10 10 shift", "track 20 20 shift", "track 30 30 ctrl", "track 40 40",
                                       "track 50 50 alt", "release 50 50 alt"}));
    for (int key : {VK_SHIFT, VK_CONTROL, VK_MENU})
        EXPECT_EQ(GetAsyncKeyState(key) & 0x8000, 0) << "key " << key << " is let go after the release";
}

TEST_F(ScriptInput, AKeyInTheMiddleOfADragKeepsTheHeldModifiers) {
    OpenTitle();
    const ScriptResult result = Run("press 10 10 shift\nkey LEFT\ndrag 20 20\nkey RIGHT ctrl\ndrag 30 30\nrelease 30 30\n");
    EXPECT_EQ(result.failures, 0) << result.errors;
    // Shift is let go once, after the release (the keys reach the window
    // once the tool's loop ends); Ctrl is held for its key alone.
    EXPECT_TRUE(CallsInOrder(Calls(), {"press 10 10 shift", "track 20 20 shift", "track 30 30 shift",
                                       "release 30 30 shift", "keydown 17", "keydown 39", "keyup 39", "keyup 17",
                                       "keyup 16"}));
    const std::vector<std::string> calls = Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "keyup 16"), 1) << ::testing::PrintToString(calls);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "keydown 16"), 1) << ::testing::PrintToString(calls);
}

TEST_F(ScriptInput, AltWithTheMouseIsAPressWithAltAndOpensNoMenu) {
    // After Alt tapped alone the menu bar takes the keys; after an Alt-click
    // the window still gets them.
    struct Case {
        const char* gesture;
        bool windowGetsTheChar;
    };
    for (const Case& c : {Case{"click 40 40 alt", true}, Case{"press 40 40 alt\nrelease 40 40", true},
                          Case{"key MENU", false}}) {
        SCOPED_TRACE(c.gesture);
        TearDown();
        SetUp();
        OpenTitle();
        const ScriptResult result = Run(std::string(c.gesture) + "\ntype q\nkey ESCAPE\n");
        EXPECT_EQ(result.failures, 0) << result.errors;
        const std::vector<std::string> presses = CallsStarting("press");
        if (c.windowGetsTheChar) {
            EXPECT_EQ(presses, std::vector<std::string>{"press 40 40 alt"});
        }
        const std::vector<std::string> chars = CallsStarting("char");
        EXPECT_EQ(std::count(chars.begin(), chars.end(), "char 113") == 1, c.windowGetsTheChar)
            << ::testing::PrintToString(Calls());
    }
}

TEST_F(ScriptInput, AKeyReachesTheWindowOnceAndAShortcutNotAsAKey) {
    OpenTitle();
    const ScriptResult result = Run("key LEFT\nkey A ctrl\nkey DELETE\nkey SHIFT\n");
    EXPECT_EQ(result.failures, 0) << result.errors;
    const std::vector<std::string> calls = Calls();
    auto count = [&calls](const std::string& call) { return std::count(calls.begin(), calls.end(), call); };
    for (int key : {VK_LEFT, VK_DELETE, VK_CONTROL, VK_SHIFT}) {
        EXPECT_EQ(count("keydown " + std::to_string(key)), 1) << key << ::testing::PrintToString(calls);
        EXPECT_EQ(count("keyup " + std::to_string(key)), 1) << key;
    }
    // Ctrl+A is the host's Select All: the command, and no key down or character.
    EXPECT_EQ(count("13 514"), 1) << ::testing::PrintToString(calls);
    EXPECT_EQ(count("keydown 65"), 0);
    EXPECT_EQ(count("char 1"), 0);
}

TEST_F(ScriptInput, TypedTextArrivesInTheSystemCodePage) {
    struct Case {
        CodePage page;
        const char* utf8;
        std::vector<std::string> chars;   // the WM_CHAR the window gets
        const char* beeps;
    };
    const Case cases[] = {
        // Windows-1252: é and € have a byte each; あ has none and is refused.
        {CodePage::Western, "\xC3\xA9\xE2\x82\xAC\xE3\x81\x82z", {"char 233", "char 128", "char 122"}, "beeps 1\n"},
        // Shift-JIS: あ is 82 A0 and 漢 8A BF, lead byte first; ASCII one byte;
        // é has no Shift-JIS form.
        {CodePage::ShiftJis, "\xE3\x81\x82" "A\xE6\xBC\xA2\xC3\xA9",
         {"char 130", "char 160", "char 65", "char 138", "char 191"}, "beeps 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.page));
        TearDown();
        SetUp();
        SetSystemCodePage(c.page);
        OpenTitle();
        const ScriptResult result = Run(std::string("type ") + c.utf8 + "\ndump-beeps\n");
        EXPECT_EQ(result.failures, 0) << result.errors;
        EXPECT_EQ(CallsStarting("char"), c.chars);
        EXPECT_NE(result.out.find(c.beeps), std::string::npos) << result.out;
    }
}

TEST_F(ScriptInput, TheHostsPopupsAreDumpedAsTheyWouldBeShown) {
    OpenTitle();
    // The stand-in renames Options and greys Undo while unchanged on XMESSAGE 12.
    const ScriptResult result = Run("dump-menu window\ndump-menu edit\ndump-menu file\ndump-menu help\n");
    EXPECT_EQ(result.failures, 1) << result.errors;
    EXPECT_NE(result.out.find("menu window\n  579\tFake Window Options...\tenabled\tunchecked\n"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("menu edit\n  508\t&Undo\tCtrl+Z\tgrayed\tunchecked\n  -\n"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("menu file\n  520\t&New Title\tCtrl+N\tenabled\tunchecked\n"), std::string::npos)
        << result.out;
    EXPECT_NE(result.errors.find("test.script:4: expected a menu number, file, edit or window"), std::string::npos) << result.errors;
}

TEST_F(ScriptInput, ClipboardTextCrossesInTheSystemCodePage) {
    SetSystemCodePage(CodePage::ShiftJis);
    OpenTitle();
    const ScriptResult result = Run("clipboard \xE3\x81\x82x\ndump-clipboard\n");
    EXPECT_EQ(result.failures, 0) << result.errors;
    EXPECT_NE(result.out.find("clipboard 1\n  TEXT\t4\ntext: \xE3\x81\x82x\ntext bytes: 82 a0 78\n"),
              std::string::npos)
        << result.out;
}

}  // namespace
