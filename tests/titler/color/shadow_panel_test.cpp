// The shadow panel driven by the mouse: the offset drag (clamped, Shift's
// axes and diagonals, the 20-pixel cancel and the sticky zero), the
// Alt-click style cycle and the Shadow menu; the window's setting and the
// selected objects' record bytes after each.
#include <gtest/gtest.h>

#include "color/shadow_panel.h"
#include "colour_test_support.h"
#include "document/title_format.h"
#include "document/title_records.h"
#include "host/drawing.h"
#include "host/icons.h"
#include "platform/font.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "tools/palette_ops.h"
#include "window/command_dispatch.h"
#include "window/title_window.h"
#include "window/window_constants.h"

namespace {

using namespace title;
using colour_test::MakePaint;
using colour_test::ReferencePicture;

// Drives the panel with drags, clicks and menu commands, then compares the window record with the
// bytes of a selected shape and, as a control, of an unselected one. The picture tests build on
// the same fixture but set offset and style through SetShadowSettings, read the pixels back from
// the window and compare them with a picture drawn afresh in memory. Positions are worked out from
// the panel's rectangle and the caption height in the window record, so the window must be open
// first.
class ShadowPanelTest : public colour_test::ColourControlsTest {
protected:
    // One shape is selected and one is left out, so a change applied too widely shows in the
    // second. Offset and style are written straight to the window record after the selection,
    // which gives the tests a known start whatever selecting did to them.
    void SetUp() override {
        ColourControlsTest::SetUp();
        const auto paint = MakePaint(0x00808080, 0, 0x00808080, 0, 1);
        selected_ = AddShape(kTypeFilledRect, RECT{10, 10, 60, 60}, paint, paint);
        unselected_ = AddShape(kTypeFilledOval, RECT{80, 10, 120, 60}, paint, paint);
        Select({selected_});
        record().shadowOffset = POINT{0, 0};
        record().shadowStyle = kSoftShadow;
    }
    POINT RecordOffset(int16_t index) { return ReadPoint(RecordAt(title(), index) + kObjShadowOffset); }
    int16_t RecordStyle(int16_t index) { return ReadShort(RecordAt(title(), index) + kObjShadowStyle); }
    // The body is the panel less its caption. Drags start inside it and the expected icons are
    // centred in it, so both follow if the caption height changes.
    RECT Body() {
        RECT body = PartRect(window(), kShadowPanelItem);
        body.top = static_cast<int16_t>(body.top + record().shadowCaptionHeight);
        return body;
    }
    int16_t selected_ = 0, unselected_ = 0;
};

std::string PointText(POINT p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

TEST_F(ShadowPanelTest, DraggingSetsTheOffsetRelativeToThePress) {
    struct Case {
        const char* what;
        POINT start;                  // the offset before
        std::vector<POINT> moves;     // cursor moves from the press
        ModifierKeys modifiers;
        POINT expected;
    };
    // Moves count from the press, not from the move before: from (3, -2) a last move of (4, 5)
    // gives (7, 3). With Shift, (10, 4) loses its smaller part and gives (10, 0), while (10, 7)
    // gives (7, 7), the smaller size on both axes. From (6, 0) the moves -3 and -6 go through 3 to
    // 0, and the later -2, which would give 4, leaves it at 0.
    const Case cases[] = {
        {"40 pixels right is clamped to 16", {0, 0}, {{10, 0}, {40, 0}}, ModifierKeys::None, {16, 0}},
        {"from the current offset", {3, -2}, {{2, 0}, {4, 5}}, ModifierKeys::None, {7, 3}},
        {"up and left clamped", {0, 0}, {{-10, -10}, {-20, -30}}, ModifierKeys::None, {-16, -16}},
        {"Shift keeps the larger axis", {0, 0}, {{5, 2}, {10, 4}}, ModifierKeys::Shift, {10, 0}},
        {"Shift makes a near-diagonal diagonal", {0, 0}, {{5, 3}, {10, 7}}, ModifierKeys::Shift, {7, 7}},
        {"Shift, vertical", {0, 0}, {{1, -6}, {3, -12}}, ModifierKeys::Shift, {0, -12}},
        {"out of the zone and back within 5 stays zero", {4, 4}, {{2, 2}, {-60, 0}, {0, 0}, {-3, 1}},
         ModifierKeys::None, {0, 0}},
        {"out and back beyond 5 takes the offset", {0, 0}, {{3, 0}, {80, 0}, {4, 0}, {8, 2}}, ModifierKeys::None,
         {8, 2}},
        {"reaching zero on the way sticks", {6, 0}, {{-3, 0}, {-6, 0}, {-2, 0}}, ModifierKeys::None, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record().shadowOffset = c.start;
        const RECT body = Body();
        // The press is 2 pixels from the left edge, so a move of -20 ends 18 pixels outside the
        // panel and is still clamped, while -60 ends 58 outside and cancels. Moving the press
        // would change which cases cancel.
        const POINT press{static_cast<int16_t>(body.left + 2), static_cast<int16_t>((body.top + body.bottom) / 2)};
        std::vector<POINT> path;
        for (const POINT& m : c.moves) path.push_back(POINT{static_cast<int16_t>(press.x + m.x), static_cast<int16_t>(press.y + m.y)});
        Drag(press, path, c.modifiers);
        EXPECT_EQ(PointText(record().shadowOffset), PointText(c.expected));
        EXPECT_EQ(PointText(RecordOffset(selected_)), PointText(c.expected)) << "the selection takes it at the release";
        EXPECT_EQ(PointText(RecordOffset(unselected_)), PointText(POINT{0, 0}));
    }
}

TEST_F(ShadowPanelTest, AReleaseWithNothingSelectedStillTakesTheUndoSnapshot) {
    Select({});
    // Cleared first, so the kind checked below must have been set by this drag.
    record().undoKind = kUndoNone;
    const RECT body = Body();
    const POINT press{static_cast<int16_t>(body.left + 5), static_cast<int16_t>(body.top + 5)};
    Drag(press, {POINT{static_cast<int16_t>(press.x + 3), static_cast<int16_t>(press.y + 1)}});
    EXPECT_EQ(PointText(record().shadowOffset), PointText(POINT{3, 1}));
    EXPECT_EQ(record().undoKind, kUndoWholeTitle);
    // With no selection the offset goes to the window's setting alone; the shape keeps its zero.
    EXPECT_EQ(PointText(RecordOffset(selected_)), PointText(POINT{0, 0}));
}

TEST_F(ShadowPanelTest, AltClicksStepTheStyleAndTheMenuSetsIt) {
    record().shadowStyle = kSingleShadow;
    // Starting from single, three clicks go through solid and soft and come back to single, which
    // covers the wrap.
    const int16_t steps[] = {kSolidShadow, kSoftShadow, kSingleShadow};
    for (int16_t expected : steps) {
        Click(ItemCentre(kShadowPanelItem), ModifierKeys::Alt);
        EXPECT_EQ(record().shadowStyle, expected);
        EXPECT_EQ(RecordStyle(selected_), expected);
        EXPECT_EQ(PointText(record().shadowOffset), PointText(POINT{0, 0})) << "an Alt-click drags nothing";
    }
    EXPECT_EQ(RecordStyle(unselected_), 0);
    // The style is the command less 961: 963 gives 2, 961 gives 0 and 962 gives 1. Ending on 962
    // leaves the solid style in place for the check that 965 changes nothing.
    for (int32_t command : {963, 961, 962}) {
        DispatchCommand(window(), record(), command);
        EXPECT_EQ(record().shadowStyle, command - 961);
        EXPECT_EQ(RecordStyle(selected_), command - 961);
    }
    DispatchCommand(window(), record(), 965);
    EXPECT_EQ(record().shadowStyle, kSolidShadow) << "only 961 to 963 are styles";
}

TEST(PreviewIcons, EachTypeHasItsPictureAndItsTwoShadows) {
    const int16_t objectIcons[] = {0, 96, 96, 95, 115, 97, 117, 99, 118, 100, 116, 98, 0};
    for (int16_t type = 0; type <= 12; ++type) {
        // Starting at -1 tells a stored 0 from an argument left untouched, which matters for types
        // 0 and 12.
        int16_t object = -1, shadow = -1, soft = -1;
        PreviewIcons(type, &object, &shadow, &soft);
        const int16_t expected = objectIcons[type];
        EXPECT_EQ(object, expected) << type;
        // The shadow pictures lie 6 and 12 above the object's: 97 has 103 and 109. A type without
        // a picture gives 0 for all three, not 6 and 12.
        EXPECT_EQ(shadow, expected == 0 ? 0 : expected + 6) << type;
        EXPECT_EQ(soft, expected == 0 ? 0 : expected + 12) << type;
    }
}

}  // namespace

namespace {

// The panel's body as the screen shows it and as a reference drawing of the
// expected pictures on white gives it.
class ShadowPictureTest : public ShadowPanelTest {
protected:
    // Pixels are taken row by row with the right and bottom edges left out; the order and size
    // must match the reference picture's for the vectors to compare equal.
    std::vector<COLORREF> Shown(const RECT& r) {
        std::vector<COLORREF> pixels;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) pixels.push_back(window_test::WindowPixel(window(), x, y));
        }
        return pixels;
    }
    // Icons drawn as (id, x, y, background) into a white picture of the body.
    struct Drawn {
        int16_t icon;
        // Window coordinates; Reference takes off the rectangle's corner to place the icon in its
        // own picture.
        int x, y;
        IconBackground background;
    };
    // Icons are drawn in list order, so a later one covers an earlier one and the shadow has to
    // come before its object.
    std::vector<COLORREF> Reference(const RECT& r, const std::vector<Drawn>& icons) {
        const int w = r.right - r.left, h = r.bottom - r.top;
        const ReferencePicture picture(w, h);
        PatBlt(picture.dc(), 0, 0, w, h, WHITENESS);
        for (const Drawn& d : icons) {
            DrawHostIcon(picture.dc(), d.icon, static_cast<int16_t>(d.x - r.left), static_cast<int16_t>(d.y - r.top),
                         d.background);
        }
        return picture.Pixels();
    }
};

TEST_F(ShadowPictureTest, ThePictureIsTheObjectOverItsShadowMovedByTheOffset) {
    struct Case {
        const char* what;
        POINT offset;
        int16_t style, previewType;
        int16_t objectIcon, shadowIcon;   // shadow 0: the object alone
    };
    // With kNoPreviewType the expected object is 97, the filled rectangle the fixture has
    // selected. The soft shadow is 97 + 12 = 109, while single and solid both use the object's
    // number plus 6: 96 gives 102 and 118 gives 124.
    const Case cases[] = {
        {"no offset: the object alone", {0, 0}, kSoftShadow, kNoPreviewType, 97, 0},
        {"soft shadow of a filled rectangle", {3, -2}, kSoftShadow, kNoPreviewType, 97, 109},
        {"single shadow of text", {-4, 5}, kSingleShadow, 1, 96, 102},
        {"solid shadow of a framed oval", {6, 6}, kSolidShadow, 8, 118, 124},
    };
    const RECT body = Body();
    // Clear of the separator the picture may reach over.
    const RECT compared{body.left, body.top, body.right, static_cast<int16_t>(body.bottom - 1)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HDC dc = GetDC(window());
        SetShadowSettings(window(), dc, PackPoint(c.offset), c.style, c.previewType, Redraw::kYes);
        ReleaseDC(window(), dc);
        // Whole-number division drops an odd pixel, so 7 spare pixels put the picture 3 in from
        // the left. The panel has to round the same way for the pixels to match.
        const int cx = body.left + (body.right - body.left - kShadowPictureSize) / 2;
        const int cy = body.top + (body.bottom - body.top - kShadowPictureSize) / 2;
        std::vector<Drawn> icons;
        if (c.shadowIcon == 0) {
            icons.push_back({c.objectIcon, cx, cy, IconBackground::White});
        } else {
            // Both icons keep their background here, so the object drawn second does not wipe out
            // the shadow around it with white.
            icons.push_back({c.shadowIcon, cx + c.offset.x, cy + c.offset.y, IconBackground::Kept});
            icons.push_back({c.objectIcon, cx, cy, IconBackground::Kept});
        }
        EXPECT_EQ(Shown(compared), Reference(compared, icons));
    }
}

}  // namespace

namespace {

TEST_F(ShadowPictureTest, TheCaptionSaysNoShadowOrTheOffset) {
    struct Case {
        POINT offset;
        const char* text;
    };
    const RECT panel = PartRect(window(), kShadowPanelItem);
    const RECT caption{panel.left, panel.top, panel.right, static_cast<int16_t>(panel.top + record().shadowCaptionHeight)};
    for (const Case& c : {Case{{0, 0}, "No shadow"}, Case{{3, -2}, "3 x -2"}, Case{{-16, 16}, "-16 x 16"}}) {
        SCOPED_TRACE(c.text);
        const HDC dc = GetDC(window());
        SetShadowSettings(window(), dc, PackPoint(c.offset), kSoftShadow, kNoPreviewType, Redraw::kYes);
        ReleaseDC(window(), dc);
        // The text drawn as the panel draws it, centred and word-wrapped on white.
        const int w = panel.right - panel.left, h = caption.bottom - caption.top;
        const ReferencePicture picture(w, panel.bottom - panel.top);
        const HDC memory = picture.dc();
        PatBlt(memory, 0, 0, w, panel.bottom - panel.top, WHITENESS);
        SetBkMode(memory, TRANSPARENT);
        const HGDIOBJ oldFont = SelectObject(memory, GetHostFont(0));
        // The text is laid out in the height of the whole panel, not of the caption, and the
        // comparison then takes just the caption's first h rows.
        RECT all{0, 0, static_cast<int16_t>(w), static_cast<int16_t>(panel.bottom - panel.top)};
        DrawText(memory, c.text, -1, &all, DT_CENTER | DT_WORDBREAK);
        // The old font goes back before the picture and its DC are given up at the end of the
        // pass.
        SelectObject(memory, oldFont);
        EXPECT_EQ(Shown(caption), picture.Pixels(h));
    }
}

}  // namespace
