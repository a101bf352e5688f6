// The opacity header and its popup driven by the mouse: where the popup
// opens, the value under the cursor on the scale and the Clear zone, what a
// release commits, and what the Title window does with the result.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "color/colour_area.h"
#include "color/opacity_popup.h"
#include "colour_test_support.h"
#include "document/title_format.h"
#include "document/title_records.h"
#include "host/memory.h"
#include "platform/user.h"
#include "window/title_window.h"

namespace {

using namespace title;
using colour_test::MakePaint;

// Opens the popup by clicking header items, acts on it with queued mouse input or Escape, and
// reads the outcome in two places: the window's active paint and the selected record's paint. The
// popup is found through the mouse capture it holds, so a capture of 0 means it has closed.
// Opening takes one click, whose release over the header leaves the popup up; a second click or
// drag then commits, cancels or closes it. The selected shape starts with both transparencies at
// 0, which separates a committed value from an untouched one.
class OpacityPopupTest : public colour_test::ColourControlsTest {
protected:
    void SetUp() override {
        ColourControlsTest::SetUp();
        const auto paint = MakePaint(0x00808080, 0, 0x00808080, 0, 1);
        selected_ = AddShape(kTypeFilledRect, RECT{10, 10, 60, 60}, paint, paint);
        Select({selected_});
    }
    void SetTransparencies(int16_t ts, int16_t te, int16_t edited = kEditObjectPaint) {
        // The values go to the edited paint alone and the other gets 0 at both stops. The two
        // paints also differ in colour, which lets a swap of them be seen.
        SetWindowPaints(MakePaint(0x000000FF, edited == kEditObjectPaint ? ts : 0, 0x00FF0000,
                                  edited == kEditObjectPaint ? te : 0, 1),
                        MakePaint(0x00000000, edited == kEditShadowPaint ? ts : 0, 0x00000000,
                                  edited == kEditShadowPaint ? te : 0, 1),
                        edited);
    }
    std::pair<int16_t, int16_t> Active() {
        const uint8_t* paint = record().editedPaint == kEditShadowPaint ? record().shadowPaint : record().objectPaint;
        // The start stop is read at the paint's own beginning, and the end stop kPaintEnd bytes
        // further on.
        return {ReadShort(paint + kStopTransparency), ReadShort(paint + kPaintEnd + kStopTransparency)};
    }
    std::pair<int16_t, int16_t> RecordTransparencies(int offset) {
        const uint8_t* paint = RecordAt(title(), selected_) + offset;
        return {ReadShort(paint + kStopTransparency), ReadShort(paint + kPaintEnd + kStopTransparency)};
    }
    // The open popup (it holds the capture), or 0.
    HWND Popup() {
        // Another window may hold the capture, so the class name has to match as well.
        const HWND captured = GetCapture();
        if (captured == 0) return 0;
        char name[32] = {};
        GetClassName(captured, name, sizeof name);
        return std::string(name) == kOpacityPopupClassName ? captured : 0;
    }
    // Presses the header item and releases over it: the popup stays open.
    HWND OpenFrom(int16_t item) {
        Click(ItemCentre(item));
        return Popup();
    }
    // A window point of the popup's client point, for queueing.
    POINT InPopup(HWND popup, int x, int y) {
        POINT p{static_cast<int16_t>(x), static_cast<int16_t>(y)};
        // Goes through screen coordinates into the title window's client coordinates, because
        // Click and Drag convert from those back to the screen.
        ClientToScreen(popup, &p);
        ScreenToClient(window(), &p);
        return p;
    }
    // Part 7 is the scale. One pixel down it is one step of transparency, so 40 below its top
    // stands for 40.
    int ScaleTop(HWND popup) { return PartRect(popup, 7).top; }
    int16_t selected_ = 0;
};

TEST_F(OpacityPopupTest, TheHeaderOpensThePopupBesideItAndItStaysOpenAfterTheRelease) {
    SetTransparencies(30, 60);
    struct Case {
        int16_t item;
        int width;   // of the start, end and both templates
    };
    for (const Case& c : {Case{kStartOpacityItem, 39}, Case{kEndOpacityItem, 39}, Case{kOpacityLinkItem, 63}}) {
        SCOPED_TRACE(c.item);
        const HWND popup = OpenFrom(c.item);
        ASSERT_NE(popup, 0) << "the popup holds the capture";
        EXPECT_EQ(GetFocus(), popup) << "showing it takes the focus";
        // Showing the popup takes the focus from the title window, which clears its palette focus.
        EXPECT_EQ(record().paletteFocus, 0);
        RECT placed{}, header = PartRect(window(), c.item);
        GetWindowRect(popup, &placed);
        // The popup's rectangle is in screen coordinates and the header's in client coordinates,
        // so the header's corners are converted before they are compared.
        POINT headerTopLeft{header.left, header.top}, headerBottomRight{header.right, header.bottom};
        ClientToScreen(window(), &headerTopLeft);
        ClientToScreen(window(), &headerBottomRight);
        EXPECT_EQ(placed.top, headerTopLeft.y);
        EXPECT_GE(placed.right - placed.left, c.width);
        if (c.item == kStartOpacityItem) {
            // The popup overlaps the header by two pixels: a header starting at x 100 has the
            // start popup end at 102. The end popup mirrors this, beginning at 198 for a header
            // that ends at 200.
            EXPECT_EQ(placed.right, headerTopLeft.x + 2);
        }
        if (c.item == kEndOpacityItem) {
            EXPECT_EQ(placed.left, headerBottomRight.x - 2);
        }
        // A key closes it and commits nothing.
        QueueKey(VK_ESCAPE);
        Run();
        // The capture has to be free again, or the next round's Popup() could find this window
        // instead of a new one.
        EXPECT_EQ(Popup(), 0);
        EXPECT_EQ(Active(), std::make_pair(int16_t{30}, int16_t{60}));
    }
}

TEST_F(OpacityPopupTest, APressAndReleaseInsideCommitsTheValueUnderTheCursor) {
    struct Case {
        const char* what;
        int16_t item;
        int16_t edited;
        int16_t ts, te;
        int dy;           // from the scale's top; 1000: the Clear label's middle
        int16_t tsAfter, teAfter;
        int recordOffset;
        int16_t recordTs, recordTe;   // the selected object's paint, from 0 and 0
    };
    // Distances just off the scale are clamped, -15 to 0 and 120 to 99. When the chosen stop was
    // clear, the other follows it: 100 and 20 with 60 picked become 60 and 60. The record receives
    // just the changed stops, so in the first case its end stays 0 although the window's end is
    // 60.
    const Case cases[] = {
        {"start, 40 down", kStartOpacityItem, kEditObjectPaint, 30, 60, 40, 40, 60, kObjPaint, 40, 0},
        {"start, 15 above the scale gives 0", kStartOpacityItem, kEditObjectPaint, 30, 60, -15, 0, 60, kObjPaint, 0, 0},
        {"start, 120 below gives 99", kStartOpacityItem, kEditObjectPaint, 30, 60, 120, 99, 60, kObjPaint, 99, 0},
        {"start clear takes the end along", kStartOpacityItem, kEditObjectPaint, 100, 20, 60, 60, 60, kObjPaint, 60, 60},
        {"end, shadow paint", kEndOpacityItem, kEditShadowPaint, 30, 60, 5, 30, 5, kObjShadowPaint, 0, 5},
        {"end clear takes the start along", kEndOpacityItem, kEditObjectPaint, 10, 100, 25, 25, 25, kObjPaint, 25, 25},
        {"linked, 10 down sets both", kOpacityLinkItem, kEditObjectPaint, 20, 60, 10, 10, 10, kObjPaint, 10, 10},
        {"linked, the Clear label gives 100", kOpacityLinkItem, kEditShadowPaint, 20, 60, 1000, 100, 100,
         kObjShadowPaint, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetTransparencies(c.ts, c.te, c.edited);
        // Earlier cases wrote to this same object, so its paints go back to 0 and 0 for the
        // expected record values to hold.
        std::memcpy(RecordAt(title(), selected_) + kObjPaint, MakePaint(0x00808080, 0, 0x00808080, 0, 1).data(), 22);
        std::memcpy(RecordAt(title(), selected_) + kObjShadowPaint, MakePaint(0x00808080, 0, 0x00808080, 0, 1).data(),
                    22);
        const HWND popup = OpenFrom(c.item);
        ASSERT_NE(popup, 0);
        int y = ScaleTop(popup) + c.dy;
        // 1000 is a marker, not a distance: the Clear label is found through its own part, number
        // 8.
        if (c.dy == 1000) {
            const RECT clear = PartRect(popup, 8);
            y = (clear.top + clear.bottom) / 2;
        }
        // This second release falls inside the popup, so unlike the one over the header it commits
        // and closes.
        Click(InPopup(popup, 20, y));
        EXPECT_EQ(Popup(), 0) << "the release inside closes it";
        EXPECT_EQ(Active(), std::make_pair(c.tsAfter, c.teAfter));
        EXPECT_EQ(RecordTransparencies(c.recordOffset), std::make_pair(c.recordTs, c.recordTe));
    }
}

// The drag passes over 50 and 20 before it ends 25 pixels above the scale. That is too far to be
// clamped to 0, as 15 pixels would be, so the value returns to the opening 30 and neither the
// paint nor the record changes.
TEST_F(OpacityPopupTest, LeavingTheScaleGivesBackTheInitialValueAndCommitsNothing) {
    SetTransparencies(30, 60);
    const HWND popup = OpenFrom(kStartOpacityItem);
    ASSERT_NE(popup, 0);
    const int top = ScaleTop(popup);
    // Pressed over the scale, then dragged 25 pixels above it and released.
    Drag(InPopup(popup, 20, top + 50), {InPopup(popup, 20, top + 20), InPopup(popup, 20, top - 25)});
    EXPECT_EQ(Popup(), 0);
    EXPECT_EQ(Active(), std::make_pair(int16_t{30}, int16_t{60}));
    EXPECT_EQ(RecordTransparencies(kObjPaint), std::make_pair(int16_t{0}, int16_t{0}));
}

// With stops at 20 and 60 the linked popup opens at neither of them, nor at their average of 40.
// Had it opened at anything but 50, the release at 50 would count as a change and set both stops
// to 50.
TEST_F(OpacityPopupTest, TheLinkOpensAtFiftyWhenTheStopsDiffer) {
    SetTransparencies(20, 60);
    const HWND popup = OpenFrom(kOpacityLinkItem);
    ASSERT_NE(popup, 0);
    // Releasing over the value the popup opened at commits nothing.
    Click(InPopup(popup, 20, ScaleTop(popup) + 50));
    EXPECT_EQ(Active(), std::make_pair(int16_t{20}, int16_t{60}));
}

TEST_F(OpacityPopupTest, APressOutsideClosesItAndStillReachesTheWindowUnderTheCursor) {
    SetTransparencies(30, 60);
    // These are copies taken before the click, so they still hold the old paints when the exchange
    // is checked.
    const auto object = WindowObjectPaint(), shadow = WindowShadowPaint();
    ASSERT_NE(OpenFrom(kStartOpacityItem), 0);
    // One click has two effects to check: the popup closes, and the same press reaches the icon.
    Click(ItemCentre(kExchangeItem));
    EXPECT_EQ(Popup(), 0);
    EXPECT_EQ(WindowObjectPaint(), shadow) << "the press went on to the exchange icon";
    EXPECT_EQ(WindowShadowPaint(), object);
}

TEST_F(OpacityPopupTest, TheHeaderOpensNothingWhileThePaletteHasNoFocus) {
    // The flag is cleared directly, without a focus message, so the header's own check of it is
    // what gets tested.
    record().paletteFocus = 0;
    EXPECT_EQ(OpenFrom(kStartOpacityItem), 0);
}

}  // namespace

namespace {

TEST_F(OpacityPopupTest, ThePopupsRecordGoesWithItsWindow) {
    SetTransparencies(30, 60);
    // Counted after the paints are set and just before the opening, so the difference belongs to
    // the popup. Closing must bring back this exact number, while the opening need only raise it.
    const int32_t blocks = LiveBlockCount();
    ASSERT_NE(OpenFrom(kOpacityLinkItem), 0);
    EXPECT_GT(LiveBlockCount(), blocks);
    QueueKey(VK_ESCAPE);
    Run();
    EXPECT_EQ(Popup(), 0);
    EXPECT_EQ(LiveBlockCount(), blocks);
}

TEST_F(OpacityPopupTest, FocusChangesOfTheTitleWindowSetThePaletteFocus) {
    struct Step {
        UINT message;
        uint8_t focus;
    };
    // Each message is sent twice in a row to show that the flag is set to a value: one that
    // toggled would be wrong at the second WM_KILLFOCUS.
    for (const Step& step : {Step{WM_KILLFOCUS, 0}, Step{WM_KILLFOCUS, 0}, Step{WM_SETFOCUS, 1}, Step{WM_SETFOCUS, 1}}) {
        // SendMessage returns after the window has handled the message, so the flag can be read
        // without running the queue.
        SendMessage(window(), step.message, 0, 0);
        EXPECT_EQ(record().paletteFocus, step.focus) << step.message;
    }
}

}  // namespace
