// Shape and polygon masks through the GDI: white figures on black, filled
// figures with no pen and the white brush, framed ones with a white
// inside-frame pen and the hollow brush.
#include "render/masks/shape_mask.h"

#include <algorithm>
#include <vector>

#include "document/title_format.h"
#include "platform/gdi.h"
#include "render/objects/rect_math.h"

namespace {

using render::MaskPoint;
using render::Clamp16;
using render::MaskRect;

constexpr COLORREF kMaskWhite = 0x00FFFFFF;
constexpr COLORREF kMaskBlack = 0;


// Selects the pen and brush of a figure and puts the DC's own back on exit.
class FigureTools {
public:
    FigureTools(HDC dc, bool filled, int32_t penWidth) : dc_(dc) {
        SetBkColor(dc_, kMaskBlack);
        SetTextColor(dc_, kMaskBlack);
        if (filled) {
            oldPen_ = SelectObject(dc_, GetStockObject(NULL_PEN));
            oldBrush_ = SelectObject(dc_, GetStockObject(WHITE_BRUSH));
        } else {
            pen_ = CreatePen(PS_INSIDEFRAME, std::max<int32_t>(penWidth, 1), kMaskWhite);
            oldPen_ = SelectObject(dc_, pen_);
            oldBrush_ = SelectObject(dc_, GetStockObject(NULL_BRUSH));
        }
    }
    ~FigureTools() {
        SelectObject(dc_, oldPen_);
        SelectObject(dc_, oldBrush_);
        if (pen_ != 0) DeleteObject(pen_);
    }
    FigureTools(const FigureTools&) = delete;
    FigureTools& operator=(const FigureTools&) = delete;

private:
    HDC dc_;
    HPEN pen_ = 0;
    HGDIOBJ oldPen_ = 0;
    HGDIOBJ oldBrush_ = 0;
};

// Keeps a framed figure's stroke inside its box while it is drawn. An
// inside-frame pen's stroke lies wholly inside the rectangle; the GDI keeps
// the path of a pen wider than the box as computed, crossed over, and its
// stroke reaches past the box by up to the pen's width. Only such figures
// are clipped: any other stroke already lies inside the box. A box past the
// 16-bit coordinates is left as the GDI draws it.
class StrokeInsideBox {
public:
    StrokeInsideBox(HDC dc, int16_t type, const MaskRect& r, int32_t penWidth) {
        if (!title::IsFramedType(type) || !title::IsBoundsShapeType(type)) return;
        const int32_t left = std::min(r.left, r.right), right = std::max(r.left, r.right);
        const int32_t top = std::min(r.top, r.bottom), bottom = std::max(r.top, r.bottom);
        if (penWidth < std::min(right - left, bottom - top)) return;
        if (Clamp16(left) != left || Clamp16(top) != top || Clamp16(right) != right || Clamp16(bottom) != bottom)
            return;
        saved_ = SaveDC(dc);
        if (saved_ == 0) return;
        dc_ = dc;
        IntersectClipRect(dc, left, top, right, bottom);
    }
    ~StrokeInsideBox() {
        if (dc_ != 0) RestoreDC(dc_, saved_);
    }
    StrokeInsideBox(const StrokeInsideBox&) = delete;
    StrokeInsideBox& operator=(const StrokeInsideBox&) = delete;

private:
    HDC dc_ = 0;
    int saved_ = 0;
};

BITMAP BitmapInfo(HBITMAP bitmap) {
    BITMAP info{};
    if (GetObject(bitmap, sizeof info, &info) == 0) return BITMAP{};
    return info;
}

int32_t BitmapHeight(HBITMAP bitmap) { return BitmapInfo(bitmap).bmHeight; }


void DrawFigure(HDC dc, int16_t type, const MaskRect& r, POINT corner) {
    switch (type) {
        case title::kTypeLine:
            MoveTo(dc, r.left, r.top);
            LineTo(dc, r.right, r.bottom);
            break;
        case title::kTypeFramedRect:
        case title::kTypeFilledRect:
            Rectangle(dc, r.left, r.top, r.right, r.bottom);
            break;
        case title::kTypeFramedRoundRect:
        case title::kTypeFilledRoundRect:
            RoundRect(dc, r.left, r.top, r.right, r.bottom, render::kMaskScale * corner.x,
                      render::kMaskScale * corner.y);
            break;
        case title::kTypeFramedOval:
        case title::kTypeFilledOval:
            Ellipse(dc, r.left, r.top, r.right, r.bottom);
            break;
        default:
            break;
    }
}

}  // namespace

// The rectangle is clipped to 16 bits first, which the bitmap's own clipping
// would do anyway.
void ClearMask(HDC dc, const MaskRect& r) {
    const RECT clear{Clamp16(r.left), Clamp16(r.top), Clamp16(r.right), Clamp16(r.bottom)};
    FillRect(dc, &clear, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

void RefreshMaskBits(const MaskSurfaceRef& mask, int32_t rows) {
    if (mask.bits == nullptr || *mask.bits == nullptr || mask.inPlace != nullptr) return;
    rows = std::clamp<int32_t>(rows, 0, BitmapHeight(mask.bitmap));
    if (rows == 0) return;
    GetBitmapBits(mask.bitmap, rows * mask.rowBytes, *mask.bits);
}

void DrawShapeMask(int16_t type, const MaskRect& shape, const MaskRect* clear, const MaskSurfaceRef& mask,
                   POINT corner, int32_t penWidth, int32_t /*penHeight: widens boxes only*/) {
    if (clear != nullptr) ClearMask(mask.dc, *clear);
    {
        const FigureTools tools(mask.dc, title::IsFilledType(type), penWidth);
        const StrokeInsideBox inside(mask.dc, type, shape, std::max<int32_t>(penWidth, 1));
        DrawFigure(mask.dc, type, shape, corner);
    }
    RefreshMaskBits(mask, clear != nullptr ? clear->bottom : std::max(shape.top, shape.bottom));
}

void DrawPolygonMask(int16_t type, const MaskPoint* points, int32_t count, const MaskRect* clear,
                     const MaskSurfaceRef& mask, int32_t penWidth, int32_t /*penHeight: widens boxes only*/) {
    if (clear != nullptr) ClearMask(mask.dc, *clear);
    if (count > 0) {
        std::vector<POINT> gdiPoints(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) gdiPoints[i] = POINT{Clamp16(points[i].x), Clamp16(points[i].y)};
        const FigureTools tools(mask.dc, type == title::kTypeFilledPolygon, penWidth);
        if (type == title::kTypeFilledPolygon) {
            Polygon(mask.dc, gdiPoints.data(), count);
        } else {
            Polyline(mask.dc, gdiPoints.data(), count);
        }
    }
    RefreshMaskBits(mask, clear != nullptr ? clear->bottom : mask.maskRect->bottom);
}

MaskRowReader::MaskRowReader(const MaskSurfaceRef& mask, int32_t bandRows) : mask_(mask) {
    const BITMAP info = BitmapInfo(mask.bitmap);
    width_ = info.bmWidth;
    height_ = info.bmHeight;
    bandRows_ = std::clamp<int32_t>(bandRows, 1, std::max<int32_t>(height_, 1));
    if (mask.bits == nullptr || width_ <= 0 || info.bmWidthBytes != mask.rowBytes) return;
    dc_ = CreateCompatibleDC(mask.dc);
    if (dc_ == 0) return;
    bitmap_ = CreateBitmap(width_, bandRows_, 1, 1, nullptr);
    if (bitmap_ == 0) return;
    oldBitmap_ = SelectObject(dc_, bitmap_);
}

MaskRowReader::~MaskRowReader() {
    if (bitmap_ != 0) {
        SelectObject(dc_, oldBitmap_);
        DeleteObject(bitmap_);
    }
    if (dc_ != 0) DeleteDC(dc_);
}

void MaskRowReader::Read(int32_t top, int32_t bottom) {
    top = std::max<int32_t>(top, 0);
    bottom = std::min(bottom, height_);
    if (!Ready() || *mask_.bits == nullptr) return;
    while (top < bottom) {
        const int32_t rows = std::min(bottom - top, bandRows_);
        BitBlt(dc_, 0, 0, width_, rows, mask_.dc, 0, top, SRCCOPY);
        GetBitmapBits(bitmap_, rows * mask_.rowBytes, *mask_.bits + static_cast<int64_t>(top) * mask_.rowBytes);
        top += rows;
    }
}
