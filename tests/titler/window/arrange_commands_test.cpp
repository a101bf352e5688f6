// The Title menu's arrange commands through XMESSAGE 13: stacking order,
// positioning, counterparts, conversion and smoothing, read back from the
// title's records.
#include <gtest/gtest.h>

#include "command_test_support.h"
#include "document/title_format.h"
#include "host/files.h"
#include "host/items.h"
#include "host/memory.h"
#include "window/command_dispatch.h"

namespace window_test {
namespace {

using namespace title;

// Drives the arrange commands on small titles built from object lists and checks the records they
// leave behind. A test opens a window, marks the selection straight on the records, sends a
// command number, then reads types, bounds, flags or raw bytes back by index. An object's index is
// its stacking position, 0 at the back and the last in front. Tests that run through a table of
// cases open and close a window per case, so no title or undo state carries over. Front and back
// return 1, while positioning, counterpart, conversion, smoothing and clip removal return 0 where
// the result is checked.
class ArrangeCommands : public CommandTest {};

// The four rectangles all differ, so bounds alone tell which object stands at an index after a
// reorder.
constexpr RECT kA{10, 10, 50, 30};
constexpr RECT kB{60, 40, 100, 90};
constexpr RECT kC{120, 20, 160, 60};
constexpr RECT kD{200, 100, 250, 150};

// Moved objects keep their order among themselves, and so do the ones left behind. The test finds
// both from bounds, since a record carries no name to look for.
TEST_F(ArrangeCommands, BringToFrontAndSendToBackKeepTheOrderOfTheMovedObjects) {
    struct Case {
        int32_t command;
        std::vector<int16_t> selected;
        std::vector<int16_t> expectedOrder;   // old indices in their new order
        std::vector<int16_t> expectedSelected;
    };
    // In the first row objects 0 and 2 leave 1 and 3 behind and join the end, giving 1, 3, 0, 2
    // with the selection now at 2 and 3. The second row reaches the same order from the other
    // side, by sending 1 and 3 to the back. In the third the object is already in front and
    // nothing moves.
    const Case cases[] = {
        {kFrontMenuCommand, {0, 2}, {1, 3, 0, 2}, {2, 3}},
        {kBackMenuCommand, {1, 3}, {1, 3, 0, 2}, {0, 1}},
        {kFrontMenuCommand, {3}, {0, 1, 2, 3}, {3}},
    };
    const RECT bounds[] = {kA, kB, kC, kD};
    for (const Case& c : cases) {
        const HWND window = OpenObjects({{kTypeFramedRect, kA, {}}, {kTypeFilledRect, kB, {}},
                                         {kTypeFramedOval, kC, {}}, {kTypeFilledOval, kD, {}}});
        ASSERT_NE(window, 0);
        Select(window, c.selected);
        EXPECT_EQ(Command(window, c.command), 1);
        ASSERT_EQ(ObjectCount(window), 4);
        // Position i must now hold the bounds that the object with old index expectedOrder[i] was
        // built with.
        for (size_t i = 0; i < c.expectedOrder.size(); ++i)
            EXPECT_EQ(RectText(BoundsOf(window, static_cast<int16_t>(i))), RectText(bounds[c.expectedOrder[i]]))
                << "command " << c.command << ", position " << i;
        // The selection belongs to the objects and not to the positions, so the indices change
        // with the reorder.
        EXPECT_EQ(SelectedIndices(window), c.expectedSelected) << "command " << c.command;
        Close(window);
    }
}

// Both selected objects move by the same distance, worked out from the rectangle around them
// together. Centring them one by one would change the gap between them and fail here.
TEST_F(ArrangeCommands, PositioningMovesTheSelectionsUnion) {
    struct Case {
        int32_t command;
        RECT first, second;           // two selected objects
        int16_t dx, dy;               // the move expected
    };
    // Horizontally the union is 101 wide, so its left edge goes to (320 - 101) / 2 = 109 with the
    // half dropped. Vertically it runs from 10 to 90, is 80 high and belongs at (240 - 80) / 2 =
    // 80, a move of 70.
    const Case cases[] = {
        // A 320-wide frame, the union from x = 0 to 101: moved to 109..210.
        {kCenterHorizontallyMenuCommand, {0, 10, 50, 30}, {60, 40, 101, 90}, 109, 0},
        {kCenterVerticallyMenuCommand, {0, 10, 50, 30}, {60, 40, 101, 90}, 0, 70},
        // The safe area of 320 × 240 is (32, 24, 288, 216): a union 100 × 20
        // ends at x = 110..210, y = 193..213.
        {kLowerThirdMenuCommand, {0, 0, 40, 20}, {60, 5, 100, 15}, 110, 193},
    };
    for (const Case& c : cases) {
        const HWND window = OpenObjects({{kTypeFramedRect, c.first, {}}, {kTypeFilledRect, c.second, {}}});
        ASSERT_NE(window, 0);
        Select(window, {0, 1});
        EXPECT_EQ(Command(window, c.command), 0);
        const RECT first = BoundsOf(window, 0), second = BoundsOf(window, 1);
        // The sums are of type int, so each is cast back to 16 bits before it goes into the
        // braces.
        EXPECT_EQ(RectText(first), RectText(RECT{static_cast<int16_t>(c.first.left + c.dx),
                                                 static_cast<int16_t>(c.first.top + c.dy),
                                                 static_cast<int16_t>(c.first.right + c.dx),
                                                 static_cast<int16_t>(c.first.bottom + c.dy)}))
            << "command " << c.command;
        EXPECT_EQ(second.left - c.second.left, c.dx) << "command " << c.command;
        EXPECT_EQ(second.top - c.second.top, c.dy) << "command " << c.command;
        Close(window);
    }
}

TEST_F(ArrangeCommands, PositioningWithoutASelectionChangesNothing) {
    const HWND window = OpenObjects({{kTypeFramedRect, kA, {}}});
    ASSERT_NE(window, 0);
    // No Select call comes before this copy, so the commands below find nothing selected. The
    // comparison covers the whole title block, header included.
    const std::vector<uint8_t> before = TitleBytes(window);
    for (int32_t command : {kCenterHorizontallyMenuCommand, kCenterVerticallyMenuCommand, kLowerThirdMenuCommand,
                            kFrontMenuCommand, kBackMenuCommand, kCounterpartMenuCommand, kConvertMenuCommand})
        Command(window, command);
    EXPECT_EQ(TitleBytes(window), before);
    // A command that changed nothing must not leave an undo step behind either.
    EXPECT_EQ(Record(window).undoKind, kUndoNone);
}

TEST_F(ArrangeCommands, CreateFrameInsertsTheCounterpartBehindAFramedSourceAndInFrontOfAFilledOne) {
    struct Case {
        int16_t sourceType;
        int16_t expectedType;
        int16_t expectedIndex;
    };
    // The filled oval at 3 gets its frame in front, at 4. The framed rectangle at 3 gets its
    // filled partner behind it: the new object takes index 3 and pushes the source up to 4.
    const Case cases[] = {
        {kTypeFilledOval, kTypeFramedOval, 4},
        {kTypeFramedRect, kTypeFilledRect, 3},
        {kTypeFramedRoundRect, kTypeFilledRoundRect, 3},
        {kTypeFilledRect, kTypeFramedRect, 4},
    };
    for (const Case& c : cases) {
        // Lines on both sides of the source show that the new object lands next to it, and not at
        // the very back or front.
        const HWND window = OpenObjects({{kTypeLine, kA, {}}, {kTypeLine, kB, {}}, {kTypeLine, kC, {}},
                                         {c.sourceType, kD, {}}, {kTypeLine, kA, {}}});
        ASSERT_NE(window, 0);
        Select(window, {3});
        EXPECT_EQ(Command(window, kCounterpartMenuCommand), 0);
        ASSERT_EQ(ObjectCount(window), 6) << "type " << c.sourceType;
        EXPECT_EQ(TypeOf(window, c.expectedIndex), c.expectedType) << "type " << c.sourceType;
        EXPECT_EQ(RectText(BoundsOf(window, c.expectedIndex)), RectText(kD));
        // The source keeps index 3 when the counterpart went in front of it, and sits at 4 when
        // the counterpart took its place.
        const int16_t sourceIndex = c.expectedIndex == 3 ? 4 : 3;
        EXPECT_EQ(TypeOf(window, sourceIndex), c.sourceType);
        // The selection passes from the source to the new object.
        EXPECT_EQ(SelectedIndices(window), std::vector<int16_t>{c.expectedIndex});
        EXPECT_EQ(Record(window).undoKind, kUndoWholeTitle);
        Close(window);
    }
}

TEST_F(ArrangeCommands, CreateFrameOfALineOrOfTwoObjectsDoesNothing) {
    const HWND window = OpenObjects({{kTypeLine, kA, {}}, {kTypeFramedRect, kB, {}}});
    ASSERT_NE(window, 0);
    for (const std::vector<int16_t>& selection : {std::vector<int16_t>{0}, std::vector<int16_t>{0, 1}}) {
        Select(window, selection);
        // The copy is taken after Select, because selecting writes flags and a count into the same
        // bytes that are compared.
        const std::vector<uint8_t> before = TitleBytes(window);
        Command(window, kCounterpartMenuCommand);
        Command(window, kConvertMenuCommand);
        EXPECT_EQ(TitleBytes(window), before);
    }
}

TEST_F(ArrangeCommands, ConvertClosesAnOpenPolygonAndGivesAPenToAFramedShape) {
    const std::vector<POINT> open = {{10, 10}, {100, 20}, {50, 90}};
    // The polygon's last point differs from its first, so it is open. The rectangle is built with
    // a pen of 0 by 0, which would give a framed shape no outline.
    const HWND window = OpenObjects({{kTypeFramedPolygon, {}, open}, {kTypeFilledRect, kB, {}, 0, 0}});
    ASSERT_NE(window, 0);
    Select(window, {0});
    EXPECT_EQ(Command(window, kConvertMenuCommand), 0);
    ASSERT_EQ(ObjectCount(window), 2);
    EXPECT_EQ(TypeOf(window, 0), kTypeFilledPolygon);
    const std::vector<uint8_t> polygon = RecordBytes(window, 0);
    // Closing adds the first point again at the end, so three points become four. The count comes
    // from the record's length, and checking it first keeps the two reads below inside the record.
    ASSERT_EQ(PolygonPointCount(static_cast<int32_t>(polygon.size())), 4);
    // A point takes 4 bytes, so the fourth starts at 3 * 4 = 12 and its second coordinate is at
    // 14. Both must equal the first point's 10.
    EXPECT_EQ(ReadShort(&polygon[kPolyPoints + 12]), 10);
    EXPECT_EQ(ReadShort(&polygon[kPolyPoints + 14]), 10);
    EXPECT_EQ(SelectedIndices(window), std::vector<int16_t>{0});

    Select(window, {1});
    Command(window, kConvertMenuCommand);
    EXPECT_EQ(TypeOf(window, 1), kTypeFramedRect);
    const std::vector<uint8_t> rect = RecordBytes(window, 1);
    // The conversion raises the pen from 0 to 1 in both directions and leaves the bounds as they
    // were.
    EXPECT_EQ(ReadShort(&rect[kObjPenWidth]), 1);
    EXPECT_EQ(ReadShort(&rect[kObjPenHeight]), 1);
    EXPECT_EQ(RectText(BoundsOf(window, 1)), RectText(kB));
}

TEST_F(ArrangeCommands, ConvertNeverLosesThePolygonWhenMemoryRunsOut) {
    const std::vector<POINT> open = {{10, 10}, {100, 20}, {50, 90}};
    // The point of failure moves on by one allocation per round, with a new window each time, so
    // the command is interrupted at different stages.
    for (int after = 0; after < 8; ++after) {
        const HWND window = OpenObjects({{kTypeFramedPolygon, {}, open}});
        ASSERT_NE(window, 0);
        Select(window, {0});
        FailAllocationsAfter(after, 1);
        Command(window, kConvertMenuCommand);
        // Allocation is back to normal before the title is read and the window closed, so the
        // failure hits the command alone.
        StopFailingAllocations();
        ASSERT_EQ(ObjectCount(window), 1) << "failing allocation " << after;
        EXPECT_EQ(TypeOf(window, 0), kTypeFilledPolygon) << "failing allocation " << after;
        const int32_t points = PolygonPointCount(static_cast<int32_t>(RecordBytes(window, 0).size()));
        // Three points mean the closing point could not be added, four that it was. Either way the
        // object must still be there and must have become a filled polygon.
        EXPECT_TRUE(points == 3 || points == 4) << "failing allocation " << after << ": " << points << " points";
        Close(window);
    }
}

TEST_F(ArrangeCommands, SmoothPolygonActsOnlyOnPolygonsOfOneKind) {
    const std::vector<POINT> points = {{10, 10}, {100, 20}, {50, 90}, {10, 10}};
    struct Case {
        std::vector<int16_t> selected;
        uint8_t expectedFlags[3];
    };
    // "One kind" means the same smoothing state and not the same type: the second row picks a
    // filled and a framed polygon, both plain, and smooths both. A mixed selection is left alone,
    // and a selection already smoothed is switched back.
    const Case cases[] = {
        {{0, 1}, {1, 0, 0}},   // one smoothed, one plain: nothing
        {{1, 2}, {1, 1, 1}},   // two plain: smoothed
        {{0}, {0, 0, 0}},      // one smoothed: smoothing off
    };
    for (const Case& c : cases) {
        const HWND window = OpenObjects({{kTypeFilledPolygon, {}, points, 1, 1, kFlagSmooth},
                                         {kTypeFilledPolygon, {}, points}, {kTypeFramedPolygon, {}, points}});
        ASSERT_NE(window, 0);
        Select(window, c.selected);
        EXPECT_EQ(Command(window, kSmoothMenuCommand), 0);
        // All three objects are checked, so a change to one outside the selection shows up too.
        for (int16_t i = 0; i < 3; ++i)
            EXPECT_EQ(RecordBytes(window, i)[kObjFlags] & kFlagSmooth, c.expectedFlags[i]) << "object " << i;
        Close(window);
    }
}

TEST_F(ArrangeCommands, RemoveBackgroundClipForgetsTheClip) {
    const HWND window = OpenObjects({{kTypeFramedRect, kA, {}}});
    ASSERT_NE(window, 0);
    const std::vector<uint8_t> before = TitleBytes(window);
    // The item needs a file to refer to, so the window's own title is written out under a second
    // name.
    const FileRef ref = NewFileRef(WriteTitle("clip.vnt", Record(window).title).c_str());
    uint8_t clipRecord[kClipRecordSize] = {};
    Record(window).backgroundClip = NewItemForFile(ref, clipRecord);
    ReleaseFileRef(ref);
    // Without this check the test could pass with no clip having been set at all.
    ASSERT_NE(Record(window).backgroundClip, 0);
    EXPECT_EQ(Command(window, kRemoveClipMenuCommand), 0);
    EXPECT_EQ(Record(window).backgroundClip, 0);
    // The clip hangs on the window's record, so dropping it must leave the title's bytes alone.
    EXPECT_EQ(TitleBytes(window), before);
}

}  // namespace
}  // namespace window_test
