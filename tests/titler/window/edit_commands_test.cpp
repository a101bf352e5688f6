// The host's Edit commands on a Title window through XMESSAGE 13: undo and
// redo, copy and paste through the scrap (between windows too), cut,
// clear, duplicate, with the title's bytes read back.
#include <gtest/gtest.h>

#include "command_test_support.h"
#include "document/title_format.h"
#include "host/memory.h"
#include "host/scrap.h"
#include "platform/display.h"
#include "window/command_dispatch.h"

namespace window_test {
namespace {

using namespace title;

// Runs the Edit commands on open titles and compares title and scrap bytes before and after. The
// scrap is shared by all windows, so SetUp empties it and a test sees just what it put there
// itself. Commands act on the selection that Select wrote into the records; copy and cut send
// those records to the scrap, and paste appends them to a title, perhaps another window's.
// ScrapBytes reads the scrap back for comparison. The commands return 1 wherever the result is
// checked, even when they had nothing to do.
class EditCommands : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        ClearScrap();
    }
    static std::vector<uint8_t> ScrapBytes(uint32_t type) {
        Handle block = NewBlock(0);
        int32_t offset = 0;
        // The length can be zero or negative when there is no such data; the copy below then comes
        // out empty.
        const int32_t length = GetScrapData(block, type, &offset);
        std::vector<uint8_t> bytes(*block, *block + (length > 0 ? length : 0));
        DisposeBlock(block);
        return bytes;
    }
};

// The two rectangles differ in place and size, so bounds show which object is left after a
// deletion.
constexpr RECT kRect{10, 10, 50, 30};
constexpr RECT kOval{100, 60, 180, 120};

TEST_F(EditCommands, UndoIsItsOwnRedo) {
    const HWND window = OpenObjects({{kTypeFramedRect, kRect, {}}, {kTypeFilledOval, kOval, {}}});
    ASSERT_NE(window, 0);
    Select(window, {0});
    // Taken after Select, so the selection is part of the state that undo has to bring back.
    const std::vector<uint8_t> before = TitleBytes(window);
    EXPECT_EQ(Command(window, kClearMenuCommand), 1);
    const std::vector<uint8_t> cleared = TitleBytes(window);
    ASSERT_EQ(ObjectCount(window), 1);
    EXPECT_EQ(Command(window, kUndoMenuCommand), 1);
    EXPECT_EQ(TitleBytes(window), before) << "the first undo brings the object back, selected";
    EXPECT_EQ(Command(window, kUndoMenuCommand), 1);
    EXPECT_EQ(TitleBytes(window), cleared) << "the second undo redoes";
    // A third undo shows that the command goes on switching between the two states and does not
    // stop after one redo.
    EXPECT_EQ(Command(window, kUndoMenuCommand), 1);
    EXPECT_EQ(TitleBytes(window), before);
}

TEST_F(EditCommands, NothingToUndoChangesNothing) {
    const HWND window = OpenObjects({{kTypeFramedRect, kRect, {}}});
    ASSERT_NE(window, 0);
    const std::vector<uint8_t> before = TitleBytes(window);
    EXPECT_EQ(Record(window).undoKind, kUndoNone);
    EXPECT_EQ(Command(window, kUndoMenuCommand), 1);
    EXPECT_EQ(TitleBytes(window), before);
}

TEST_F(EditCommands, DuplicateGivesSelectedCopiesFifteenPixelsOnOrAtFiveFive) {
    struct Case {
        RECT source;
        RECT expected;
    };
    // The first copy moves from (10, 10) to (25, 25). The second would start at 230 + 15 = 245,
    // below the 240 high frame, so it goes to (5, 5) and keeps its size of 18 by 8, ending at (23,
    // 13).
    const Case cases[] = {
        {kRect, {25, 25, 65, 45}},
        // Moved 15 further it would miss the 320 × 240 frame.
        {{300, 230, 318, 238}, {5, 5, 23, 13}},
    };
    for (const Case& c : cases) {
        const HWND window = OpenObjects({{kTypeFramedRect, c.source, {}}});
        ASSERT_NE(window, 0);
        Select(window, {0});
        EXPECT_EQ(Command(window, kDuplicateMenuCommand), 1);
        ASSERT_EQ(ObjectCount(window), 2);
        EXPECT_EQ(RectText(BoundsOf(window, 0)), RectText(c.source));
        EXPECT_EQ(RectText(BoundsOf(window, 1)), RectText(c.expected));
        EXPECT_EQ(SelectedIndices(window), std::vector<int16_t>{1}) << "the source is deselected";
        Close(window);
    }
}

TEST_F(EditCommands, CopyPutsTheSelectedRecordsOnTheScrapInTitleOrder) {
    const HWND window =
        OpenObjects({{kTypeFramedRect, kRect, {}}, {kTypeLine, kOval, {}}, {kTypeFilledOval, kOval, {}}});
    ASSERT_NE(window, 0);
    Select(window, {0, 2});
    EXPECT_EQ(Command(window, kCopyMenuCommand), 1);
    // The scrap starts with the number of records as a 16-bit value, low byte first. The records
    // follow back to back, with nothing for the unselected line between them.
    std::vector<uint8_t> expected = {2, 0};
    for (int16_t i : {0, 2}) {
        const std::vector<uint8_t> record = RecordBytes(window, i);
        expected.insert(expected.end(), record.begin(), record.end());
    }
    EXPECT_EQ(ScrapBytes(kScrapRecordsType), expected);
    EXPECT_EQ(ObjectCount(window), 3) << "copy leaves the title alone";
}

TEST_F(EditCommands, TheScrapsCountIsTheRecordsItHolds) {
    const HWND window = OpenObjects({{kTypeFramedRect, kRect, {}}, {kTypeFilledOval, kOval, {}}});
    ASSERT_NE(window, 0);
    Select(window, {1});
    // The header now says two while one object carries the flag. Copy must count the records it
    // writes, or a later paste would look for one that is not there.
    WriteShort(*Record(window).title + kHdrSelectedCount, 2);   // a header that disagrees with the flags
    Command(window, kCopyMenuCommand);
    const std::vector<uint8_t> scrap = ScrapBytes(kScrapRecordsType);
    ASSERT_GE(scrap.size(), 2u);
    EXPECT_EQ(ReadShort(scrap.data()), 1);
    EXPECT_EQ(scrap.size(), 2u + RecordBytes(window, 1).size());
}

TEST_F(EditCommands, PasteIntoASecondWindowAppendsSelectedCopies) {
    // The files have different names, so the second title does not overwrite the first.
    const HWND source = OpenObjects({{kTypeFramedRect, kRect, {}}, {kTypeFilledOval, kOval, {}}}, "source.vnt");
    const HWND target = OpenObjects({{kTypeLine, kOval, {}}}, "target.vnt");
    ASSERT_NE(source, 0);
    ASSERT_NE(target, 0);
    Select(source, {1});
    Command(source, kCopyMenuCommand);
    // Read while the object is still selected, so the selected flag is among the bytes the pasted
    // record must match.
    const std::vector<uint8_t> copied = RecordBytes(source, 1);
    // Something is selected in the target beforehand, to show that paste clears it.
    Select(target, {0});
    EXPECT_EQ(Command(target, kPasteMenuCommand), 1);
    ASSERT_EQ(ObjectCount(target), 2);
    EXPECT_EQ(RecordBytes(target, 1), copied) << "same bytes, the selected flag included";
    EXPECT_EQ(SelectedIndices(target), std::vector<int16_t>{1}) << "what was selected before is not";
    EXPECT_EQ(Command(target, kUndoMenuCommand), 1);
    EXPECT_EQ(ObjectCount(target), 1);
}

TEST_F(EditCommands, PastingAnObjectOutsideTheFrameLandsAtFiveFive) {
    // The object lies wholly outside the 320 × 240 frame from the start, so a copy in the same
    // place could not be seen.
    const HWND wide = OpenObjects({{kTypeFilledRect, {500, 300, 540, 320}, {}}}, "wide.vnt");
    ASSERT_NE(wide, 0);
    Select(wide, {0});
    Command(wide, kCopyMenuCommand);
    EXPECT_EQ(Command(wide, kPasteMenuCommand), 1);
    ASSERT_EQ(ObjectCount(wide), 2);
    // The pasted copy keeps its size of 40 by 20, so from (5, 5) it reaches (45, 25).
    EXPECT_EQ(RectText(BoundsOf(wide, 1)), RectText(RECT{5, 5, 45, 25}));
}

TEST_F(EditCommands, PasteWithoutObjectsOnTheScrapBeepsAndAddsNothing) {
    const HWND window = OpenObjects({{kTypeFramedRect, kRect, {}}});
    ASSERT_NE(window, 0);
    const uint8_t bogus[] = {5, 0, 1, 2, 3};   // claims five records, holds none
    PutScrapData(sizeof bogus, kScrapRecordsType, bogus);
    // Counted before both pastes, so the single extra beep expected at the end also shows that the
    // damaged data made none.
    const int beeps = BeepCount();
    EXPECT_EQ(Command(window, kPasteMenuCommand), 1);
    EXPECT_EQ(ObjectCount(window), 1);
    ClearScrap();
    Command(window, kPasteMenuCommand);
    EXPECT_EQ(ObjectCount(window), 1);
    EXPECT_EQ(BeepCount(), beeps + 1) << "no data at all beeps; damaged records end the paste";
}

TEST_F(EditCommands, PasteAndDuplicateStopAtAHundredObjectsKeepingWhatTheyAdded) {
    // Ninety-eight lines and one framed rectangle leave room for one more object below the limit
    // of a hundred.
    std::vector<ObjectSpec> objects(98, ObjectSpec{kTypeLine, kRect, {}});
    objects.push_back({kTypeFramedRect, {20, 20, 60, 40}, {}});
    for (int32_t command : {kPasteMenuCommand, kDuplicateMenuCommand}) {
        const HWND window = OpenObjects(objects, "full.vnt");
        ASSERT_NE(window, 0);
        ASSERT_EQ(ObjectCount(window), 99);
        // Two records on the scrap, or two selected to duplicate: one fits.
        Select(window, {97, 98});
        // Paste needs the two records on the scrap first, while duplicate works from the selection
        // directly.
        if (command == kPasteMenuCommand) Command(window, kCopyMenuCommand);
        Command(window, command);
        ASSERT_EQ(ObjectCount(window), 100) << "command " << command;
        // The copy that fitted is selected and both sources are not, although the command stopped
        // halfway.
        EXPECT_EQ(SelectedIndices(window), std::vector<int16_t>{99}) << "command " << command;
        EXPECT_EQ(TypeOf(window, 99), kTypeLine) << "the first of the two, in order";
        Close(window);
    }
}

TEST_F(EditCommands, CutCopiesAndDeletesButNothingSelectedDoesNeither) {
    const HWND window = OpenObjects({{kTypeFramedRect, kRect, {}}, {kTypeFilledOval, kOval, {}}});
    ASSERT_NE(window, 0);
    // A marker on the scrap shows whether a cut with nothing selected replaces what was there.
    const uint8_t marker[] = {1, 0};
    PutScrapData(sizeof marker, kScrapRecordsType, marker);
    EXPECT_EQ(Command(window, kCutMenuCommand), 1);
    EXPECT_EQ(ObjectCount(window), 2);
    EXPECT_EQ(ScrapBytes(kScrapRecordsType), std::vector<uint8_t>(marker, marker + 2)) << "the scrap is kept";
    EXPECT_EQ(Record(window).undoKind, kUndoNone);

    Select(window, {0});
    // The bytes are saved before the cut, since the record is gone from the title afterwards.
    const std::vector<uint8_t> cut = RecordBytes(window, 0);
    EXPECT_EQ(Command(window, kCutMenuCommand), 1);
    ASSERT_EQ(ObjectCount(window), 1);
    // The remaining object moves down to index 0, and its bounds show that the right one was
    // deleted.
    EXPECT_EQ(RectText(BoundsOf(window, 0)), RectText(kOval));
    std::vector<uint8_t> expected = {1, 0};
    expected.insert(expected.end(), cut.begin(), cut.end());
    EXPECT_EQ(ScrapBytes(kScrapRecordsType), expected);
}

}  // namespace
}  // namespace window_test
