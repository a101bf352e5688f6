// Where the title sits in the Title window: the title area beside the
// palette and inside the visible scroll bars, and the mapping between window
// and title coordinates (window = title + area origin − scroll position).
#include "document/title_format.h"
#include "host/templates.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "window/title_window.h"

namespace title {

// Works out where the title lies in its window and converts between the two coordinate systems.
// TitleArea is the base: it trims the client area by the palette and the visible scroll bars, and
// TitleToWindowOffset subtracts the scroll position from its corner. The other conversions all go
// through that one offset, so both directions stay exact opposites. Results depend on the present
// scroll position and scroll bars, so they must be computed anew after either changes.
RECT TitleFrameRect(const TitleWindowRecord& record) {
    if (record.title == nullptr || GetBlockSize(record.title) < kHeaderSize) return RECT{0, 0, 0, 0};
    return ReadRect(*record.title + kHdrFrame);
}

void TitleArea(HWND window, RECT* out) {
    // Filled in before the record is looked up, so a window without a record reports its whole
    // client area.
    GetClientRect(window, out);
    const TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr) return;
    out->left = static_cast<int16_t>(out->left + record->paletteWidth);
    // A hidden bar takes no room; the horizontal one costs height and the vertical one width.
    if (record->horizontalScrollBar != 0 && IsWindowVisible(record->horizontalScrollBar)) {
        out->bottom = static_cast<int16_t>(out->bottom - GetSystemMetrics(SM_CYVTHUMB));
    }
    if (record->verticalScrollBar != 0 && IsWindowVisible(record->verticalScrollBar)) {
        out->right = static_cast<int16_t>(out->right - GetSystemMetrics(SM_CXHTHUMB));
    }
}

POINT TitleToWindowOffset(HWND window) {
    RECT area{};
    TitleArea(window, &area);
    const TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr) return POINT{area.left, area.top};
    // With the area starting at x 100 and a scroll of 30, the offset is 70, so title x 50 appears
    // at window x 120.
    return POINT{static_cast<int16_t>(area.left - record->horizontalScroll),
                 static_cast<int16_t>(area.top - record->verticalScroll)};
}

POINT WindowToTitleOffset(HWND window) {
    const POINT offset = TitleToWindowOffset(window);
    return POINT{static_cast<int16_t>(-offset.x), static_cast<int16_t>(-offset.y)};
}

void TitleToWindowRect(HWND window, RECT* rect) {
    const POINT offset = TitleToWindowOffset(window);
    OffsetRect(rect, offset.x, offset.y);
}

void WindowToTitleRect(HWND window, RECT* rect) {
    const POINT offset = WindowToTitleOffset(window);
    OffsetRect(rect, offset.x, offset.y);
}

POINT WindowToTitlePoint(HWND window, POINT point) {
    const POINT offset = WindowToTitleOffset(window);
    return POINT{static_cast<int16_t>(point.x + offset.x), static_cast<int16_t>(point.y + offset.y)};
}

bool VisibleTitle(HWND window, RECT* out) {
    *out = RECT{0, 0, 0, 0};
    const TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr) return false;
    RECT frame = TitleFrameRect(*record);
    // The frame is moved into window coordinates first, because the area it is cut against is
    // already in them.
    TitleToWindowRect(window, &frame);
    RECT area{};
    TitleArea(window, &area);
    return IntersectRect(out, &frame, &area) != 0;
}

RECT PartRect(HWND window, int item) {
    RECT rect{0, 0, 0, 0};
    GetWindowPartRect(window, static_cast<int16_t>(item), &rect);
    return rect;
}

}  // namespace title
