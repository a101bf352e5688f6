// The mouse tools' exclusive-or feedback through the window procedure: a
// drag that makes or moves nothing leaves the screen as it was, and one that
// does leaves only the change.
#include <gtest/gtest.h>

#include <vector>

#include "document/record_builder.h"
#include "document/selection_queries.h"
#include "document/title_format.h"
#include "document/title_records.h"
#include "platform/display.h"
#include "platform/user.h"
#include "tools/palette.h"
#include "tools/tool_classes.h"
#include "window/selection.h"
#include "window/title_window.h"
#include "window_test_support.h"

namespace window_test {
namespace {

using namespace title;

// Runs mouse drags through the window procedure and compares the title's pixels before and after,
// to catch outlines or handles that were drawn but not taken away again. A test opens a window,
// adds rectangles with AddRectangle, sets the selection, takes a picture with VisibleTitlePixels
// and only then calls DragInTitle. The pictures include the selection's handles, so the selection
// has to be the same whenever two of them are compared. Object counts, bounds and the undo state
// are read from the window's record to show that the document agrees with the screen.
class ToolFeedback : public TitleWindowTest {
protected:
    HWND OpenWindow() {
        const HWND window = OpenNew();
        if (window == 0) return 0;
        SetFocus(window);
        UpdateWindow(window);
        return window;
    }
    // A press at `from`, moves through `path` and a release at its end, in
    // title coordinates, with the modifiers held throughout.
    void DragInTitle(HWND window, POINT from, const std::vector<POINT>& path,
                     ModifierKeys modifiers = ModifierKeys::None) {
        auto event = [&](InputEvent::Kind kind, POINT at) {
            const POINT offset = TitleToWindowOffset(window);
            POINT p{static_cast<int16_t>(at.x + offset.x), static_cast<int16_t>(at.y + offset.y)};
            ClientToScreen(window, &p);
            InputEvent e = InputEvent::Make(kind, p.x, p.y);
            e.modifiers = modifiers;
            e.delayMs = 1;
            return e;
        };
        QueueInput(event(InputEvent::Kind::MouseDown, from));
        for (const POINT p : path) QueueInput(event(InputEvent::Kind::MouseMove, p));
        // With an empty path this is a plain click, released where it was pressed.
        QueueInput(event(InputEvent::Kind::MouseUp, path.empty() ? from : path.back()));
        DispatchPending();
    }
    // Row by row over the visible part of the title only, so changes in the palette, such as the
    // highlight moving back to the arrow, do not affect the comparison.
    std::vector<COLORREF> VisibleTitlePixels(HWND window) {
        RECT visible{};
        VisibleTitle(window, &visible);
        std::vector<COLORREF> out;
        for (int y = visible.top; y < visible.bottom; ++y) {
            for (int x = visible.left; x < visible.right; ++x) out.push_back(WindowPixel(window, x, y));
        }
        return out;
    }
    void AddRectangle(HWND window, int16_t type, RECT bounds) {
        TitleWindowRecord& record = Record(window);
        Handle shape = NewShapeRecord(type, bounds);
        ASSERT_EQ(AppendRecord(record.title, shape), 0);
        DisposeBlock(shape);
        record.reRender = 1;
        // UpdateWindow paints at once, but only if something is invalid; without both calls a
        // picture taken next could still lack the new shape.
        InvalidateRect(window, nullptr, TRUE);
        UpdateWindow(window);
    }
};

TEST_F(ToolFeedback, DragsThatChangeNothingLeaveNoOutlineBehind) {
    const HWND window = OpenWindow();
    ASSERT_NE(window, 0);
    AddRectangle(window, kTypeFilledRect, RECT{100, 100, 140, 130});
    SetSelection(window, 0, SelectionMode::kReplace, HandleDrawing::kDraw);
    const std::vector<COLORREF> before = VisibleTitlePixels(window);
    // Each path goes well away from its start before it ends, so feedback has to be drawn and then
    // removed. The refused move shifts the object by -320, which would put its left edge at -220
    // and its right edge at -180, wholly outside the title. The Shift band starts on empty ground
    // and must leave the existing selection, handles included, as it was.
    struct Case {
        const char* what;
        int16_t tool;
        POINT from;
        std::vector<POINT> path;
        ModifierKeys modifiers;
    } cases[] = {
        {"a move back to where it started", kArrowTool, {120, 115}, {{160, 150}, {200, 90}, {120, 115}},
         ModifierKeys::None},
        {"a move out of the frame, refused", kArrowTool, {120, 115}, {{60, 60}, {-200, 115}}, ModifierKeys::None},
        {"a Shift band that ends where it began", kArrowTool, {20, 20}, {{80, 90}, {21, 21}}, ModifierKeys::Shift},
    };
    for (const Case& c : cases) {
        Record(window).currentTool = c.tool;
        DragInTitle(window, c.from, c.path, c.modifiers);
        EXPECT_TRUE(VisibleTitlePixels(window) == before) << c.what;
        EXPECT_EQ(TitleObjectCount(Record(window).title), 1) << c.what;
    }
    // The drawing tools deselect first, so their cases start from the plain title.
    SetSelection(window, kSelectNone, SelectionMode::kReplace, HandleDrawing::kDraw);
    const std::vector<COLORREF> plain = VisibleTitlePixels(window);
    // These ends are too close to the press to make an object, though the outline was larger on
    // the way: the rectangle's reached 40 by 50 before shrinking to 8 by 8. The oval's is first
    // pulled to the left of the press and ends on its right, so the outline also turns over.
    const Case drawing[] = {
        {"a rectangle of 8 x 8", kFramedRectTool, {20, 20}, {{60, 70}, {28, 28}}, ModifierKeys::None},
        {"a line of 5 x 5", kLineTool, {20, 20}, {{90, 40}, {25, 25}}, ModifierKeys::None},
        {"an oval of 3 x 3 with Shift", kFramedOvalTool, {200, 20}, {{150, 80}, {203, 23}}, ModifierKeys::Shift},
    };
    for (const Case& c : drawing) {
        Record(window).currentTool = c.tool;
        DragInTitle(window, c.from, c.path, c.modifiers);
        EXPECT_TRUE(VisibleTitlePixels(window) == plain) << c.what;
        EXPECT_EQ(TitleObjectCount(Record(window).title), 1) << c.what;
        EXPECT_EQ(Record(window).currentTool, kArrowTool) << c.what << ": back to the arrow";
    }
}

TEST_F(ToolFeedback, AMoveRedrawsTheObjectAndItsHandlesAtTheNewPlaceOnly) {
    const HWND window = OpenWindow();
    ASSERT_NE(window, 0);
    AddRectangle(window, kTypeFilledRect, RECT{100, 100, 140, 130});
    AddRectangle(window, kTypeFilledRect, RECT{130, 140, 170, 170});
    // The picture of a title with only the second rectangle moved, and selected.
    SetSelection(window, 1, SelectionMode::kReplace, HandleDrawing::kDraw);
    // Only the press and the last point count: (180, 160) - (150, 155) = (30, 5), which takes the
    // left edge from 130 to 160 and the top from 140 to 145. The stop at (170, 150) must leave no
    // trace in either the bounds or the picture.
    DragInTitle(window, POINT{150, 155}, {POINT{170, 150}, POINT{180, 160}});
    const uint8_t* moved = RecordAt(Record(window).title, 1);
    const RECT b = ReadRect(moved + kObjBounds);
    EXPECT_EQ(b.left, 160);
    EXPECT_EQ(b.top, 145);
    EXPECT_EQ(b.right, 200);
    EXPECT_EQ(b.bottom, 175);
    const std::vector<COLORREF> afterMove = VisibleTitlePixels(window);
    // The same title drawn afresh, with the same selection.
    Record(window).reRender = 1;
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    EXPECT_TRUE(VisibleTitlePixels(window) == afterMove) << "the move left outline or handle pixels behind";
}

TEST_F(ToolFeedback, AShiftDragThatDeselectsTheOnlyObjectChangesNothing) {
    const HWND window = OpenWindow();
    ASSERT_NE(window, 0);
    AddRectangle(window, kTypeFilledRect, RECT{100, 100, 140, 130});
    SetSelection(window, 0, SelectionMode::kReplace, HandleDrawing::kDraw);
    // Cleared after the setup, so that any undo state found at the end can only come from the
    // drag.
    Record(window).undoKind = kUndoNone;
    // The press lies inside the selected rectangle, and with Shift it takes that object out of the
    // selection. The moves that follow then have nothing to carry.
    DragInTitle(window, POINT{120, 115}, {POINT{150, 125}, POINT{160, 135}}, ModifierKeys::Shift);
    EXPECT_EQ(SelectedCount(Record(window).title), 0);
    const RECT b = ReadRect(RecordAt(Record(window).title, 0) + kObjBounds);
    EXPECT_EQ(b.left, 100);
    EXPECT_EQ(b.top, 100);
    EXPECT_EQ(Record(window).undoKind, kUndoNone) << "an undo snapshot was taken for a move of nothing";
}

}  // namespace
}  // namespace window_test
