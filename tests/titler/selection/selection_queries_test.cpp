// Selection queries on titles: the summary, first/single index and type,
// IsSelected, handle areas, bounds, staying inside, clear start stops.
#include <gtest/gtest.h>

#include "document/selection_queries.h"
#include "document/title_format.h"
#include "document/title_records.h"
#include "selection_support.h"

namespace {

using namespace title;
using seltest::AddPolygon;
using seltest::AddShape;
using seltest::AddText;
using seltest::SelectOnly;

// The queries work on a bare title block, so no window is needed. Each test builds its own block
// and releases it at the end.
class QueryTest : public ::testing::Test {
protected:
    void SetUp() override { title_ = seltest::NewEmptyTitle(); }
    void TearDown() override { DisposeBlock(title_); }
    Handle title_ = nullptr;
};

// Turns a rectangle into text in the order left, top, right, bottom, so a failed comparison prints
// all four numbers.
std::string RectText(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// Index and type queries answer -1 for "none", because 0 is a valid index, while the yes/no
// queries answer 0. Bounds of nothing are the zero rectangle.
TEST_F(QueryTest, EmptyTitleAnswersNoneEverywhere) {
    EXPECT_EQ(FirstSelectedIndexIn(title_), -1);
    EXPECT_EQ(SingleSelectedIndexIn(title_), -1);
    EXPECT_EQ(SingleSelectedTypeIn(title_), -1);
    EXPECT_EQ(IsSelectedIn(title_, 0), 0);
    EXPECT_EQ(SelectedObjectAtTitlePoint(title_, POINT{0, 0}), -1);
    EXPECT_EQ(SummarizeSelection(title_), SelectionCounts{});
    EXPECT_EQ(RectText(SelectedBoundsIn(title_)), "(0,0,0,0)");
    EXPECT_EQ(SelectionStaysInsideIn(title_, 1000, 1000), 1) << "nothing selected: nothing leaves";
    EXPECT_EQ(AnyClearStartStopIn(title_), 0);
}

TEST_F(QueryTest, SummaryCountsEachClassOfSelectedRecord) {
    AddText(title_, kTypeText, RECT{0, 0, 50, 30});                          // 0
    AddText(title_, kTypeAnimatedText, RECT{0, 0, 50, 30});                  // 1
    AddShape(title_, kTypeLine, RECT{0, 0, 10, 10});                         // 2
    AddShape(title_, kTypeFramedRect, RECT{0, 0, 10, 10});                   // 3
    AddShape(title_, kTypeFilledOval, RECT{0, 0, 10, 10});                   // 4
    const std::vector<POINT> points{{0, 0}, {10, 0}, {5, 8}};
    AddPolygon(title_, kTypeFramedPolygon, points);                          // 5
    const int16_t smooth = AddPolygon(title_, kTypeFilledPolygon, points);   // 6
    // The smooth flag moves this polygon from the plain count to the smooth one; it still counts
    // as a shape.
    RecordAt(title_, smooth)[kObjFlags] = kFlagSmooth;
    AddShape(title_, kTypeFramedRoundRect, RECT{0, 0, 10, 10});              // 7 (never selected)

    struct Case {
        std::vector<int16_t> selected;
        SelectionCounts counts;   // text, smooth, plain polygons, shapes, framed, all
    };
    // The classes overlap, so a row need not add up to its last number. A line counts as framed
    // but not as a shape. With records 0 to 6 selected, the shapes are 3, 4, 5 and 6, the framed
    // ones 2, 3 and 5, and the total is 7. Record 7 is framed too but unselected, so it must not
    // show up.
    const Case cases[] = {
        {{}, {0, 0, 0, 0, 0, 0}},
        {{0, 1}, {2, 0, 0, 0, 0, 2}},
        {{2}, {0, 0, 0, 0, 1, 1}},
        {{3, 4}, {0, 0, 0, 2, 1, 2}},
        {{5, 6}, {0, 1, 1, 2, 1, 2}},
        {{0, 1, 2, 3, 4, 5, 6}, {2, 1, 1, 4, 3, 7}},
    };
    for (const Case& c : cases) {
        SelectOnly(title_, c.selected);
        EXPECT_EQ(SummarizeSelection(title_), c.counts) << "selected " << seltest::Describe(c.selected);
    }
}

TEST_F(QueryTest, FirstSingleAndTypeFollowTheFlags) {
    AddShape(title_, kTypeFramedRect, RECT{0, 0, 10, 10});
    AddShape(title_, kTypeFilledOval, RECT{0, 0, 10, 10});
    AddShape(title_, kTypeLine, RECT{0, 0, 10, 10});
    struct Case {
        std::vector<int16_t> selected;
        int16_t first, single, type;
    };
    // Single index and type need exactly one selected object: with 0 and 2 selected the first is
    // 0, but both single answers are -1.
    const Case cases[] = {
        {{}, -1, -1, -1},
        {{1}, 1, 1, kTypeFilledOval},
        {{2}, 2, 2, kTypeLine},
        {{0, 2}, 0, -1, -1},
        {{1, 2}, 1, -1, -1},
    };
    for (const Case& c : cases) {
        SelectOnly(title_, c.selected);
        const std::string what = "selected " + seltest::Describe(c.selected);
        EXPECT_EQ(FirstSelectedIndexIn(title_), c.first) << what;
        EXPECT_EQ(SingleSelectedIndexIn(title_), c.single) << what;
        EXPECT_EQ(SingleSelectedTypeIn(title_), c.type) << what;
    }
    SelectOnly(title_, {1});
    // A selected object answers 0x4001, not 1, so callers may test the result against zero but
    // must not compare it with 1.
    EXPECT_EQ(IsSelectedIn(title_, 1), 0x4001);
    EXPECT_EQ(IsSelectedIn(title_, 0), 0);
    EXPECT_EQ(IsSelectedIn(title_, 3), 0) << "past the last object";
    // Indices outside the list, on either side, count as not selected.
    EXPECT_EQ(IsSelectedIn(title_, -1), 0);
}

TEST_F(QueryTest, CountOperationsKeepTheHeaderCount) {
    AddShape(title_, kTypeFramedRect, RECT{0, 0, 10, 10});
    AddShape(title_, kTypeFramedRect, RECT{0, 0, 10, 10});
    // These calls change the header count alone: no record is named and none gets marked. A caller
    // that marks a record has to keep the count in step itself.
    SelectionAdd(title_);
    SelectionAdd(title_);
    EXPECT_EQ(SelectedCount(title_), 2);
    SelectionRemove(title_);
    EXPECT_EQ(ReadShort(*title_ + kHdrSelectedCount), 1);
    // The count stands at 1 here and becomes 2, so marking all sets it to the number of objects
    // instead of adding to it.
    MarkAllSelected(title_);
    EXPECT_EQ(SelectedCount(title_), 2);
    EXPECT_EQ(seltest::SelectedIndices(title_), (std::vector<int16_t>{0, 1}));
    ClearAllSelected(title_);
    EXPECT_EQ(SelectedCount(title_), 0);
    EXPECT_TRUE(seltest::SelectedIndices(title_).empty());
    // Only bit 6 of the state byte is the selection.
    uint8_t* object = RecordAt(title_, 0);
    // Bits 7 and 0 are set beforehand to show that they survive: marking gives 0x81 | 0x40 = 0xC1,
    // and flipping returns to 0x81. The flip's result is the new state, hence false.
    object[kObjState] = 0x81;
    MarkObjectSelected(object);
    EXPECT_EQ(object[kObjState], 0xC1);
    EXPECT_FALSE(FlipObjectSelected(object));
    EXPECT_EQ(object[kObjState], 0x81);
}

TEST_F(QueryTest, HandleAreaWidensByFourOrByThePenPlusFourForFramedTypes) {
    struct Case {
        int16_t type;
        RECT bounds;
        int16_t penWidth, penHeight;
        RECT area;
    };
    // Filled types ignore the pen and widen by 4. The framed rectangle with a 7 by 9 pen widens by
    // 11 and 13, so left 10 becomes -1 and top 20 becomes 7. The line is first ordered to (10, 20,
    // 50, 60), then widened by 7 and 5.
    const Case cases[] = {
        {kTypeFilledRect, {10, 20, 50, 60}, 7, 9, {6, 16, 54, 64}},
        {kTypeFramedRect, {10, 20, 50, 60}, 7, 9, {-1, 7, 61, 73}},
        {kTypeLine, {50, 60, 10, 20}, 3, 1, {3, 15, 57, 65}},   // a line's ends are ordered first
        {kTypeFramedOval, {10, 20, 50, 60}, 1, 1, {5, 15, 55, 65}},
        {kTypeFilledOval, {10, 20, 50, 60}, 1, 1, {6, 16, 54, 64}},
    };
    for (const Case& c : cases) {
        const int16_t index = AddShape(title_, c.type, c.bounds, c.penWidth, c.penHeight);
        EXPECT_EQ(RectText(HandleArea(RecordAt(title_, index))), RectText(c.area)) << "type " << c.type;
    }
}

TEST_F(QueryTest, SelectedObjectAtFindsTheFirstSelectedHandleAreaButNeverAnimatedText) {
    const int16_t animated = AddText(title_, kTypeAnimatedText, RECT{0, 0, 100, 100});
    const int16_t back = AddShape(title_, kTypeFilledRect, RECT{50, 50, 100, 100});
    const int16_t front = AddShape(title_, kTypeFilledRect, RECT{60, 60, 120, 120});
    const int16_t unselected = AddShape(title_, kTypeFilledRect, RECT{200, 200, 220, 220});
    // The animated text is selected, comes first in the list and covers most of the points below,
    // so finding "back" there shows that it is passed over.
    SelectOnly(title_, {animated, back, front});
    struct Case {
        POINT point;
        int16_t found;
    };
    // Widened by 4, "back" covers 46 up to but not including 104 and "front" 56 up to 124. Where
    // they overlap the lower index wins, so here list order decides, not which object is in front.
    const Case cases[] = {
        {{10, 10}, -1},     // inside the animated text only
        {{70, 70}, back},   // both rectangles: the first in list order
        {{46, 46}, back},   // 4 pixels out from the corner is still inside
        {{45, 45}, -1},
        {{103, 75}, back},  // right edge widened: 100 + 4 excluded, 103 included
        {{104, 75}, front},
        {{123, 123}, front},
        {{124, 110}, -1},
        {{210, 210}, -1},   // an unselected object is never found
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SelectedObjectAtTitlePoint(title_, c.point), c.found) << "at " << c.point.x << "," << c.point.y;
    }
    (void)unselected;
}

TEST_F(QueryTest, SelectedBoundsJoinsOrderedBoundsIncludingZeroWidthLines) {
    AddShape(title_, kTypeFramedRect, RECT{10, 10, 20, 20});
    AddShape(title_, kTypeLine, RECT{90, 80, 30, 5});     // drawn from its bottom right
    AddShape(title_, kTypeLine, RECT{150, 0, 150, 40});   // vertical: zero width
    SelectOnly(title_, {0});
    EXPECT_EQ(RectText(SelectedBoundsIn(title_)), "(10,10,20,20)");
    SelectOnly(title_, {0, 1});
    // The line's corners are ordered to (30, 5, 90, 80) before joining; taken as stored, its left
    // would be 90 and its right 30.
    EXPECT_EQ(RectText(SelectedBoundsIn(title_)), "(10,5,90,80)");
    SelectOnly(title_, {0, 2});
    // A usual rectangle union ignores empty rectangles and would leave (10, 10, 20, 20). The
    // zero-width line has to stretch the result to x 150 all the same.
    EXPECT_EQ(RectText(SelectedBoundsIn(title_)), "(10,0,150,40)");
}

TEST_F(QueryTest, SelectionStaysInsideWhileEveryMovedObjectStillMeetsTheFrame) {
    AddShape(title_, kTypeFilledRect, RECT{10, 10, 30, 30});
    AddShape(title_, kTypeLine, RECT{100, 50, 100, 90});   // vertical, counted 1 wide
    struct Case {
        std::vector<int16_t> selected;
        int16_t dx, dy;
        uint8_t inside;
    };
    // An object stays while at least one pixel remains in the frame, and one object leaving is
    // enough for a 0. Moved by -29, the rectangle's right edge is 1 and column 0 is still covered;
    // by -30 the edge is 0 and nothing is left.
    const Case cases[] = {
        {{0}, 0, 0, 1},
        {{0}, -29, -29, 1},   // one pixel column and row still inside
        {{0}, -30, 0, 0},     // right edge 0: touches the frame's left edge only
        {{0}, 289, 0, 1},     // 299 to 319: column 319 is the frame's last
        {{0}, 310, 0, 0},
        {{1}, 219, 0, 1},     // x 319
        {{1}, 220, 0, 0},     // x 320 is outside a 320-wide frame
        {{0, 1}, 219, 0, 1},
        {{0, 1}, -101, 0, 0}, // both leave on the left
        {{0, 1}, 0, 211, 0},  // the rectangle's top at 221 stays; the line's top at 261 leaves
        {{0, 1}, 30000, 0, 0},
    };
    for (const Case& c : cases) {
        SelectOnly(title_, c.selected);
        EXPECT_EQ(SelectionStaysInsideIn(title_, c.dx, c.dy), c.inside)
            << "selected " << seltest::Describe(c.selected) << " moved by " << c.dx << "," << c.dy;
    }
}

// Neither object is selected, as this query looks at the whole title. A start stop counts from a
// transparency of 100; 99 is not enough. A paint's start stop lies at its beginning and the end
// stop kPaintEnd further on.
TEST_F(QueryTest, ClearStartStopLooksAtBothPaintsOfEveryObjectButNotTheEndStops) {
    const int16_t a = AddShape(title_, kTypeFilledRect, RECT{10, 10, 30, 30});
    const int16_t b = AddShape(title_, kTypeFilledRect, RECT{10, 10, 30, 30});
    EXPECT_EQ(AnyClearStartStopIn(title_), 0);
    WriteShort(RecordAt(title_, a) + kObjPaint + kPaintEnd + kStopTransparency, 100);
    EXPECT_EQ(AnyClearStartStopIn(title_), 0) << "an end stop does not count";
    WriteShort(RecordAt(title_, b) + kObjShadowPaint + kStopTransparency, 99);
    EXPECT_EQ(AnyClearStartStopIn(title_), 0);
    WriteShort(RecordAt(title_, b) + kObjShadowPaint + kStopTransparency, 100);
    EXPECT_EQ(AnyClearStartStopIn(title_), 1) << "the shadow paint's start stop, unselected object";
    // Resets the shadow stop so that the last answer can come from object a alone. Its end stop is
    // still 100, which was shown above not to count.
    WriteShort(RecordAt(title_, b) + kObjShadowPaint + kStopTransparency, 0);
    WriteShort(RecordAt(title_, a) + kObjPaint + kStopTransparency, 100);
    EXPECT_EQ(AnyClearStartStopIn(title_), 1) << "the object paint's start stop";
}

}  // namespace
