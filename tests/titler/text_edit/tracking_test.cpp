// Tracking steps, pair kerning, the mouse in the edited box, select all and
// the edit's undo snapshot.
#include <gtest/gtest.h>

#include "document/title_format.h"
#include "host/memory.h"
#include "platform/display.h"
#include "platform/user.h"
#include "text_edit_support.h"
#include "window/title_window.h"
#include "window/undo_snapshot.h"

namespace text_edit_test {
namespace {

// Adjusts tracking, clicks and drags in the box and takes snapshots of an open edit, checking the
// edit record after each stage. The amount between two characters is kept in the entry of the left
// one, and TrackingOf reads it as a long two bytes into entry i. The tests type a text, put the
// caret or selection in place, act, and then look at the record. The memory tests make allocations
// fail at chosen points, and blocks made by a restore are disposed one by one by the test that
// asked for them.
Fixed TrackingOf(const text::TextEditRecord& edit, int i) {
    return title::ReadLong(*edit.chars + i * title::kTextCharEntrySize + 2);
}

class Tracking : public TextEditTest {};

TEST_F(Tracking, StepsGoTwentyTimesEitherWayAndTheTwentyFirstIsRefused) {
    struct Case {
        text::TrackingKind kind;
        Fixed afterTwenty;
    };
    // One step is 1638, the amount a single key press gives in the selection test, so twenty steps
    // from 0 make 20 × 1638 = 32760.
    for (const Case c : {Case{text::TrackingKind::kTighter, -32760}, Case{text::TrackingKind::kLooser, 32760}}) {
        const HWND window = OpenWindow();
        BeginAt(window, RECT{10, 10, 18, 200});
        Type(window, "oo");
        // The caret moves from 2 to 1, between the two characters. At the end of the text there
        // would be no pair to adjust, and the amount under test is in entry 0.
        Press(VK_LEFT);
        ASSERT_TRUE(text::CanAdjustTracking(Record(window)));
        for (int i = 0; i < 20; ++i) text::AdjustTracking(window, Record(window), c.kind);
        EXPECT_EQ(TrackingOf(Edit(window), 0), c.afterTwenty);
        text::AdjustTracking(window, Record(window), c.kind);
        EXPECT_EQ(TrackingOf(Edit(window), 0), c.afterTwenty) << "the 21st step was taken";
        EXPECT_EQ(TrackingOf(Edit(window), 1), 0);
        // Clearing goes to 0 in one call, whatever number of steps was taken before.
        text::AdjustTracking(window, Record(window), text::TrackingKind::kClear);
        EXPECT_EQ(TrackingOf(Edit(window), 0), 0);
        Close(window);
    }
}

TEST_F(Tracking, ASelectionStepsEachPairInsideItAndTheKeysReachIt) {
    const HWND window = OpenWindow();
    BeginAt(window, RECT{10, 10, 18, 200});
    Type(window, "abcd");
    Press(VK_LEFT);
    // The caret is at 3 here. The two shifted presses carry it back to 1, and the selection is
    // still kept in order, start 1 and end 3.
    Press(VK_LEFT, ModifierKeys::Shift);
    Press(VK_LEFT, ModifierKeys::Shift);   // "a[bc]d"
    const text::TextEditRecord& edit = Edit(window);
    ASSERT_EQ(edit.selStart, 1);
    ASSERT_EQ(edit.selEnd, 3);
    // This goes through the window procedure instead of calling AdjustTracking. Only the pair b-c
    // has both characters inside the selection, so entry 1 alone gets a step.
    Press(VK_RIGHT, ModifierKeys::Ctrl);   // looser
    EXPECT_EQ(TrackingOf(edit, 0), 0);
    EXPECT_EQ(TrackingOf(edit, 1), 1638) << "the pair b-c";
    EXPECT_EQ(TrackingOf(edit, 2), 0) << "c's pair with d is outside the selection";
    EXPECT_EQ(TrackingOf(edit, 3), 0);
}

TEST_F(Tracking, NothingToAdjustAtEitherEndOrWithOneCharacterSelected) {
    const HWND window = OpenWindow();
    BeginAt(window, RECT{10, 10, 18, 200});
    Type(window, "ab");
    EXPECT_FALSE(text::CanAdjustTracking(Record(window)));   // caret at the end
    Press(VK_HOME);
    EXPECT_FALSE(text::CanAdjustTracking(Record(window)));   // caret at the start
    // A selection of 0 to 1 holds no pair. The next press makes it 0 to 2, which holds the pair
    // a-b and so can be adjusted.
    Press(VK_RIGHT, ModifierKeys::Shift);
    EXPECT_FALSE(text::CanAdjustTracking(Record(window)));   // one character
    Press(VK_RIGHT, ModifierKeys::Shift);
    EXPECT_TRUE(text::CanAdjustTracking(Record(window)));
}

TEST_F(Tracking, AutomaticKerningSetsTheFontsPairAmountAndDeletingRekerns) {
    const HWND window = OpenWindow(Attributes{"Arial", 72});
    BeginAt(window, RECT{10, 10, 18, 200});
    Type(window, "AVo");
    // Typing has already kerned the pair, before any tracking command is given. The amount is kept
    // to compare with what kAutoKern sets later.
    const Fixed kerned = TrackingOf(Edit(window), 0);
    EXPECT_LT(kerned, 0);
    // Two presses take the caret from 3 to 1, between A and V, so that clearing and kerning both
    // act on entry 0 and the delete key then removes V.
    Press(VK_LEFT);
    Press(VK_LEFT);
    text::AdjustTracking(window, Record(window), text::TrackingKind::kClear);
    EXPECT_EQ(TrackingOf(Edit(window), 0), 0);
    text::AdjustTracking(window, Record(window), text::TrackingKind::kAutoKern);
    EXPECT_EQ(TrackingOf(Edit(window), 0), kerned);
    Press(VK_DELETE);   // "Ao": A is kerned against o now
    EXPECT_EQ(EditedText(Edit(window)), "Ao");
    EXPECT_NE(TrackingOf(Edit(window), 0), kerned);
}

class Mouse : public TextEditTest {
protected:
    // A press and release at the window point, through the display.
    void ClickAt(HWND window, POINT p, ModifierKeys modifiers = ModifierKeys::None) {
        // The queue takes screen coordinates, while the tests work out their points in the window.
        ClientToScreen(window, &p);
        QueueClick(p.x, p.y, modifiers);
        window_test::DispatchPending();
    }
};

TEST_F(Mouse, AClickPutsTheCaretBeforeOrAfterTheCharacterByItsHalf) {
    const HWND window = OpenWindow(Attributes{"Courier New", 36});
    BeginAt(window, RECT{10, 10, 18, 200});
    Type(window, "mmmm\nmm");
    const text::TextEditRecord& edit = Edit(window);
    const POINT first = text::CaretPoint(window, edit, 1);   // between the first two
    const POINT second = text::CaretPoint(window, edit, 2);
    // The distance between two neighbouring caret positions is the width of the character at index
    // 1.
    const int width = second.x - first.x;
    // The offsets below need room to differ: a width of 4 would give 1, 1, 3 and 3, and test no
    // more than two places.
    ASSERT_GT(width, 4);
    struct Case {
        int dx;
        int16_t index;
    };
    // With a width of 20 the offsets are 1, 9, 11 and 19. The first two fall in the left half and
    // give index 1, the others in the right half and give 2. The exact middle is not tested.
    for (const Case c : {Case{1, 1}, Case{width / 2 - 1, 1}, Case{width / 2 + 1, 2}, Case{width - 1, 2}}) {
        ClickAt(window, POINT{static_cast<int16_t>(first.x + c.dx), static_cast<int16_t>(first.y - 2)});
        EXPECT_EQ(edit.selStart, c.index) << "dx " << c.dx;
        EXPECT_EQ(edit.selEnd, c.index) << "dx " << c.dx;
    }
    // Below the last line: the end of the last line.
    const RECT box = [&] {
        // The edit keeps its box in title coordinates, so a copy is converted before it can be
        // clicked in.
        RECT r = edit.box;
        title::TitleToWindowRect(window, &r);
        return r;
    }();
    ClickAt(window, POINT{static_cast<int16_t>(box.left + 1), static_cast<int16_t>(box.bottom - 1)});
    EXPECT_EQ(edit.selStart, 5);   // the start of the second line
    ClickAt(window, POINT{static_cast<int16_t>(box.right - 1), static_cast<int16_t>(box.bottom - 1)});
    // Four letters and the break take indexes 0 to 4, so the second line runs from 5 to 7, which
    // is also the end of the text.
    EXPECT_EQ(edit.selStart, 7);
    // A click inside the box but past the characters moves the caret and does not end the edit.
    EXPECT_EQ(Record(window).editingText, 1);
}

TEST_F(Mouse, ShiftClickExtendsAndADragSelects) {
    const HWND window = OpenWindow(Attributes{"Courier New", 36});
    BeginAt(window, RECT{10, 10, 18, 200});
    Type(window, "mmmmmm");
    const text::TextEditRecord& edit = Edit(window);
    const POINT at2 = text::CaretPoint(window, edit, 2);
    const POINT at5 = text::CaretPoint(window, edit, 5);
    ClickAt(window, POINT{static_cast<int16_t>(at2.x + 1), static_cast<int16_t>(at2.y - 2)});
    ASSERT_EQ(edit.selStart, 2);
    // With Shift the end set by the first click stays at 2 and only the other end moves.
    ClickAt(window, POINT{static_cast<int16_t>(at5.x + 1), static_cast<int16_t>(at5.y - 2)}, ModifierKeys::Shift);
    EXPECT_EQ(edit.selStart, 2);
    EXPECT_EQ(edit.selEnd, 5);

    // The drag runs backwards, from 5 to 2, and the selection must still come out with its start
    // before its end. One pixel right of a caret point is in the left half of the character, so it
    // gives that same index.
    POINT from{static_cast<int16_t>(at5.x + 1), static_cast<int16_t>(at5.y - 2)};
    POINT to{static_cast<int16_t>(at2.x + 1), static_cast<int16_t>(at2.y - 2)};
    ClientToScreen(window, &from);
    ClientToScreen(window, &to);
    // The whole gesture is queued before anything is dispatched, so the release is already waiting
    // when the press is handled.
    QueueInput(InputEvent::Make(InputEvent::Kind::MouseDown, from.x, from.y));
    QueueInput(InputEvent::Make(InputEvent::Kind::MouseMove, to.x, to.y));
    QueueInput(InputEvent::Make(InputEvent::Kind::MouseUp, to.x, to.y));
    window_test::DispatchPending();
    EXPECT_EQ(edit.selStart, 2);
    EXPECT_EQ(edit.selEnd, 5);
    // The dash replaces the three selected characters, 2 to 4, and leaves two before it and one
    // after.
    Type(window, "-");
    EXPECT_EQ(EditedText(edit), "mm-m");
}

TEST_F(Mouse, SelectAllSelectsTheWholeText) {
    const HWND window = OpenWindow();
    BeginAt(window, RECT{10, 10, 18, 200});
    Type(window, "Whole");
    text::SelectAllText(window, Record(window));
    EXPECT_EQ(Edit(window).selStart, 0);
    EXPECT_EQ(Edit(window).selEnd, 5);
    EXPECT_TRUE(text::EditHasSelection(Record(window)));
    // The size is in bytes, not characters: five entries of 6 bytes each.
    EXPECT_EQ(text::EditTextBytes(Record(window)), 30);
}

class Snapshot : public TextEditTest {};

TEST_F(Snapshot, RestoresTheRecordCharactersWidthsAndTrailingEntries) {
    const HWND window = OpenWindow();
    text::TextEditRecord& edit = BeginAt(window, RECT{10, 10, 18, 200});
    Type(window, "Undo me");
    edit.reserved[4] = 1;   // one trailing entry
    edit.trailing = NewBlock(title::kTextTrailingEntrySize);
    // The block must be as long as the entry count says. Rising values make a copy that was missed
    // or cut short show up in the comparison.
    for (int i = 0; i < title::kTextTrailingEntrySize; ++i) (*edit.trailing)[i] = static_cast<uint8_t>(i + 1);
    const Handle snapshot = text::SnapshotEditText(window, edit);
    ASSERT_NE(snapshot, nullptr);
    const Handle restored = text::RestoreEditText(snapshot);
    ASSERT_NE(restored, nullptr);
    const text::TextEditRecord& copy = text::EditRecordOf(restored);
    EXPECT_EQ(EditedText(copy), "Undo me");
    EXPECT_EQ(copy.selStart, edit.selStart);
    EXPECT_EQ(copy.linePitch, edit.linePitch);
    EXPECT_EQ(copy.undoPending, 1);
    // The copy needs a character block of its own, since the edit and the restored record are
    // disposed separately.
    EXPECT_NE(copy.chars, edit.chars);
    EXPECT_EQ(title_test::BlockBytes(copy.widthTable), title_test::BlockBytes(edit.widthTable));
    EXPECT_EQ(title_test::BlockBytes(copy.trailing), title_test::BlockBytes(edit.trailing));

    // With no memory nothing is made and nothing is left behind.
    const int32_t live = LiveBlockCount();
    // A restore of this edit makes at least four blocks, for the record, characters, widths and
    // trailing entries. With `after` at 3 three succeed and the fourth fails, and those three must
    // be released for the count to return to `live`.
    for (int after = 0; after < 4; ++after) {
        FailAllocationsAfter(after);
        EXPECT_EQ(text::RestoreEditText(snapshot), nullptr) << after;
        StopFailingAllocations();
        EXPECT_EQ(LiveBlockCount(), live) << after;
    }
    // The handles are copied into the list before the loop starts, so `copy`, which lies inside
    // `restored`, is not read after that block is gone.
    for (Handle block : {copy.chars, copy.widthTable, copy.trailing, restored}) DisposeBlock(block);
    DisposeBlock(snapshot);
}

TEST_F(Snapshot, OneUndoStepForARunOfTyping) {
    const HWND window = OpenWindow();
    BeginAt(window, RECT{10, 10, 18, 200});
    Type(window, "one");
    // Left and right bring the caret back to 3 but end the run of typing. What follows is then a
    // new undo step, whose snapshot holds "one".
    Press(VK_LEFT);
    Press(VK_RIGHT);
    Type(window, " two");
    ASSERT_EQ(Record(window).undoKind, title::kUndoTextEdit);
    // Restoring makes new blocks and leaves the window's undo copy in place, so the test disposes
    // only what it got here.
    const Handle before = text::RestoreEditText(Record(window).undoCopy);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(EditedText(text::EditRecordOf(before)), "one");
    const text::TextEditRecord& copy = text::EditRecordOf(before);
    for (Handle block : {copy.chars, copy.widthTable, before}) DisposeBlock(block);
}

// Undo rebuilds the edit from its snapshot; when memory runs out on the
// way the edit goes on as it was, its text kept, and can still be undone.
TEST_F(Snapshot, AnUndoWithoutMemoryKeepsTheEditedText) {
    const HWND window = OpenWindow();
    BeginAt(window, RECT{10, 10, 18, 200});
    Type(window, "one");
    Press(VK_LEFT);
    Press(VK_RIGHT);
    Type(window, " two");
    ASSERT_EQ(Record(window).undoKind, title::kUndoTextEdit);
    // Each round allows one more allocation than the last. A failed undo leaves "one two" with its
    // undo still ready for the next round. The loop has to stop at the first success, because
    // another undo would bring " two" back.
    for (int after = 0; after < 8; ++after) {
        FailAllocationsAfter(after);
        title::Undo(window, Record(window));
        StopFailingAllocations();
        ASSERT_NE(Record(window).editRecord, nullptr) << after;
        const std::string text = EditedText(Edit(window));
        EXPECT_TRUE(text == "one two" || text == "one") << after << ": " << text;
        if (text == "one") break;   // enough memory this time: undone
    }
    EXPECT_EQ(EditedText(Edit(window)), "one");
    title::Undo(window, Record(window));
    EXPECT_EQ(EditedText(Edit(window)), "one two") << "the undo is its own redo";
}

}  // namespace
}  // namespace text_edit_test
