// Menus in memory and from MENU bytes: building, enabling, checking and
// retitling items by command and by position, inserting in front of a
// command inside a popup, deleting (the popup goes too) and removing (it
// stays), and refusing damaged resources.
#include "controls_test_support.h"

#include <cstring>

namespace ctltest {
namespace {

// A bar with "&File" (New 101, separator, Exit 102) and "&Title" (Font 920,
// "&Style" popup with Plain 940 and Bold 941, Smooth 906).
struct SampleMenu {
    // The four handles are made by the member initialisers, so all of them exist before the
    // constructor body links them.
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    HMENU title = CreatePopupMenu();
    HMENU style = CreatePopupMenu();
    SampleMenu() {
        AppendMenu(file, MF_STRING, 101, "&New\tCtrl+N");
        AppendMenu(file, MF_SEPARATOR, 0, nullptr);
        AppendMenu(file, MF_STRING, 102, "E&xit");
        AppendMenu(style, MF_STRING, 940, "&Plain");
        AppendMenu(style, MF_STRING, 941, "&Bold");
        AppendMenu(title, MF_STRING, 920, "&Font...");
        // With MF_POPUP the id argument carries the handle of the popup instead of a command.
        AppendMenu(title, MF_POPUP, style, "&Style");
        AppendMenu(title, MF_STRING, 906, "S&mooth Polygon");
        AppendMenu(bar, MF_POPUP, file, "&File");
        AppendMenu(bar, MF_POPUP, title, "&Title");
    }
    // Destroying the bar takes every popup still attached below it. A test that detaches a popup
    // has to attach or destroy it again, or it outlives the sample.
    ~SampleMenu() { DestroyMenu(bar); }
};

// The flags say whether the item is a command or a position. The buffer starts zeroed, so the
// result is empty if nothing is written, and texts beyond 63 characters are cut.
std::string Text(HMENU menu, UINT item, UINT flags) {
    char buffer[64] = {};
    GetMenuString(menu, item, buffer, sizeof buffer, flags);
    return buffer;
}

TEST(Menus, CountsIdsAndSubmenusByPosition) {
    SampleMenu m;
    EXPECT_EQ(GetMenuItemCount(m.bar), 2);
    EXPECT_EQ(GetMenuItemCount(m.file), 3);
    EXPECT_EQ(GetSubMenu(m.bar, 1), m.title);
    EXPECT_EQ(GetSubMenu(m.file, 0), 0) << "not a popup";
    EXPECT_EQ(GetMenuItemID(m.file, 0), 101);
    EXPECT_EQ(GetMenuItemID(m.file, 1), 0) << "a separator";
    // 0xFFFF is -1 in 16 bits. It answers both for a popup and for a position past the end, while
    // a separator gives 0, so the two answers tell different things.
    EXPECT_EQ(GetMenuItemID(m.title, 1), 0xFFFF) << "a popup has no command";
    EXPECT_EQ(GetMenuItemID(m.file, 9), 0xFFFF);
    EXPECT_EQ(GetMenuItemCount(0x7777), -1);
}

// Here `by` also picks the menu to start from: MF_BYPOSITION items belong to the Title menu, and
// MF_BYCOMMAND items are looked up from the bar.
struct StateCase {
    const char* name;
    UINT item;
    UINT by;
    UINT enable;   // MF_GRAYED or MF_ENABLED
    UINT check;    // MF_CHECKED or MF_UNCHECKED
};

class MenuStates : public ::testing::TestWithParam<StateCase> {};

TEST_P(MenuStates, EnablingAndCheckingReachTheItemAndReturnThePreviousState) {
    const StateCase& c = GetParam();
    SampleMenu m;
    // A command is searched for through all the popups below the bar, so 941 is found two levels
    // down. A position counts only within the menu that is passed.
    const HMENU menu = (c.by == MF_BYPOSITION) ? m.title : m.bar;
    // The first call meets a fresh item and must answer MF_ENABLED. The second puts it back and
    // must answer what the first one set.
    EXPECT_EQ(EnableMenuItem(menu, c.item, c.by | c.enable), static_cast<int>(MF_ENABLED)) << c.name;
    EXPECT_EQ(EnableMenuItem(menu, c.item, c.by | MF_ENABLED), static_cast<int>(c.enable)) << c.name;
    // The state is set once more so that checking is tried on an item that may be greyed. The two
    // bits must not disturb each other.
    EnableMenuItem(menu, c.item, c.by | c.enable);
    EXPECT_EQ(CheckMenuItem(menu, c.item, c.by | c.check), static_cast<int>(MF_UNCHECKED)) << c.name;
    // The mask is needed for the popup case, whose state also carries MF_POPUP and an item count.
    EXPECT_EQ(GetMenuState(menu, c.item, c.by) & (MF_GRAYED | MF_CHECKED), c.enable | c.check) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Items, MenuStates,
    ::testing::Values(StateCase{"command in a nested popup", 941, MF_BYCOMMAND, MF_GRAYED, MF_CHECKED},
                      StateCase{"command in a popup", 906, MF_BYCOMMAND, MF_GRAYED, MF_UNCHECKED},
                      StateCase{"position 0 of the Title menu", 0, MF_BYPOSITION, MF_GRAYED, MF_CHECKED},
                      StateCase{"the popup at position 1", 1, MF_BYPOSITION, MF_ENABLED, MF_CHECKED}));

TEST(Menus, MissingItemsAnswerMinusOne) {
    SampleMenu m;
    EXPECT_EQ(EnableMenuItem(m.bar, 555, MF_BYCOMMAND | MF_GRAYED), -1);
    // The Title menu has three items, so position 7 is past the end.
    EXPECT_EQ(CheckMenuItem(m.title, 7, MF_BYPOSITION | MF_CHECKED), -1);
    EXPECT_EQ(GetMenuState(m.bar, 555, MF_BYCOMMAND), 0xFFFF);
}

TEST(Menus, APopupsStateHoldsItsItemCountInTheHighByte) {
    SampleMenu m;
    // "&Style" holds Plain and Bold, so the high byte is 2 and the whole state is 0x0210.
    EXPECT_EQ(GetMenuState(m.title, 1, MF_BYPOSITION), (2u << 8) | MF_POPUP);
}

TEST(Menus, ModifyMenuRetitlesByCommandAndByPosition) {
    SampleMenu m;
    // The call starts at the bar, yet it changes an item in the Title popup, as the next line
    // shows by reading it there.
    ASSERT_TRUE(ModifyMenu(m.bar, 906, MF_BYCOMMAND | MF_STRING, 906, "Un&smooth Polygon"));
    EXPECT_EQ(Text(m.title, 906, MF_BYCOMMAND), "Un&smooth Polygon");
    // Position 2 is Exit with command 102. The change also gives it the new command 103, so the
    // later lookups must use 103.
    ASSERT_TRUE(ModifyMenu(m.file, 2, MF_BYPOSITION | MF_STRING | MF_GRAYED, 103, "&Quit"));
    EXPECT_EQ(GetMenuItemID(m.file, 2), 103);
    EXPECT_EQ(Text(m.file, 103, MF_BYCOMMAND), "&Quit");
    EXPECT_EQ(GetMenuState(m.file, 103, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
}

TEST(Menus, InsertByCommandGoesInFrontOfThatItemInItsPopup) {
    SampleMenu m;
    // The Title menu is Font, Style, Smooth. The new item takes position 2, and Smooth moves to 3.
    ASSERT_TRUE(InsertMenu(m.bar, 906, MF_BYCOMMAND | MF_STRING, 930, "&Justify"));
    EXPECT_EQ(GetMenuItemCount(m.title), 4);
    EXPECT_EQ(GetMenuItemID(m.title, 2), 930);
    EXPECT_EQ(GetMenuItemID(m.title, 3), 906);
    ASSERT_TRUE(InsertMenu(m.title, 0xFFFF, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr));
    EXPECT_EQ(GetMenuItemCount(m.title), 5) << "position -1 appends";
    EXPECT_FALSE(InsertMenu(m.title, 4242, MF_BYCOMMAND, 1, "x")) << "no such command";
}

TEST(Menus, DeleteMenuDestroysThePopupRemoveMenuKeepsIt) {
    SampleMenu m;
    // Once removed, the Style popup belongs to no menu. Appending it again puts it at position 2,
    // behind the two items left, and that is where DeleteMenu finds it.
    ASSERT_TRUE(RemoveMenu(m.title, 1, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(m.style)) << "removed, still usable";
    EXPECT_EQ(GetMenuItemCount(m.title), 2);
    ASSERT_TRUE(AppendMenu(m.title, MF_POPUP, m.style, "&Style"));
    ASSERT_TRUE(DeleteMenu(m.title, 2, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(m.style));
}

TEST(Menus, DestroyMenuTakesItsPopupsWithIt) {
    // The menus are made by hand because the test destroys the bar itself, and the destructor of
    // SampleMenu would destroy it again.
    const HMENU bar = CreateMenu();
    const HMENU popup = CreatePopupMenu();
    const HMENU nested = CreatePopupMenu();
    AppendMenu(popup, MF_POPUP, nested, "&More");
    AppendMenu(bar, MF_POPUP, popup, "&Edit");
    // One call has to reach two levels down. The repeated call at the end must fail, because the
    // handle is no longer a menu.
    ASSERT_TRUE(DestroyMenu(bar));
    EXPECT_FALSE(IsMenu(bar));
    EXPECT_FALSE(IsMenu(popup));
    EXPECT_FALSE(IsMenu(nested));
    EXPECT_FALSE(DestroyMenu(bar));
}

TEST(Menus, GetMenuStringCutsToTheBuffer) {
    SampleMenu m;
    char small[4];
    // The count leaves out the terminator: 4 bytes hold "&Ne" and the closing zero.
    EXPECT_EQ(GetMenuString(m.file, 101, small, sizeof small, MF_BYCOMMAND), 3);
    EXPECT_STREQ(small, "&Ne");
    EXPECT_EQ(Text(m.file, 101, MF_BYCOMMAND), "&New\tCtrl+N") << "the accelerator text is kept";
}

// MENU bytes: "&Edit" popup (Cut 1, separator, Undo 2 greyed, last), then
// "&Help" 3, last.
std::vector<BYTE> SampleResource() {
    // The four zero bytes are the header: a version word of 0 and a word for extra header bytes,
    // also 0. The items start right after it.
    std::vector<BYTE> b = {0, 0, 0, 0};
    // Words are stored low byte first, and texts are copied with their terminator. The loader
    // needs both to find the next item.
    auto word = [&](WORD w) { b.push_back(static_cast<BYTE>(w)), b.push_back(static_cast<BYTE>(w >> 8)); };
    auto text = [&](const char* t) { b.insert(b.end(), t, t + strlen(t) + 1); };
    // A popup entry has flags and a text but no command word. Its items follow at once, up to the
    // one marked MF_END.
    word(MF_POPUP);
    text("&Edit");
    word(0), word(1), text("Cu&t");
    word(0), word(0), text("");
    // This MF_END closes the popup, so the next entry belongs to the bar again. The one on "&Help"
    // closes the bar.
    word(MF_GRAYED | MF_END), word(2), text("&Undo");
    word(MF_END), word(3), text("&Help");
    return b;
}

TEST(MenuResources, LoadMenuIndirectBuildsTheLevels) {
    const std::vector<BYTE> bytes = SampleResource();
    const HMENU menu = LoadMenuIndirect(bytes.data(), static_cast<DWORD>(bytes.size()));
    ASSERT_NE(menu, 0);
    ASSERT_EQ(GetMenuItemCount(menu), 2);
    const HMENU edit = GetSubMenu(menu, 0);
    ASSERT_EQ(GetMenuItemCount(edit), 3);
    // The resource gives the separator no MF_SEPARATOR flag, only zero flags and a zero command,
    // so the loader has to set the flag itself.
    EXPECT_EQ(GetMenuState(edit, 1, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);
    EXPECT_EQ(GetMenuState(edit, 2, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    EXPECT_EQ(GetMenuState(edit, 2, MF_BYCOMMAND) & MF_END, 0u) << "MF_END is the resource's, not the item's";
    EXPECT_EQ(GetMenuItemID(menu, 1), 3);
    DestroyMenu(menu);
}

TEST(MenuResources, CutOrMalformedBytesGiveNoMenu) {
    const std::vector<BYTE> bytes = SampleResource();
    // The cuts run from one byte past the header to one byte short of the whole. Even losing just
    // the last terminator must give no menu.
    for (size_t size = 5; size < bytes.size(); ++size)
        EXPECT_EQ(LoadMenuIndirect(bytes.data(), static_cast<DWORD>(size)), 0) << "cut at " << size;
    std::vector<BYTE> versioned = bytes;
    // The first byte is the low byte of the version word, so this makes the version 1 with
    // everything else intact.
    versioned[0] = 1;
    EXPECT_EQ(LoadMenuIndirect(versioned.data(), static_cast<DWORD>(versioned.size())), 0);
}

class WindowMenuTest : public ControlsTest {
protected:
    // A bar holding one popup, set on a new top-level window.
    HWND WindowWithBar(HMENU bar) {
        // The tests built on this helper hand the bar over: destroying the window destroys the bar
        // too, unless another window still uses it.
        const HWND window = MakeParent(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        EXPECT_TRUE(SetMenu(window, bar));
        return window;
    }
};

TEST_F(WindowMenuTest, SettingAndRemovingTheBarResizesTheClientArea) {
    const HWND window = MakeParent(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    RECT without, with;
    GetClientRect(window, &without);
    // Creating the window may have sent WM_SIZE already. After clearing, only the sizes caused by
    // SetMenu are counted.
    Log().entries.clear();
    const HMENU bar = CreateMenu();
    AppendMenu(bar, MF_STRING, 7, "&Go");
    ASSERT_TRUE(SetMenu(window, bar));
    GetClientRect(window, &with);
    EXPECT_EQ(without.bottom - with.bottom, GetSystemMetrics(SM_CYMENU) + 1);
    ASSERT_EQ(Log().Of(WM_SIZE).size(), 1u);
    // The low word is the client width and the high word the height, both as they are after the
    // change.
    EXPECT_EQ(Log().Of(WM_SIZE)[0].lParam, MAKELONG(with.right, with.bottom));
    // Taking the bar off does not destroy it, so the test destroys it at the end.
    SetMenu(window, 0);
    ASSERT_EQ(Log().Of(WM_SIZE).size(), 2u);
    EXPECT_EQ(Log().Of(WM_SIZE)[1].lParam, MAKELONG(without.right, without.bottom));
    DestroyMenu(bar);
}

TEST_F(WindowMenuTest, DestroyingAWindowDestroysItsBarItsPopupsAndItsSystemMenu) {
    const HMENU bar = CreateMenu();
    const HMENU popup = CreatePopupMenu();
    const HMENU inner = CreatePopupMenu();
    AppendMenu(inner, MF_STRING, 11, "Inner");
    AppendMenu(popup, MF_POPUP, inner, "&More");
    AppendMenu(bar, MF_POPUP, popup, "&File");
    const HWND window = WindowWithBar(bar);
    // The handle has to be fetched while the window lives. Checking it first makes sure that the
    // later answer of IsMenu comes from the destruction.
    const HMENU system = GetSystemMenu(window, FALSE);
    ASSERT_TRUE(IsMenu(system));
    DestroyWindow(window);
    for (HMENU menu : {bar, popup, inner, system}) EXPECT_FALSE(IsMenu(menu)) << "menu " << menu;
}

TEST_F(WindowMenuTest, AMenuAnotherWindowsBarHoldsStays) {
    const HMENU shared = CreatePopupMenu();
    AppendMenu(shared, MF_STRING, 12, "Shared");
    const HMENU firstBar = CreateMenu();
    const HMENU secondBar = CreateMenu();
    const HMENU own = CreatePopupMenu();
    // Both bars list the same popup, while `own` hangs only in the second. Destroying the second
    // window must therefore take `own` and leave `shared`.
    AppendMenu(firstBar, MF_POPUP, shared, "&Title");
    AppendMenu(secondBar, MF_POPUP, shared, "&Title");
    AppendMenu(secondBar, MF_POPUP, own, "&Own");
    const HWND first = WindowWithBar(firstBar);
    const HWND second = WindowWithBar(secondBar);
    DestroyWindow(second);
    EXPECT_FALSE(IsMenu(secondBar));
    EXPECT_FALSE(IsMenu(own));
    EXPECT_TRUE(IsMenu(shared)) << "the first window's bar still holds it";
    EXPECT_EQ(GetSubMenu(firstBar, 0), shared);

    // The first window is still open, so firstBar now has two holders. It survives the first
    // destruction and goes, together with the shared popup, when the third window does.
    const HWND third = WindowWithBar(firstBar);   // one bar on two windows
    DestroyWindow(first);
    EXPECT_TRUE(IsMenu(firstBar));
    EXPECT_EQ(GetMenu(third), firstBar);
    DestroyWindow(third);
    EXPECT_FALSE(IsMenu(firstBar));
    EXPECT_FALSE(IsMenu(shared));
}

}  // namespace
}  // namespace ctltest
