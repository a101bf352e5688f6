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
#include "window/title_window.h"

namespace {

using namespace title;
using colour_test::Hex;
using colour_test::MakePaint;

class ColourAreaTest : public colour_test::ColourControlsTest {
protected:
    void SetUp() override {
        ColourControlsTest::SetUp();
        objectPaint_ = MakePaint(0x000000FF, 10, 0x0000FF00, 20, 4);
        shadowPaint_ = MakePaint(0x00FF0000, 30, 0x00404040, 40, 2);
        SetWindowPaints(objectPaint_, shadowPaint_, kEditObjectPaint);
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
    AnswerPicker(1, 2, 3, false);
    Click(ItemCentre(kStartBoxItem));
    EXPECT_EQ(PickerOpenings(), 1);
    EXPECT_EQ(Hex(WindowObjectPaint().data(), 22), Hex(objectPaint_.data(), 22));
    EXPECT_EQ(Bytes(RecordAt(title(), selected_), 80), before);
}

}  // namespace
