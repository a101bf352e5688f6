// The Title window's keys as a person presses them (the display's queue,
// the key table, the window procedure): background colours, nudging, Tab,
// Delete, Draft, font size steps, and Return opening a text.
#include <gtest/gtest.h>

#include "command_test_support.h"
#include "color/safe_color.h"
#include "document/title_format.h"
#include "platform/display.h"
#include "platform/user.h"
#include "plugin/title_prefs.h"
#include "tools/property_setter.h"
#include "text/editing/text_edit_record.h"

namespace window_test {
namespace {

using namespace title;

// Sends keys through the display's queue rather than calling the handlers, so the key table and
// the window procedure are tested as well. Each test opens a window, sets the selection or the
// tools, presses, and then reads the record or the title's bytes.
class TitleKeys : public CommandTest {
protected:
    // The queue is emptied before returning, so the effects of the press, its release included,
    // are complete when the caller looks.
    static void Press(int key, ModifierKeys modifiers = ModifierKeys::None) {
        QueueKey(key, modifiers);
        DispatchPending();
    }
    int32_t Background(HWND window) { return ReadLong(*Record(window).title + kHdrBackground); }
    int32_t SafeBackground(HWND window) { return ReadLong(*Record(window).title + kHdrSafeBackground); }
};

constexpr RECT kRect{10, 10, 50, 30};
constexpr RECT kOval{100, 60, 180, 120};

TEST_F(TitleKeys, LettersSetTheBackgroundButNotWithCtrl) {
    struct Case {
        int key;
        ModifierKeys modifiers;
        int32_t expected;   // -1: unchanged
    };
    // The colours run from 0 to 0x00FFFFFF and are never negative, so -1 is free to mean that the
    // background must stay as it was.
    const Case cases[] = {
        {'B', ModifierKeys::None, 0x00000000},
        {'B', ModifierKeys::Shift, 0x00000000},
        {'W', ModifierKeys::None, 0x00FFFFFF},
        {'B', ModifierKeys::Ctrl, -1},
        {'W', ModifierKeys::Ctrl, -1},
    };
    for (const Case& c : cases) {
        const HWND window = OpenObjects({{kTypeFramedRect, kRect, {}}});
        ASSERT_NE(window, 0);
        const int32_t before = Background(window);
        Press(c.key, c.modifiers);
        EXPECT_EQ(Background(window), c.expected < 0 ? before : c.expected)
            << "key " << char(c.key) << " modifiers " << int(c.modifiers);
        if (c.expected >= 0) {
            // SafeColor changes the colour in place, so it works on a copy and the expected plain
            // colour stays intact.
            int32_t safe = c.expected;
            SafeColor(&safe);
            EXPECT_EQ(SafeBackground(window), safe) << "the safe form goes with it";
            EXPECT_EQ(Record(window).undoKind, kUndoWholeTitle);
        }
        Close(window);
    }
}

TEST_F(TitleKeys, ArrowsNudgeTheSelectionAndBeepAtTheFramesEdge) {
    struct Case {
        int key;
        ModifierKeys modifiers;
        RECT start;
        RECT expected;
        int beeps;
    };
    // One press moves by 1 and with Shift by 5, so the left edge goes from 10 to 11 or 15 while
    // the size stays the same. A refused move leaves the rectangle untouched and beeps once.
    const Case cases[] = {
        {VK_RIGHT, ModifierKeys::None, kRect, {11, 10, 51, 30}, 0},
        {VK_RIGHT, ModifierKeys::Shift, kRect, {15, 10, 55, 30}, 0},
        {VK_UP, ModifierKeys::Shift, kRect, {10, 5, 50, 25}, 0},
        {VK_DOWN, ModifierKeys::None, kRect, {10, 11, 50, 31}, 0},
        // Its left edge at 318: five more and it no longer meets the frame.
        {VK_RIGHT, ModifierKeys::Shift, {318, 10, 320, 30}, {318, 10, 320, 30}, 1},
    };
    for (const Case& c : cases) {
        const HWND window = OpenObjects({{kTypeFilledRect, c.start, {}}});
        ASSERT_NE(window, 0);
        Select(window, {0});
        // The beep count runs on across cases, so only the difference from this value belongs to
        // the press.
        const int beeps = BeepCount();
        Press(c.key, c.modifiers);
        EXPECT_EQ(RectText(BoundsOf(window, 0)), RectText(c.expected)) << "key " << c.key;
        EXPECT_EQ(BeepCount() - beeps, c.beeps) << "key " << c.key;
        Close(window);
    }
}

TEST_F(TitleKeys, TabSelectsTheNextObjectAndDeleteClearsTheSelectionOnce) {
    const HWND window =
        OpenObjects({{kTypeFramedRect, kRect, {}}, {kTypeFilledOval, kOval, {}}, {kTypeLine, kOval, {}}});
    ASSERT_NE(window, 0);
    Select(window, {0});
    Press(VK_TAB);
    EXPECT_EQ(SelectedIndices(window), std::vector<int16_t>{1});
    Press(VK_TAB, ModifierKeys::Shift);
    EXPECT_EQ(SelectedIndices(window), std::vector<int16_t>{0});
    Press(VK_DELETE);
    ASSERT_EQ(ObjectCount(window), 2);
    EXPECT_EQ(TypeOf(window, 0), kTypeFilledOval) << "one press deletes one selection";
    Select(window, {1});
    Press(VK_BACK);
    ASSERT_EQ(ObjectCount(window), 1);
    EXPECT_EQ(TypeOf(window, 0), kTypeFilledOval);
}

TEST_F(TitleKeys, SAndOChooseThePaintToEditAndRResetsTheTools) {
    const HWND window = OpenObjects({{kTypeFramedRect, kRect, {}}});
    ASSERT_NE(window, 0);
    Press('S');
    EXPECT_EQ(Record(window).editedPaint, kEditShadowPaint);
    Press('O');
    EXPECT_EQ(Record(window).editedPaint, kEditObjectPaint);

    const TitlePrefs defaults = DefaultTitlePrefs();
    Select(window, {0});
    Record(window).penSize = POINT{7, 9};
    Record(window).shadowStyle = kShadowSingle;
    Record(window).shadowOffset = POINT{12, -3};
    // Flipping every bit makes the byte differ from what it was, so an R that left the paint alone
    // would show.
    Record(window).objectPaint[0] ^= 0xFF;
    // Taken after the selection and before R, so these bytes still carry the selection marks.
    const std::vector<uint8_t> title = TitleBytes(window);
    Press('R');
    EXPECT_EQ(Record(window).penSize.x, ReadShort(defaults.At(kPrefPenWidth)));
    EXPECT_EQ(Record(window).penSize.y, ReadShort(defaults.At(kPrefPenHeight)));
    EXPECT_EQ(Record(window).shadowStyle, ReadShort(defaults.At(kPrefShadowStyle)));
    // The preference holds both offsets as one long, so the two halves are packed before they are
    // compared.
    EXPECT_EQ(PackHalves(Record(window).shadowOffset.x, Record(window).shadowOffset.y),
              ReadLong(defaults.At(kPrefShadowOffset)));
    EXPECT_EQ(Record(window).objectPaint[0], defaults.At(kPrefObjectPaint)[0]);
    EXPECT_EQ(SelectedIndices(window), std::vector<int16_t>{}) << "the selection goes first";
    std::vector<uint8_t> deselected = title;
    // Only the object's state and the selected count may differ from the bytes saved before R. Any
    // other difference means that resetting the tools reached the objects themselves.
    deselected[kHeaderSize + kObjState] = 0;
    WriteShort(&deselected[kHdrSelectedCount], 0);
    EXPECT_EQ(TitleBytes(window), deselected) << "the title's objects keep their settings";
}

TEST_F(TitleKeys, TheBackquoteKeyTogglesDraft) {
    const HWND window = OpenObjects({{kTypeFramedRect, kRect, {}}});
    ASSERT_NE(window, 0);
    // The starting value is read rather than assumed, so the test holds whichever way Draft
    // begins. Two presses must lead back to it.
    const uint8_t before = Record(window).draft;
    Press(VK_OEM_3);
    EXPECT_EQ(Record(window).draft, before ? 0 : 1);
    Press(VK_OEM_3);
    EXPECT_EQ(Record(window).draft, before);
}

TEST_F(TitleKeys, CtrlCommaAndPeriodStepTheFontSize) {
    struct Case {
        int key;
        ModifierKeys modifiers;
        int16_t start;
        int16_t expected;
    };
    // Ctrl steps by 1 and Ctrl with Shift by 5. The results are kept in range: 6 less 5 would be 1
    // but stops at 4, and 400 does not grow. Without Ctrl the key leaves the size alone.
    const Case cases[] = {
        {VK_OEM_PERIOD, ModifierKeys::Ctrl, 24, 25},
        {VK_OEM_PERIOD, ModifierKeys::Ctrl | ModifierKeys::Shift, 24, 29},
        {VK_OEM_COMMA, ModifierKeys::Ctrl, 24, 23},
        {VK_OEM_COMMA, ModifierKeys::Ctrl | ModifierKeys::Shift, 24, 19},
        {VK_OEM_PERIOD, ModifierKeys::Ctrl, 400, 400},
        {VK_OEM_COMMA, ModifierKeys::Ctrl | ModifierKeys::Shift, 6, 4},
        {VK_OEM_PERIOD, ModifierKeys::None, 24, 24},
    };
    for (const Case& c : cases) {
        const HWND window = OpenObjects({{kTypeFramedRect, kRect, {}}});
        ASSERT_NE(window, 0);
        Record(window).textSettings.size = c.start;
        Press(c.key, c.modifiers);
        EXPECT_EQ(Record(window).textSettings.size, c.expected) << "from " << c.start << " key " << c.key;
        Close(window);
    }
}

TEST_F(TitleKeys, CtrlUpAndDownStepTheSelectedTextsLeading) {
    struct Case {
        int key;
        ModifierKeys modifiers;
        int16_t expected;   // from 0
    };
    // Up lowers the leading and Down raises it, by 5 or, with Shift, by 25. Negative values are
    // allowed, so there is no stop at 0 on the way up.
    const Case cases[] = {
        {VK_UP, ModifierKeys::Ctrl, -5},
        {VK_DOWN, ModifierKeys::Ctrl, 5},
        {VK_UP, ModifierKeys::Ctrl | ModifierKeys::Shift, -25},
        {VK_DOWN, ModifierKeys::Ctrl | ModifierKeys::Shift, 25},
        {VK_UP, ModifierKeys::None, 0},   // a nudge, not a leading step
    };
    for (const Case& c : cases) {
        const HWND window = OpenObjects({{kTypeText, {60, 90, 200, 140}, {}}});
        ASSERT_NE(window, 0);
        Select(window, {0});
        Press(c.key, c.modifiers);
        EXPECT_EQ(ReadShort(RecordBytes(window, 0).data() + kTextLeading), c.expected)
            << "key " << c.key << " modifiers " << int(c.modifiers);
        Close(window);
    }
}

TEST_F(TitleKeys, ReturnOpensTheSelectedTextWhollySelectedAndTypesNoLineBreak) {
    const HWND window = OpenObjects({{kTypeFramedRect, kRect, {}}, {kTypeText, {60, 90, 200, 140}, {}}});
    ASSERT_NE(window, 0);
    Select(window, {1});
    Press(VK_RETURN);
    ASSERT_EQ(Record(window).editingText, 1);
    ASSERT_NE(Record(window).editRecord, nullptr);
    const text::TextEditRecord& edit = text::EditRecordOf(Record(window).editRecord);
    // The text has two characters and the selection covers both. A line break typed by the same
    // key would have replaced them and left a count of 1.
    EXPECT_EQ(edit.charCount, 2);
    EXPECT_EQ(edit.selStart, 0);
    EXPECT_EQ(edit.selEnd, 2);
}

TEST_F(TitleKeys, DeleteInAnEditedTextDeletesOneCharacterAPress) {
    const HWND window = OpenObjects({{kTypeText, {60, 90, 200, 140}, {}}});
    ASSERT_NE(window, 0);
    Select(window, {0});
    Press(VK_RETURN);
    ASSERT_EQ(Record(window).editingText, 1);
    // Return selects the whole text, and Delete would then remove both characters. Home drops the
    // selection and puts the caret before the first one.
    Press(VK_HOME);
    Press(VK_DELETE);
    const text::TextEditRecord& edit = text::EditRecordOf(Record(window).editRecord);
    ASSERT_EQ(edit.charCount, 1) << "the key's release must not delete again";
    // The characters are stored as shorts. The one left is the second, so it was the character
    // after the caret that went.
    EXPECT_EQ(ReadShort(*edit.chars), 'i');
}

}  // namespace
}  // namespace window_test
