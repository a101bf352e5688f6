// Leading and size steps on the edited text, the box that a new text
// outgrows, and the box a negative leading makes.
#include <gtest/gtest.h>

#include "document/fixed_point.h"
#include "document/title_format.h"
#include "platform/display.h"
#include "platform/user.h"
#include "text/editing/text_commands.h"
#include "text_edit_support.h"
#include "window/title_window.h"

namespace text_edit_test {
namespace {

using namespace title;

class Steps : public TextEditTest {};

// Ctrl with Up or Down steps the leading by 5 and Ctrl+Shift by 25, held between -50 and 100.
TEST_F(Steps, LeadingKeysStepTheEditedTextWithinItsRange) {
    const HWND window = OpenWindow();
    BeginAt(window, RECT{20, 20, 28, 200});
    Type(window, "ab\ncd");
    struct Case {
        int key;
        ModifierKeys modifiers;
        int16_t leading;
    };
    // At leading 0 the extra leading is the font's own share. Each later value must be this plus
    // the percentage of the ascent: with an ascent of 40, a leading of 30 adds 12.
    const int16_t external = Edit(window).extraLeading;   // at leading 0
    const ModifierKeys ctrl = ModifierKeys::Ctrl;
    const ModifierKeys ctrlShift = ModifierKeys::Ctrl | ModifierKeys::Shift;
    // The steps run on from one another: 0, 5, 30, 55, 80, then 105 is held at 100, and back
    // through 95 to 70.
    for (const Case c : {Case{VK_DOWN, ctrl, 5}, Case{VK_DOWN, ctrlShift, 30}, Case{VK_DOWN, ctrlShift, 55},
                         Case{VK_DOWN, ctrlShift, 80}, Case{VK_DOWN, ctrlShift, 100}, Case{VK_UP, ctrl, 95},
                         Case{VK_UP, ctrlShift, 70}}) {
        Press(c.key, c.modifiers);
        EXPECT_EQ(Edit(window).leadingPercent, c.leading);
        const text::TextEditRecord& edit = Edit(window);
        EXPECT_EQ(edit.linePitch - edit.ascent - edit.descent, edit.extraLeading);
        EXPECT_EQ(edit.extraLeading - PercentOf(edit.ascent, c.leading), external) << "the leading's share";
    }
    // From 70, the fifth step would reach -55 and is held at -50; the remaining three must change
    // nothing.
    for (int i = 0; i < 8; ++i) Press(VK_UP, ctrlShift);
    EXPECT_EQ(Edit(window).leadingPercent, -50);
    text::EndEditText(window, Record(window));
    EXPECT_EQ(ReadShort(StoredRecord(window, 0).data() + kTextLeading), -50);
}

TEST_F(Steps, ANegativeLeadingMakesTheBoxTallerByTheAllowance) {
    const HWND window = OpenWindow();
    BeginAt(window, RECT{20, 20, 28, 200});
    Type(window, "ab\ncd\nef");
    for (int i = 0; i < 2; ++i) Press(VK_UP, ModifierKeys::Ctrl | ModifierKeys::Shift);
    const text::TextEditRecord& edit = Edit(window);
    ASSERT_EQ(edit.leadingPercent, -50);
    const int16_t ascent = edit.ascent;
    const int16_t pitch = edit.linePitch;
    EXPECT_EQ(pitch, edit.ascent + edit.descent + edit.extraLeading);
    // The allowance is half the ascent because the leading is -50 percent, and it is added once
    // for the whole box, not per line. With an ascent of 30 and a pitch of 23, three lines make 69
    // + 15 = 84.
    EXPECT_EQ(edit.box.bottom - edit.box.top, 3 * pitch + ascent / 2) << "while edited";
    text::EndEditText(window, Record(window));
    const RECT box = ReadRect(StoredRecord(window, 0).data() + kObjBounds);
    EXPECT_EQ(box.bottom - box.top, 3 * pitch + ascent / 2) << "as stored";
}

TEST_F(Steps, SizeKeysChangeTheEditedTextsSizeAndSetItsScalesBack) {
    const HWND window = OpenWindow(Attributes{"Arial", 398});
    BeginAt(window, RECT{2, 2, 10, 200});
    Type(window, "W");
    // Put straight into the edit record, so that the size key has a scale to set back.
    Edit(window).horizontalScale = 0x20000;
    Press(VK_OEM_PERIOD, ModifierKeys::Ctrl);
    EXPECT_EQ(Edit(window).pointSize, 399);
    EXPECT_EQ(Edit(window).horizontalScale, kFixedOne);
    // The larger step starts at 399, so only the upper limit can make it end at 400.
    Press(VK_OEM_PERIOD, ModifierKeys::Ctrl | ModifierKeys::Shift);
    EXPECT_EQ(Edit(window).pointSize, 400) << "held at 400";
    EXPECT_EQ(text::GetTextSettings(Record(window)).size, 400);
    Press(VK_OEM_COMMA, ModifierKeys::Ctrl);
    EXPECT_EQ(Edit(window).pointSize, 399);
}

TEST_F(Steps, ANewTextsBoxStopsTwoPixelsInsideTheTitleArea) {
    const HWND window = OpenWindow(Attributes{"Arial", 48});
    BeginAt(window, RECT{20, 20, 28, 200});
    Type(window, "A title much longer than the area");
    RECT area{};
    // TitleArea gives window coordinates, so a copy of the box is converted before its right edge
    // is compared. The left edge is checked on the unconverted box and must not have moved from
    // 20.
    TitleArea(window, &area);
    RECT box = Edit(window).box;
    TitleToWindowRect(window, &box);
    EXPECT_EQ(box.right, area.right - 2);
    EXPECT_GT(Edit(window).lastLine, 0) << "the rest wraps";
    EXPECT_EQ(Edit(window).box.left, 20);
}

}  // namespace
}  // namespace text_edit_test
