// MarqueeSelect: the band drawn and redrawn in exclusive-or on a DC clipped
// to the visible title, then applied to the records.
#include "window/marquee.h"

#include <algorithm>

#include "document/title_format.h"
#include "host/input.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "window/selection.h"
#include "window/title_window.h"

namespace title {

namespace {

constexpr COLORREF kBandColour = 0x00FFFFFF;

RECT Spanned(POINT a, POINT b) {
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

void DrawBand(HDC dc, POINT a, POINT b) {
    const RECT r = Spanned(a, b);
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
}

POINT CursorInWindow(HWND window) {
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(window, &p);
    return p;
}

// Follows the cursor until release; the band is off the screen afterwards.
// Returns the last cursor position.
POINT TrackBand(HWND window, HDC dc, POINT pressPoint) {
    POINT last = pressPoint;
    DrawBand(dc, pressPoint, last);
    while (MouseStillDown()) {
        const POINT now = CursorInWindow(window);
        if (now.x == last.x && now.y == last.y) continue;
        DrawBand(dc, pressPoint, last);
        DrawBand(dc, pressPoint, now);
        last = now;
    }
    DrawBand(dc, pressPoint, last);
    return last;
}

}  // namespace

int16_t SelectObjectsMeeting(TitleWindowRecord& record, const RECT& band) {
    int16_t selected = 0;
    WalkTitleWith(record.title, WalkScope::kAllObjects, [&](uint8_t* object, int16_t) {
        const RECT bounds = MeetingBounds(object);
        RECT common{};
        if (IntersectRect(&common, &bounds, &band)) {
            MarkObjectSelected(object);
            ++selected;
        }
        return kWalkNext;
    });
    return selected;
}

void MarqueeSelect(HWND window, TitleWindowRecord& record, POINT pressPoint) {
    const HDC dc = GetDC(window);
    if (dc == 0) return;
    const int saved = SaveDC(dc);
    RECT visible{};
    VisibleTitle(window, &visible);
    IntersectClipRect(dc, visible.left, visible.top, visible.right, visible.bottom);
    const HPEN pen = CreatePen(PS_DOT, 1, kBandColour);
    SelectObject(dc, pen);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    SetROP2(dc, R2_XORPEN);

    const POINT last = TrackBand(window, dc, pressPoint);
    // Handles are drawn unclipped, as every other showing and hiding of them
    // is, so the ones reaching past the title's edge come off again.
    RestoreDC(dc, saved);
    DeleteObject(pen);
    if (!IsNearPoint(last, pressPoint)) {
        RECT band = Spanned(pressPoint, last);
        WindowToTitleRect(window, &band);
        SetSelection(window, kSelectNone, SelectionMode::kReplace, HandleDrawing::kDraw);
        SetSelectedCount(record.title, SelectObjectsMeeting(record, band));
        DrawSelectionHandles(window, dc, record);
        SyncPaletteWithSelection(window, record);
    }
    ReleaseDC(window, dc);
}

}  // namespace title
