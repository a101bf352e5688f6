// The setter on a headless Title window: ApplyToSelection's snapshot and
// walk, the screen areas invalidated around a change, text boxes refitted,
// and the window's own paints normalised.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "color/paint_ops.h"
#include "document/selection_queries.h"
#include "document/title_format.h"
#include "document/title_records.h"
#include "host/memory.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "selection_support.h"
#include "tools/property_setter.h"
#include "window/title_window.h"

namespace {

using namespace title;
using seltest::AddPolygon;
using seltest::AddShape;
using seltest::AddText;
using seltest::SelectOnly;

// Changes objects in a headless Title window through the property setter, then reads back the
// record bytes, the undo copy and the window's update area. Tests add objects to the title first
// and look up their record afterwards, since the pointer leads straight into the title's block.
// InvalidatedBy wraps a change and returns the area it left to repaint, while TitleBytes copies
// the block for comparison before and after. Rectangles are compared as text, so a failure shows
// all four sides at once.
std::string RectText(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

class SetterWindowTest : public seltest::TitleWindowTest {
protected:
    // Validates the window, then returns what `change` invalidated.
    template <typename Change>
    RECT InvalidatedBy(Change change) {
        // Leftover update areas and an old reRender flag would otherwise be taken for the work of
        // this change.
        ValidateRect(window(), nullptr);
        record().reRender = 0;
        change();
        RECT update{};
        // The result is the bounding rectangle of the update region, so two separate invalidated
        // areas come back as one.
        GetUpdateRect(window(), &update, FALSE);
        return update;
    }
    // A copy, so it keeps the old state while the block changes or moves.
    std::vector<uint8_t> TitleBytes() { return std::vector<uint8_t>(*title(), *title() + GetBlockSize(title())); }
};

TEST_F(SetterWindowTest, ApplyToSelectionSnapshotsThenChangesOnlySelectedObjects) {
    AddShape(title(), kTypeFramedRect, RECT{10, 10, 50, 50});
    AddShape(title(), kTypeFilledOval, RECT{60, 10, 100, 50});
    AddShape(title(), kTypeLine, RECT{10, 100, 90, 100});
    // Object 1, between the two selected ones, stays unselected to show that the walk skips it and
    // still reaches the last object.
    SelectOnly(title(), {0, 2});
    const std::vector<uint8_t> before = TitleBytes();
    const int32_t colour = 0x0000FFFF;   // yellow: its safe form differs
    ApplyToSelection(window(), kPropObjectColours, PropertyPointer(&colour));

    ASSERT_EQ(record().undoKind, kUndoWholeTitle);
    ASSERT_EQ(GetBlockSize(record().undoCopy), static_cast<int32_t>(before.size()));
    EXPECT_EQ(std::memcmp(*record().undoCopy, before.data(), before.size()), 0) << "the snapshot is the title before";
    for (int16_t i = 0; i < 3; ++i) {
        // Looked up after the call: the snapshot allocates a block, and an allocation can move the
        // title.
        const uint8_t* object = RecordAt(title(), i);
        // The plain colour is read from the start stop and the safe one from the end stop, so one
        // value checks both stops and both forms.
        const int32_t start = ReadLong(object + kObjPaint + kStopColor);
        const int32_t endSafe = ReadLong(object + kObjPaint + kPaintEnd + kStopSafeColor);
        if (i == 1) {
            EXPECT_NE(start, colour) << "unselected object " << i << " changed";
        } else {
            EXPECT_EQ(start, colour) << "object " << i;
            EXPECT_EQ(endSafe, 0x002ADFDF) << "object " << i;
        }
    }
    EXPECT_EQ(record().reRender, 1);
}

TEST_F(SetterWindowTest, MoveThroughTheSelectionMovesEveryPointOfAClosedPolygon) {
    const std::vector<POINT> points{{10, 10}, {60, 10}, {30, 50}, {10, 10}};
    AddPolygon(title(), kTypeFilledPolygon, points);
    SelectOnly(title(), {0});
    // The low-level value holds x and y in one long: -4 across and 7 down turns the bounds
    // (10,10,60,50) into (6,17,56,57).
    const int32_t offset = PackHalves(-4, 7);
    ApplyToSelection(window(), kPropMove, PropertyPointer(&offset));
    const uint8_t* object = RecordAt(title(), 0);
    EXPECT_EQ(RectText(ReadRect(object + kObjBounds)), "(6,17,56,57)");
    for (int i = 0; i < 4; ++i) {
        // A point takes four bytes. The last one repeats the first and has to move with it, or the
        // outline would no longer close.
        const POINT p = ReadPoint(object + kPolyPoints + 4 * i);
        EXPECT_EQ(p.x, points[i].x - 4) << "point " << i;
        EXPECT_EQ(p.y, points[i].y + 7) << "point " << i;
    }
}

TEST_F(SetterWindowTest, ShapeIsInvalidatedAroundItsBoundsBeforeAndAfter) {
    // Pen 3 by 5 widens the bounds by 2 × 15 = 30 across and 2 × 17 = 34 down. Left is 100 - 30 +
    // 40 = 110 and top 100 - 34 = 66; right is 120 + 30 + 40 = 190 and bottom 130 + 34 = 164.
    const int16_t index = AddShape(title(), kTypeFramedRect, RECT{100, 100, 120, 130}, 3, 5);
    uint8_t* object = RecordAt(title(), index);
    // Widened by 2 × (pen + 12) in window coordinates: the title starts 40 right.
    EXPECT_EQ(RectText(ObjectInvalidArea(window(), object)), "(110,66,190,164)");
    const int32_t offset = PackHalves(50, 0);
    const RECT update = InvalidatedBy([&] { SetObjectProperty(window(), object, kPropMove, PropertyPointer(&offset)); });
    // The new place alone is (160,66,240,164); joined with the old one it gives this rectangle.
    // Without the old part the shape would stay visible where it was.
    EXPECT_EQ(RectText(update), "(110,66,240,164)") << "the old and the new place";
    EXPECT_EQ(record().reRender, 1);
}

TEST_F(SetterWindowTest, TextIsInvalidatedOverTheWholeVisibleFrame) {
    // The box is only 10 by 5, so an area worked out from the bounds could not pass for the
    // visible frame.
    const int16_t index = AddText(title(), kTypeText, RECT{100, 100, 110, 105});
    RECT visible{};
    ASSERT_TRUE(VisibleTitle(window(), &visible));
    const RECT update = InvalidatedBy([&] { InvalidateObject(window(), RecordAt(title(), index)); });
    EXPECT_EQ(RectText(update), RectText(visible));
    EXPECT_EQ(record().reRender, 1);
}

TEST_F(SetterWindowTest, UnknownCodeStillInvalidatesTheObject) {
    const int16_t index = AddShape(title(), kTypeFilledRect, RECT{100, 100, 120, 130});
    uint8_t* object = RecordAt(title(), index);
    const std::vector<uint8_t> before = TitleBytes();
    // Code 40 matches no property. The bytes stay the same, yet the object's area is invalidated,
    // so repainting does not depend on a field having changed.
    const RECT update = InvalidatedBy([&] { SetObjectProperty(window(), object, 40, PropertyNumber(1)); });
    EXPECT_EQ(RectText(update), RectText(ObjectInvalidArea(window(), object)));
    EXPECT_TRUE(TitleBytes() == before);
}

TEST_F(SetterWindowTest, SameOrientationChangesNothingButStillRefitsTheText) {
    const int16_t index = AddText(title(), kTypeText, RECT{10, 10, 300, 230});   // far too large for "Hi"
    uint8_t* object = RecordAt(title(), index);
    // Every allocation moves the unlocked blocks: the refit's own allocations
    // must not leave `object` pointing at the title's old place.
    SetBlocksMoveOnPurpose(true);
    const RECT update = InvalidatedBy([&] { SetObjectProperty(window(), object, kPropOrientation, PropertyNumber(0)); });
    // Switched off before the first ASSERT, which leaves the test on failure and would keep the
    // mode on for later tests.
    SetBlocksMoveOnPurpose(false);
    // The checks below read through `object`, so the test stops here if the pointer is stale.
    ASSERT_EQ(object, RecordAt(title(), index)) << "the title moved under the caller's record pointer";
    RECT visible{};
    VisibleTitle(window(), &visible);
    EXPECT_EQ(RectText(update), RectText(visible));
    EXPECT_EQ(ReadShort(object + kTextOrientation), 0);
    const RECT box = ReadRect(object + kObjBounds);
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.top, 10);
    // The box was 220 high. The limits are loose because the exact line height depends on the
    // font; only the top left corner is fixed.
    EXPECT_LT(box.bottom - box.top, 100) << "the box was not refitted to one line: " << RectText(box);
    EXPECT_GT(box.bottom - box.top, 10) << RectText(box);
    EXPECT_EQ(record().previewMask.bits, nullptr) << "the mask borrowed for the refit was kept";
}

TEST_F(SetterWindowTest, NonTextCodesDoNotRefitText) {
    // The same oversized box as in the refit test, so an unwanted refit would shrink it visibly.
    const int16_t index = AddText(title(), kTypeText, RECT{10, 10, 300, 230});
    uint8_t* object = RecordAt(title(), index);
    SetObjectProperty(window(), object, kPropObjectGradientKind, PropertyNumber(4));
    EXPECT_EQ(RectText(ReadRect(object + kObjBounds)), "(10,10,300,230)");
}

TEST_F(SetterWindowTest, WindowPaintsAreNormalisedWhenStored) {
    uint8_t object[kPaintSize] = {};
    uint8_t shadow[kPaintSize] = {};
    struct Case {
        int16_t startTransparency, endTransparency, kind;
        int16_t wantStart, wantEnd, wantKind;
    };
    // A start transparency of 150 or -1 becomes 0, while 100 is kept. A kind is kept if exactly
    // one bit is set: 3 has two and 0 has none, so both become 1, and 128 stays.
    const Case cases[] = {
        {150, 150, 3, 0, 150, 1},   // end stops are not checked
        {-1, 0, 0, 0, 0, 1},
        {100, 20, 128, 100, 20, 128},
        {0, 0, static_cast<int16_t>(0x8000), 0, 0, static_cast<int16_t>(0x8000)},   // one bit of 16: kept
    };
    for (const Case& c : cases) {
        WriteShort(object + kPaintStart + kStopTransparency, c.startTransparency);
        WriteShort(object + kPaintEnd + kStopTransparency, c.endTransparency);
        WriteShort(object + kPaintKind, c.kind);
        // Both paints get the same input, so the loop below can expect the same result from the
        // object's and the shadow's.
        std::memcpy(shadow, object, kPaintSize);
        SetPaints(window(), object, shadow, Redraw::kNo);
        for (const uint8_t* paint : {record().objectPaint, record().shadowPaint}) {
            EXPECT_EQ(ReadShort(paint + kPaintStart + kStopTransparency), c.wantStart) << "from " << c.startTransparency;
            EXPECT_EQ(ReadShort(paint + kPaintEnd + kStopTransparency), c.wantEnd);
            EXPECT_EQ(ReadShort(paint + kPaintKind), c.wantKind) << "kind " << c.kind;
        }
    }
}

}  // namespace
