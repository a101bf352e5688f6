// The press dispatcher of the title area, the arrow tool's steps, the
// frontmost-object hit test and the double click on an object.
#include "tools/object_tools.h"

#include <vector>

#include "document/object_walks.h"
#include "document/selection_queries.h"
#include "document/title_format.h"
#include "document/title_records.h"
#include "host/dispatch.h"
#include "host/input.h"
#include "platform/gdi.h"
#include "render/hit_test.h"
#include "text/editing/text_editing.h"
#include "tools/palette.h"
#include "tools/tool_classes.h"
#include "tools/tool_feedback.h"
#include "window/marquee.h"
#include "window/selection.h"
#include "window/title_window.h"

namespace title {

namespace {

// Slack in title pixels around framed shapes and text, so that a press just beside the edge still
// counts.
constexpr int kFramedHitMargin = 2;
constexpr int16_t kEnteringTextCursor = 42;

// The rectangle a press must fall in before the object's own hit test runs.
RECT HitRectangle(const uint8_t* object) {
    RECT r = OrderedBounds(object);
    const int16_t type = ReadShort(object + kObjType);
    // A level or upright line has bounds with no height or width, which PtInRect could not hit.
    // Widening by the pen cures this: a line from (10,20) to (60,20) with a 2 by 2 pen gives 8,
    // 18, 62, 22.
    if (type == kTypeLine) {
        InflateRect(&r, ReadShort(object + kObjPenWidth), ReadShort(object + kObjPenHeight));
    } else if (IsFramedType(type) || IsTextType(type)) {
        InflateRect(&r, kFramedHitMargin, kFramedHitMargin);
    }
    return r;
}

// Types hit by their rectangle alone; the others ask the shape hit test.
bool IsHitByRectangle(int16_t type) { return IsTextType(type) || type == kTypeFilledRect; }

// The gesture goes to the host while the window says it is not idle.
int32_t HandGestureToHost(HWND window, TitleWindowRecord& record) {
    record.idle = 0;
    const int32_t result = HostDispatch(kHostSelector, kHandGesture,
                                        {0, static_cast<HostArg>(record.item), 0, 0, 0, 0,
                                         static_cast<HostArg>(window), 0});
    // The record is looked up again after the host call, since the window may have lost it by
    // then; the reference passed in is not touched any more.
    if (TitleWindowRecord* after = TitleRecordOf(window)) after->idle = 1;
    return result;
}

// Waits while the button is held and the cursor stays on the press point:
// true when it moved before the release.
bool MovedBeforeRelease(HWND window, POINT press) {
    while (MouseStillDown()) {
        if (!SamePoint(CursorInWindow(window), press)) return true;
    }
    return false;
}

// Tries the meanings of a press in turn: a handle of the selection, empty ground, then an object.
// Handles come first because part of a handle lies outside its object, where the hit test would
// find nothing or something else. Only the gesture given to the host yields its result; the other
// paths return 0.
int32_t ArrowPress(HWND window, TitleWindowRecord& record, POINT point, bool shift, PressKind press) {
    if (PressOnHandle(window, record, point)) return 0;
    const int16_t hit = ObjectAt(window, record, point);
    if (hit == kNoObject) {
        if (shift) {
            MarqueeSelect(window, record, point);
            return 0;
        }
        SetSelection(window, kSelectNone, SelectionMode::kReplace, HandleDrawing::kDraw);
        // A plain click on empty ground just clears the selection. The host gets the gesture only
        // if the mouse moves while the button is held.
        if (!MovedBeforeRelease(window, point)) return 0;
        CommitTextEdit(window, record);
        return HandGestureToHost(window, record);
    }
    if (shift) {
        SetSelection(window, hit, SelectionMode::kExtend, HandleDrawing::kDraw);
    } else if (!(SelectedCount(record.title) > 1 && IsSelected(record, hit) != 0)) {
        // A press on one of several selected objects keeps the group, so that
        // it can be dragged together.
        SetSelection(window, hit, SelectionMode::kReplace, HandleDrawing::kDraw);
    }
    // Tested after the selection is updated and before the drag, so a double click opens the
    // object and does not move it.
    if (press == PressKind::kDouble) {
        OpenObject(window, record, hit);
        return 0;
    }
    const int16_t dragged = DragSelection(window, point);
    // DragSelection returns 0 when the button was already up, so a quick click leaves its object
    // remembered here. A result of 1 clears the memory, even if the selection ended up where it
    // was.
    if (TitleWindowRecord* after = TitleRecordOf(window)) after->lastPressedObject = dragged != 0 ? kNoObject : hit;
    return 0;
}

void ReturnToArrow(HWND window) {
    TitleWindowRecord* record = TitleRecordOf(window);
    // A locked tool stays in hand, so several objects can be made one after another.
    if (record != nullptr && record->toolLock == 0) SetTool(window, *record, kArrowTool);
}

void EditTextObject(HWND window, TitleWindowRecord& record, int16_t index, POINT point) {
    SetSelection(window, index, SelectionMode::kReplace, HandleDrawing::kDraw);
    text::BeginEditText(window, record, index, &point);
}

}  // namespace

int16_t ObjectAt(HWND window, TitleWindowRecord& record, POINT point) {
    if (record.title == nullptr) return kNoObject;
    const POINT at = WindowToTitlePoint(window, point);
    struct Candidate {
        int16_t index;
        int16_t type;
    };
    // The walk only collects indices and types; the shape tests run after it has ended. Indices
    // rise from back to front, so of candidates 2, 5 and 7 number 7 is tested first. If its shape
    // test fails, the press falls through to 5.
    std::vector<Candidate> candidates;
    WalkTitleWith(record.title, WalkScope::kAllObjects, [&](uint8_t* object, int16_t index) {
        const RECT r = HitRectangle(object);
        if (PtInRect(&r, at)) candidates.push_back({index, ReadShort(object + kObjType)});
        return kWalkNext;
    });
    // Frontmost first: the last record is drawn last.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        if (IsHitByRectangle(it->type) || HitTestShape(record.title, at, it->index) != 0) return it->index;
    }
    return kNoObject;
}

void OpenObject(HWND window, TitleWindowRecord& record, int16_t index) {
    // The index is checked against the current object count, and objects other than text are left
    // alone.
    if (record.title == nullptr || index < 0 || index >= TitleObjectCount(record.title)) return;
    if (!IsTextType(ReadShort(RecordAt(record.title, index) + kObjType))) return;
    EditTextObject(window, record, index, CursorInWindow(window));
}

// The order of the tests decides who gets the press: Ctrl gesture, eyedropper, running text edit,
// arrow, text tool, then creation. Each branch that takes the press returns, so the later ones can
// rely on the earlier states being ruled out.
int32_t TitleMouseDown(HWND window, int16_t x, int16_t y, PressKind press) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr || record->title == nullptr) return 0;
    if (record->outOfMemoryLatch != 0 || record->secondDisableFlag != 0) return 0;
    const POINT point{x, y};
    const bool shift = IsKeyDown(kShiftKey) != 0;
    const bool ctrl = IsKeyDown(kCtrlKey) != 0;
    // Ctrl on a selected object is let through, because BoxHandle uses it to scale text. Elsewhere
    // it ends a text edit, switches to the arrow and passes the gesture to the host.
    if (ctrl && SelectedObjectAt(window, point) == kNoObject && record->currentTool != kEyedropperTool) {
        CommitTextEdit(window, *record);
        SetTool(window, *record, kArrowTool);
        return HandGestureToHost(window, *record);
    }
    // Comes before the editing test, so picking a colour does not commit the text being edited.
    if (record->currentTool == kEyedropperTool) {
        PickColour(window, point);
        ReturnToArrow(window);
        return 0;
    }
    // A press outside the edit box only ends the edit; it does not also select or create
    // something.
    if (record->editingText != 0) {
        if (text::PointInEditBox(window, *record, point)) {
            text::TrackTextMouse(window, *record);
        } else {
            CommitTextEdit(window, *record);
        }
        return 0;
    }
    if (record->currentTool == kArrowTool) return ArrowPress(window, *record, point, shift, press);
    // The text tool reopens an existing text under the press. Over empty ground or another kind of
    // object it falls through and starts a new one.
    if (record->currentTool == kTextTool) {
        const int16_t hit = ObjectAt(window, *record, point);
        if (hit != kNoObject && IsTextType(ReadShort(RecordAt(record->title, hit) + kObjType))) {
            SetHostCursor(kEnteringTextCursor);
            EditTextObject(window, *record, hit, point);
            // Switches to the arrow even when the tool is locked, unlike ReturnToArrow.
            if (TitleWindowRecord* after = TitleRecordOf(window)) SetTool(window, *after, kArrowTool);
            SetHostCursor(kArrowCursor);
            return 0;
        }
    }
    CreateObjectAt(window, point);
    ReturnToArrow(window);
    return 0;
}

}  // namespace title
