// The menu rules run as the host asks for them (XMESSAGE 12) on the shared
// menus, from the selection and the window's current settings.
#include <gtest/gtest.h>

#include <string>

#include "command_test_support.h"
#include "document/title_format.h"
#include "host/files.h"
#include "host/items.h"
#include "host/plugin_messages.h"
#include "platform/menus.h"
#include "plugin/title_entry.h"
#include "window/menu_set.h"

namespace window_test {
namespace {

using namespace title;

// Drives the menu update as the host does: Prepare installs the menus and sends the message, and
// State reads each item back from the real menu through GetMenuState. A test sets the selection
// and the record's fields first, and calls Prepare again after every later change it wants to see
// in the menus.
class MenuUpdate : public CommandTest {
protected:
    // The menus are shared, so this window's record is tied to them before the message asks for
    // the update.
    void Prepare(HWND window) {
        InstallTitleMenus(window, Record(window));
        PluginMessage message;
        message.code = kUpdateMenusMessage;
        XMESSAGE(window, &message);
    }
    // Items are looked up by command, not by position. GetMenuState answers all bits set for a
    // command the menu lacks, so Checked and Grayed would both be true for a missing item.
    UINT State(HWND window, WindowMenu menu, UINT command) {
        return GetMenuState(Record(window).menus[menu], command, MF_BYCOMMAND);
    }
    bool Checked(HWND window, WindowMenu menu, UINT command) {
        return (State(window, menu, command) & MF_CHECKED) != 0;
    }
    bool Grayed(HWND window, WindowMenu menu, UINT command) { return (State(window, menu, command) & MF_GRAYED) != 0; }
};

TEST_F(MenuUpdate, TheSizeMenuChecksTheSizeOrOther) {
    struct Case {
        int16_t size;
        UINT checked;
    };
    // 36, 9 and 72 each have an item of their own. 11 and 400 have none, so both must check 950.
    const Case cases[] = {{36, 957}, {11, 950}, {9, 951}, {72, 959}, {400, 950}};
    for (const Case& c : cases) {
        const HWND window = OpenObjects({{kTypeText, {20, 20, 200, 80}, {}}});
        ASSERT_NE(window, 0);
        Record(window).textSettings.size = c.size;
        Prepare(window);
        // Looks at the whole range, so a second check mark, or one left on the shared menu by the
        // case before, fails too.
        for (UINT command = 950; command <= 959; ++command)
            EXPECT_EQ(Checked(window, kSizeMenu, command), command == c.checked)
                << "size " << c.size << ", item " << command;
        Close(window);
    }
}

TEST_F(MenuUpdate, AVerticalOrientationGreysUnderline) {
    for (int16_t orientation : {0, 1}) {
        const HWND window = OpenObjects({{kTypeText, {20, 20, 200, 80}, {}}});
        ASSERT_NE(window, 0);
        Select(window, {0});
        Record(window).textOrientation = orientation;
        Prepare(window);
        EXPECT_EQ(Grayed(window, kStyleMenu, 943), orientation == 1) << "orientation " << orientation;
        EXPECT_EQ(Checked(window, kOrientationMenu, 972), orientation == 1);
        EXPECT_EQ(Checked(window, kOrientationMenu, 971), orientation == 0);
        Close(window);
    }
}

TEST_F(MenuUpdate, TheShadowMenuChecksTheStyleUnlessSeveralObjectsAreSelected) {
    struct Case {
        std::vector<int16_t> selected;
        int16_t style;
        UINT checked;   // 0: none
    };
    // The last case holds style 1, which checks 962 when one object is selected. Its 0 equals no
    // command from 961 to 963, so all three items must be unchecked.
    const Case cases[] = {{{}, 0, 961}, {{0}, 1, 962}, {{1}, 2, 963}, {{0, 1}, 1, 0}};
    for (const Case& c : cases) {
        const HWND window =
            OpenObjects({{kTypeFramedRect, {10, 10, 50, 30}, {}}, {kTypeFilledOval, {60, 60, 90, 90}, {}}});
        ASSERT_NE(window, 0);
        Select(window, c.selected);
        Record(window).shadowStyle = c.style;
        Prepare(window);
        for (UINT command = 961; command <= 963; ++command)
            EXPECT_EQ(Checked(window, kShadowMenu, command), command == c.checked)
                << c.selected.size() << " selected, style " << c.style << ", item " << command;
        Close(window);
    }
}

TEST_F(MenuUpdate, RemoveBackgroundClipIsEnabledWithAClip) {
    const HWND window = OpenObjects({{kTypeFramedRect, {10, 10, 50, 30}, {}}});
    ASSERT_NE(window, 0);
    Prepare(window);
    EXPECT_TRUE(Grayed(window, kTitleMenu, 918));
    const FileRef ref = NewFileRef(WriteTitle("clip.vnt", Record(window).title).c_str());
    uint8_t clipRecord[kClipRecordSize] = {};
    // The record's bytes can stay zero because the menu rule depends only on whether the window
    // has a clip.
    Record(window).backgroundClip = NewItemForFile(ref, clipRecord);
    ReleaseFileRef(ref);
    ASSERT_NE(Record(window).backgroundClip, 0);
    Prepare(window);
    EXPECT_FALSE(Grayed(window, kTitleMenu, 918));
}

TEST_F(MenuUpdate, AfterOutOfMemoryNoItemChanges) {
    const HWND window = OpenObjects({{kTypeFramedRect, {10, 10, 50, 30}, {}}});
    ASSERT_NE(window, 0);
    Prepare(window);
    ASSERT_TRUE(Grayed(window, kTitleMenu, 912)) << "nothing selected";
    Select(window, {0});
    // The selection alone would enable 912. With the latch set, the update must leave the item
    // grey as the first Prepare left it.
    Record(window).outOfMemoryLatch = 1;
    Prepare(window);
    EXPECT_TRUE(Grayed(window, kTitleMenu, 912)) << "the latch keeps the last states";
    // Clearing the latch with the same selection shows that the latch, and nothing else, held the
    // item grey.
    Record(window).outOfMemoryLatch = 0;
    Prepare(window);
    EXPECT_FALSE(Grayed(window, kTitleMenu, 912));
}

}  // namespace
}  // namespace window_test
