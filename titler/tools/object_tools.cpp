// The press dispatcher of the title area (the arrow tool's selecting) and
// the frontmost-object hit test.
#include "tools/object_tools.h"

#include <vector>

#include "document/object_walks.h"
#include "document/selection_queries.h"
#include "document/title_format.h"
#include "host/input.h"
#include "platform/gdi.h"
#include "render/hit_test.h"
#include "window/marquee.h"
#include "window/selection.h"
#include "window/title_window.h"
#include "window/window_routing.h"

namespace title {

namespace {

constexpr int kShiftKey = 16;
constexpr int kFramedHitMargin = 2;

// The rectangle a press must fall in before the object's own hit test runs.
RECT HitRectangle(const uint8_t* object) {
    RECT r = OrderedBounds(object);
    const int16_t type = ReadShort(object + kObjType);
    if (type == kTypeLine) {
        InflateRect(&r, ReadShort(object + kObjPenWidth), ReadShort(object + kObjPenHeight));
    } else if (IsFramedType(type) || IsTextType(type)) {
        InflateRect(&r, kFramedHitMargin, kFramedHitMargin);
    }
    return r;
}

// Types hit by their rectangle alone; the others ask the shape hit test.
bool IsHitByRectangle(int16_t type) { return IsTextType(type) || type == kTypeFilledRect; }

void ArrowPress(HWND window, TitleWindowRecord& record, POINT point, bool shift) {
    const int16_t hit = ObjectAt(window, record, point);
    if (hit == kNoObject) {
        if (!shift) SetSelection(window, kSelectNone, SelectionMode::kReplace, HandleDrawing::kDraw);
        MarqueeSelect(window, record, point);
        return;
    }
    if (shift) {
        SetSelection(window, hit, SelectionMode::kExtend, HandleDrawing::kDraw);
        return;
    }
    // A press on one of several selected objects keeps the group, so that
    // it can be dragged together.
    if (SelectedCount(record.title) > 1 && IsSelected(record, hit) != 0) return;
    SetSelection(window, hit, SelectionMode::kReplace, HandleDrawing::kDraw);
}

}  // namespace

int16_t ObjectAt(HWND window, TitleWindowRecord& record, POINT point) {
    if (record.title == nullptr) return kNoObject;
    const POINT at = WindowToTitlePoint(window, point);
    struct Candidate {
        int16_t index;
        int16_t type;
    };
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

int32_t TitleMouseDown(HWND window, int16_t x, int16_t y, PressKind) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr || record->title == nullptr) return 0;
    if (record->outOfMemoryLatch != 0 || record->secondDisableFlag != 0) return 0;
    const bool shift = IsKeyDown(kShiftKey) != 0;
    if (record->editingText != 0) {
        CommitTextEdit(window, *record);
        return 0;
    }
    // Only the arrow's selecting is handled here so far; other tools'
    // presses change nothing.
    if (record->currentTool != 0) return 0;
    ArrowPress(window, *record, POINT{x, y}, shift);
    return 0;
}

}  // namespace title
