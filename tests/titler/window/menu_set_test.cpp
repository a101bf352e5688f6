// The shared menu set: one set of menus for every Title window, put into
// the host's menu bar once per activation and taken out once.
#include <gtest/gtest.h>

#include <vector>

#include "command_test_support.h"
#include "document/title_format.h"
#include "host/plugin_messages.h"
#include "host/shell_hooks.h"
#include "platform/menus.h"
#include "plugin/title_entry.h"
#include "window/menu_set.h"

namespace window_test {
namespace {

using namespace title;

// Delivers plug-in messages and counts the menu bar requests.
class MenuBarShell : public HostShellHooks {
public:
    // This shell takes over the host's hooks, so it has to pass plug-in messages on to the entry
    // point as well as count.
    int32_t DeliverPluginMessage(HWND window, PluginMessage* message) override { return XMESSAGE(window, message); }
    void PluginMenuInstalled(HMENU menu, const char* title) override {
        installed.push_back(menu);
        // A missing title is stored as empty text, because a std::string cannot be built from a
        // null pointer. Both lists grow together, so equal positions belong to one request.
        titles.push_back(title != nullptr ? title : "");
    }
    void PluginMenuRemoved() override { ++removed; }
    std::vector<HMENU> installed;
    std::vector<std::string> titles;
    int removed = 0;
};

class MenuSet : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        // Put in after the base set-up, so that this shell is the one in force when the test opens
        // its windows.
        InstallShellHooks(&shell_);
    }
    MenuBarShell shell_;
};

TEST_F(MenuSet, ASecondWindowReusesTheFirstWindowsMenus) {
    const HWND first = OpenObjects({{kTypeFramedRect, {10, 10, 50, 30}, {}}}, "first.vnt");
    ASSERT_NE(first, 0);
    // The menus are asked for directly, so the test does not depend on whether opening the window
    // already did so.
    InstallTitleMenus(first, Record(first));
    const HWND second = OpenObjects({{kTypeFilledOval, {10, 10, 50, 30}, {}}}, "second.vnt");
    ASSERT_NE(second, 0);
    InstallTitleMenus(second, Record(second));
    for (int i = 0; i < kWindowMenuCount; ++i) {
        EXPECT_NE(Record(first).menus[i], 0) << "menu " << i;
        // Equal handles prove sharing; a second set with the same items would have other handles.
        EXPECT_EQ(Record(second).menus[i], Record(first).menus[i]) << "menu " << i;
    }
    // The built Title menu: Font..., the five popups, a separator, then 900's items.
    const HMENU title = Record(first).menus[kTitleMenu];
    // Seven items are built in front, at positions 0 to 6, and the twelve from menu 900 follow.
    // That is why 906 is looked for at position 7 below.
    EXPECT_EQ(GetMenuItemCount(title), 7 + 12);
    EXPECT_EQ(GetMenuItemID(title, 0), 920u);
    // The first entry stands for the Title menu itself and is not read, as the loop starts at
    // kStyleMenu. The last two are 5 and 4 because those popups stand in the opposite order to
    // their numbers.
    const int popupPositions[] = {-1, 1, 2, 3, 5, 4};   // by WindowMenu
    for (int menu = kStyleMenu; menu <= kOrientationMenu; ++menu)
        EXPECT_EQ(GetSubMenu(title, popupPositions[menu]), Record(first).menus[menu]) << "menu " << menu;
    EXPECT_EQ(GetMenuItemID(title, 7), 906u);
    const std::vector<RegisteredMenuSet> sets = TakeRegisteredMenuSets();
    EXPECT_EQ(sets.size(), 1u) << "one set, registered by the first window";
    for (const RegisteredMenuSet& set : sets) {
        // The set is freed by a message without a window, since it belongs to no single one.
        PluginMessage free;
        free.code = kFreeMenuSetMessage;
        free.pointerAt4 = set.set;
        XMESSAGE(0, &free);
    }
    EXPECT_FALSE(IsMenu(title)) << "freeing the set destroys its menus";
}

TEST_F(MenuSet, ActivatingTwiceInstallsOnceAndDeactivatingRemovesOnce) {
    const HWND window = OpenObjects({{kTypeFramedRect, {10, 10, 50, 30}, {}}});
    ASSERT_NE(window, 0);
    // Starting from the removed state makes the first install below a real one. The counts are
    // taken afterwards, so this call does not enter into them.
    RemoveTitleMenus(window, Record(window));   // whatever the opening did
    const size_t installed = shell_.installed.size();
    const int removed = shell_.removed;
    // The second call finds menusInstalled set and must ask for nothing more, or the host would
    // show the menu twice.
    for (int i = 0; i < 2; ++i) InstallTitleMenus(window, Record(window));
    EXPECT_EQ(shell_.installed.size(), installed + 1);
    EXPECT_EQ(Record(window).menusInstalled, 1);
    EXPECT_EQ(shell_.installed.back(), Record(window).menus[kTitleMenu]);
    EXPECT_EQ(shell_.titles.back(), "&Title");
    // Likewise the second removal must send no request, so the count rises by one and the flag
    // ends at 0.
    for (int i = 0; i < 2; ++i) RemoveTitleMenus(window, Record(window));
    EXPECT_EQ(shell_.removed, removed + 1);
    EXPECT_EQ(Record(window).menusInstalled, 0);
}

}  // namespace
}  // namespace window_test
