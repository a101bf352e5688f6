// A window's menu bar: the room it takes, hit testing, opening and choosing
// with the mouse and the keyboard (Alt, mnemonics, arrows, Return, Escape),
// greyed items that cannot be chosen, WM_INITMENU and WM_INITMENUPOPUP
// before a menu shows, the system menu, and how a popup draws its items.
#include "controls/menu_internal.h"
#include "controls_test_support.h"
#include "platform/font.h"

namespace ctltest {
namespace {

using Kind = InputEvent::Kind;
constexpr ModifierKeys kAlt = ModifierKeys::Alt;

class MenuBarTest : public ControlsTest {
protected:
    // The base fixture must be set up before the window is made. The log is cleared last, so the
    // messages sent while the bar is put on do not count.
    void SetUp() override {
        ControlsTest::SetUp();
        window_ = MakeParent(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 400, 300);
        bar_ = CreateMenu();
        file_ = CreatePopupMenu();
        title_ = CreatePopupMenu();
        style_ = CreatePopupMenu();
        AppendMenu(file_, MF_STRING, 101, "&New");
        // The greyed item and the separator give the File popup rows that cannot be chosen. The
        // separator counts as a row too, so Exit is row 3.
        AppendMenu(file_, MF_STRING | MF_GRAYED, 103, "&Revert");
        AppendMenu(file_, MF_SEPARATOR, 0, nullptr);
        AppendMenu(file_, MF_STRING, 102, "E&xit");
        AppendMenu(style_, MF_STRING, 940, "&Plain");
        AppendMenu(style_, MF_STRING, 941, "&Bold");
        AppendMenu(title_, MF_STRING, 920, "&Font...");
        AppendMenu(title_, MF_POPUP, style_, "&Style");
        AppendMenu(title_, MF_STRING, 906, "S&mooth Polygon");
        AppendMenu(bar_, MF_POPUP, file_, "&File");
        AppendMenu(bar_, MF_POPUP, title_, "&Title");
        ASSERT_TRUE(SetMenu(window_, bar_));
        RunQueue();
        Log().entries.clear();
    }
    // The bar is taken off the window before it is destroyed, so the window is not left holding a
    // dead handle when the base fixture tears down.
    void TearDown() override {
        SetMenu(window_, 0);
        DestroyMenu(bar_);
        ControlsTest::TearDown();
    }
    // Lists the commands in the order they arrived, so comparing with a vector checks both their
    // number and their order.
    std::vector<WPARAM> Commands() {
        std::vector<WPARAM> ids;
        for (const Received& r : Log().Of(WM_COMMAND)) ids.push_back(r.wParam);
        return ids;
    }
    // The screen centre of bar item `index`.
    POINT BarItem(int index) {
        // The item rectangles count from the window's outer corner, not from the client area, so
        // the window's screen position is added. The window must still exist, because the record
        // is used without a check.
        const user::Window* record = user::Find(window_);
        const user::Rect item = controls::MenuBarItemRects(*record)[static_cast<size_t>(index)];
        const user::Rect screen = user::ScreenRectOf(*record);
        return {static_cast<int16_t>(screen.left + (item.left + item.right) / 2),
                static_cast<int16_t>(screen.top + (item.top + item.bottom) / 2)};
    }
    // The screen centre of row `row` of the popup opened under bar item `index`.
    POINT PopupRow(int index, HMENU popup, int row) {
        const user::Window* record = user::Find(window_);
        const user::Rect item = controls::MenuBarItemRects(*record)[static_cast<size_t>(index)];
        const user::Rect screen = user::ScreenRectOf(*record);
        // The layout is worked out afresh and counts from the popup's own corner. The offsets have
        // to agree with where the menu code places a popup, so a change there must be followed
        // here. A cascade opens elsewhere and cannot be found this way.
        const controls::PopupLayout layout = controls::LayoutPopup(popup);
        const user::Rect r = layout.rows[static_cast<size_t>(row)];
        return {static_cast<int16_t>(screen.left + item.left + 1 + layout.width / 2),
                static_cast<int16_t>(screen.top + item.bottom + 2 + (r.top + r.bottom) / 2)};
    }
    HWND window_ = 0;
    HMENU bar_ = 0, file_ = 0, title_ = 0, style_ = 0;
};

TEST_F(MenuBarTest, TheBarTakesItsHeightFromTheClientAreaAndHitTestsAsMenu) {
    RECT with, without;
    GetClientRect(window_, &with);
    // The bar comes off only to measure the client area without it. It has to go back on before
    // BarItem, which needs its item rectangles.
    SetMenu(window_, 0);
    GetClientRect(window_, &without);
    EXPECT_EQ(without.bottom - with.bottom, GetSystemMetrics(SM_CYMENU) + 1);
    SetMenu(window_, bar_);
    EXPECT_EQ(GetMenu(window_), bar_);
    const POINT p = BarItem(0);
    EXPECT_EQ(SendMessage(window_, WM_NCHITTEST, 0, MAKELONG(p.x, p.y)), HTMENU);
}

TEST_F(MenuBarTest, ClickingAnItemOpensItsPopupAndClickingACommandChoosesIt) {
    // The first press and release leave the popup open, so the second click can land on Exit, row
    // 3. The positions are worked out before the popup is there.
    Play({Mouse(Kind::MouseDown, BarItem(0)), Mouse(Kind::MouseUp, BarItem(0), 1),
          Mouse(Kind::MouseMove, PopupRow(0, file_, 3), 1), Mouse(Kind::MouseDown, PopupRow(0, file_, 3), 1),
          Mouse(Kind::MouseUp, PopupRow(0, file_, 3), 1)});
    const auto init = Log().Of(WM_INITMENU);
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].wParam, bar_);
    const auto popups = Log().Of(WM_INITMENUPOPUP);
    // Only the File popup opens, so there is one message. It carries the popup's handle in wParam
    // and its place in the bar in the low word of lParam.
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].wParam, file_);
    EXPECT_EQ(LOWORD(static_cast<DWORD>(popups[0].lParam)), 0) << "its position in the bar";
    EXPECT_EQ(Commands(), std::vector<WPARAM>{102});
    EXPECT_EQ(Log().Of(WM_COMMAND)[0].lParam, 0) << "a menu command, not a control's";
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(MenuBarTest, AGreyedItemCannotBeChosen) {
    // Row 1 is the greyed Revert. It is tried with a click and then with Return, and the two
    // Escapes leave the popup and then the bar.
    Play({Mouse(Kind::MouseDown, BarItem(0)), Mouse(Kind::MouseUp, BarItem(0), 1),
          Mouse(Kind::MouseDown, PopupRow(0, file_, 1), 1), Mouse(Kind::MouseUp, PopupRow(0, file_, 1), 1),
          KeyEvent(Kind::KeyDown, VK_RETURN), KeyEvent(Kind::KeyUp, VK_RETURN),
          KeyEvent(Kind::KeyDown, VK_ESCAPE), KeyEvent(Kind::KeyUp, VK_ESCAPE),
          KeyEvent(Kind::KeyDown, VK_ESCAPE), KeyEvent(Kind::KeyUp, VK_ESCAPE)});
    EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuBarTest, APressOutsideTheMenuClosesIt) {
    // The point is inside the window but away from the bar and the popup, so the press must only
    // close the menu and give the capture back.
    const POINT outside = ScreenPoint(window_, 300, 200);
    Play({Mouse(Kind::MouseDown, BarItem(1)), Mouse(Kind::MouseUp, BarItem(1), 1),
          Mouse(Kind::MouseDown, outside, 1), Mouse(Kind::MouseUp, outside, 1)});
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(GetCapture(), 0);
}

// Empty commands mean that the keys must choose nothing. The menu has to be closed at the end of
// each case, since the capture is checked as well.
struct KeyCase {
    const char* name;
    std::vector<std::pair<int, ModifierKeys>> keys;
    std::vector<WPARAM> commands;
};

class MenuKeys : public MenuBarTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MenuKeys, TheKeyboardOpensMovesAndChooses) {
    const KeyCase& c = GetParam();
    std::vector<InputEvent> events;
    for (const auto& [key, mods] : c.keys)
        for (const InputEvent& e : KeyEvents(key, mods)) events.push_back(e);
    // The keys of a case are gathered first and played as one sequence, so those after the first
    // are there for the menu to read once it is open.
    Play(events);
    EXPECT_EQ(Commands(), c.commands) << c.name;
    EXPECT_EQ(GetCapture(), 0) << c.name;
}

// A popup opened by key starts on its first item. Alt+T stands on Font, Down goes to Style, Right
// opens it on Plain, and the next Down and Return choose Bold, 941. Alt+F stands on New: Down goes
// to Revert, again to Exit past the separator, and again round to New, 101. Revert can be reached
// though it is greyed, but Return on it gives no command.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuKeys,
    ::testing::Values(
        KeyCase{"Alt+mnemonic then a mnemonic", {{'T', kAlt}, {'M', ModifierKeys::None}}, {906}},
        KeyCase{"Alt alone, Right, Down, Return", {{VK_MENU, ModifierKeys::None}, {VK_RIGHT, {}}, {VK_DOWN, {}}, {VK_RETURN, {}}},
                {920}},
        KeyCase{"into a cascade with Right", {{'T', kAlt}, {VK_DOWN, {}}, {VK_RIGHT, {}}, {VK_DOWN, {}}, {VK_RETURN, {}}},
                {941}},
        KeyCase{"Down skips the separator, wraps to the top",
                {{'F', kAlt}, {VK_DOWN, {}}, {VK_DOWN, {}}, {VK_DOWN, {}}, {VK_RETURN, {}}}, {101}},
        KeyCase{"Return on a greyed item does nothing", {{'F', kAlt}, {VK_DOWN, {}}, {VK_RETURN, {}}, {VK_ESCAPE, {}}, {VK_ESCAPE, {}}},
                {}},
        KeyCase{"Escape twice leaves", {{'F', kAlt}, {VK_ESCAPE, {}}, {VK_ESCAPE, {}}, {'N', {}}}, {}},
        KeyCase{"Left from a popup moves to the other one", {{'T', kAlt}, {VK_LEFT, {}}, {'X', {}}}, {102}},
        KeyCase{"an unknown mnemonic opens nothing", {{'Q', kAlt}, {'N', {}}}, {}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(MenuBarTest, TheOwnerCanPrepareAPopupBeforeItShows) {
    // The handler runs before the popup is shown, so what it changes already holds for the next
    // key. The messages it answers are still logged, which the count at the end relies on.
    Log().handlers[WM_INITMENUPOPUP] = [this](HWND, UINT, WPARAM menu, LPARAM) {
        if (menu == style_) CheckMenuItem(style_, 941, MF_BYCOMMAND | MF_CHECKED);
        if (menu == title_) EnableMenuItem(title_, 906, MF_BYCOMMAND | MF_GRAYED);
        return 0;
    };
    // M finds Smooth Polygon greyed and chooses nothing, so the Title popup is still open for S to
    // open Style. The three Escapes then leave Style, Title and the bar.
    Play({KeyEvent(Kind::KeyDown, 'T', kAlt), KeyEvent(Kind::KeyUp, 'T'), KeyEvent(Kind::KeyDown, 'M'),
          KeyEvent(Kind::KeyUp, 'M'), KeyEvent(Kind::KeyDown, 'S'), KeyEvent(Kind::KeyUp, 'S'),
          KeyEvent(Kind::KeyDown, VK_ESCAPE), KeyEvent(Kind::KeyUp, VK_ESCAPE),
          KeyEvent(Kind::KeyDown, VK_ESCAPE), KeyEvent(Kind::KeyUp, VK_ESCAPE),
          KeyEvent(Kind::KeyDown, VK_ESCAPE), KeyEvent(Kind::KeyUp, VK_ESCAPE)});
    EXPECT_TRUE(Commands().empty()) << "906 was greyed before its popup showed";
    EXPECT_EQ(GetMenuState(style_, 941, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(Log().Of(WM_INITMENUPOPUP).size(), 2u) << "Title, then Style";
}

TEST_F(MenuBarTest, AltSpaceOpensTheSystemMenuWhoseCloseClosesTheWindow) {
    Play({KeyEvent(Kind::KeyDown, VK_SPACE, kAlt), KeyEvent(Kind::KeyUp, VK_SPACE), KeyEvent(Kind::KeyDown, 'C'),
          KeyEvent(Kind::KeyUp, 'C')});
    // Opening the system menu sends a WM_SYSCOMMAND of its own, so the close is looked for in the
    // last one.
    const auto sys = Log().Of(WM_SYSCOMMAND);
    ASSERT_FALSE(sys.empty());
    EXPECT_EQ(sys.back().wParam, SC_CLOSE);
    EXPECT_FALSE(IsWindow(window_));
}

TEST_F(MenuBarTest, AltF4ClosesTheWindow) {
    // 0x73 is the virtual key code of F4. No menu opens here: the key press itself must lead to
    // SC_CLOSE.
    Play({KeyEvent(Kind::KeyDown, 0x73, kAlt), KeyEvent(Kind::KeyUp, 0x73)});
    ASSERT_FALSE(Log().Of(WM_SYSCOMMAND).empty());
    EXPECT_EQ(Log().Of(WM_SYSCOMMAND).back().wParam, SC_CLOSE);
    EXPECT_FALSE(IsWindow(window_));
}

TEST_F(MenuBarTest, TheSystemMenuGreysWhatTheWindowCannotDo) {
    const HMENU system = GetSystemMenu(window_, FALSE);
    ASSERT_NE(system, 0);
    EXPECT_EQ(GetMenuItemCount(system), 7);
    // The states are read after the menu has been opened once and left with Escape, so they show
    // what a user would have seen in it.
    Play({KeyEvent(Kind::KeyDown, VK_SPACE, kAlt), KeyEvent(Kind::KeyUp, VK_SPACE),
          KeyEvent(Kind::KeyDown, VK_ESCAPE), KeyEvent(Kind::KeyUp, VK_ESCAPE)});
    EXPECT_EQ(GetMenuState(system, SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED) << "not minimised";
    EXPECT_EQ(GetMenuState(system, SC_SIZE, MF_BYCOMMAND) & MF_GRAYED, 0u) << "it has a thick frame";
    EXPECT_EQ(GetMenuState(system, SC_MAXIMIZE, MF_BYCOMMAND) & MF_GRAYED, 0u) << "it has a maximise box";
    EXPECT_TRUE(Log().Of(WM_SYSCOMMAND).size() == 1u) << "only the SC_KEYMENU that opened it";
}

// Counts the pixels of a colour in a screen rectangle.
int CountColour(int left, int top, int right, int bottom, uint32_t rgb) {
    int count = 0;
    // The right and bottom edges are left out, so neighbouring rows do not share pixels, and an
    // empty rectangle counts 0. Only exact matches of the colour count.
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) count += ScreenPixel(x, y) == rgb;
    return count;
}

TEST_F(MenuBarTest, APopupShowsCheckMarksAndGreyedTexts) {
    CheckMenuItem(file_, 101, MF_BYCOMMAND | MF_CHECKED);
    const controls::PopupLayout layout = controls::LayoutPopup(file_);
    // The popup is painted straight onto the screen with its corner at 0, 0, so the row rectangles
    // of the layout serve as screen coordinates. The -1 highlights no row, which keeps the
    // highlight colours out of the counts.
    const HDC dc = GetDC(0);
    controls::PaintPopup(dc, file_, layout, -1);
    ReleaseDC(0, dc);
    // Row 2 is the separator, so the plain item is Exit at row 3.
    const user::Rect checked = layout.rows[0], greyed = layout.rows[1], plain = layout.rows[3];
    // The first 16 pixels of a row are taken as the column for the mark and the rest as its text.
    // The counts ask for more than 5 pixels, not an exact number, so they do not depend on the
    // shape of the mark or the letters.
    EXPECT_GT(CountColour(0, checked.top, 16, checked.bottom, 0x000000), 5) << "the check mark";
    EXPECT_EQ(CountColour(0, plain.top, 16, plain.bottom, 0x000000), 0) << "no mark on an unchecked item";
    EXPECT_GT(CountColour(16, greyed.top, layout.width, greyed.bottom, 0x808080), 5) << "grey text";
    EXPECT_EQ(CountColour(16, greyed.top, layout.width, greyed.bottom, 0x000000), 0);
    EXPECT_GT(CountColour(16, plain.top, layout.width, plain.bottom, 0x000000), 5) << "black text";
}

}  // namespace
}  // namespace ctltest
