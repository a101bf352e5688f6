// The Slider control: range and position messages, the thumb placed by the
// position and drawn by the owner's callback, dragging with notifications,
// and the control-value calls on sliders and scroll bars.
#include <gtest/gtest.h>

#include <string>

#include "host/slider.h"
#include "host_ui_support.h"
#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/user.h"

namespace {

using hostui_test::Commands;
using hostui_test::DragEvents;
using hostui_test::Play;
using hostui_test::ScreenPoint;

constexpr WORD kSliderId = 2;
// With the default range of 0 to 100 one pixel of travel is one unit, so the tests can read a
// position straight off the thumb's left edge.
constexpr int kSliderWidth = 100 + kSliderThumbWidth;   // the thumb travels 100 pixels
constexpr int kSliderHeight = 16;
constexpr COLORREF kCallbackInk = RGB(200, 0, 0);

// RedThumb is a plain function with no context argument, so it leaves the window it was called for
// here. A test sets it to 0 first to tell a new call from an old one.
HWND lastThumbDrawn = 0;
// Fills the whole client area, so any pixel inside the thumb shows whether the callback drew it.
// The brush belongs to this function and is deleted after the fill.
void RedThumb(HWND thumb, HDC dc) {
    lastThumbDrawn = thumb;
    RECT client;
    GetClientRect(thumb, &client);
    const HBRUSH brush = CreateSolidBrush(kCallbackInk);
    FillRect(dc, &client, brush);
    DeleteObject(brush);
}

class SliderControl : public ::testing::Test {
protected:
    // The class has to be registered and the parent made before the slider can be created. The
    // queue is run and the log cleared last, so that tests count only the notifications they cause
    // themselves.
    void SetUp() override {
        ASSERT_TRUE(RegisterSliderClass());
        parent_ = hostui_test::MakeRecordingParent(40, 40, 300, 120);
        slider_ = CreateWindow(kSliderClassName, "", WS_CHILD | WS_VISIBLE, 10, 20, kSliderWidth, kSliderHeight,
                               parent_, kSliderId, hostui_test::kInstance, nullptr);
        ASSERT_NE(slider_, 0);
        hostui_test::RunQueue();
        Commands().clear();
    }
    // Destroying the parent takes its child windows along, including the scroll bar and label one
    // test adds. Pending input is dropped so that it cannot reach the next test's windows.
    void TearDown() override {
        DestroyWindow(parent_);
        ClearPendingInput();
        Commands().clear();
    }
    // The cast keeps the low 16 bits and reads them as signed: 0xFFEC comes out as -20.
    int16_t Position() const { return static_cast<int16_t>(SendMessage(slider_, kSliderGetPosition, 0, 0)); }
    // The low end travels in the low word and the high end in the high word, so 1 to 16 is sent as
    // 0x00100001. The casts to WORD keep a negative low end from spilling into the other half.
    void SetRange(int16_t low, int16_t high) {
        SendMessage(slider_, kSliderSetRange, 0, MAKELONG(static_cast<WORD>(low), static_cast<WORD>(high)));
    }
    // The thumb is a window of its own, the slider's first child.
    HWND Thumb() const { return GetWindow(slider_, GW_CHILD); }
    // Both rectangles are in screen coordinates, so their difference is the thumb's offset within
    // the slider wherever the parent stands.
    int ThumbLeft() const {
        RECT thumb, slider;
        GetWindowRect(Thumb(), &thumb);
        GetWindowRect(slider_, &slider);
        return thumb.left - slider.left;
    }
    // Client point of the slider where the thumb's middle stands.
    POINT ThumbMiddle() const {
        // This is computed from where the thumb stands now, so a point taken before a move goes on
        // naming the old place.
        return ScreenPoint(slider_, ThumbLeft() + kSliderThumbWidth / 2, kSliderHeight / 2);
    }

    HWND parent_ = 0;
    HWND slider_ = 0;
};

TEST_F(SliderControl, PositionStaysInsideTheRange) {
    EXPECT_EQ(SendMessage(slider_, kSliderGetRange, 0, 0), MAKELONG(0, 100)) << "default range";
    SetRange(1, 16);
    EXPECT_EQ(Position(), 1) << "the position is pulled into a new range";
    struct Case { int16_t set; int16_t kept; };
    // Covers both ends, one step past each, and values far outside. The -3 also checks the sign:
    // read as unsigned it would be 65533 and end at 16 instead of 1.
    for (const Case c : {Case{7, 7}, Case{16, 16}, Case{17, 16}, Case{0, 1}, Case{-3, 1}, Case{200, 16}}) {
        SendMessage(slider_, kSliderSetPosition, static_cast<WPARAM>(c.set), 0);
        EXPECT_EQ(Position(), c.kept) << "set " << c.set;
        EXPECT_EQ(GetControlValue(slider_), c.kept) << "set " << c.set;
    }
    // The last case left the position at 16, which lies inside -20 to 20, so the new range does
    // not move it.
    SetRange(20, -20);
    EXPECT_EQ(SendMessage(slider_, kSliderGetRange, 0, 0), MAKELONG(static_cast<WORD>(-20), 20))
        << "a reversed range is put in order";
    EXPECT_EQ(Position(), 16);
    EXPECT_EQ(SendMessage(slider_, kSliderSetPosition, static_cast<WPARAM>(-30), 0), 16) << "returns the old one";
    EXPECT_EQ(Position(), -20);
    EXPECT_TRUE(Commands().empty()) << "positions set by message notify nothing";
}

TEST_F(SliderControl, ThumbStandsInProportionToThePosition) {
    SetRange(0, 100);
    struct Case { int16_t position; int left; };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{50, 50}, Case{100, 100}}) {
        SendMessage(slider_, kSliderSetPosition, static_cast<WPARAM>(c.position), 0);
        EXPECT_EQ(ThumbLeft(), c.left) << "position " << c.position;
    }
    // Here 15 steps share the 100 pixels and the low end is not 0: position 16 gives (16 - 1) *
    // 100 / 15 = 100, position 1 gives 0.
    SetRange(1, 16);
    SendMessage(slider_, kSliderSetPosition, 16, 0);
    EXPECT_EQ(ThumbLeft(), kSliderWidth - kSliderThumbWidth) << "the maximum puts the thumb at the right end";
    SendMessage(slider_, kSliderSetPosition, 1, 0);
    EXPECT_EQ(ThumbLeft(), 0);
}

TEST_F(SliderControl, DraggingTheThumbNotifiesEachChangeThenTheRelease) {
    SetRange(0, 100);
    SendMessage(slider_, kSliderSetPosition, 10, 0);
    const POINT start = ThumbMiddle();
    // Offsets count from the starting point, not from the previous move. Starting at position 10,
    // an offset of 5 means 15 and an offset of 30 means 40.
    auto at = [&](int dx) { return POINT{static_cast<int16_t>(start.x + dx), start.y}; };
    // The last move lands far outside the slider, so it arrives only because the slider holds the
    // capture. It would mean 510 and is held at 100.
    Play(DragEvents(start, {at(5), at(5), at(30), at(500)}));
    EXPECT_EQ(Position(), 100) << "dragged past the end";
    ASSERT_GE(Commands().size(), 3u);
    for (size_t i = 0; i < Commands().size(); ++i) {
        const auto& c = Commands()[i];
        EXPECT_EQ(c.id, kSliderId);
        EXPECT_EQ(c.control, slider_);
        // The last notification must be the release and all before it tracking, whatever their
        // number; the exact count is checked after the loop.
        const bool last = i + 1 == Commands().size();
        EXPECT_EQ(c.code, last ? kSliderReleased : kSliderTracking) << "notification " << i;
        EXPECT_EQ(c.buttonHeld, !last) << "the release is told once the button is up; notification " << i;
    }
    // Tracking notifications came for 15, 40 and 100; the repeated move made none.
    EXPECT_EQ(Commands().size(), 4u);
    EXPECT_EQ(GetCapture(), 0) << "the capture ends with the release";
}

TEST_F(SliderControl, ValueFollowsTheCursorWhileDragged) {
    SetRange(1, 16);
    SendMessage(slider_, kSliderSetPosition, 1, 0);
    const POINT start = ThumbMiddle();
    const int travel = kSliderWidth - kSliderThumbWidth;
    std::vector<POINT> path;
    // The division drops fractions, so the cursor often stands a little short of the exact place.
    // Unit 1 is at 6 pixels, which is 6 * 15 / 100 = 0.9 steps: the slider has to round to the
    // nearest step to reach 2 there.
    for (int unit = 1; unit <= 15; ++unit)
        path.push_back(POINT{static_cast<int16_t>(start.x + unit * travel / 15), start.y});
    Play(DragEvents(start, path));
    // One notification per unit, each sent with the slider already there,
    // then the release at 16.
    ASSERT_EQ(Commands().size(), 16u);
    for (int i = 0; i < 16; ++i) {
        // Entries 0 to 14 are the tracking values 2 to 16; entry 15 is the release, which repeats
        // 16.
        const int16_t expected = static_cast<int16_t>(i < 15 ? i + 2 : 16);
        EXPECT_EQ(Commands()[static_cast<size_t>(i)].value, expected) << "notification " << i;
    }
}

TEST_F(SliderControl, PressBesideTheThumbBringsItToTheCursor) {
    SetRange(0, 100);
    SendMessage(slider_, kSliderSetPosition, 0, 0);
    // Pressing at x = 70 + half a thumb puts the thumb's middle there: left
    // 70, position 70.
    Play(DragEvents(ScreenPoint(slider_, 70 + kSliderThumbWidth / 2, 8), {}));
    EXPECT_EQ(Position(), 70);
    EXPECT_EQ(ThumbLeft(), 70);
    // The jump to the cursor is told as tracking although the mouse never moved, and letting go
    // adds the release.
    ASSERT_EQ(Commands().size(), 2u);
    EXPECT_EQ(Commands()[0].code, kSliderTracking);
    EXPECT_EQ(Commands()[1].code, kSliderReleased);
}

TEST_F(SliderControl, KeysMoveTheFocusedSlider) {
    SetRange(0, 100);
    SendMessage(slider_, kSliderSetPosition, 50, 0);
    SetFocus(slider_);
    struct Case { int key; int16_t after; };
    // The rows form a chain, each starting where the one before ended. Up lowers the value and
    // down raises it, a page is 10 units, and the arrow rows at 100 and 0 check that the ends
    // hold.
    for (const Case c : {Case{VK_RIGHT, 51}, Case{VK_LEFT, 50}, Case{VK_UP, 49}, Case{VK_DOWN, 50},
                         Case{VK_NEXT, 60}, Case{VK_PRIOR, 50}, Case{VK_END, 100}, Case{VK_RIGHT, 100},
                         Case{VK_HOME, 0}, Case{VK_LEFT, 0}}) {
        Commands().clear();
        const int16_t before = Position();
        QueueKey(c.key);
        Play({});
        EXPECT_EQ(Position(), c.after) << "key " << c.key << " from " << before;
        // A key that leaves the position as it was, such as right at 100, must notify nothing.
        const size_t told = before == c.after ? 0u : 1u;
        ASSERT_EQ(Commands().size(), told) << "key " << c.key << " from " << before;
        if (told) {
            // A key has no drag to follow, so its change is told once, as a release.
            EXPECT_EQ(Commands()[0].code, kSliderReleased);
        }
    }
}

TEST_F(SliderControl, PressDoesNotTakeTheFocus) {
    SetFocus(parent_);
    Play(DragEvents(ThumbMiddle(), {}));
    EXPECT_EQ(GetFocus(), parent_) << "the owner keeps its keys";
}

TEST_F(SliderControl, DisabledSliderIgnoresTheMouse) {
    EnableWindow(slider_, FALSE);
    // On an enabled slider this press beside the thumb would move it and notify the owner.
    Play(DragEvents(ScreenPoint(slider_, 76, 8), {ScreenPoint(slider_, 100, 8)}));
    EXPECT_EQ(Position(), 0);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(SliderControl, ThumbIsDrawnByTheInstalledCallback) {
    SendMessage(slider_, kSliderSetPosition, 50, 0);
    UpdateWindow(parent_);
    hostui_test::RunQueue();
    const POINT middle = ThumbMiddle();
    // The colour before the callback is installed has to differ from its ink, or the later
    // comparison would prove nothing.
    const COLORREF plain = hostui_test::ScreenPixel(middle.x, middle.y);
    EXPECT_NE(plain, kCallbackInk);
    lastThumbDrawn = 0;
    SendMessage(slider_, kSliderSetThumbProc, 0, SliderThumbProcParam(RedThumb));
    // The test does not invalidate the thumb itself, so this paints only if installing the
    // callback did.
    UpdateWindow(Thumb());
    hostui_test::RunQueue();
    EXPECT_EQ(lastThumbDrawn, Thumb()) << "the callback gets the thumb window";
    EXPECT_EQ(hostui_test::ScreenPixel(middle.x, middle.y), kCallbackInk);
    EXPECT_EQ(SliderThumbProcParam(RedThumb), SliderThumbProcParam(RedThumb)) << "one parameter per callback";
    // Moving the thumb redraws it with the callback at its new place.
    SendMessage(slider_, kSliderSetPosition, 0, 0);
    // The update starts at the parent because the strip the thumb uncovered has to be repainted
    // too.
    UpdateWindow(parent_);
    hostui_test::RunQueue();
    const POINT moved = ThumbMiddle();
    EXPECT_EQ(hostui_test::ScreenPixel(moved.x, moved.y), kCallbackInk);
    EXPECT_NE(hostui_test::ScreenPixel(middle.x, middle.y), kCallbackInk) << "the old place is track again";
}

TEST_F(SliderControl, ControlValuesOfScrollBarsAreKeptInTheirRange) {
    const HWND bar = CreateWindow("scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 10, 60, 200, 16, parent_, 50,
                                  hostui_test::kInstance, nullptr);
    ASSERT_NE(bar, 0);
    SetScrollRange(bar, SB_CTL, 0, 50, FALSE);
    struct Case { int16_t set; int16_t kept; };
    // Setting 80 is kept as 50 and -5 as 0. The value call and the scroll position are both read,
    // as they must agree.
    for (const Case c : {Case{20, 20}, Case{80, 50}, Case{-5, 0}, Case{50, 50}}) {
        SetControlValue(bar, c.set);
        EXPECT_EQ(GetControlValue(bar), c.kept) << "set " << c.set;
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), c.kept) << "set " << c.set;
    }
    SetControlValue(slider_, 500);
    EXPECT_EQ(GetControlValue(slider_), 100);
    // The label's text is a number, which shows that the value is not taken from a control's text.
    const HWND label = CreateWindow("static", "12", WS_CHILD, 0, 0, 10, 10, parent_, 7, hostui_test::kInstance, nullptr);
    EXPECT_EQ(GetControlValue(label), 0) << "other controls have no value";
}

}  // namespace
