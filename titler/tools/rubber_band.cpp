// The rubber-band rectangle and line the drawing tools and the handle drags
// track: an outline in exclusive-or followed while the button is held, the
// status line shown the shape in title coordinates, nothing left on screen
// at the release.
#include <algorithm>

#include "dialogs/status_info.h"
#include "document/title_format.h"
#include "host/input.h"
#include "tools/object_tools.h"
#include "tools/text_resize.h"
#include "tools/tool_feedback.h"
#include "window/title_window.h"

namespace title {

namespace {

// Shift makes the rectangle a square, or for a Ctrl resize of a text gives
// it the text's own proportion; the side that changes grows from the anchor
// toward the cursor.
RECT ConstrainBox(RECT r, POINT anchor, POINT cursor, const TextResize* resize) {
    int width = r.right - r.left;
    int height = r.bottom - r.top;
    if (resize != nullptr) {
        if (height < width) {
            width = resize->WidthForHeight(height);
        } else {
            height = resize->HeightForWidth(width);
        }
    } else {
        width = height = std::min(width, height);
    }
    if (anchor.x > cursor.x) {
        r.left = static_cast<int16_t>(r.right - width);
    } else {
        r.right = static_cast<int16_t>(r.left + width);
    }
    if (anchor.y > cursor.y) {
        r.top = static_cast<int16_t>(r.bottom - height);
    } else {
        r.bottom = static_cast<int16_t>(r.top + height);
    }
    return r;
}

void ShowDrag(HWND window, int16_t type, RECT rect) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr) return;
    WindowToTitleRect(window, &rect);
    ShowDragInfo(window, *record, type, rect);
}

}  // namespace

void TrackBox(HWND window, int16_t penWidth, int16_t penHeight, POINT start, POINT anchor, RECT* out, int16_t type,
              const uint8_t* text) {
    penWidth = AtLeastOne(penWidth);
    penHeight = AtLeastOne(penHeight);
    const bool ctrl = IsKeyDown(kCtrlKey) != 0;
    *out = SpannedRect(anchor, start);
    FeedbackDC feedback(window, PS_SOLID, penWidth);
    if (!feedback.ok()) return;
    TextResize resize(window, feedback.dc(), type == kTypeText && ctrl ? text : nullptr);
    if (resize.failed()) {
        *out = SpannedRect(anchor, anchor);   // empty: the resize changes nothing
        return;
    }
    POINT lastCursor = start;
    bool lastShift = IsKeyDown(kShiftKey) != 0;
    bool drawn = false;
    RECT shown{};
    while (MouseStillDown()) {
        const bool shift = IsKeyDown(kShiftKey) != 0;
        const POINT cursor = CursorInWindow(window);
        if (SamePoint(cursor, lastCursor) && shift == lastShift) continue;
        lastCursor = cursor;
        lastShift = shift;
        RECT r = SpannedRect(anchor, cursor);
        if (shift) r = ConstrainBox(r, anchor, cursor, resize.active() ? &resize : nullptr);
        if (resize.active()) resize.Follow(r, shift);
        DrawOutline(feedback.dc(), type, r, penWidth, penHeight);
        if (drawn) DrawOutline(feedback.dc(), type, shown, penWidth, penHeight);
        shown = r;
        drawn = true;
        ShowDrag(window, type, r);
    }
    if (drawn) {
        DrawOutline(feedback.dc(), type, shown, penWidth, penHeight);
        *out = shown;
    }
    resize.Erase();
}

void TrackLine(HWND window, int16_t penWidth, int16_t penHeight, POINT start, POINT fixed, RECT* out) {
    penWidth = AtLeastOne(penWidth);
    (void)AtLeastOne(penHeight);
    *out = RECT{start.x, start.y, fixed.x, fixed.y};
    FeedbackDC feedback(window, PS_SOLID, penWidth);
    if (!feedback.ok()) return;
    POINT last = start;
    bool lastShift = IsKeyDown(kShiftKey) != 0;
    bool drawn = false;
    const auto drawLine = [&](POINT c) {
        MoveTo(feedback.dc(), c.x, c.y);
        LineTo(feedback.dc(), fixed.x, fixed.y);
    };
    while (MouseStillDown()) {
        const bool shift = IsKeyDown(kShiftKey) != 0;
        POINT cursor = CursorInWindow(window);
        if (shift) cursor = ConstrainToAngle(fixed, cursor);
        if (SamePoint(cursor, last) && shift == lastShift) continue;
        lastShift = shift;
        ShowDrag(window, kTypeLine, RECT{cursor.x, cursor.y, fixed.x, fixed.y});
        drawLine(cursor);
        if (drawn) drawLine(last);
        last = cursor;
        drawn = true;
    }
    if (!drawn) return;
    drawLine(last);
    *out = RECT{last.x, last.y, fixed.x, fixed.y};
}

}  // namespace title
