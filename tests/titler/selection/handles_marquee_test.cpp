// Selection handles on screen, the rubber-band selection and the arrow
// tool's press, driven by queued input on a headless Title window.
#include <gtest/gtest.h>

#include "document/title_format.h"
#include "document/title_records.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "selection_support.h"
#include "tools/object_tools.h"
#include "window/marquee.h"
#include "window/selection.h"

namespace {

using namespace title;
using seltest::AddPolygon;
using seltest::AddShape;
using seltest::AddText;
using seltest::Describe;
using seltest::SelectedIndices;
using seltest::SelectOnly;

// Handle drawing toggles pixels instead of painting them: one pass over a clean screen shows the
// handles, a second pass with the same selection removes them. The tests compare whole client-area
// snapshots, so leftover or missing pixels count wherever they are.
class HandlesTest : public seltest::TitleWindowTest {
protected:
    // Each call flips the handles of whatever is selected at that moment, so calls come in pairs:
    // show, then hide. Changing the selection between the two would leave the old handles on
    // screen and spoil later snapshots.
    std::vector<COLORREF> DrawnHandles() {
        const HDC dc = GetDC(window());
        DrawSelectionHandles(window(), dc, record());
        ReleaseDC(window(), dc);
        return ClientPixels();
    }
    // Takes a title point and converts it first, so tests can name places by the same numbers they
    // gave the object's bounds.
    COLORREF PixelAt(POINT titlePoint) {
        const POINT p = InWindow(titlePoint);
        const HDC dc = GetDC(window());
        const COLORREF c = GetPixel(dc, p.x, p.y);
        ReleaseDC(window(), dc);
        return c;
    }
};

TEST_F(HandlesTest, HandlesSitOnTheCornersAndDrawingTwiceRemovesThem) {
    AddShape(title(), kTypeFramedRect, RECT{50, 60, 150, 120});
    SelectOnly(title(), {0});
    // The first pixel of this snapshot serves as the background colour below; that holds because
    // no object or handle of this test reaches the client area's corner.
    const std::vector<COLORREF> clean = ClientPixels();
    DrawnHandles();
    for (const POINT corner : {POINT{50, 60}, POINT{150, 60}, POINT{150, 120}, POINT{50, 120}}) {
        EXPECT_NE(PixelAt(corner), clean[0]) << "no handle at " << corner.x << "," << corner.y;
    }
    // With bounds 50..150 by 60..120, (100, 90) is the centre and (100, 60) the middle of the top
    // edge. Both staying background shows that neither a fill nor an outline was drawn.
    EXPECT_EQ(PixelAt(POINT{100, 90}), clean[0]) << "nothing drawn inside the object";
    EXPECT_EQ(PixelAt(POINT{100, 60}), clean[0]) << "nothing drawn along an edge";
    EXPECT_TRUE(DrawnHandles() == clean) << "a second drawing left pixels behind";
}

TEST_F(HandlesTest, FilledAndFramedPairOfTheSameBoundsShowsOneSet) {
    AddShape(title(), kTypeFilledRect, RECT{50, 60, 150, 120});
    AddShape(title(), kTypeFramedRect, RECT{50, 60, 150, 120});
    const std::vector<COLORREF> clean = ClientPixels();
    SelectOnly(title(), {0});
    const std::vector<COLORREF> oneSet = DrawnHandles();
    // The single set has to come off while object 0 alone is still selected, since the next
    // drawing follows the new selection.
    EXPECT_TRUE(DrawnHandles() == clean);
    // Without this guard the comparison for the pair would also pass if no handles were drawn at
    // all.
    ASSERT_FALSE(oneSet == clean);
    SelectOnly(title(), {0, 1});
    EXPECT_TRUE(DrawnHandles() == oneSet) << "the pair's handles differ from one set (drawn twice they vanish)";
    EXPECT_TRUE(DrawnHandles() == clean);
}

// Two objects that each draw a set at the same corners cancel out, so "both" then looks like the
// clean screen, not like the first object's set. That is how the rectangle with the oval and the
// two lines fail to match. Two framed rectangles of equal bounds do count as a pair.
TEST_F(HandlesTest, PairsAreOnlyNeighboursOfTheSameBoundsAndCounterpartTypes) {
    struct Case {
        const char* what;
        int16_t firstType, secondType;
        RECT second;
        bool oneSet;
    };
    const Case cases[] = {
        {"oval and its frame", kTypeFilledOval, kTypeFramedOval, {50, 60, 150, 120}, true},
        {"two framed rectangles", kTypeFramedRect, kTypeFramedRect, {50, 60, 150, 120}, true},
        {"rectangle and oval", kTypeFilledRect, kTypeFramedOval, {50, 60, 150, 120}, false},
        {"moved by one pixel", kTypeFilledRect, kTypeFramedRect, {51, 60, 151, 120}, false},
        {"a line is no shape", kTypeLine, kTypeLine, {50, 60, 150, 120}, false},
    };
    for (const Case& c : cases) {
        // Every case gets a title of its own, so indices 0 and 1 name this case's two objects and
        // nothing selected earlier takes part.
        DisposeBlock(record().title);
        record().title = seltest::NewEmptyTitle();
        AddShape(title(), c.firstType, RECT{50, 60, 150, 120});
        AddShape(title(), c.secondType, c.second);
        const std::vector<COLORREF> clean = ClientPixels();
        SelectOnly(title(), {0});
        const std::vector<COLORREF> firstOnly = DrawnHandles();
        // Hides the first object's handles before the second joins the selection; otherwise "both"
        // would be toggled on top of them.
        DrawnHandles();
        SelectOnly(title(), {0, 1});
        const std::vector<COLORREF> both = DrawnHandles();
        EXPECT_EQ(both == firstOnly, c.oneSet) << c.what;
        DrawnHandles();
        EXPECT_TRUE(ClientPixels() == clean) << c.what << ": handles left behind";
    }
}

TEST_F(HandlesTest, PolygonsShowEveryPointButTheClosingOneAndAnimatedTextNone) {
    // The fourth point repeats the first to close the outline, so four stored points give three
    // places for a handle.
    const std::vector<POINT> closed{{40, 40}, {140, 40}, {90, 120}, {40, 40}};
    AddPolygon(title(), kTypeFramedPolygon, closed);
    AddText(title(), kTypeAnimatedText, RECT{200, 20, 300, 60});
    const std::vector<COLORREF> clean = ClientPixels();
    // Index 1 is the animated text. As drawing it changes nothing, no hiding pass is needed before
    // the polygon is selected.
    SelectOnly(title(), {1});
    EXPECT_TRUE(DrawnHandles() == clean) << "animated text shows no handles";
    SelectOnly(title(), {0});
    DrawnHandles();
    // Drawn twice the first point would vanish again.
    for (const POINT p : {POINT{40, 40}, POINT{140, 40}, POINT{90, 120}}) {
        EXPECT_NE(PixelAt(p), clean[0]) << "no handle at " << p.x << "," << p.y;
    }
}

class MarqueeTest : public seltest::TitleWindowTest {
protected:
    // Plays a whole band drag: the input is queued first, the press is taken off the queue, and
    // the band then follows the moves that remain. The halfway stop makes the band change size
    // once before its final position, so an intermediate band has to be erased too.
    void Marquee(POINT fromTitle, POINT toTitle) {
        QueueDrag(InWindow(fromTitle), {InWindow(POINT{static_cast<int16_t>((fromTitle.x + toTitle.x) / 2),
                                                      static_cast<int16_t>((fromTitle.y + toTitle.y) / 2)}),
                                        InWindow(toTitle)});
        TakePress();
        MarqueeSelect(window(), record(), InWindow(fromTitle));
    }
};

// The pointer moves two pixels each way inside object 0, which is not selected. Object 1 staying
// selected shows that so short a drag neither picks what lies under it nor clears the old
// selection.
TEST_F(MarqueeTest, ClickOnlyChangesNothingAndLeavesTheScreenClean) {
    AddShape(title(), kTypeFilledRect, RECT{10, 10, 50, 50});
    AddShape(title(), kTypeFilledRect, RECT{100, 10, 150, 50});
    SelectOnly(title(), {1});
    const std::vector<COLORREF> before = ClientPixels();
    Marquee(POINT{20, 20}, POINT{22, 18});   // within the click slop
    EXPECT_EQ(Describe(SelectedIndices(title())), "{1}");
    EXPECT_EQ(SelectedCount(title()), 1);
    EXPECT_TRUE(ClientPixels() == before) << "the band was not erased";
}

TEST_F(MarqueeTest, BandMeetingAnObjectSelectsItInPlaceOfTheOldSelection) {
    AddShape(title(), kTypeFilledRect, RECT{100, 100, 150, 150});   // 0
    AddShape(title(), kTypeFilledRect, RECT{10, 10, 30, 30});       // 1, selected before
    AddShape(title(), kTypeLine, RECT{200, 20, 200, 90});           // 2, vertical
    AddShape(title(), kTypeLine, RECT{20, 200, 90, 200});           // 3, horizontal
    struct Case {
        const char* what;
        POINT from, to;
        const char* selected;
    };
    // Right and bottom edges are exclusive. A band from x 60 to 101 covers column 100, the first
    // of object 0, while one ending at 100 stops at column 99. Drawn backwards from 180 to 149 it
    // still covers column 149, the object's last. A vertical line at x 200 has no width but is met
    // as if one column wide.
    const Case cases[] = {
        {"reaching one pixel into the left edge", {60, 120}, {101, 160}, "{0}"},
        {"ending on the edge touches nothing", {60, 120}, {100, 160}, "{}"},
        {"drawn up and left over the corner", {180, 180}, {149, 149}, "{0}"},
        {"crossing a vertical line", {190, 50}, {210, 60}, "{2}"},
        {"reaching a vertical line's column", {180, 50}, {201, 60}, "{2}"},
        {"crossing a horizontal line", {50, 190}, {60, 210}, "{3}"},
        {"over everything", {0, 0}, {300, 230}, "{0 1 2 3}"},
    };
    for (const Case& c : cases) {
        // Object 1 starts out selected in each case, so a band that misses it must also drop it;
        // the case that meets nothing ends with an empty selection.
        SelectOnly(title(), {1});
        Marquee(c.from, c.to);
        EXPECT_EQ(Describe(SelectedIndices(title())), c.selected) << c.what;
        // The title's stored count and the marks on its records are separate data, and a selection
        // change has to update both.
        EXPECT_EQ(SelectedCount(title()), static_cast<int16_t>(SelectedIndices(title()).size())) << c.what;
        const HDC dc = GetDC(window());
        DrawSelectionHandles(window(), dc, record());   // off again for the next case
        ReleaseDC(window(), dc);
    }
}

TEST_F(MarqueeTest, ScreenShowsExactlyTheNewHandlesAfterwards) {
    AddShape(title(), kTypeFilledRect, RECT{100, 100, 150, 150});
    AddShape(title(), kTypeFilledRect, RECT{10, 10, 30, 30});
    const std::vector<COLORREF> clean = ClientPixels();
    // Selects object 1 with its handles really drawn, so screen and selection agree when the band
    // starts. The marquee must then take these handles off itself.
    SetSelection(window(), 1, SelectionMode::kReplace, HandleDrawing::kDraw);
    Marquee(POINT{90, 90}, POINT{160, 160});
    ASSERT_EQ(Describe(SelectedIndices(title())), "{0}");
    const HDC dc = GetDC(window());
    // Toggles the handles of the new selection off. If the marquee left exactly those on screen,
    // nothing remains and the snapshot matches the clean one.
    DrawSelectionHandles(window(), dc, record());
    ReleaseDC(window(), dc);
    EXPECT_TRUE(ClientPixels() == clean) << "the old handles or the band stayed on screen";
}

class ArrowPressTest : public MarqueeTest {
protected:
    // A drag without moves is a press and release in one place. The press is taken off the queue
    // before it is handed to the window's mouse handler, and running the queue afterwards deals
    // with input still waiting.
    void Press(POINT titlePoint, ModifierKeys modifiers = ModifierKeys::None) {
        const POINT p = InWindow(titlePoint);
        QueueDrag(p, {}, modifiers);
        TakePress();
        TitleMouseDown(window(), p.x, p.y, PressKind::kSingle);
        RunQueue();
    }
};

TEST_F(ArrowPressTest, PressesSelectFlipAndDeselect) {
    AddShape(title(), kTypeFilledRect, RECT{10, 10, 60, 60});     // 0
    AddShape(title(), kTypeFilledRect, RECT{40, 40, 100, 100});   // 1, in front of 0 where they overlap
    AddShape(title(), kTypeFilledRect, RECT{150, 10, 200, 60});   // 2
    struct Step {
        const char* what;
        POINT at;
        ModifierKeys modifiers;
        const char* selected;
    };
    // The steps build on each other: each starts from the selection the previous one left, so
    // their order matters. At (50, 50) both object 0 (10..60) and object 1 (40..100) are hit, and
    // the later record wins.
    const Step steps[] = {
        {"press on an object selects it", {20, 20}, ModifierKeys::None, "{0}"},
        {"the frontmost of two is hit", {50, 50}, ModifierKeys::None, "{1}"},
        {"Shift adds", {160, 20}, ModifierKeys::Shift, "{1 2}"},
        {"a plain press on one of several keeps the group", {160, 20}, ModifierKeys::None, "{1 2}"},
        {"Shift on a selected one deselects it", {90, 90}, ModifierKeys::Shift, "{2}"},
        {"a plain click on nothing deselects", {250, 200}, ModifierKeys::None, "{}"},
        {"Shift-click on nothing changes nothing", {250, 200}, ModifierKeys::Shift, "{}"},
    };
    for (const Step& step : steps) {
        Press(step.at, step.modifiers);
        EXPECT_EQ(Describe(SelectedIndices(title())), step.selected) << step.what;
    }
}

TEST_F(ArrowPressTest, DragOnNothingSelectsWhatTheBandMeets) {
    AddShape(title(), kTypeFilledRect, RECT{10, 10, 60, 60});
    AddShape(title(), kTypeFilledRect, RECT{150, 10, 200, 60});
    AddShape(title(), kTypeFilledRect, RECT{150, 150, 200, 200});
    SelectOnly(title(), {2});
    // The band spans the press and the last position, wherever the cursor went between.
    const POINT from = InWindow(POINT{5, 5});
    // The far point (300, 230) would take in object 2, but the final band runs from (5, 5) to
    // (160, 70) and meets objects 0 and 1 alone. Object 2 loses its selection although Shift is
    // held, so a band replaces the selection even then.
    QueueDrag(from, {InWindow(POINT{300, 230}), InWindow(POINT{160, 70})}, ModifierKeys::Shift);
    TakePress();
    TitleMouseDown(window(), from.x, from.y, PressKind::kSingle);
    EXPECT_EQ(Describe(SelectedIndices(title())), "{0 1}");
}

TEST_F(ArrowPressTest, PressesAreIgnoredWhileDisabled) {
    AddShape(title(), kTypeFilledRect, RECT{10, 10, 60, 60});
    // The same press on the same object selects it in the step test above, so the latch is what
    // blocks it here.
    record().outOfMemoryLatch = 1;
    Press(POINT{20, 20});
    EXPECT_EQ(Describe(SelectedIndices(title())), "{}");
}

TEST_F(ArrowPressTest, ObjectAtTestsTheShapeOfFramedObjects) {
    AddShape(title(), kTypeFilledRect, RECT{10, 10, 200, 200});   // 0, behind
    AddShape(title(), kTypeFramedRect, RECT{50, 50, 150, 150});   // 1, a frame in front
    struct Case {
        POINT at;
        int16_t found;
    };
    const Case cases[] = {
        {{100, 100}, 0},   // inside the frame's hole: the filled one behind
        {{50, 100}, 1},    // on the frame's left edge
        {{48, 100}, 0},    // within the 2-pixel widening but off the frame's line
        {{5, 5}, -1},
    };
    // The front object is tried first and tested by its drawn outline, so a miss falls through to
    // the object behind; -1 means that nothing was hit.
    for (const Case& c : cases) {
        EXPECT_EQ(ObjectAt(window(), record(), InWindow(c.at)), c.found) << "at " << c.at.x << "," << c.at.y;
    }
}

TEST_F(ArrowPressTest, SelectedObjectAtTakesWindowCoordinates) {
    AddShape(title(), kTypeFilledRect, RECT{10, 10, 60, 60});
    AddText(title(), kTypeAnimatedText, RECT{100, 100, 200, 150});
    SelectOnly(title(), {0, 1});
    // Point (8, 8) lies two pixels outside the rectangle's corner but within its widened handle
    // area, so the object is still found.
    EXPECT_EQ(SelectedObjectAt(window(), InWindow(POINT{8, 8})), 0);
    // Unscrolled, the title starts 40 pixels from the window's left, so window (8, 8) is title
    // (-32, 8), far from the object.
    EXPECT_EQ(SelectedObjectAt(window(), POINT{8, 8}), -1) << "a title point is not a window point";
    EXPECT_EQ(PointOnSelection(window(), InWindow(POINT{30, 30})), 1);
    EXPECT_EQ(SelectedObjectAt(window(), InWindow(POINT{150, 120})), -1) << "animated text is never returned";
}

}  // namespace

namespace {

using namespace title;

class ScrolledMarqueeTest : public seltest::TitleWindowTest {};

TEST_F(ScrolledMarqueeTest, BandIsConvertedToTitleCoordinatesWithTheScrollPosition) {
    seltest::AddShape(title(), kTypeFilledRect, RECT{100, 100, 120, 120});
    // The scroll position is set before any input is queued, as the points below are written
    // directly in window coordinates.
    record().horizontalScroll = 60;
    record().verticalScroll = 50;
    // Title (100, 100) shows at window (40 + 100 - 60, 100 - 50) = (80, 50).
    const POINT from{70, 40};
    QueueDrag(from, {POINT{81, 51}});
    TakePress();
    // Window (70, 40) is title (90, 90) and (81, 51) is (101, 101), so the band reaches one pixel
    // into the object. Without the scroll offsets it would miss.
    MarqueeSelect(window(), record(), from);
    EXPECT_EQ(seltest::Describe(seltest::SelectedIndices(title())), "{0}");
    // Clears the first band's result, so the object could become selected again only through the
    // second band.
    seltest::SelectOnly(title(), {});
    QueueDrag(from, {POINT{80, 50}});   // ends on the object's top-left corner: no overlap
    TakePress();
    MarqueeSelect(window(), record(), from);
    EXPECT_EQ(seltest::Describe(seltest::SelectedIndices(title())), "{}");
}

}  // namespace
