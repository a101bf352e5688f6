// The Title window's paint, in order: busy cursor, corner square, palette,
// surround, preview.
#include "window/window_paint.h"

#include "host/frames.h"
#include "host/globals.h"
#include "host/input.h"
#include "host/window_frames.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "text/editing/text_editing.h"
#include "window/preview.h"
#include "tools/palette.h"
#include "window/selection.h"
#include "window/resource_scope.h"
#include "window/title_window.h"
#include "window/window_constants.h"

namespace title {
namespace {


// Paints the title window between one BeginPaint and EndPaint, from the back to the front. The
// corner between the bars and the grey surround are considered on every paint, while the palette
// and the title are drawn only where the paint rectangle meets them. The preview is drawn from a
// frame kept in the window's record, made when first needed and freed after painting if the window
// is not active. The out-of-memory latch in the record stops both the preview and the selection
// handles.
void FillGrey(HDC dc, const RECT& rect) {
    const HBRUSH grey = CreateSolidBrush(kSurroundGrey);
    FillRect(dc, &rect, grey);
    DeleteObject(grey);
}

// Rectangles that merely touch along an edge do not count as meeting, nor do empty ones.
bool Meets(const RECT& a, const RECT& b) {
    RECT common{};
    return IntersectRect(&common, &a, &b) != 0;
}

// Neither bar covers the square where they would cross, so it needs filling only while both are
// visible.
void PaintCornerSquare(HDC dc, const TitleWindowRecord& record, HWND window) {
    if (record.horizontalScrollBar == 0 || record.verticalScrollBar == 0) return;
    if (!IsWindowVisible(record.horizontalScrollBar) || !IsWindowVisible(record.verticalScrollBar)) return;
    RECT client{};
    GetClientRect(window, &client);
    FillGrey(dc, RECT{static_cast<int16_t>(client.right - GetSystemMetrics(SM_CXHTHUMB)),
                      static_cast<int16_t>(client.bottom - GetSystemMetrics(SM_CYVTHUMB)), client.right,
                      client.bottom});
}

// Does nothing when the visible title fills the area. Otherwise grey goes only on the difference
// of the two: an area 400 wide showing 320 of title gets a band of 80, and the title itself is not
// painted over.
void PaintSurround(HWND window, HDC dc) {
    RECT area{}, visible{};
    TitleArea(window, &area);
    VisibleTitle(window, &visible);
    const int areaWidth = area.right - area.left, areaHeight = area.bottom - area.top;
    const int visibleWidth = visible.right - visible.left, visibleHeight = visible.bottom - visible.top;
    if (visibleWidth >= areaWidth && visibleHeight >= areaHeight) return;

    const HRGN clip = CreateRectRgn(area.left, area.top, area.right, area.bottom);
    SelectClipRgn(dc, clip);
    const HRGN title = CreateRectRgn(visible.left, visible.top, visible.right, visible.bottom);
    // CombineRgn needs an existing region to write its result into, so an empty one is made first.
    const HRGN surround = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(surround, clip, title, RGN_DIFF);
    const HBRUSH grey = CreateSolidBrush(kSurroundGrey);
    FillRgn(dc, surround, grey);
    DeleteObject(grey);

    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    const int l = visible.left, t = visible.top, r = visible.right, b = visible.bottom;
    if (areaWidth + 2 > visibleWidth) {
        // The right and bottom coordinates lie just outside the visible rectangle, so this line
        // does not cover the title. The second one, a pixel further out, thickens the edge.
        MoveTo(dc, r, t);
        LineTo(dc, r, b);
        LineTo(dc, l, b);
    }
    if (areaHeight + 2 > visibleHeight) {
        MoveTo(dc, r + 1, t);
        LineTo(dc, r + 1, b + 1);
        LineTo(dc, l, b + 1);
    }
    SelectObject(dc, oldPen);
    // Lifts the clip so that the later steps can draw outside the area.
    SelectClipRgn(dc, 0);
    DeleteObject(surround);
    DeleteObject(title);
    DeleteObject(clip);
}

// Without a host frame window, the focus alone decides.
bool WindowIsActive(HWND window) {
    const HWND frame = GetHostFrameWindow();
    const bool frameActive = frame == 0 || GetActiveWindow() == frame;
    return frameActive && GetFocus() == window;
}

void PaintTitleArea(HWND window, HDC dc, TitleWindowRecord& record) {
    if (record.outOfMemoryLatch != 0) return;
    if (record.previewFrame == 0) {
        const RECT frame = TitleFrameRect(record);
        // An error code and a missing frame both count as failure, and the handle is cleared so
        // that a later paint cannot use it.
        if (NewFrame(&record.previewFrame, &frame) != 0 || record.previewFrame == 0) {
            record.previewFrame = 0;
            ReportOutOfMemory(window, record);
            return;
        }
        record.reRender = 1;   // a new frame holds nothing yet
    }
    RECT area{};
    TitleArea(window, &area);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    // The frame gets this DC only while rendering, because the DC is no longer valid after
    // EndPaint.
    SetFrameTargetDC(record.windowFrame, dc);
    RenderPreview(window, dc, record.reRender);
    SetFrameTargetDC(record.windowFrame, 0);
    // Cleared only after rendering has used it, so the next paint can re-use the frame's contents.
    record.reRender = 0;
    // Drawn after the preview, to lie on top of it, and still clipped to the area.
    text::PaintEditOverlay(window, dc, record);
    SelectClipRgn(dc, 0);
    // Only the active window keeps its preview frame.
    if (!WindowIsActive(window)) FreePreviewFrame(record);
}

// Whatever of the visible title this paint drew afresh gets the
// selection's handles again, so the handles on screen always match the
// selection (the paint's clip keeps the rest as it was).
void PaintHandles(HWND window, HDC dc, TitleWindowRecord& record) {
    if (record.outOfMemoryLatch != 0 || HasSelection(record) == 0) return;
    DrawSelectionHandles(window, dc, record);
}

}  // namespace

void FreePreviewFrame(TitleWindowRecord& record) {
    if (record.previewFrame != 0) DisposeFrame(record.previewFrame);
    // The zero handle makes the next title paint create a frame and render it anew, and makes a
    // second call harmless.
    record.previewFrame = 0;
}

void PaintTitleWindow(HWND window, TitleWindowRecord& record) {
    ResourceScope resources(record.resourceFile);
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(window, &paint);
    // While a polygon is being entered, the cursor is left alone.
    const bool busy = record.polygonEntry == nullptr;
    if (busy) SetHostCursor(kBusyCursor);

    PaintCornerSquare(dc, record, window);
    if (Meets(paint.rcPaint, record.paletteRect)) PaintPalette(window, dc, record);
    PaintSurround(window, dc);
    RECT visible{};
    if (VisibleTitle(window, &visible) && Meets(paint.rcPaint, visible)) {
        PaintTitleArea(window, dc, record);
        PaintHandles(window, dc, record);
    }

    if (busy) SetHostCursor(kArrowCursor);
    EndPaint(window, &paint);
}

}  // namespace title
