// DrawTextDragImage: a stored text object's glyphs as exclusive-or feedback
// while it is dragged, drawn through the renderer's text mask.
#include "document/title_format.h"
#include "platform/gdi.h"
#include "render/text_mask.h"
#include "text/editing/text_editing.h"
#include "window/title_window.h"

namespace text {

void DrawTextDragImage(HWND window, HDC dc, const uint8_t* object, int16_t dx, int16_t dy,
                       title::TitleWindowRecord& record) {
    const RECT maskRect = record.previewMask.rect;
    const int width = maskRect.right - maskRect.left;
    const int height = maskRect.bottom - maskRect.top;
    if (width <= 0 || height <= 0) return;
    const HDC maskDC = CreateCompatibleDC(dc);
    if (maskDC == 0) return;
    const HBITMAP bitmap = CreateBitmap(width, height, 1, 1, nullptr);
    if (bitmap == 0) {
        DeleteDC(maskDC);
        return;
    }
    const HGDIOBJ oldBitmap = SelectObject(maskDC, bitmap);
    const RECT bounds = title::ReadRect(object + title::kObjBounds);
    // The box moved to the bitmap's origin.
    RECT atOrigin = bounds;
    OffsetRect(&atOrigin, -bounds.left, -bounds.top);
    const RECT all{0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height)};
    text_render::TextMaskRequest request{};
    request.object = object;
    request.bounds = &atOrigin;
    request.clearRect = &all;
    request.maskRect = &all;
    request.justification = title::ReadShort(object + title::kTextJustification);
    request.xNum = request.yNum = request.xDen = request.yDen = 1;
    request.mode = text_render::TextMaskMode::kDraw;
    request.maskDC = maskDC;
    request.maskBitmap = bitmap;
    text_render::RunTextMask(request);
    // Glyphs white on black, so exclusive-or turns only the glyphs' pixels.
    InvertRect(maskDC, &atOrigin);
    const POINT origin = title::TitleToWindowOffset(window);
    BitBlt(dc, bounds.left + dx + origin.x, bounds.top + dy + origin.y, atOrigin.right, atOrigin.bottom, maskDC, 0, 0,
           SRCINVERT);
    SelectObject(maskDC, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(maskDC);
}

}  // namespace text
