// Layout of the Title window: the scroll bars and their ranges, the palette
// strip's height, the initial size and the smallest tracking size.
#include <algorithm>

#include "host/globals.h"
#include "host/window_areas.h"
#include "host/windows.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "window/title_window.h"
#include "window/window_constants.h"

namespace title {
namespace {

// Arranges the title window around a fixed-width palette strip on the left: two scroll bars, their
// ranges and the sizes the window needs. The bars are made once and kept in the window's record;
// each later layout decides which of them show, moves them, resets the ranges and stores the
// bottom of the area left over. Scroll positions live in the same record and are pulled back
// whenever a range shrinks. Separate calculations enlarge the window for its title and give the
// smallest size for dragging, both from the same minimum content width and shadow panel height.
constexpr UINT kPlaceOnly = SWP_NOZORDER | SWP_NOACTIVATE;
constexpr int kWorkableMeasuringSize = 400;

// The frame size comes packed in one value, width in the low word and height in the high word:
// 0x001B0008 means 8 wide and 27 high.
int16_t NonClientWidth(HWND window) { return static_cast<int16_t>(GetNonClientSize(window) & 0xFFFF); }
int16_t NonClientHeight(HWND window) {
    return static_cast<int16_t>((static_cast<uint32_t>(GetNonClientSize(window)) >> 16) & 0xFFFF);
}

// A bar that could not be made has handle 0 and is passed over. SW_SHOWNA shows a bar without
// activating it.
void ShowBar(HWND bar, bool show) {
    if (bar != 0) ShowWindow(bar, show ? SW_SHOWNA : SW_HIDE);
}

// Sets the bar's maximum, keeping its minimum, and returns the maximum.
int SetScrollBarRange(HWND bar, int maximum) {
    int minimum = 0, oldMaximum = 0;
    GetScrollRange(bar, SB_CTL, &minimum, &oldMaximum);
    SetScrollRange(bar, SB_CTL, minimum, maximum, TRUE);
    return maximum;
}

// For a child window the menu argument carries the control id, hence the cast. The instance is
// taken from the parent window.
HWND MakeBar(HWND window, DWORD barStyle, int id, int x, int y, int width, int height) {
    return CreateWindow("SCROLLBAR", "", WS_CHILD | WS_VISIBLE | barStyle, x, y, width, height, window,
                        static_cast<HMENU>(id), GetWindowWord(window, GWW_HINSTANCE), nullptr);
}

// The window's frame beyond its client area. A window too small for its
// caption has an empty client area, which says nothing of its frame, so it
// is measured at a workable size and put back.
POINT MeasuredNonClientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    if (client.right > 0 && client.bottom > 0) return POINT{NonClientWidth(window), NonClientHeight(window)};
    RECT outer{};
    GetWindowRect(window, &outer);
    // The size changes only for the measurement, so nothing is redrawn, and with SWP_NOMOVE the
    // zero position is ignored.
    constexpr UINT kQuietly = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW;
    SetWindowPos(window, 0, 0, 0, kWorkableMeasuringSize, kWorkableMeasuringSize, kQuietly);
    const POINT size{NonClientWidth(window), NonClientHeight(window)};
    SetWindowPos(window, 0, 0, 0, outer.right - outer.left, outer.bottom - outer.top, kQuietly);
    return size;
}

}  // namespace

// Each bar is made one pixel thicker than its place, so its outer edge falls outside the client
// area: with a client bottom of 300 and cy 17 the horizontal bar runs from 283 to 301. False means
// at least one bar is missing, though the ranges and the pen slider have been set up by then.
bool MakeScrollBars(HWND window, TitleWindowRecord& record) {
    RECT client{};
    GetClientRect(window, &client);
    const int cx = GetSystemMetrics(SM_CXHTHUMB);
    const int cy = GetSystemMetrics(SM_CYVTHUMB);
    record.horizontalScrollBar = MakeBar(window, SBS_HORZ, kHorizontalBarId, record.paletteWidth, client.bottom - cy,
                                         client.right - cx - record.paletteWidth, cy + 1);
    record.verticalScrollBar =
        MakeBar(window, SBS_VERT, kVerticalBarId, client.right - cx, client.top, cx + 1, client.bottom - cy - client.top);
    // Both handles must be in the record by now, because a bar whose handle is 0 gets no range.
    SetScrollRanges(window);
    SetUpPenSlider(window, record);
    return record.horizontalScrollBar != 0 && record.verticalScrollBar != 0;
}

// A bar's maximum is the part of the title that does not fit: a title 640 wide in an area of 400
// gives 240, and one that fits gives 0.
void SetScrollRanges(HWND window) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr) return;
    RECT area{};
    TitleArea(window, &area);
    const RECT frame = TitleFrameRect(*record);
    const int horizontal = std::max(0, (frame.right - frame.left) - (area.right - area.left));
    const int vertical = std::max(0, (frame.bottom - frame.top) - (area.bottom - area.top));
    if (record->horizontalScrollBar != 0) SetScrollBarRange(record->horizontalScrollBar, horizontal);
    if (record->verticalScrollBar != 0) SetScrollBarRange(record->verticalScrollBar, vertical);
    // A smaller range may leave the old position beyond its end. With a new maximum of 100, a
    // position of 200 becomes 100.
    record->horizontalScroll = static_cast<int16_t>(std::min<int>(record->horizontalScroll, horizontal));
    record->verticalScroll = static_cast<int16_t>(std::min<int>(record->verticalScroll, vertical));
}

void LayoutWindow(HWND window) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr) return;
    RECT client{};
    GetClientRect(window, &client);
    const RECT frame = TitleFrameRect(*record);
    const int w = frame.right - frame.left;
    const int h = frame.bottom - frame.top;
    const int cx = GetSystemMetrics(SM_CXHTHUMB);
    const int cy = GetSystemMetrics(SM_CYVTHUMB);

    // The vertical bar is decided first, as if a horizontal bar were also needed. With cx 17, a
    // title 290 high in a client area of 300 gets the bar for now, since 307 is over 300.
    const bool vertical = h + cx >= client.bottom - client.top;
    ShowBar(record->verticalScrollBar, vertical);
    if (vertical) client.right = static_cast<int16_t>(client.right - cx);
    // The bars are tested against the area beside the palette.
    client.left = record->paletteWidth;
    // Tested after the vertical bar has taken its width, since that bar can be what makes the
    // title too wide. An exact fit also shows the bar.
    const bool horizontal = w >= client.right - client.left;
    if (horizontal) {
        ShowBar(record->horizontalScrollBar, true);
        client.bottom = static_cast<int16_t>(client.bottom - cy);
    } else {
        ShowBar(record->horizontalScrollBar, false);
        // With no horizontal bar the full height is free, so the vertical bar shown provisionally
        // is hidden again if the title fits, as 290 does in 300.
        if (h < client.bottom - client.top) ShowBar(record->verticalScrollBar, false);
    }

    if (record->horizontalScrollBar != 0) {
        // The bar lies directly below the remaining area. When hidden, it is parked just past the
        // client's bottom edge.
        SetWindowPos(record->horizontalScrollBar, 0, client.left, client.bottom, client.right - client.left, cy,
                     kPlaceOnly);
    }
    if (record->verticalScrollBar != 0) {
        // One pixel longer at each end than the area, so for an area from 0 to 283 it runs from -1
        // to 284.
        SetWindowPos(record->verticalScrollBar, 0, client.right, client.top - 1, cx,
                     client.bottom - client.top + 2, kPlaceOnly);
    }
    SetScrollRanges(window);
    record->areaBottom = client.bottom;
    RECT area{};
    TitleArea(window, &area);
    ReportDocumentArea(window, area);   // for the host's readouts

    RECT full{};
    // Read afresh because the first rectangle has been cut down for the bars, while the palette
    // strip runs to the very bottom of the window.
    GetClientRect(window, &full);
    if (const HWND strip = GetDlgItem(window, kPaletteEdgeItem)) {
        const RECT edge = PartRect(window, kPaletteEdgeItem);
        MoveWindow(strip, edge.left, edge.top, edge.right - edge.left, full.bottom - edge.top, FALSE);
    }
}

// Moves only the right and bottom edges, and keeps the top left corner where it is.
void FitWindowToTitle(HWND window, TitleWindowRecord& record) {
    const RECT frame = TitleFrameRect(record);
    const int contentWidth = std::max(frame.right - frame.left, kMinimumContentWidth);
    const int contentHeight = std::max<int>(frame.bottom - frame.top, PartRect(window, kShadowPanelItem).bottom);
    const POINT nonClient = MeasuredNonClientSize(window);
    const int ncWidth = nonClient.x;
    const int ncHeight = nonClient.y;
    const int cx = GetSystemMetrics(SM_CXHTHUMB);

    RECT outer{};
    GetWindowRect(window, &outer);
    const HWND parent = GetParent(window);
    POINT topLeft{outer.left, outer.top};
    POINT bottomRight{outer.right, outer.bottom};
    if (parent != 0) {
        // The parent's client coordinates are needed for comparing the edges with the parent's
        // client area below.
        ScreenToClient(parent, &topLeft);
        ScreenToClient(parent, &bottomRight);
    }
    int left = topLeft.x, top = topLeft.y, right = bottomRight.x, bottom = bottomRight.y;
    const int neededWidth = cx + ncWidth + record.paletteWidth + contentWidth + 1;
    if (neededWidth > right - left) right = left + neededWidth;
    // The horizontal bar's height is taken as the vertical bar's width here.
    const int neededHeight = cx + ncHeight + contentHeight;
    if (neededHeight > bottom - top) bottom = top + neededHeight;

    if (parent != 0 && !IsIconic(parent)) {
        RECT parentClient{};
        GetClientRect(parent, &parentClient);
        // Leaves room for the frame size and the pixel added in the final call. With a parent 800
        // wide and a frame of 8, right stops at 791 and the window ends at 800.
        right = std::min(right, parentClient.right - ncWidth - 1);
        bottom = std::min(bottom, parentClient.bottom - ncHeight - 1);
    }
    SetWindowPos(window, 0, left, top, right - left + ncWidth + 1, bottom - top + ncHeight + 1,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Leaves room for the palette, both bars, the frame, the minimum content width and the whole
// shadow panel.
POINT MinimumTrackingSize(HWND window, const TitleWindowRecord& record) {
    const int width = GetSystemMetrics(SM_CXHTHUMB) + record.paletteWidth + NonClientWidth(window) + kMinimumContentWidth;
    const int height =
        NonClientHeight(window) + GetSystemMetrics(SM_CYVTHUMB) + PartRect(window, kShadowPanelItem).bottom;
    return POINT{static_cast<int16_t>(width), static_cast<int16_t>(height)};
}

}  // namespace title
