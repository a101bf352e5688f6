// The drop highlight and background-clip drops.
#include "plugin/title_drop.h"

#include "host/dispatch.h"
#include "host/items.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "window/title_window.h"
#include "window/window_routing.h"

namespace title {
namespace {

// Handles host items dragged over an open title and dropped on it. DragOver inverts an outline
// once and sets dragHighlight; Drop inverts it back, then tests the point and the item before
// keeping the item as backgroundClip. Both act only while record.idle is set, and both rely on
// dragHighlight to know whether the outline is on screen.
constexpr uint8_t kDroppableFlag = 0x01;
constexpr ItemId kNoItem = -1;

ItemId DraggedItem(const PluginMessage& message) {
    const bool byDragRef = message.code == kDragRefOverMessage || message.code == kDragRefDropMessage;
    return byDragRef ? ItemFromDragRef(message.longAt8) : static_cast<ItemId>(message.longAt8 & 0xFFFF);
}

// LineTo leaves out its end pixel, so the four sides cover each pixel once; under R2_NOT a pixel
// drawn twice would turn back. For 0, 0, 100, 50 the top runs from x 0 to 98 and the right side
// starts at 99.
void DrawOutline(HDC dc, const RECT& r) {
    MoveTo(dc, r.left, r.top);
    LineTo(dc, r.right - 1, r.top);
    LineTo(dc, r.right - 1, r.bottom - 1);
    LineTo(dc, r.left, r.bottom - 1);
    LineTo(dc, r.left, r.top);
}

}  // namespace

void DrawDropHighlight(HWND window) {
    RECT visible{};
    VisibleTitle(window, &visible);
    const HDC dc = GetDC(window);
    if (dc == 0) return;
    const int previous = SetROP2(dc, R2_NOT);
    DrawOutline(dc, visible);
    InflateRect(&visible, -1, -1);
    DrawOutline(dc, visible);
    SetROP2(dc, previous);
    ReleaseDC(window, dc);
}

void DragOver(HWND window, TitleWindowRecord& record, const PluginMessage& message) {
    if (record.idle == 0 || (message.flagsAt16 & kDroppableFlag) == 0 || record.dragHighlight != 0) return;
    if (DraggedItem(message) == record.item) return;
    DrawDropHighlight(window);
    record.dragHighlight = 1;
}

void Drop(HWND window, TitleWindowRecord& record, const PluginMessage& message) {
    if (record.idle == 0) return;
    if (record.dragHighlight != 0) {
        DrawDropHighlight(window);
        record.dragHighlight = 0;
    }
    // The halves are sign-extended, so 0xFFF6 becomes -10 for a point left of or above the screen
    // origin.
    POINT point{static_cast<int16_t>(LOWORD(static_cast<DWORD>(message.longAt4))),
                static_cast<int16_t>(HIWORD(static_cast<DWORD>(message.longAt4)))};
    ScreenToClient(window, &point);
    RECT visible{};
    if (!VisibleTitle(window, &visible) || !PtInRect(&visible, point)) return;
    const ItemId item = DraggedItem(message);
    if (item == record.item || item == kNoItem) return;
    if (HostDispatch(kHostSelector, kAcceptDrop, {item}) == 0) return;
    if ((GetItemKind(item) & kItemHasPicture) == 0) return;
    // Retained before the old clip is released, so dropping the present background again can't let
    // its last reference go.
    RetainItem(item);
    if (record.backgroundClip != 0) ReleaseItem(record.backgroundClip);
    record.backgroundClip = item;
    RefreshStatusLine(window, record);
    RedrawDrawingArea(window, record);
}

void RedrawDrawingArea(HWND window, TitleWindowRecord& record) {
    record.reRender = 1;
    RECT visible{};
    if (VisibleTitle(window, &visible)) InvalidateRect(window, &visible, FALSE);
}

}  // namespace title
