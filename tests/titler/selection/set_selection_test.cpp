// SetSelection, TAB and Shift+TAB, HasSelection, the palette kept in step and
// the undo snapshot, on a headless Title window.
#include <gtest/gtest.h>

#include <cstring>

#include "document/title_format.h"
#include "document/title_records.h"
#include "host/memory.h"
#include "selection_support.h"
#include "tools/palette_ops.h"
#include "window/selection.h"
#include "window/undo_snapshot.h"

namespace {

using namespace title;
using seltest::AddShape;
using seltest::AddText;
using seltest::Describe;
using seltest::SelectedIndices;
using seltest::SelectOnly;

// Checks how selection calls change a title's flags, its stored count and the fields of the window
// record, and how an undo snapshot copies the title. Each test adds objects to the fixture's empty
// title, calls the code directly with the window or its record, and compares the state left
// behind. Flags and count are read separately and joined by State(), so a call that updates one
// without the other fails. Tests that make allocations fail must turn that off again before they
// add more objects.
class SetSelectionTest : public seltest::TitleWindowTest {
protected:
    // Each rectangle is 30 wide and starts 40 after the last, so they never overlap: object 0
    // spans x 10 to 40, object 1 spans 50 to 80. In an empty title the loop counter is also the
    // object's index.
    void AddRectangles(int count) {
        for (int i = 0; i < count; ++i) {
            AddShape(title(), kTypeFramedRect,
                     RECT{static_cast<int16_t>(10 + 40 * i), 10, static_cast<int16_t>(40 + 40 * i), 40});
        }
    }
    std::string State() {
        return Describe(SelectedIndices(title())) + " count " + std::to_string(SelectedCount(title()));
    }
};

TEST_F(SetSelectionTest, ReplaceExtendNoneAndAllKeepFlagsAndCountInStep) {
    AddRectangles(4);
    struct Step {
        int16_t index;
        SelectionMode mode;
        const char* after;
    };
    // The steps share one title, so each starts from what the step before left and their order
    // matters. Extending {2} with 0 gives {0 2}, because the flags are read back in index order
    // and not in the order of selection.
    const Step steps[] = {
        {2, SelectionMode::kReplace, "{2} count 1"},
        {0, SelectionMode::kExtend, "{0 2} count 2"},
        {3, SelectionMode::kExtend, "{0 2 3} count 3"},
        {2, SelectionMode::kExtend, "{0 3} count 2"},   // Shift-click on a selected object deselects it
        {1, SelectionMode::kReplace, "{1} count 1"},
        {kSelectAll, SelectionMode::kReplace, "{0 1 2 3} count 4"},
        {kSelectNone, SelectionMode::kReplace, "{} count 0"},
        {3, SelectionMode::kExtend, "{3} count 1"},
        {3, SelectionMode::kExtend, "{} count 0"},
        {7, SelectionMode::kReplace, "{} count 0"},     // no such object: nothing changes
    };
    for (const Step& step : steps) {
        SetSelection(window(), step.index, step.mode, HandleDrawing::kDraw);
        EXPECT_EQ(State(), step.after) << "after SetSelection(" << step.index << ")";
    }
}

TEST_F(SetSelectionTest, SelectingOneObjectMakesTheObjectPaintEditedAndEndsCreating) {
    AddRectangles(2);
    // Both fields start at values the calls have to change. Extending from an empty selection also
    // leaves exactly one object selected, yet only the later replace moves the edited paint, so
    // the mode decides and not the count. Creating already ends with the extend.
    record().editedPaint = kEditShadowPaint;
    record().creating = 1;
    SetSelection(window(), 1, SelectionMode::kExtend, HandleDrawing::kQuiet);
    EXPECT_EQ(record().creating, 0);
    EXPECT_EQ(record().editedPaint, kEditShadowPaint) << "extending leaves the edited paint";
    SetSelection(window(), 0, SelectionMode::kReplace, HandleDrawing::kQuiet);
    EXPECT_EQ(record().editedPaint, kEditObjectPaint);
}

// With four objects, next from 3 wraps to 0 and previous from 0 wraps to 3. With nothing selected
// there is no place to go on from, so next takes the first object and previous the last.
TEST_F(SetSelectionTest, NextAndPreviousWrapAround) {
    AddRectangles(4);
    struct Case {
        std::vector<int16_t> before;
        const char* next;
        const char* previous;
    };
    const Case cases[] = {
        {{}, "{0}", "{3}"},
        {{0}, "{1}", "{3}"},
        {{2}, "{3}", "{1}"},
        {{3}, "{0}", "{2}"},
        {{1, 2}, "{0}", "{3}"},   // two selected: next selects object 0 alone, previous the last
    };
    for (const Case& c : cases) {
        SelectOnly(title(), c.before);
        SelectNext(window(), record());
        EXPECT_EQ(Describe(SelectedIndices(title())), c.next) << "next from " << Describe(c.before);
        // SelectNext has changed the selection, so the starting state is set again before going
        // the other way.
        SelectOnly(title(), c.before);
        SelectPrevious(window(), record());
        EXPECT_EQ(Describe(SelectedIndices(title())), c.previous) << "previous from " << Describe(c.before);
        EXPECT_EQ(SelectedCount(title()), 1);
    }
}

// Here wrapping has no valid index to land on, so neither call may set a flag or change the count.
TEST_F(SetSelectionTest, NextAndPreviousOnAnEmptyTitleDoNothing) {
    SelectNext(window(), record());
    SelectPrevious(window(), record());
    EXPECT_EQ(State(), "{} count 0");
}

TEST_F(SetSelectionTest, HasSelectionIsZeroWhileTextIsEdited) {
    AddRectangles(2);
    EXPECT_EQ(HasSelection(record()), 0);
    SelectOnly(title(), {0, 1});
    EXPECT_EQ(HasSelection(record()), 1);
    // Both objects keep their flags, so the 0 that follows comes from the text edit alone.
    record().editingText = 1;
    EXPECT_EQ(HasSelection(record()), 0);
    record().editingText = 0;
}

TEST_F(SetSelectionTest, DeselectAllQuietClearsEverythingAndDrawsNothing) {
    AddRectangles(3);
    SelectOnly(title(), {0, 2});
    // Read after SelectOnly, so that only DeselectAllQuiet lies between the two readings.
    const std::vector<COLORREF> before = ClientPixels();
    DeselectAllQuiet(record());
    EXPECT_EQ(State(), "{} count 0");
    EXPECT_TRUE(ClientPixels() == before) << "the screen changed";
}

TEST_F(SetSelectionTest, SingleTextBecomesTheWindowsTextSettings) {
    AddRectangles(1);
    const int16_t text = AddText(title(), kTypeText, RECT{10, 100, 200, 140});
    // The pointer leads into the title block, so it is taken after the last append, which can move
    // the block as it grows.
    uint8_t* object = RecordAt(title(), text);
    // The values written here are non-zero, so fields left as SetUp cleared them cannot pass for
    // copied ones.
    WriteShort(object + kTextJustification, -1);
    object[kTextStyle] = kStyleBold | kStyleItalic;
    object[kTextCharSet] = 128;
    WriteShort(object + kTextOrientation, 1);
    SetSelection(window(), text, SelectionMode::kReplace, HandleDrawing::kQuiet);
    const TextSettings& settings = record().textSettings;
    EXPECT_STREQ(settings.fontName, "Liberation Sans");
    EXPECT_EQ(settings.size, 24);
    EXPECT_EQ(settings.style, kStyleBold | kStyleItalic);
    EXPECT_EQ(settings.justification, -1);
    EXPECT_EQ(settings.charSet, 128);
    EXPECT_EQ(record().textOrientation, 1);
    // With the rectangle selected as well, the attributes are left alone.
    record().textSettings.size = 50;
    SetSelection(window(), 0, SelectionMode::kExtend, HandleDrawing::kQuiet);
    // Copying from the text object again would have put 24 back in place of 50.
    EXPECT_EQ(record().textSettings.size, 50);
}

TEST_F(SetSelectionTest, PaletteFollowsTheFirstSelectedObjectOrKeepsTheWindowsOwnSettings) {
    // The two objects have different pen sizes, so the pen found in the window record tells which
    // object it came from.
    const int16_t filled = AddShape(title(), kTypeFilledOval, RECT{10, 10, 50, 50}, 3, 4);
    const int16_t framed = AddShape(title(), kTypeFramedRect, RECT{60, 10, 90, 50}, 6, 2);
    uint8_t* object = RecordAt(title(), filled);
    WriteLong(object + kObjPaint + kStopColor, 0x00112233);
    WriteShort(object + kObjPaint + kPaintKind, 3);   // not one bit: the window's copy becomes 1
    WriteLong(object + kObjShadowPaint + kStopColor, 0x00445566);
    // The high word is y and the low word is x, both signed: 0xFFF9 is -7 and 0x0005 is 5.
    WriteLong(object + kObjShadowOffset, static_cast<int32_t>(0xFFF90005));
    WriteShort(object + kObjShadowStyle, kShadowSoft);
    // Window settings that differ from the filled object's, so the checks below can tell a copy
    // from a value left alone.
    record().penSize = POINT{9, 9};
    record().penRowMode = 1;

    SetSelection(window(), filled, SelectionMode::kReplace, HandleDrawing::kQuiet);
    EXPECT_EQ(ReadLong(record().objectPaint + kStopColor), 0x00112233);
    EXPECT_EQ(ReadShort(record().objectPaint + kPaintKind), 1);
    EXPECT_EQ(ReadLong(record().shadowPaint + kStopColor), 0x00445566);
    EXPECT_EQ(record().penSize.x, 3);
    EXPECT_EQ(record().penSize.y, 4);
    EXPECT_EQ(record().shadowOffset.x, 5);
    EXPECT_EQ(record().shadowOffset.y, -7);
    EXPECT_EQ(record().shadowStyle, kShadowSoft);
    EXPECT_EQ(record().shadowPanelIcon, kTypeFilledOval) << "the shadow preview shows the object's type";
    EXPECT_EQ(record().penRowMode, 0) << "a filled object alone shows the empty pen row";

    // The filled oval has the lower index, so its pen width 3 stays although the framed object
    // with width 6 was added last. The pen row looks at the whole selection instead, and one
    // framed object is enough to turn it on.
    SetSelection(window(), framed, SelectionMode::kExtend, HandleDrawing::kQuiet);
    EXPECT_EQ(record().penSize.x, 3) << "several selected: the first one's settings";
    EXPECT_EQ(record().penRowMode, 1) << "one of them framed: the slider row";

    // With no object to copy from, the values of the step before must remain, including the pen
    // row, which is not worked out afresh.
    SetSelection(window(), kSelectNone, SelectionMode::kReplace, HandleDrawing::kQuiet);
    EXPECT_EQ(record().penSize.x, 3) << "nothing selected: the window's own settings stay";
    EXPECT_EQ(record().penRowMode, 1);
    EXPECT_EQ(record().shadowPanelIcon, kTypeFilledOval) << "nothing selected: the preview type is kept";
    EXPECT_EQ(record().shadowOffset.y, -7);
}

TEST_F(SetSelectionTest, TextSettingsClampTheSizeAndCutTheFace) {
    const std::string longFace(80, 'f');
    struct Case {
        int16_t size, stored;
    };
    // Both limits belong to the range: 400 and 4 are stored as given, while 401 becomes 400 and 3
    // becomes 4. Negative sizes also end at 4.
    const Case cases[] = {{1000, 400}, {401, 400}, {400, 400}, {4, 4}, {3, 4}, {-5, 4}, {36, 36}};
    for (const Case& c : cases) {
        SetTextSettings(record(), TextAttributes{longFace.c_str(), 0, c.size, 0, 0, 0});
        EXPECT_EQ(record().textSettings.size, c.stored) << "size " << c.size;
    }
    // Of the 80 characters 63 are kept, and the comparison as a string also needs the terminator
    // after them.
    EXPECT_EQ(std::string(record().textSettings.fontName), std::string(63, 'f'));
}

TEST_F(SetSelectionTest, CreatingKeepsThePenRowAsItIs) {
    const int16_t filled = AddShape(title(), kTypeFilledRect, RECT{10, 10, 50, 50});
    record().penRowMode = 1;
    record().creating = 1;
    // The first sync has nothing selected and the second a filled object, which would turn the row
    // to 0 if creating were not set. Clearing creating and syncing the same selection once more
    // shows that the flag alone held it back.
    SyncPaletteWithSelection(window(), record());
    SelectOnly(title(), {filled});
    SyncPaletteWithSelection(window(), record());
    EXPECT_EQ(record().penRowMode, 1);
    record().creating = 0;
    SyncPaletteWithSelection(window(), record());
    EXPECT_EQ(record().penRowMode, 0);
}

class UndoSnapshotTest : public seltest::TitleWindowTest {};

TEST_F(UndoSnapshotTest, SnapshotIsAWholeCopyReusedByTheNextOne) {
    AddShape(title(), kTypeFramedRect, RECT{10, 10, 50, 50});
    SelectOnly(title(), {0});
    TakeUndoSnapshot(window(), record());
    ASSERT_EQ(record().undoKind, kUndoWholeTitle);
    ASSERT_NE(record().undoCopy, nullptr);
    // The sizes are asserted first, so that memcmp never reads past the end of a shorter copy.
    ASSERT_EQ(GetBlockSize(record().undoCopy), GetBlockSize(title()));
    EXPECT_EQ(std::memcmp(*record().undoCopy, *title(), GetBlockSize(title())), 0);
    const Handle first = record().undoCopy;

    // A second object makes the title larger, so the next snapshot has to grow the undo block and
    // not merely overwrite it. The handle must still stay the same.
    AddShape(title(), kTypeFilledOval, RECT{0, 0, 5, 5});
    TakeUndoSnapshot(window(), record());
    EXPECT_EQ(record().undoCopy, first) << "the undo block is re-used";
    ASSERT_EQ(GetBlockSize(record().undoCopy), GetBlockSize(title()));
    EXPECT_EQ(std::memcmp(*record().undoCopy, *title(), GetBlockSize(title())), 0);
}

TEST_F(UndoSnapshotTest, FailedCopyLeavesNothingToUndo) {
    AddShape(title(), kTypeFramedRect, RECT{10, 10, 50, 50});
    // No undo block exists yet, so the first allocation the snapshot asks for fails.
    FailAllocationsAfter(0);
    TakeUndoSnapshot(window(), record());
    StopFailingAllocations();
    EXPECT_EQ(record().undoKind, kUndoNone);
    // With an undo block that cannot grow to a larger title.
    TakeUndoSnapshot(window(), record());
    ASSERT_EQ(record().undoKind, kUndoWholeTitle);
    // Added while allocations still work. The title is now larger than the undo block, so the
    // snapshot needs memory it cannot get, and the older copy must not remain on offer as an undo.
    AddShape(title(), kTypeFramedRect, RECT{10, 10, 50, 50});
    FailAllocationsAfter(0);
    TakeUndoSnapshot(window(), record());
    StopFailingAllocations();
    EXPECT_EQ(record().undoKind, kUndoNone);
}

TEST_F(UndoSnapshotTest, WhileTextIsEditedTheTitleIsNotCopied) {
    AddShape(title(), kTypeFramedRect, RECT{10, 10, 50, 50});
    // Leaves an undo copy behind, so that the null handle checked below shows it was dropped and
    // not merely never made.
    TakeUndoSnapshot(window(), record());
    record().editingText = 1;
    TakeUndoSnapshot(window(), record());
    EXPECT_EQ(record().undoKind, kUndoNone);
    EXPECT_EQ(record().undoCopy, nullptr);
    record().editingText = 0;
}

}  // namespace
