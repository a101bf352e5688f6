// Moving the selection with the arrow: every selected object's outline
// follows the mouse in exclusive-or, and at the release the selection is
// moved by the offset, or refused with a beep when an object would leave
// the title frame.
#include <cstdlib>
#include <vector>

#include "dialogs/status_info.h"
#include "document/object_walks.h"
#include "document/title_format.h"
#include "document/title_records.h"
#include "host/input.h"
#include "render/objects/mask_geometry.h"
#include "text/editing/text_editing.h"
#include "tools/object_tools.h"
#include "tools/property_setter.h"
#include "tools/tool_feedback.h"
#include "window/selection.h"
#include "window/title_window.h"

namespace title {

namespace {

constexpr UINT kRefusedMoveBeep = 0;

void DrawMovedOutline(HWND window, FeedbackDC& feedback, TitleWindowRecord& record, const uint8_t* object, POINT offset) {
    const HDC dc = feedback.dc();
    const int16_t type = ReadShort(object + kObjType);
    if (type == kTypeText) {
        text::DrawTextDragImage(window, dc, object, offset.x, offset.y, record);
        return;
    }
    const POINT origin = TitleToWindowOffset(window);
    const int16_t penWidth = ReadShort(object + kObjPenWidth);
    const int16_t penHeight = ReadShort(object + kObjPenHeight);
    if (type == kTypeLine) {
        const RECT b = ReadRect(object + kObjBounds);
        feedback.UsePen(PS_INSIDEFRAME, AtLeastOne(penWidth));
        MoveTo(dc, b.left + origin.x + offset.x, b.top + origin.y + offset.y);
        LineTo(dc, b.right + origin.x + offset.x, b.bottom + origin.y + offset.y);
        SelectObject(dc, GetStockObject(WHITE_PEN));
        return;
    }
    RECT r = OrderedBounds(object);
    OffsetRect(&r, origin.x + offset.x, origin.y + offset.y);
    const int16_t outlineType = IsBoundsShapeType(type) ? type : kTypeFramedRect;
    DrawOutline(dc, outlineType, r, penWidth, penHeight);
}

void DrawAllOutlines(HWND window, FeedbackDC& feedback, TitleWindowRecord& record, POINT offset) {
    const uint8_t state = LockTitle(record.title);
    WalkTitleWith(record.title, WalkScope::kSelectedObjects, [&](uint8_t* object, int16_t) {
        DrawMovedOutline(window, feedback, record, object, offset);
        return kWalkNext;
    });
    RestoreTitle(record.title, state);
}

void ShowMovedBounds(HWND window, TitleWindowRecord& record, POINT offset) {
    const int16_t single = SingleSelectedIndex(record);
    if (single == kNoObject) return;
    const uint8_t* object = RecordAt(record.title, single);
    const int16_t type = ReadShort(object + kObjType);
    RECT bounds = ReadRect(object + kObjBounds);
    OffsetRect(&bounds, offset.x, offset.y);
    ShowDragInfo(window, record, type, bounds);
}

}  // namespace

int16_t DragSelection(HWND window, POINT point) {
    if (!MouseStillDown()) return 0;
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr || record->title == nullptr) return 0;
    POINT offset{0, 0};
    {
        FeedbackDC feedback(window, PS_SOLID, 1);
        if (!feedback.ok()) return 1;
        SelectObject(feedback.dc(), GetStockObject(WHITE_PEN));
        DrawAllOutlines(window, feedback, *record, offset);
        // The check above took input already: the cursor is followed before
        // the next look at the button.
        do {
            const POINT cursor = CursorInWindow(window);
            POINT now{static_cast<int16_t>(cursor.x - point.x), static_cast<int16_t>(cursor.y - point.y)};
            if (IsKeyDown(kShiftKey)) {
                if (std::abs(now.y) > std::abs(now.x)) {
                    now.x = 0;
                } else {
                    now.y = 0;
                }
            }
            if (SamePoint(now, offset)) continue;   // to the loop's condition
            DrawAllOutlines(window, feedback, *record, now);
            DrawAllOutlines(window, feedback, *record, offset);
            offset = now;
            ShowMovedBounds(window, *record, offset);
        } while (MouseStillDown());
        DrawAllOutlines(window, feedback, *record, offset);
    }
    // A Shift press may have taken the last object out of the selection:
    // then nothing moves and the title is not marked changed.
    if ((offset.x == 0 && offset.y == 0) || HasSelection(*record) == 0) return 1;
    if (SelectionStaysInside(*record, offset.x, offset.y) == 0) {
        MessageBeep(kRefusedMoveBeep);
        return 1;
    }
    int32_t move = PackHalves(offset.x, offset.y);
    ApplyToSelection(window, kPropMove, PropertyPointer(&move));
    UpdateWindow(window);
    return 1;
}

}  // namespace title
