// The pointer-move handler as the window runs it on WM_SETCURSOR: the host
// cursor each tool sets over the title area (Alt makes the tool count as
// the arrow), the shadow panel's cursor outside it, and field 2.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "document/record_builder.h"
#include "document/title_format.h"
#include "document/title_records.h"
#include "host/cursors.h"
#include "host/dispatch.h"
#include "host/input.h"
#include "host/memory.h"
#include "host/templates.h"
#include "platform/display.h"
#include "platform/user.h"
#include "text/editing/text_edit_record.h"
#include "window/title_window.h"
#include "window_test_support.h"

namespace window_test {
namespace {

using title::TitleWindowRecord;

// Drives a real Title window with queued mouse and key input, then reads back the host cursor and
// the status fields. MoveTo parks the pointer over a tool cell, sets kUntouched as a marker, then
// moves to the point under test, so the value it returns shows whether that last move set a
// cursor. Cases prepare the window by writing its record directly: tool, text orientation,
// selection bits or an open text edit. PlayAll must run after input is queued, since nothing
// reaches the window until its messages are dispatched.
constexpr int16_t kUntouched = kBusyCursor;   // set before each move: a handler that sets none leaves it

// Takes the queued input and dispatches what it brings, until both the
// input and the messages it made are used up.
void PlayAll() {
    MSG msg;
    // A round that finds no message but still has pending input goes round again; the loop ends
    // once both are empty. The limit of 1000 rounds keeps input that is never taken from hanging
    // the test.
    for (int round = 0; round < 1000; ++round) {
        bool any = false;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            any = true;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        if (!any && PendingInputCount() == 0) break;
    }
}

class PointerShape : public TitleWindowTest {
protected:
    void SetUp() override {
        TitleWindowTest::SetUp();
        window_ = OpenNew();
        ASSERT_NE(window_, 0);
        // Key messages go to the window with the focus, so the key cases depend on this. The
        // messages from opening and focusing are played out here, before a case sets its own
        // state.
        SetFocus(window_);
        PlayAll();
    }
    void TearDown() override {
        Play(TitlePoint(0, 0), ModifierKeys::None);   // lets go of the modifiers a case held
        // The record must let go of the edit block before the block is disposed and before the
        // base class tears down, or the window would be left with a dangling handle and an edit
        // marked as open.
        if (editBlock_ != nullptr) {
            Rec().editRecord = nullptr;
            Rec().editingText = 0;
            DisposeBlock(editBlock_);
        }
        TitleWindowTest::TearDown();
    }
    TitleWindowRecord& Rec() { return Record(window_); }
    // Gives the index of the new object, which is the last one: count minus 1. A failed append is
    // reported but does not stop the case.
    int16_t Add(int16_t type, RECT bounds) {
        EXPECT_EQ(title_test::AppendShape(Rec().title, type, bounds), 0);
        return static_cast<int16_t>(title::TitleObjectCount(Rec().title) - 1);
    }
    // Builds a text of one character, 'A', whose own orientation can differ from the window's
    // textOrientation. The block made here is disposed after the append, so callers work with the
    // index alone.
    int16_t AddText(RECT bounds, int16_t orientation) {
        const title::TextCharacter chars[] = {{'A', 0}};
        Handle text = title::NewTextRecord(
            title::kTypeText, bounds, {0, 24, 0, 0, "Arial", orientation, 0, std::span<const title::TextCharacter>(chars)});
        EXPECT_EQ(title::AppendRecord(Rec().title, text), 0);
        DisposeBlock(text);
        return static_cast<int16_t>(title::TitleObjectCount(Rec().title) - 1);
    }
    // Sets one object's bit and a count of 1 without clearing other objects. A case that changes
    // its selection has to clear the old object's state first, or the bits and the count disagree.
    void SelectOnly(int16_t index) {
        title::RecordAt(Rec().title, index)[title::kObjState] |= title::kStateSelected;
        title::WriteShort(*Rec().title + title::kHdrSelectedCount, 1);
    }
    // An open text edit of `box` (title coordinates).
    void Edit(RECT box, int16_t orientation) {
        // Fills in just the box and the orientation of a cleared record. The block belongs to the
        // fixture, and TearDown detaches and frees it.
        editBlock_ = NewClearBlock(sizeof(text::TextEditRecord));
        ASSERT_NE(editBlock_, nullptr);
        text::EditRecordOf(editBlock_).box = box;
        text::EditRecordOf(editBlock_).orientation = orientation;
        Rec().editRecord = editBlock_;
        Rec().editingText = 1;
    }
    // Moves the pointer to window client point `point` with `modifiers`
    // held; the host cursor afterwards.
    int16_t MoveTo(POINT point, ModifierKeys modifiers = ModifierKeys::None) {
        // The modifiers go down and up over a tool cell, where no cursor is
        // set, since key presses and releases update the pointer too.
        RECT cell{};
        GetWindowPartRect(window_, 8, &cell);
        Play(POINT{static_cast<int16_t>(cell.left + 2), static_cast<int16_t>(cell.top + 2)}, modifiers);
        // Set after the modifiers have settled over the tool cell, so a changed cursor can come
        // only from the move that follows, which holds the same modifiers.
        SetHostCursor(kUntouched);
        Play(point, modifiers);
        return GetHostCursor();
    }
    void Play(POINT point, ModifierKeys modifiers) {
        // Queued mouse events carry screen coordinates, while callers pass window client points.
        ClientToScreen(window_, &point);
        InputEvent move = InputEvent::Make(InputEvent::Kind::MouseMove, point.x, point.y);
        move.modifiers = modifiers;
        QueueInput(move);
        PlayAll();
    }
    // Turns title coordinates into window client ones by adding the window's offset, so cases can
    // name points as the stored bounds and field 2 do.
    POINT TitlePoint(int x, int y) {
        const POINT offset = title::TitleToWindowOffset(window_);
        return POINT{static_cast<int16_t>(x + offset.x), static_cast<int16_t>(y + offset.y)};
    }
    HWND window_ = 0;
    Handle editBlock_ = nullptr;
};

// The tool and orientation go into the window record before the move. An expected value of
// kUntouched means that no cursor is set.
struct ToolCase {
    const char* name;
    int16_t tool;
    int16_t orientation;
    ModifierKeys modifiers;
    int16_t expected;
};

TEST_F(PointerShape, EachToolSetsItsCursorOverTheTitleArea) {
    const ToolCase cases[] = {
        {"eyedropper", 1, 0, ModifierKeys::None, kEyedropperCursor},
        {"line", 2, 0, ModifierKeys::None, kDrawCursor},
        {"framed rectangle", 4, 0, ModifierKeys::None, kDrawCursor},
        {"filled polygon", 7, 0, ModifierKeys::None, kDrawCursor},
        {"filled oval", 11, 0, ModifierKeys::None, kDrawCursor},
        {"text, horizontal", 3, 0, ModifierKeys::None, kTextCursor},
        {"text, vertical", 3, 1, ModifierKeys::None, kVerticalTextCursor},
        {"line with Alt counts as the arrow", 2, 0, ModifierKeys::Alt, kUntouched},
        {"text with Alt counts as the arrow", 3, 0, ModifierKeys::Alt, kUntouched},
        {"arrow over nothing", 0, 0, ModifierKeys::None, kUntouched},
    };
    for (const ToolCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rec().currentTool = c.tool;
        Rec().textOrientation = c.orientation;
        EXPECT_EQ(MoveTo(TitlePoint(100, 100), c.modifiers), c.expected);
        // Field 2 follows the pointer in every case, including those where the cursor is left
        // alone.
        EXPECT_EQ(GetStatusField(2), "Cursor at: x = 100, y = 100");
    }
}

TEST_F(PointerShape, TheTextToolTakesTheOrientationOfTheTextUnderThePointer) {
    // The text is vertical while the window's own setting is 0, so a vertical cursor at (60, 60)
    // can come only from the object. Over the rectangle at (250, 100) the window's setting applies
    // again.
    AddText(RECT{50, 50, 150, 200}, 1);
    Add(title::kTypeFilledRect, RECT{200, 50, 300, 150});
    Rec().currentTool = 3;
    Rec().textOrientation = 0;
    EXPECT_EQ(MoveTo(TitlePoint(60, 60)), kVerticalTextCursor);
    EXPECT_EQ(MoveTo(TitlePoint(250, 100)), kTextCursor) << "a shape under the pointer is not text";
}

// The rectangle spans x 200 to 300 and the text x 20 to 120, so each point lies over one of them
// at most. With x = 303 the pointer is 3 past the rectangle's right edge and still counts as over
// it.
TEST_F(PointerShape, TheArrowShowsMoveOverASelectedObjectAndScaleForTextWithCtrl) {
    const int16_t rect = Add(title::kTypeFilledRect, RECT{200, 50, 300, 150});
    const int16_t text = AddText(RECT{20, 20, 120, 80}, 0);
    Rec().currentTool = 0;
    EXPECT_EQ(MoveTo(TitlePoint(250, 100)), kUntouched) << "nothing selected";
    SelectOnly(rect);
    EXPECT_EQ(MoveTo(TitlePoint(250, 100)), kMoveCursor);
    EXPECT_EQ(MoveTo(TitlePoint(303, 100)), kMoveCursor) << "in the handle area, outside the bounds";
    EXPECT_EQ(MoveTo(TitlePoint(250, 100), ModifierKeys::Ctrl), kMoveCursor) << "Ctrl scales only text";
    EXPECT_EQ(MoveTo(TitlePoint(50, 50)), kUntouched) << "over an object that is not selected";
    // Clears the rectangle's state before the text is selected, because SelectOnly leaves other
    // objects' bits as they are.
    title::RecordAt(Rec().title, rect)[title::kObjState] = 0;
    SelectOnly(text);
    EXPECT_EQ(MoveTo(TitlePoint(50, 50)), kMoveCursor);
    EXPECT_EQ(MoveTo(TitlePoint(50, 50), ModifierKeys::Ctrl), kScaleTextCursor);
    Rec().currentTool = 2;
    EXPECT_EQ(MoveTo(TitlePoint(50, 50), ModifierKeys::Alt), kMoveCursor) << "Alt makes the line tool the arrow";
}

TEST_F(PointerShape, TheArrowOverAnEditedBoxShowsTheTextCursorOfItsOrientation) {
    Rec().currentTool = 0;
    Edit(RECT{40, 40, 140, 90}, 0);
    EXPECT_EQ(MoveTo(TitlePoint(60, 60)), kTextCursor);
    EXPECT_EQ(MoveTo(TitlePoint(200, 200)), kUntouched) << "outside the edited box";
    // Changed in the open edit record with no other step, so the next move has to read the
    // orientation afresh.
    text::EditRecordOf(editBlock_).orientation = 1;
    EXPECT_EQ(MoveTo(TitlePoint(60, 60)), kVerticalTextCursor);
}

TEST_F(PointerShape, OutsideTheTitleAreaFieldTwoIsEmptyAndTheShadowPanelShowsItsHand) {
    Rec().currentTool = 2;
    // Puts a position in field 2 first, so that finding it empty later shows that leaving the
    // title area cleared it.
    MoveTo(TitlePoint(10, 10));
    ASSERT_EQ(GetStatusField(2), "Cursor at: x = 10, y = 10");
    RECT panel{};
    ASSERT_TRUE(GetWindowPartRect(window_, 4, &panel));
    EXPECT_EQ(MoveTo(POINT{static_cast<int16_t>((panel.left + panel.right) / 2),
                           static_cast<int16_t>((panel.top + panel.bottom) / 2)}),
              kShadowPanelCursor);
    EXPECT_EQ(GetStatusField(2), "");
    RECT tools{};
    ASSERT_TRUE(GetWindowPartRect(window_, 8, &tools));
    // An offset of 3 is one pixel from where MoveTo parks the pointer, at 2, so the second move
    // still goes to a new point.
    EXPECT_EQ(MoveTo(POINT{static_cast<int16_t>(tools.left + 3), static_cast<int16_t>(tools.top + 3)}), kUntouched)
        << "elsewhere in the palette";
    EXPECT_EQ(GetStatusField(2), "");
}

TEST_F(PointerShape, MovingThePointerKeepsFieldZeroInStepWithTheSelection) {
    const int16_t rect = Add(title::kTypeFilledRect, RECT{200, 50, 300, 150});
    MoveTo(TitlePoint(10, 10));
    EXPECT_EQ(GetStatusField(0), "No objects selected");
    // Writes the record alone; field 0 keeps its old text until the next move brings it up to
    // date. Width and height come from the bounds: 300 - 200 and 150 - 50.
    SelectOnly(rect);
    MoveTo(TitlePoint(11, 10));
    EXPECT_EQ(GetStatusField(0), "Type: filled rectangle.\rLocation: x = 200, y = 50.\rWidth = 100, height = 100.");
}

// Ctrl changes the pointer over a selected text at once, on its press and
// its release, without a move.
TEST_F(PointerShape, KeyPressesAndReleasesUpdateThePointer) {
    const int16_t text = AddText(RECT{20, 20, 120, 80}, 0);
    SelectOnly(text);
    Rec().currentTool = 0;
    ASSERT_EQ(MoveTo(TitlePoint(50, 50)), kMoveCursor);
    // With the marker in place, the scaling cursor has to come from the key press, as no mouse
    // event follows.
    SetHostCursor(kUntouched);
    InputEvent press = InputEvent::Make(InputEvent::Kind::KeyDown, 0, 0);
    press.virtualKey = VK_CONTROL;
    press.modifiers = ModifierKeys::Ctrl;
    QueueInput(press);
    PlayAll();
    EXPECT_EQ(GetHostCursor(), kScaleTextCursor);
    // The cursor is not reset before the release: it still shows the scaling shape, so the move
    // cursor can come only from this event.
    InputEvent release = InputEvent::Make(InputEvent::Kind::KeyUp, 0, 0);
    release.virtualKey = VK_CONTROL;
    QueueInput(release);
    PlayAll();
    EXPECT_EQ(GetHostCursor(), kMoveCursor);
}

// A key that changes the selection (Tab selects the next object) shows it
// in field 0 without a pointer move.
TEST_F(PointerShape, AKeyThatSelectsShowsTheSelectionAtOnce) {
    // With a single object in the title, Tab has just this one to select, which fixes the expected
    // text.
    Add(title::kTypeFilledRect, RECT{200, 50, 300, 150});
    MoveTo(TitlePoint(10, 10));
    ASSERT_EQ(GetStatusField(0), "No objects selected");
    QueueKey(VK_TAB);
    PlayAll();
    EXPECT_EQ(GetStatusField(0), "Type: filled rectangle.\rLocation: x = 200, y = 50.\rWidth = 100, height = 100.");
}

}  // namespace
}  // namespace window_test
