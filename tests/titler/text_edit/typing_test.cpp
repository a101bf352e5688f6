// Typing, the caret and selection keys and deleting in an edited text,
// each case ending in the committed record's characters.
#include <gtest/gtest.h>

#include "document/title_format.h"
#include "platform/display.h"
#include "platform/user.h"
#include "text_edit_support.h"

namespace text_edit_test {
namespace {

// One step of a case: characters typed, or a key pressed.
struct Step {
    std::string typed;   // typed when not empty
    // Looked at only when `typed` is empty.
    int key = 0;
    ModifierKeys modifiers = ModifierKeys::None;
};

// The text must not be empty, or the step would run as a press of key 0.
Step Typed(std::string text) { return Step{std::move(text)}; }
Step Key(int key, ModifierKeys modifiers = ModifierKeys::None) { return Step{"", key, modifiers}; }

// Selection positions count characters from 0, and a line break counts as one: in "ab\ncd" the
// second line starts at 3.
struct EditCase {
    const char* name;
    std::vector<Step> steps;
    const char* stored;   // the committed text
    int16_t selStart;     // the edit's selection before the commit
    int16_t selEnd;
};

class EditingKeys : public TextEditTest, public ::testing::WithParamInterface<EditCase> {};

// Runs the steps in order on one new edit, then checks the selection and the stored text. The
// selection has to be read before EndEditText, because it belongs to the edit and not to the
// stored record. The title is new, so the committed text is record 0.
TEST_P(EditingKeys, StoreTheTextTheKeysMade) {
    const EditCase& c = GetParam();
    const HWND window = OpenWindow();
    BeginAt(window, RECT{20, 20, 28, 200});
    for (const Step& step : c.steps) {
        if (!step.typed.empty()) {
            Type(window, step.typed);
        } else {
            Press(step.key, step.modifiers);
        }
    }
    const text::TextEditRecord& edit = Edit(window);
    EXPECT_EQ(edit.selStart, c.selStart) << c.name;
    EXPECT_EQ(edit.selEnd, c.selEnd) << c.name;
    text::EndEditText(window, Record(window));
    EXPECT_EQ(Record(window).editingText, 0);
    EXPECT_EQ(StoredText(window, 0), c.stored) << c.name;
}

const ModifierKeys kShift = ModifierKeys::Shift;

// In "up keeps the column" the caret goes from 7 to 6, column 2 of the line that starts at 4, then
// up to 2, and typing leaves it at 3. In "down keeps the column" it goes 7, 3, 0, 1, then 5, and
// typing leaves it at 6. The last case writes its literal in two pieces because "\x03c" would be
// read as one hexadecimal escape. The tab is dropped, so four characters remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditingKeys,
    ::testing::Values(
        EditCase{"typed", {Typed("Title")}, "Title", 5, 5},
        EditCase{"backspace deletes one", {Typed("Title"), Key(VK_BACK)}, "Titl", 4, 4},
        EditCase{"delete deletes one", {Typed("Title"), Key(VK_HOME), Key(VK_DELETE)}, "itle", 0, 0},
        EditCase{"backspace at 0 changes nothing", {Typed("ab"), Key(VK_HOME), Key(VK_BACK)}, "ab", 0, 0},
        EditCase{"delete at the end changes nothing", {Typed("ab"), Key(VK_DELETE)}, "ab", 2, 2},
        EditCase{"left at 0 stays", {Typed("ab"), Key(VK_LEFT), Key(VK_LEFT), Key(VK_LEFT)}, "ab", 0, 0},
        EditCase{"shift right at the end changes nothing", {Typed("ab"), Key(VK_RIGHT, kShift)}, "ab", 2, 2},
        EditCase{"shift left selects", {Typed("abc"), Key(VK_LEFT, kShift), Key(VK_LEFT, kShift)}, "abc", 1, 3},
        EditCase{"typing replaces the selection",
                 {Typed("abcd"), Key(VK_LEFT, kShift), Key(VK_LEFT, kShift), Typed("X")}, "abX", 3, 3},
        EditCase{"left collapses a selection to its start",
                 {Typed("abcd"), Key(VK_LEFT, kShift), Key(VK_LEFT, kShift), Key(VK_LEFT), Typed("-")}, "ab-cd", 3, 3},
        EditCase{"right collapses a selection to its end",
                 {Typed("abcd"), Key(VK_HOME), Key(VK_RIGHT, kShift), Key(VK_RIGHT), Typed("-")}, "a-bcd", 2, 2},
        EditCase{"backspace removes the selection",
                 {Typed("abcd"), Key(VK_HOME), Key(VK_RIGHT, kShift), Key(VK_RIGHT, kShift), Key(VK_BACK)}, "cd", 0, 0},
        EditCase{"end goes to the end of the line", {Typed("ab\ncd"), Key(VK_UP), Key(VK_END), Typed("!")},
                 "ab!\ncd", 3, 3},
        EditCase{"home goes to the start of the line", {Typed("ab\ncd"), Key(VK_HOME), Typed(">")}, "ab\n>cd", 4, 4},
        EditCase{"up keeps the column", {Typed("abc\nabc"), Key(VK_LEFT), Key(VK_UP), Typed("|")}, "ab|c\nabc", 3, 3},
        EditCase{"down keeps the column",
                 {Typed("abc\nabc"), Key(VK_UP), Key(VK_HOME), Key(VK_RIGHT), Key(VK_DOWN), Typed("|")}, "abc\na|bc", 6,
                 6},
        EditCase{"down from the last line goes to the end", {Typed("abc"), Key(VK_HOME), Key(VK_DOWN), Typed("!")},
                 "abc!", 4, 4},
        EditCase{"up from the first line goes to the start", {Typed("abc"), Key(VK_UP), Typed("!")}, "!abc", 1, 1},
        EditCase{"control codes are ignored, code 3 breaks the line", {Typed("a\tb\x03" "c")}, "ab\nc", 4, 4}),
    [](const ::testing::TestParamInfo<EditCase>& info) {
        // GoogleTest takes only letters, digits and underscores in these names, so "left at 0
        // stays" becomes "left_at_0_stays". Two cases must not become equal this way, since the
        // names have to be unique.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(TextEditTest, TheThousandAndFirstCharacterBeepsAndIsRefused) {
    const HWND window = OpenWindow(Attributes{"Arial", 9});
    BeginAt(window, RECT{4, 4, 12, 230});
    Type(window, std::string(1000, 'i'));
    // Type ignores what TypeChar returns, so this count is what shows that all thousand characters
    // were accepted.
    ASSERT_EQ(Edit(window).charCount, 1000);
    // Taken after the thousand characters, so that the difference below belongs to the refused one
    // alone.
    const int beeps = BeepCount();
    EXPECT_FALSE(text::TypeChar(window, Record(window), 'j'));
    EXPECT_EQ(BeepCount(), beeps + 1);
    EXPECT_EQ(Edit(window).charCount, 1000);
    text::EndEditText(window, Record(window));
    EXPECT_EQ(StoredText(window, 0), std::string(1000, 'i'));
}

TEST_F(TextEditTest, AnEmptiedTextIsNotStoredAndAnEditedObjectIsThenGone) {
    const HWND window = OpenWindow();
    BeginAt(window, RECT{20, 20, 28, 200});
    text::EndEditText(window, Record(window));
    EXPECT_EQ(ObjectCount(window), 0);   // nothing typed: nothing stored

    BeginAt(window, RECT{20, 20, 28, 200});
    Type(window, "ab");
    text::EndEditText(window, Record(window));
    ASSERT_EQ(ObjectCount(window), 1);
    // Editing a stored object selects its whole text, here 0 to 2, which is why a single delete
    // key empties it below.
    ASSERT_TRUE(text::BeginEditText(window, Record(window), 0, nullptr));
    EXPECT_EQ(ObjectCount(window), 0);   // out of the title while edited
    EXPECT_EQ(Edit(window).selStart, 0);
    EXPECT_EQ(Edit(window).selEnd, 2);
    Press(VK_DELETE);
    text::EndEditText(window, Record(window));
    EXPECT_EQ(ObjectCount(window), 0);
    // The object left the title when the edit began, and the header must not go on counting it as
    // selected.
    EXPECT_EQ(title::ReadShort(*Record(window).title + title::kHdrSelectedCount), 0);
}

}  // namespace
}  // namespace text_edit_test
