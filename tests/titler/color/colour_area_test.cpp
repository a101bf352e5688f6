// The colour area driven by the mouse: the picker on the swatches, boxes and
// preview, drags between them, the exchange icon and the swatch stacking;
// the window's paints and the selected objects' record bytes after each.
#include <gtest/gtest.h>

#include "color/colour_area.h"
#include "color/safe_color.h"
#include "colour_test_support.h"
#include "document/title_format.h"
#include "document/title_records.h"

#include <cstring>
#include "color/paint_ops.h"
#include "document/record_builder.h"
#include "host/memory.h"
#include "platform/user.h"
#include "window/title_window.h"

namespace {

using namespace title;
using colour_test::Hex;
using colour_test::MakePaint;

// Gives each test two window paints and two shapes, with only the first shape selected. The second
// shows whether a change reached an object it should not.
class ColourAreaTest : public colour_test::ColourControlsTest {
protected:
    void SetUp() override {
        ColourControlsTest::SetUp();
        // The arguments are the start colour and its transparency, the end colour and its
        // transparency, then the kind. Colours hold red in the lowest byte, so this paint runs
        // from red at 10 to green at 20, with kind 4.
        objectPaint_ = MakePaint(0x000000FF, 10, 0x0000FF00, 20, 4);
        shadowPaint_ = MakePaint(0x00FF0000, 30, 0x00404040, 40, 2);
        SetWindowPaints(objectPaint_, shadowPaint_, kEditObjectPaint);
        // Transparencies of 0 and kind 1 differ from those of both window paints, so the records
        // show whether an action carried over a colour alone or the rest of the paint too.
        const auto other = MakePaint(0x00123456, 0, 0x00654321, 0, 1);
        selected_ = AddShape(kTypeFilledRect, RECT{10, 10, 60, 60}, other, other);
        unselected_ = AddShape(kTypeFilledOval, RECT{80, 10, 120, 60}, other, other);
        Select({selected_});
        otherPaint_ = other;
    }
    std::vector<uint8_t> objectPaint_, shadowPaint_, otherPaint_;
    int16_t selected_ = 0, unselected_ = 0;
};

TEST_F(ColourAreaTest, PickerOnThePreviewSetsBothStopsKeepingTransparenciesAndKind) {
    AnswerPicker(255, 0, 0);   // pure red: its safe form is (201, 0, 0)
    Click(ItemCentre(kGradientPreviewItem));
    EXPECT_EQ(PickerOpenings(), 1);
    const auto expected = MakePaint(0x000000FF, 10, 0x000000FF, 20, 4);
    EXPECT_EQ(Hex(expected.data(), 22), Hex(WindowObjectPaint().data(), 22));
    // The stop keeps the picked colour and its safe form side by side: the colour stays 0xFF,
    // while the safe red of 201 is 0xC9.
    EXPECT_EQ(ReadLong(record().objectPaint + kPaintEnd + kStopSafeColor), 0x000000C9);
    EXPECT_EQ(Hex(WindowShadowPaint().data(), 22), Hex(shadowPaint_.data(), 22)) << "the shadow paint stays";
    // The selected object takes both colours (code 19), its own transparencies kept.
    const auto objectExpected = MakePaint(0x000000FF, 0, 0x000000FF, 0, 1);
    EXPECT_EQ(Hex(ObjectPaintOf(selected_).data(), 22), Hex(objectExpected.data(), 22));
    EXPECT_EQ(Hex(ObjectPaintOf(unselected_).data(), 22), Hex(otherPaint_.data(), 22));
}

TEST_F(ColourAreaTest, PickerOnAStopBoxSetsThatStopAlone) {
    struct Case {
        int16_t box;
        int16_t edited;
        std::vector<uint8_t> window;         // the active paint after
        std::vector<uint8_t> objectRecord;   // the selected object's object paint after
        std::vector<uint8_t> shadowRecord;   // and its shadow paint
    };
    const auto other = otherPaint_;
    // The picked (0x10, 0x32, 0xC8) is stored as 0x00C83210. In the first case it replaces the
    // window's start colour, whose transparency 10 stays, as do the end stop and kind 4. The
    // selected object also takes just the colour, into the paint being edited, and keeps its
    // transparency 0 and kind 1.
    const Case cases[] = {
        {kStartBoxItem, kEditObjectPaint, MakePaint(0x00C83210, 10, 0x0000FF00, 20, 4),
         MakePaint(0x00C83210, 0, 0x00654321, 0, 1), other},
        {kEndBoxItem, kEditObjectPaint, MakePaint(0x000000FF, 10, 0x00C83210, 20, 4),
         MakePaint(0x00123456, 0, 0x00C83210, 0, 1), other},
        {kStartBoxItem, kEditShadowPaint, MakePaint(0x00C83210, 30, 0x00404040, 40, 2), other,
         MakePaint(0x00C83210, 0, 0x00654321, 0, 1)},
        {kEndBoxItem, kEditShadowPaint, MakePaint(0x00FF0000, 30, 0x00C83210, 40, 2), other,
         MakePaint(0x00123456, 0, 0x00C83210, 0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("box " + std::to_string(c.box) + " edited " + std::to_string(c.edited));
        // The click of the case before changed both the window's paints and the record, so each
        // case puts them back first.
        SetWindowPaints(objectPaint_, shadowPaint_, c.edited);
        for (int16_t i : {selected_}) {
            std::memcpy(RecordAt(title(), i) + kObjPaint, other.data(), 22);
            std::memcpy(RecordAt(title(), i) + kObjShadowPaint, other.data(), 22);
        }
        AnswerPicker(0x10, 0x32, 0xC8);
        Click(ItemCentre(c.box));
        const auto active = c.edited == kEditObjectPaint ? WindowObjectPaint() : WindowShadowPaint();
        EXPECT_EQ(Hex(active.data(), 22), Hex(c.window.data(), 22));
        EXPECT_EQ(Hex(ObjectPaintOf(selected_).data(), 22), Hex(c.objectRecord.data(), 22));
        EXPECT_EQ(Hex(ShadowPaintOf(selected_).data(), 22), Hex(c.shadowRecord.data(), 22));
    }
}

TEST_F(ColourAreaTest, ACancelledPickerChangesNothing) {
    const auto before = Bytes(RecordAt(title(), selected_), 80);
    // The last argument makes the picker end cancelled. The colour 1, 2, 3 occurs in none of the
    // paints, so it would show if it were taken all the same.
    AnswerPicker(1, 2, 3, false);
    Click(ItemCentre(kStartBoxItem));
    EXPECT_EQ(PickerOpenings(), 1);
    EXPECT_EQ(Hex(WindowObjectPaint().data(), 22), Hex(objectPaint_.data(), 22));
    EXPECT_EQ(Bytes(RecordAt(title(), selected_), 80), before);
}

}  // namespace

namespace {

struct DragCase {
    const char* what;
    int16_t from;
    int16_t to;                          // 0: a point outside every target
    int16_t edited;
    std::vector<uint8_t> windowObject;   // the window's paints after
    std::vector<uint8_t> windowShadow;
    int16_t editedAfter;
    // When false, the test compares the record's 80 bytes with those from before the drag, and the
    // two paints below are left empty and not read.
    bool selectionChanges;
    std::vector<uint8_t> recordObject;   // the selected object's paints after, when it changes
    std::vector<uint8_t> recordShadow;
};

TEST_F(ColourAreaTest, DragsCarryStopsAndPaintsToTheTargetsTheyAllow) {
    const auto o = objectPaint_, s = shadowPaint_, other = otherPaint_;
    // The start stop of the object paint, colour and transparency 10, in both stops. The kind is a
    // parameter because a window paint that receives a stop keeps its own.
    const auto red = [](int16_t kind) { return MakePaint(0x000000FF, 10, 0x000000FF, 10, kind); };
    // A dragged stop brings its transparency along, unlike a picked colour: start onto end box
    // leaves 10 at both ends. Dropped on the preview or a swatch, a stop fills both ends of that
    // window paint, and the selected object takes the resulting paint whole, kind included. The
    // preview and the swatches carry a whole paint, and a drop on another swatch makes that one
    // the edited one. A swatch dropped on a box, the preview or itself changes nothing.
    const DragCase cases[] = {
        {"start box onto end box", kStartBoxItem, kEndBoxItem, kEditObjectPaint,
         MakePaint(0x000000FF, 10, 0x000000FF, 10, 4), s, kEditObjectPaint, true,
         MakePaint(0x00123456, 0, 0x000000FF, 10, 1), other},
        {"end box onto start box, shadow edited", kEndBoxItem, kStartBoxItem, kEditShadowPaint, o,
         MakePaint(0x00404040, 40, 0x00404040, 40, 2), kEditShadowPaint, true, other,
         MakePaint(0x00404040, 40, 0x00654321, 0, 1)},
        {"start box onto the preview", kStartBoxItem, kGradientPreviewItem, kEditObjectPaint, red(4), s,
         kEditObjectPaint, true, red(4), other},
        {"start box onto the shadow swatch", kStartBoxItem, kShadowSwatch, kEditObjectPaint, o,
         MakePaint(0x000000FF, 10, 0x000000FF, 10, 2), kEditShadowPaint, true, other,
         MakePaint(0x000000FF, 10, 0x000000FF, 10, 2)},
        {"preview onto the shadow swatch", kGradientPreviewItem, kShadowSwatch, kEditObjectPaint, o, o,
         kEditShadowPaint, true, other, o},
        {"preview onto its own swatch", kGradientPreviewItem, kObjectSwatch, kEditObjectPaint, o, s,
         kEditObjectPaint, true, o, other},
        {"object swatch onto the shadow swatch", kObjectSwatch, kShadowSwatch, kEditObjectPaint, o, o,
         kEditShadowPaint, true, other, o},
        {"shadow swatch onto the object swatch", kShadowSwatch, kObjectSwatch, kEditShadowPaint, s, s,
         kEditObjectPaint, true, s, other},
        {"a swatch onto a box", kObjectSwatch, kEndBoxItem, kEditObjectPaint, o, s, kEditObjectPaint, false, {}, {}},
        {"a swatch onto the preview", kShadowSwatch, kGradientPreviewItem, kEditShadowPaint, o, s, kEditShadowPaint,
         false, {}, {}},
        {"a swatch onto itself", kObjectSwatch, kObjectSwatch, kEditObjectPaint, o, s, kEditObjectPaint, false, {}, {}},
        {"a box onto itself", kStartBoxItem, kStartBoxItem, kEditObjectPaint, o, s, kEditObjectPaint, false, {}, {}},
        {"a box onto nothing", kStartBoxItem, 0, kEditObjectPaint, o, s, kEditObjectPaint, false, {}, {}},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetWindowPaints(o, s, c.edited);
        std::memcpy(RecordAt(title(), selected_) + kObjPaint, other.data(), 22);
        std::memcpy(RecordAt(title(), selected_) + kObjShadowPaint, other.data(), 22);
        // Taken after the record is put back, so that it holds the state just before this case's
        // drag.
        const auto before = Bytes(RecordAt(title(), selected_), 80);
        // From a point of the source only it covers, to the target's inside.
        POINT from = ItemCentre(c.from);
        // The swatches overlap, at (30, 135) for instance, and there the edited one takes the
        // press. Both ends of a drag therefore use points that lie in one swatch alone.
        if (c.from == kObjectSwatch) from = POINT{5, 113};
        if (c.from == kShadowSwatch) from = POINT{55, 160};
        POINT to = c.to == 0 ? POINT{45, 100} : ItemCentre(c.to);
        if (c.to == kObjectSwatch) to = POINT{5, 113};
        if (c.to == kShadowSwatch) to = POINT{55, 160};
        // The 9 pushes the middle point some 4 pixels below the straight line, so the mouse
        // travels even when source and target are the same: from (5, 113) back to itself it passes
        // (10, 113) and (5, 117).
        const POINT mid{static_cast<int16_t>((from.x + to.x) / 2), static_cast<int16_t>((from.y + to.y + 9) / 2)};
        Drag(from, {POINT{static_cast<int16_t>(from.x + 5), from.y}, mid, to});
        EXPECT_EQ(Hex(WindowObjectPaint().data(), 22), Hex(c.windowObject.data(), 22));
        EXPECT_EQ(Hex(WindowShadowPaint().data(), 22), Hex(c.windowShadow.data(), 22));
        EXPECT_EQ(record().editedPaint, c.editedAfter);
        if (c.selectionChanges) {
            EXPECT_EQ(Hex(ObjectPaintOf(selected_).data(), 22), Hex(c.recordObject.data(), 22));
            EXPECT_EQ(Hex(ShadowPaintOf(selected_).data(), 22), Hex(c.recordShadow.data(), 22));
        } else {
            EXPECT_EQ(Bytes(RecordAt(title(), selected_), 80), before);
        }
        EXPECT_EQ(PickerOpenings(), 0) << "a drag opens no picker";
    }
}

// The picker count runs on through the test, so each step is judged by its rise: 1 after the
// overlap, still 1 after the first click on the shadow swatch, then 2, and 3 after the double
// click.
TEST_F(ColourAreaTest, TheEditedSwatchLiesOnTopForPressesAndClicks) {
    const POINT overlap{30, 135};   // inside both swatches
    // With the object paint edited, the overlap is the object swatch: a click opens the picker.
    Click(overlap);
    EXPECT_EQ(PickerOpenings(), 1);
    EXPECT_EQ(record().editedPaint, kEditObjectPaint);
    // The shadow swatch's own part: a first click only brings it on top...
    const POINT shadowOnly{55, 160};
    Click(shadowOnly);
    EXPECT_EQ(PickerOpenings(), 1);
    EXPECT_EQ(record().editedPaint, kEditShadowPaint);
    // ... and now the overlap belongs to it; a second click opens the picker on it.
    AnswerPicker(0, 0, 255);
    Click(overlap);
    EXPECT_EQ(PickerOpenings(), 2);
    // Picking on a swatch sets both stops, as on the preview: the shadow paint keeps
    // transparencies 30 and 40 and kind 2, and the selected object keeps its own 0, 0 and 1.
    const auto blue = MakePaint(0x00FF0000, 30, 0x00FF0000, 40, 2);
    EXPECT_EQ(Hex(WindowShadowPaint().data(), 22), Hex(blue.data(), 22));
    EXPECT_EQ(Hex(ShadowPaintOf(selected_).data(), 22), Hex(MakePaint(0x00FF0000, 0, 0x00FF0000, 0, 1).data(), 22));
    // A double click on the swatch underneath makes it edited and opens the picker.
    AnswerPicker(255, 255, 0);
    DoubleClick(POINT{5, 113});
    EXPECT_EQ(record().editedPaint, kEditObjectPaint);
    // The two clicks of the double click open the picker once between them, not once each.
    EXPECT_EQ(PickerOpenings(), 3);
    EXPECT_EQ(Hex(WindowObjectPaint().data(), 22), Hex(MakePaint(0x0000FFFF, 10, 0x0000FFFF, 20, 4).data(), 22));
    // This reads the start stop, which lies at the beginning of the paint. With red lowest,
    // 0x002ADFDF is (223, 223, 42).
    EXPECT_EQ(ReadLong(record().objectPaint + kStopSafeColor), 0x002ADFDF) << "yellow's safe form";
}

TEST_F(ColourAreaTest, TheExchangeIconSwapsThePaintsAndGivesTheSelectionBoth) {
    Click(ItemCentre(kExchangeItem));
    EXPECT_EQ(Hex(WindowObjectPaint().data(), 22), Hex(shadowPaint_.data(), 22));
    EXPECT_EQ(Hex(WindowShadowPaint().data(), 22), Hex(objectPaint_.data(), 22));
    EXPECT_EQ(record().editedPaint, kEditObjectPaint) << "the same swatch stays on top";
    // The exchange hands over whole paints: the object's own transparencies and kind are replaced
    // too, where a picked colour would have left them.
    EXPECT_EQ(Hex(ObjectPaintOf(selected_).data(), 22), Hex(shadowPaint_.data(), 22));
    EXPECT_EQ(Hex(ShadowPaintOf(selected_).data(), 22), Hex(objectPaint_.data(), 22));
    EXPECT_EQ(Hex(ObjectPaintOf(unselected_).data(), 22), Hex(otherPaint_.data(), 22));
}

TEST_F(ColourAreaTest, WithNothingSelectedOnlyTheWindowsPaintsChange) {
    Select({});
    // The 200 bytes take in both shapes' records and the 40 bytes ahead of them, so a change to
    // either object would show.
    const auto before = Bytes(*title(), 40 + 2 * 80);
    AnswerPicker(0, 0, 0);
    Click(ItemCentre(kGradientPreviewItem));
    Click(ItemCentre(kExchangeItem));
    // One check covers both clicks: the picker turned the object paint black with its 10, 20 and
    // kind 4 kept, and the exchange then moved it to the shadow.
    EXPECT_EQ(Hex(WindowShadowPaint().data(), 22), Hex(MakePaint(0, 10, 0, 20, 4).data(), 22));
    EXPECT_EQ(Bytes(*title(), 40 + 2 * 80), before);
    EXPECT_EQ(record().undoKind, kUndoNone);
}

}  // namespace

namespace {

// Reads the window row by row from the bottom edge of the top item to the top edge of the bottom
// one, across the top item's width. The two items only mark the limits and are not read
// themselves.
std::vector<COLORREF> AreaPixels(HWND window) {
    const RECT top = PartRect(window, kColourAreaTopItem), bottom = PartRect(window, kColourAreaBottomItem);
    std::vector<COLORREF> pixels;
    for (int y = top.bottom; y < bottom.top; ++y) {
        for (int x = top.left; x < top.right; ++x) pixels.push_back(window_test::WindowPixel(window, x, y));
    }
    return pixels;
}

TEST_F(ColourAreaTest, ADragLeavesNoHighlightBehindWhenDroppedOnNothing) {
    // Both settings are tried because the edited swatch lies on top, which changes what the drag
    // passes over at (30, 135).
    for (int16_t edited : {kEditObjectPaint, kEditShadowPaint}) {
        SCOPED_TRACE(edited);
        SetWindowPaints(objectPaint_, shadowPaint_, edited);
        // Painted before the pixels are read, so that they show the paints just set and not the
        // picture of the round before.
        PaintColourArea(window());
        const auto before = AreaPixels(window());
        // Over every target a stop allows (both swatches, the other box, the preview), then off them all.
        Drag(ItemCentre(kStartBoxItem), {ItemCentre(kEndBoxItem), POINT{5, 113}, POINT{55, 160}, POINT{30, 135},
                                         ItemCentre(kGradientPreviewItem), POINT{45, 100}});
        // The last point, (45, 100), is on no target, so each highlight shown on the way must be
        // gone by the drop; one left behind would differ in some pixel.
        EXPECT_EQ(AreaPixels(window()), before);
        EXPECT_EQ(Hex(WindowObjectPaint().data(), 22), Hex(objectPaint_.data(), 22));
    }
}

TEST_F(ColourAreaTest, WithoutMemoryForTheMaskTheFailureIsReported) {
    // The latch has to start clear, or finding it set afterwards would not show that this failure
    // set it.
    ASSERT_EQ(record().outOfMemoryLatch, 0);
    QueueKey(VK_RETURN);   // answers the report's message box
    // Counted with the key already queued, since the message box runs inside PaintColourArea and
    // takes the key there. A smaller count afterwards is the sign that the box was up.
    const size_t queued = PendingInputCount();
    FailAllocationsAfter(0, 1);   // the mask buffer's block
    PaintColourArea(window());
    StopFailingAllocations();
    EXPECT_EQ(record().outOfMemoryLatch, 1);
    EXPECT_LT(PendingInputCount(), queued) << "the report was shown";
    // After the failure no mask is left that later painting could take for a usable one.
    EXPECT_EQ(record().previewMask.bits, nullptr);
}

TEST_F(ColourAreaTest, SelectingAnObjectLoadsItsPaintsPenAndShadowIntoThePalette) {
    Handle object = title::NewShapeRecord(kTypeFramedOval, RECT{150, 20, 200, 80});
    const auto objectPaint = MakePaint(0x00112233, 5, 0x00445566, 150, 64);
    const auto shadowPaint = MakePaint(0x00778899, 120, 0x00AABBCC, 0, 3);
    std::memcpy(*object + kObjPaint, objectPaint.data(), 22);
    std::memcpy(*object + kObjShadowPaint, shadowPaint.data(), 22);
    WritePoint(*object + kObjPenWidth, POINT{5, 6});
    WritePoint(*object + kObjShadowOffset, POINT{-3, 7});
    WriteShort(*object + kObjShadowStyle, kShadowSolid);
    ASSERT_EQ(AppendRecord(title(), object), 0);
    // The title holds its own copy of the record by now: the palette is loaded from the title
    // below, after this block is gone.
    DisposeBlock(object);
    // Index 2 is the record just appended, behind the fixture's two shapes at 0 and 1.
    LoadPaletteFromObject(window(), RecordAt(title(), 2));
    // The object paint arrives as stored, its end transparency of 150 and kind 64 included, unlike
    // the shadow paint.
    EXPECT_EQ(Hex(WindowObjectPaint().data(), 22), Hex(objectPaint.data(), 22));
    // The shadow paint's start transparency 120 and kind 3 are normalised to 0 and 1.
    EXPECT_EQ(Hex(WindowShadowPaint().data(), 22), Hex(MakePaint(0x00778899, 0, 0x00AABBCC, 0, 1).data(), 22));
    EXPECT_EQ(record().penSize.x, 5);
    EXPECT_EQ(record().penSize.y, 6);
    EXPECT_EQ(record().shadowOffset.x, -3);
    EXPECT_EQ(record().shadowOffset.y, 7);
    EXPECT_EQ(record().shadowStyle, kShadowSolid);
    // The panel's icon is given as the object's type, here the framed oval, which neither of the
    // fixture's shapes has.
    EXPECT_EQ(record().shadowPanelIcon, kTypeFramedOval);
}

}  // namespace
