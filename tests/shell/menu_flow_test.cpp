// The menu flow: before a menu opens the active Title window is asked to
// bring the menus up to date (XMESSAGE 12), and a chosen command goes to it
// as XMESSAGE 13; the Title menu sits in the menu bar while a Title window
// is active.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/display.h"
#include "platform/menus.h"
#include "shell_commands.h"
#include "shell_test_support.h"

namespace {

using shelltest::CallsInOrder;

// Drives an editor shell whose plug-in records the calls it receives, then compares that record
// and the shell's menus with what an action should leave behind. SetUp opens one title, runs the
// messages this causes and clears the record, so what a test reads starts with its own action.
// Queued keys take effect in RunInput, while UpdateMenus, CloseTitle and Command act on the shell
// directly.
class MenuFlow : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        title = scratch / "a.vnt";
        shelltest::WriteBytes(title, shelltest::TitleBytes(8));
        ASSERT_NE(shell->OpenTitle(title), 0);
        RunInput();
        ClearCalls();
    }
    // Compares whole lines, so a code with other arguments isn't counted. It adds what
    // CallsInOrder can't show: that a call came exactly once, or not at all.
    int CountOf(const std::string& call) const {
        const std::vector<std::string> calls = Calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    std::string title;
};

TEST_F(MenuFlow, ChoosingFromTheEditMenuUpdatesTheMenusThenSendsTheCommand) {
    QueueKey('E', ModifierKeys::Alt);   // opens Edit
    QueueKey('C');                      // &Copy
    RunInput();
    EXPECT_TRUE(CallsInOrder(Calls(), {"12", "13 510"}));
    // CallsInOrder skips extra lines, so a command sent twice would pass the check above; the
    // count rules that out.
    EXPECT_EQ(CountOf("13 510"), 1);
}

TEST_F(MenuFlow, ShortcutsGoThroughTheSameFlow) {
    QueueKey('D', ModifierKeys::Ctrl);
    RunInput();
    EXPECT_TRUE(CallsInOrder(Calls(), {"12", "13 513"}));
}

TEST_F(MenuFlow, AGreyedItemsShortcutDoesNothing) {
    // The stand-in greys Undo while its title is unchanged.
    QueueKey('Z', ModifierKeys::Ctrl);
    RunInput();
    // The single 12 shows that the key did reach the menu flow, so the missing 13 508 comes from
    // the greyed item and not from lost input.
    EXPECT_EQ(CountOf("12"), 1);
    EXPECT_EQ(CountOf("13 508"), 0);
}

TEST_F(MenuFlow, ThePluginRetitlesOptionsAndTheShellPutsItBackWithoutATitle) {
    char text[64] = {};
    shell->UpdateMenus();
    GetMenuString(shell->MenuBar(), kOptionsCommand, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "Fake Window Options...");
    ASSERT_TRUE(shell->CloseTitle(shell->ActiveTitle(), UnsavedChanges::Discard));
    shell->UpdateMenus();
    GetMenuString(shell->MenuBar(), kOptionsCommand, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "&Options...");
    // The state word can carry other flags as well, so it is masked before the comparison.
    EXPECT_EQ(GetMenuState(shell->MenuBar(), kCopyCommand, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
}

TEST_F(MenuFlow, TheTitleMenuIsInTheBarWhileATitleIsOpen) {
    char text[32] = {};
    ASSERT_EQ(GetMenuItemCount(shell->MenuBar()), 4);
    GetMenuString(shell->MenuBar(), kPluginMenuPosition, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&Title");
    ASSERT_TRUE(shell->CloseTitle(shell->ActiveTitle(), UnsavedChanges::Discard));
    // With the Title menu gone, the menus after it move down one place, so the same position now
    // names the Window menu.
    EXPECT_EQ(GetMenuItemCount(shell->MenuBar()), 3);
    GetMenuString(shell->MenuBar(), kPluginMenuPosition, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&Window");
}

TEST_F(MenuFlow, TheWindowMenuListsTheOpenTitles) {
    const std::string second = scratch / "b.vnt";
    shelltest::WriteBytes(second, shelltest::TitleBytes(0));
    ASSERT_NE(shell->OpenTitle(second), 0);
    shell->UpdateMenus();
    HMENU windows = WindowMenuOf(shell->MenuBar());
    char text[64] = {};
    GetMenuString(windows, kFirstWindowCommand, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "&1 Title: a.vnt");
    GetMenuString(windows, kFirstWindowCommand + 1, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "&2 Title: b.vnt");
    // Ids count from zero and labels from one: kFirstWindowCommand + 1 is the item labelled 2. It
    // is checked because b.vnt was opened last and is the active title.
    EXPECT_EQ(GetMenuState(windows, kFirstWindowCommand + 1, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
}

TEST_F(MenuFlow, CommandsWithoutATitleWindowAreNotCarriedOut) {
    ASSERT_TRUE(shell->CloseTitle(shell->ActiveTitle(), UnsavedChanges::Discard));
    // Closing the title may add calls of its own, so the record is emptied before the command is
    // tried.
    ClearCalls();
    EXPECT_EQ(shell->Command(kCopyCommand), 0);
    EXPECT_FALSE(shell->LastProblem().empty());
    EXPECT_EQ(CountOf("13 510"), 0);
}

}  // namespace

namespace {

// Closing the active Title window brings the next one up active, with the
// focus, its menus and its place checked in the Window menu.
TEST_F(MenuFlow, ClosingTheActiveTitleActivatesTheNext) {
    const HWND first = shell->ActiveTitle();
    const std::string second = scratch / "b.vnt";
    shelltest::WriteBytes(second, shelltest::TitleBytes(0));
    const HWND secondWindow = shell->OpenTitle(second);
    ASSERT_NE(secondWindow, 0);
    RunInput();
    ASSERT_EQ(shell->ActiveTitle(), secondWindow);
    ASSERT_TRUE(shell->CloseTitle(secondWindow, UnsavedChanges::Discard));
    RunInput();
    EXPECT_EQ(shell->ActiveTitle(), first);
    const HWND focus = GetFocus();
    EXPECT_TRUE(focus == first || IsChild(first, focus)) << "the focus is in the remaining title, not " << focus;
    shell->UpdateMenus();
    char text[32] = {};
    GetMenuString(shell->MenuBar(), kPluginMenuPosition, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&Title");
    HMENU windows = WindowMenuOf(shell->MenuBar());
    EXPECT_EQ(GetMenuState(windows, kFirstWindowCommand, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    ClearCalls();
    QueueKey('D', ModifierKeys::Ctrl);   // keys reach it
    RunInput();
    EXPECT_EQ(CountOf("13 513"), 1);
}

}  // namespace

namespace {

// The title plug-in takes its menu out when a window's XDISPOSE ends, after
// the window's going has already activated the next window, which put the
// same shared menu in: the menu stays until every window that put it in has
// taken it out, and goes with the last Title window.
TEST_F(MenuFlow, TheTitleMenuStaysWhileAWindowThatPutItInRemains) {
    char text[32] = {};
    auto barHasTitleMenu = [&] {
        GetMenuString(shell->MenuBar(), kPluginMenuPosition, text, sizeof text, MF_BYPOSITION);
        return std::string(text) == "&Title";
    };
    ASSERT_TRUE(barHasTitleMenu());
    const HMENU shared = GetSubMenu(shell->MenuBar(), kPluginMenuPosition);
    shell->PluginMenuInstalled(shared, "&Title");   // the next window, activated first
    shell->PluginMenuRemoved();                     // the closing window, last
    EXPECT_TRUE(barHasTitleMenu()) << "the next window's menu stays";
    EXPECT_EQ(GetMenuItemCount(shell->MenuBar()), 4);
    shell->PluginMenuRemoved();
    EXPECT_FALSE(barHasTitleMenu());
    EXPECT_EQ(GetMenuItemCount(shell->MenuBar()), 3);
    shell->PluginMenuRemoved();   // an extra removal takes nothing else out
    EXPECT_EQ(GetMenuItemCount(shell->MenuBar()), 3);
    // Installs never matched by removals still end with the last window.
    shell->PluginMenuInstalled(shared, "&Title");
    shell->PluginMenuInstalled(shared, "&Title");
    ASSERT_TRUE(shell->CloseTitle(shell->ActiveTitle(), UnsavedChanges::Discard));
    EXPECT_EQ(GetMenuItemCount(shell->MenuBar()), 3);
}

}  // namespace
