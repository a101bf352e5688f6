// The Font, Style, Size, Justify and Orientation commands on the selected
// text objects and on the edited text, the font dialog, and the menu
// utilities and marks.
#include <cstring>

#include <gtest/gtest.h>

#include "document/title_format.h"
#include "document/title_records.h"
#include "platform/commdlg.h"
#include "platform/display.h"
#include "platform/menus.h"
#include "platform/user.h"
#include "text/editing/text_commands.h"
#include "text_edit_support.h"
#include "tools/palette_ops.h"
#include "window/selection.h"

namespace text_edit_test {
namespace {

using namespace title;

class TextCommands : public TextEditTest {
protected:
    // A window holding one stored text "Text" (Arial 36, plain, left), selected.
    HWND WindowWithSelectedText() {
        // The style 0x02 is italic. Starting with a bit set lets the style commands show whether
        // they keep, clear or toggle it.
        const HWND window = OpenWindow(Attributes{"Arial", 36, 0x02, 0, 0, 0});
        BeginAt(window, RECT{40, 40, 48, 200});
        Type(window, "Text");
        text::EndEditText(window, Record(window));
        // Ending the edit must leave the new text selected, since the commands in these tests act
        // on the selection.
        EXPECT_EQ(SingleSelectedIndex(Record(window)), 0);
        return window;
    }
};

// One command and the state expected after it. The same four values are checked in the window's
// attributes and in the stored object, which must change together.
struct CommandCase {
    int32_t command;
    // What ApplyTextCommand returns. True means that the number belongs to the text commands, not
    // that something changed: 925 and 947 are handled and leave all as it was.
    bool handled;
    uint8_t style;   // of the window and the object afterwards (it starts italic, 0x02)
    int16_t size;
    int16_t justification;
    int16_t orientation;
};

// Joins the window helpers with the table, so that each row runs as a test of its own on a fresh
// window.
class TextCommandTable : public TextCommands, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(TextCommandTable, ChangeTheWindowsAttributesAndTheSelectedText) {
    const CommandCase c = GetParam();
    const HWND window = WindowWithSelectedText();
    // Kept for two later checks: that an unhandled command leaves every byte alone, and where the
    // box stood before a turn.
    const std::vector<uint8_t> before = StoredRecord(window, 0);
    EXPECT_EQ(text::ApplyTextCommand(window, Record(window), c.command), c.handled) << c.command;
    const text::TextSettingsCopy s = text::GetTextSettings(Record(window));
    EXPECT_EQ(s.style, c.style) << c.command;
    EXPECT_EQ(s.size, c.size) << c.command;
    EXPECT_EQ(s.justification, c.justification) << c.command;
    EXPECT_EQ(s.orientation, c.orientation) << c.command;
    const std::vector<uint8_t> r = StoredRecord(window, 0);
    EXPECT_EQ(r[kTextStyle], c.style) << c.command;
    EXPECT_EQ(ReadShort(&r[kTextFontSize]), c.size) << c.command;
    EXPECT_EQ(ReadShort(&r[kTextJustification]), c.justification) << c.command;
    EXPECT_EQ(ReadShort(&r[kTextOrientation]), c.orientation) << c.command;
    EXPECT_EQ(RecordText(r.data()), "Text");
    if (!c.handled) {
        EXPECT_EQ(r, before) << c.command;
    }
    if (c.orientation == 1) {
        // Turned about its top-right corner: new left = right - old height.
        const RECT old = ReadRect(&before[kObjBounds]);
        const RECT now = ReadRect(&r[kObjBounds]);
        EXPECT_EQ(now.right, old.right);
        EXPECT_EQ(now.top, old.top);
    }
}

// The style results follow from the starting 0x02: Bold adds 0x01, Underline 0x04 and Emboss 0x80,
// Italic clears its own bit and Plain clears them all. The last row adds a high bit to 941 and
// must be refused, so the command is matched as a whole and not by its low word.
INSTANTIATE_TEST_SUITE_P(
    Commands, TextCommandTable,
    ::testing::Values(CommandCase{941, true, 0x03, 36, 0, 0},     // Bold
                      CommandCase{942, true, 0x00, 36, 0, 0},     // Italic toggles off
                      CommandCase{943, true, 0x06, 36, 0, 0},     // Underline
                      CommandCase{944, true, 0x82, 36, 0, 0},     // Emboss keeps the other bits
                      CommandCase{940, true, 0x00, 36, 0, 0},     // Plain
                      CommandCase{947, true, 0x02, 36, 0, 0},     // an unused style number
                      CommandCase{951, true, 0x02, 9, 0, 0},      // "9"
                      CommandCase{955, true, 0x02, 18, 0, 0},     // "18"
                      CommandCase{959, true, 0x02, 72, 0, 0},     // "72"
                      CommandCase{931, true, 0x02, 36, -1, 0},    // Right
                      CommandCase{932, true, 0x02, 36, 1, 0},     // Center
                      CommandCase{930, true, 0x02, 36, 0, 0},     // Left
                      CommandCase{972, true, 0x02, 36, 0, 1},     // Vertical
                      CommandCase{971, true, 0x02, 36, 0, 0},     // Horizontal
                      CommandCase{925, true, 0x02, 36, 0, 0},     // 921-929 do nothing
                      CommandCase{961, false, 0x02, 36, 0, 0},    // the shadow range is not ours
                      CommandCase{919, false, 0x02, 36, 0, 0},
                      CommandCase{0x10000 | 941, false, 0x02, 36, 0, 0}));

TEST_F(TextCommands, ASizeSetsTheScalesBackToOne) {
    const HWND window = WindowWithSelectedText();
    // The scales are written into the stored record itself, one above and one below the normal
    // scale, so both have to be set back.
    uint8_t* object = RecordAt(Record(window).title, 0);
    WriteLong(object + kTextHorizontalScale, 0x18000);
    WriteLong(object + kTextVerticalScale, 0x8000);
    ASSERT_TRUE(text::ApplyTextCommand(window, Record(window), 956));   // "24"
    const std::vector<uint8_t> r = StoredRecord(window, 0);
    EXPECT_EQ(ReadShort(&r[kTextFontSize]), 24);
    EXPECT_EQ(ReadLong(&r[kTextHorizontalScale]), kFixedOne);
    EXPECT_EQ(ReadLong(&r[kTextVerticalScale]), kFixedOne);
}

TEST_F(TextCommands, WhileEditingTheyChangeTheEditedTextAndNotTheSelection) {
    const HWND window = WindowWithSelectedText();
    // A second text is now being edited while the first remains stored as object 0, so the test
    // can tell which of them a command reaches.
    BeginAt(window, RECT{40, 150, 48, 200});
    Type(window, "New");
    const std::vector<uint8_t> stored = StoredRecord(window, 0);
    ASSERT_TRUE(text::ApplyTextCommand(window, Record(window), 941));
    ASSERT_TRUE(text::ApplyTextCommand(window, Record(window), 958));   // "48"
    const text::TextEditRecord& edit = Edit(window);
    // The new text took the italic bit over from the window's attributes, so Bold makes 0x02 into
    // 0x03.
    EXPECT_EQ(edit.style, 0x03);
    EXPECT_EQ(edit.pointSize, 48);
    // The first text must be the same byte for byte, although the window's attributes have
    // changed.
    EXPECT_EQ(StoredRecord(window, 0), stored);
    text::EndEditText(window, Record(window));
    const std::vector<uint8_t> r = StoredRecord(window, 1);
    EXPECT_EQ(RecordText(r.data()), "New");
    EXPECT_EQ(r[kTextStyle], 0x03);
    EXPECT_EQ(ReadShort(&r[kTextFontSize]), 48);
}

TEST_F(TextCommands, OtherSizeWhileEditingSizesTheTextWhetherOrNotTheDialogEndedTheEdit) {
    const HWND window = OpenWindow();
    BeginAt(window, RECT{40, 40, 48, 200});
    Type(window, "Sized");
    // The keys are queued beforehand because the command returns only after its dialog has closed.
    // Three backspaces are enough to empty the field, as a size has at most three digits; then 20
    // is typed and accepted.
    for (int i = 0; i < 3; ++i) QueueKey(VK_BACK);
    QueueText("20");
    QueueKey(VK_RETURN);
    ASSERT_TRUE(text::ApplyTextCommand(window, Record(window), 950));
    EXPECT_EQ(text::GetTextSettings(Record(window)).size, 20);
    // The edit may be open or already ended by the dialog. Both ways are accepted, and EndEditText
    // is called only if there is still an edit, so that one stored text results in either case.
    if (Record(window).editingText != 0) {
        EXPECT_EQ(Edit(window).pointSize, 20);
        text::EndEditText(window, Record(window));
    }
    ASSERT_EQ(ObjectCount(window), 1);
    EXPECT_EQ(StoredText(window, 0), "Sized");
    EXPECT_EQ(ReadShort(StoredRecord(window, 0).data() + kTextFontSize), 20);
}

TEST_F(TextCommands, AnimatedTextKeepsItsSizeButTakesTheStyle) {
    const HWND window = WindowWithSelectedText();
    // The type is changed in the stored record before editing begins, which turns the ordinary
    // text into an animated one.
    WriteShort(RecordAt(Record(window).title, 0) + kObjType, kTypeAnimatedText);
    ASSERT_TRUE(text::BeginEditText(window, Record(window), 0, nullptr));
    EXPECT_EQ(Edit(window).selEnd, 4) << "an animated text is edited whole";
    ASSERT_TRUE(text::ApplyTextCommand(window, Record(window), 953));   // "12"
    ASSERT_TRUE(text::ApplyTextCommand(window, Record(window), 944));
    // The size command was accepted but the size stays 36, while Emboss still adds its bit: 0x02
    // becomes 0x82.
    EXPECT_EQ(Edit(window).pointSize, 36);
    EXPECT_EQ(Edit(window).style, 0x82);
}

TEST_F(TextCommands, TheFontDialogKeepsUnderlineAndEmbossAndIsPreparedByTheHost) {
    const HWND window = WindowWithSelectedText();
    text::TextSettingsCopy s = text::GetTextSettings(Record(window));
    // Underline (0x04) and Emboss (0x80) without the italic that the stored text has, so finding
    // 0x84 in the record later proves that the dialog's result was applied.
    s.style = 0x84;
    HANDLE dialogId = 0;
    // Queued ahead of Return so that it runs while the dialog is the active window; the property
    // can no longer be read once the dialog has closed.
    QueueReadout([&] { dialogId = GetProp(GetActiveWindow(), "MYDLOGID"); });
    QueueKey(VK_RETURN);
    ASSERT_TRUE(text::ChooseTextFont(window, s, Record(window)));
    EXPECT_EQ(dialogId, 1204);
    EXPECT_STREQ(s.face, "Arial");
    EXPECT_EQ(s.size, 36);
    EXPECT_EQ(s.style, 0x84);
    // Applied to the selected text: size, face, style, character set.
    const std::vector<uint8_t> r = StoredRecord(window, 0);
    EXPECT_EQ(r[kTextStyle], 0x84);
    EXPECT_EQ(ReadShort(&r[kTextFontSize]), 36);

    text::TextSettingsCopy cancelled = s;
    // A size unlike the stored 36. After Escape the caller's copy must still say 20 and the stored
    // text 36, so cancelling neither writes back nor applies anything.
    cancelled.size = 20;
    QueueKey(VK_ESCAPE);
    EXPECT_FALSE(text::ChooseTextFont(window, cancelled, Record(window)));
    EXPECT_EQ(cancelled.size, 20);
    EXPECT_EQ(ReadShort(StoredRecord(window, 0).data() + kTextFontSize), 36);
}

// These helpers need only menus, so the fixture opens no title window.
class MenuUtilities : public ::testing::Test {
protected:
    // DestroyMenu takes the attached submenus along, so only top-level menus are kept in the list;
    // adding a submenu as well would destroy it twice.
    void TearDown() override {
        for (HMENU menu : made_) DestroyMenu(menu);
    }
    HMENU Popup(std::initializer_list<std::pair<UINT, const char*>> items) {
        const HMENU menu = CreatePopupMenu();
        for (const auto& [id, text] : items) AppendMenu(menu, MF_STRING, id, text);
        made_.push_back(menu);
        return menu;
    }
    std::vector<HMENU> made_;
};

TEST_F(MenuUtilities, FindsTheLastItemOfATextWhateverItsCase) {
    // The result is a position from 0 and not an id: "abc" matches positions 0 and 2 and the last
    // one wins, although its id is 3. The whole text must match, so "ab" finds nothing and gives
    // -1.
    const HMENU menu = Popup({{1, "Abc"}, {2, "x"}, {3, "aBC"}, {4, "y"}});
    EXPECT_EQ(text::FindMenuItemByText(menu, "abc"), 2);
    EXPECT_EQ(text::FindMenuItemByText(menu, "X"), 1);
    EXPECT_EQ(text::FindMenuItemByText(menu, "ab"), -1);
}

TEST_F(MenuUtilities, PopupsNineHundredToNineHundredFourAreGreyedByPosition) {
    // The items stand in this order: Font at 0, then Style, Size, Justify, Orientation and Shadow
    // at 1 to 5.
    const HMENU title = CreatePopupMenu();
    made_.push_back(title);
    AppendMenu(title, MF_STRING, 920, "&Font...");
    for (const char* name : {"&Style", "S&ize", "&Justify", "&Orientation", "Shado&w"})
        AppendMenu(title, MF_POPUP, CreatePopupMenu(), name);
    struct Case {
        UINT id;
        int position;
    };
    // The numbers do not simply follow the positions: 903 is Shadow at 5 and 904 is Orientation at
    // 4.
    for (const Case c : {Case{900, 1}, Case{901, 2}, Case{902, 3}, Case{903, 5}, Case{904, 4}}) {
        text::EnableMenuCommand(title, c.id, false);
        // For an item with a submenu GetMenuState also returns the submenu's item count in its
        // high byte, so the state bits are masked out before they are compared.
        EXPECT_NE(GetMenuState(title, static_cast<UINT>(c.position), MF_BYPOSITION) & MF_GRAYED, 0u) << c.id;
        text::EnableMenuCommand(title, c.id, true);
        EXPECT_EQ(GetMenuState(title, static_cast<UINT>(c.position), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED), 0u)
            << c.id;
    }
    // An ordinary command such as 920 is found by its id, and turning it off must set both the
    // greyed and the disabled bit.
    text::EnableMenuCommand(title, 920, false);
    EXPECT_EQ(GetMenuState(title, 920, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED), MF_GRAYED | MF_DISABLED);
}

class MenuMarks : public TextEditTest {};

TEST_F(MenuMarks, FollowTheWindowsAttributes) {
    // Bold and underlined (0x05), justified right (-1) and vertical (1), so each menu has
    // something other than its default to mark.
    const HWND window = OpenWindow(Attributes{"Arial", 36, 0x05, -1, 1, 0});
    const HMENU size = CreatePopupMenu();
    AppendMenu(size, MF_STRING, 950, "&Other...");
    for (const auto& [id, text] : {std::pair<UINT, const char*>{951, "9"}, {957, "36"}, {959, "72"}})
        AppendMenu(size, MF_STRING, id, text);
    const HMENU justify = CreatePopupMenu();
    for (UINT id : {930u, 931u, 932u}) AppendMenu(justify, MF_STRING, id, "j");
    const HMENU orientation = CreatePopupMenu();
    for (UINT id : {971u, 972u}) AppendMenu(orientation, MF_STRING, id, "o");
    const HMENU styleMenu = CreatePopupMenu();
    for (UINT id : {940u, 941u, 942u, 943u, 944u}) AppendMenu(styleMenu, MF_STRING, id, "s");
    text::MarkTextMenus(Record(window), text::TextMenus{styleMenu, size, justify, orientation});
    auto checked = [](HMENU m, UINT id) { return (GetMenuState(m, id, MF_BYCOMMAND) & MF_CHECKED) != 0; };
    EXPECT_FALSE(checked(styleMenu, 940));
    EXPECT_TRUE(checked(styleMenu, 941));
    EXPECT_FALSE(checked(styleMenu, 942));
    EXPECT_TRUE(checked(styleMenu, 943));
    // Greying does not take the mark away: Underline is still checked, as the style bit remains
    // set.
    EXPECT_NE(GetMenuState(styleMenu, 943, MF_BYCOMMAND) & MF_GRAYED, 0u) << "Underline is greyed while vertical";
    EXPECT_TRUE(checked(size, 957));
    EXPECT_FALSE(checked(size, 950));
    EXPECT_TRUE(checked(justify, 931));
    EXPECT_FALSE(checked(justify, 930));
    EXPECT_TRUE(checked(orientation, 972));
    EXPECT_FALSE(checked(orientation, 971));

    // The same menus are marked a second time with other attributes, so this also shows that old
    // marks are cleared: 36 loses its mark and Other gains it.
    title::SetTextSettings(Record(window), title::TextAttributes{"Arial", 0, 37, 0, 0, 0});
    text::MarkTextMenus(Record(window), text::TextMenus{styleMenu, size, justify, orientation});
    EXPECT_TRUE(checked(styleMenu, 940));
    EXPECT_FALSE(checked(size, 957));
    EXPECT_TRUE(checked(size, 950)) << "no item reads 37: Other...";
    EXPECT_TRUE(checked(justify, 930));
    EXPECT_TRUE(checked(orientation, 971));
    // The menus were never attached to a window or recorded by the fixture, so they are destroyed
    // here.
    for (HMENU m : {size, justify, orientation, styleMenu}) DestroyMenu(m);
}

}  // namespace
}  // namespace text_edit_test
