// The host's menu services the plug-in calls while preparing its menus:
// the window of a command's menu, the item text, the Window menu.
#include <gtest/gtest.h>

#include "host/menus.h"
#include "platform/menus.h"
#include "shell_test_support.h"

namespace {

using MenuServices = shelltest::ScriptTest;

// The buffer starts zeroed, so if the call writes nothing the result is an empty string, which
// matches no text expected here.
std::string TextOf(HMENU menu, UINT command) {
    char text[128] = {};
    GetMenuString(menu, command, text, sizeof text, MF_BYCOMMAND);
    return text;
}

TEST_F(MenuServices, TheCommandWindowIsTheFrameForTheHostsCommands) {
    EXPECT_EQ(GetCommandWindow(kFrameCommandWindow), shell->Frame());
    EXPECT_EQ(GetCommandWindow(579), shell->Frame());   // Window > Options
    EXPECT_EQ(GetCommandWindow(523), shell->Frame());   // File > Save
    EXPECT_EQ(GetCommandWindow(4321), 0) << "no menu holds it";
}

TEST_F(MenuServices, SetMenuItemTextKeepsTheItemsState) {
    // Reaching the bar through the command's window also checks that this window's menu is the one
    // holding 579.
    const HMENU bar = GetMenu(GetCommandWindow(579));
    // Both flags are set before the text changes, so a replacement that rebuilt the item with
    // default flags would fail the state checks below.
    EnableMenuItem(bar, 579, MF_BYCOMMAND | MF_GRAYED);
    CheckMenuItem(bar, 579, MF_BYCOMMAND | MF_CHECKED);
    ASSERT_TRUE(SetMenuItemText(bar, 579, "Title Window Options..."));
    EXPECT_EQ(TextOf(bar, 579), "Title Window Options...");
    const UINT state = GetMenuState(bar, 579, MF_BYCOMMAND);
    EXPECT_EQ(state & MF_GRAYED, MF_GRAYED);
    EXPECT_EQ(state & MF_CHECKED, MF_CHECKED);
    // An unknown command and a null menu must both be refused with false.
    EXPECT_FALSE(SetMenuItemText(bar, 4321, "x"));
    EXPECT_FALSE(SetMenuItemText(0, 579, "x"));
}

TEST_F(MenuServices, PrepareWindowMenuListsTheOpenTitlesWithTheActiveOneChecked) {
    ASSERT_NE(shell->OpenTitle(Title(1)), 0);
    ASSERT_NE(shell->OpenTitle(Title(2)), 0);
    RunInput();
    // The position is counted from the end because the Title menu, in the bar while a title is
    // open, shifts the Window menu along.
    const HMENU window = GetSubMenu(shell->MenuBar(), GetMenuItemCount(shell->MenuBar()) - 1);
    while (GetMenuItemCount(window) > 3) RemoveMenu(window, 3, MF_BYPOSITION);   // as if out of date
    // The loop leaves three items, so the two open titles must come back at positions 3 and 4,
    // five items in all.
    PrepareWindowMenu(0);
    ASSERT_EQ(GetMenuItemCount(window), 5);
    char first[64] = {}, second[64] = {};
    GetMenuString(window, 3, first, sizeof first, MF_BYPOSITION);
    GetMenuString(window, 4, second, sizeof second, MF_BYPOSITION);
    EXPECT_EQ(std::string(first).rfind("&1 ", 0), 0u) << first;
    EXPECT_EQ(std::string(second).rfind("&2 ", 0), 0u) << second;
    EXPECT_EQ(GetMenuState(window, 4, MF_BYPOSITION) & MF_CHECKED, MF_CHECKED) << "the title opened last is active";
    EXPECT_EQ(GetMenuState(window, 3, MF_BYPOSITION) & MF_CHECKED, 0u);
}

}  // namespace
