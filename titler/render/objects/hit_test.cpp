// The hit test: the object is drawn at title scale, shifted so the point
// falls on pixel (8, 8) of a 16 × 16 bitmap, which is then read back.
#include "render/hit_test.h"

#include <algorithm>
#include <vector>

#include "document/title_format.h"
#include "document/title_records.h"
#include "platform/gdi.h"
#include "render/objects/mask_geometry.h"
#include "render/objects/spline.h"

namespace {

constexpr int kProbeSize = 16;
constexpr int kProbePixel = 8;
constexpr int16_t kThinPen = 2;        // pens thinner than this are drawn ...
constexpr int16_t kHitPenWidth = 3;    // ... this wide, so thin frames are easy to hit
constexpr COLORREF kBlack = 0;

// The DC's pen and brush for one figure, put back on exit.
class HitTools {
public:
    // A filled figure gets the null pen and black brush, so only its interior marks the probe; GDI
    // then draws rectangles one pixel smaller in width and height. A framed one gets the null
    // brush, so a point inside the frame but off its stroke leaves the probe pixel white.
    HitTools(HDC dc, bool filled, int penWidth) : dc_(dc) {
        if (filled) {
            oldPen_ = SelectObject(dc_, GetStockObject(NULL_PEN));
            oldBrush_ = SelectObject(dc_, GetStockObject(BLACK_BRUSH));
        } else {
            // PS_INSIDEFRAME keeps the stroke of a rectangle, rounded rectangle or ellipse within
            // its bounds, which is what the widening in DrawHitShape counts on. Lines and
            // polylines have no such bounds, and their stroke is centred on the points.
            pen_ = CreatePen(PS_INSIDEFRAME, penWidth, kBlack);
            oldPen_ = SelectObject(dc_, pen_);
            oldBrush_ = SelectObject(dc_, GetStockObject(NULL_BRUSH));
        }
    }
    ~HitTools() {
        // The old pen goes back first, because GDI does not delete a pen that is still selected
        // into a DC. The stock objects are not owned here and are not deleted.
        SelectObject(dc_, oldPen_);
        SelectObject(dc_, oldBrush_);
        if (pen_ != 0) DeleteObject(pen_);
    }
    HitTools(const HitTools&) = delete;
    HitTools& operator=(const HitTools&) = delete;

private:
    HDC dc_;
    HPEN pen_ = 0;
    HGDIOBJ oldPen_ = 0;
    HGDIOBJ oldBrush_ = 0;
};

void DrawHitShape(HDC dc, const uint8_t* record, int16_t type, POINT shift) {
    RECT r = title::ReadRect(record + title::kObjBounds);
    OffsetRect(&r, shift.x, shift.y);
    int16_t penWidth = title::ReadShort(record + title::kObjPenWidth);
    int16_t penHeight = title::ReadShort(record + title::kObjPenHeight);
    const bool filled = title::IsFilledType(type);
    if (!filled) {
        // Growing the box by 1 keeps the raised stroke centred on the thin one. With left 20 and a
        // pen of 1 the frame covers column 20; from left 19 with a pen of 3 it covers columns 19
        // to 21.
        if (penWidth < kThinPen) {
            penWidth = kHitPenWidth;
            InflateRect(&r, 1, 0);
        }
        // The height only decides this vertical growth and the corner size: the GDI pen has one
        // width, taken from penWidth, for all four sides.
        if (penHeight < kThinPen) {
            penHeight = kHitPenWidth;
            InflateRect(&r, 0, 1);
        }
    }
    const HitTools tools(dc, filled, penWidth);
    if (type == title::kTypeFramedRect || type == title::kTypeFilledRect) {
        Rectangle(dc, r.left, r.top, r.right, r.bottom);
    } else if (type == title::kTypeFramedRoundRect || type == title::kTypeFilledRoundRect) {
        // The pen sizes may have been raised to 3 by now, but that cannot change the corner:
        // CornerSize only tests for 16, and neither a size below 2 nor 3 equals it.
        const POINT corner = CornerSize(penWidth, penHeight);
        RoundRect(dc, r.left, r.top, r.right, r.bottom, corner.x, corner.y);
    } else {
        Ellipse(dc, r.left, r.top, r.right, r.bottom);
    }
}

void DrawHitLine(HDC dc, const uint8_t* record, POINT shift) {
    const RECT r = title::ReadRect(record + title::kObjBounds);
    const int16_t penWidth = title::ReadShort(record + title::kObjPenWidth);
    // The floor here is 3 for every line, so a pen of 2 is widened as well, where a frame or
    // polygon of 2 keeps its width. The pen height plays no part.
    const HitTools tools(dc, false, std::max(penWidth, kHitPenWidth));
    MoveTo(dc, r.left + shift.x, r.top + shift.y);
    LineTo(dc, r.right + shift.x, r.bottom + shift.y);
}

void DrawHitPolygon(HDC dc, const uint8_t* record, int16_t type, POINT shift) {
    const int32_t length = title::ReadLong(record + title::kObjLength);
    // The point count comes from the record's length; a record that ends at or before the point
    // array has none, and nothing is drawn.
    const int32_t count = length > title::kPolyPoints ? title::PolygonPointCount(length) : 0;
    std::vector<render::MaskPoint> points;
    for (int32_t i = 0; i < count; ++i) {
        const POINT p = title::ReadPoint(record + title::kPolyPoints + 4 * i);
        points.push_back(render::MaskPoint{p.x, p.y});
    }
    if ((record[title::kObjFlags] & title::kFlagSmooth) != 0 && count >= 2) {
        // Closed as stored: no closing point is added here.
        const bool closed = points.back() == points.front();
        // Room for kSplineSteps points on each of the count - 1 spans between stored points.
        std::vector<render::MaskPoint> curve(static_cast<size_t>(count - 1) * kSplineSteps);
        const int32_t made = SmoothPolygon(points.data(), curve.data(), count, kSplineSteps, closed ? 1 : 0);
        // When smoothing yields nothing, the stored points stay and the plain outline is tested.
        if (made > 0) points.assign(curve.begin(), curve.begin() + made);
    } else if ((record[title::kObjFlags] & title::kFlagSmooth) != 0) {
        // A smoothed polygon of fewer than two points draws nothing, as in RenderPolygon, so it
        // cannot be hit.
        points.clear();
    }
    std::vector<POINT> gdiPoints;
    for (const render::MaskPoint& p : points) {
        gdiPoints.push_back(POINT{static_cast<int16_t>(p.x + shift.x), static_cast<int16_t>(p.y + shift.y)});
    }
    // With no points the probe stays white, which HitTestShape reads as a miss.
    if (gdiPoints.empty()) return;
    if (type == title::kTypeFilledPolygon) {
        const HitTools tools(dc, true, 0);
        // Polygon joins the last point to the first itself, so an open outline still fills without
        // a closing point.
        Polygon(dc, gdiPoints.data(), static_cast<int>(gdiPoints.size()));
    } else {
        const int16_t penWidth = title::ReadShort(record + title::kObjPenWidth);
        const HitTools tools(dc, false, penWidth < kThinPen ? kHitPenWidth : penWidth);
        Polyline(dc, gdiPoints.data(), static_cast<int>(gdiPoints.size()));
    }
}

}  // namespace

// Returns 1 when the figure's own drawing blackens the tested pixel, else 0; a failed GDI
// allocation also counts as a miss. The point is in title coordinates, with no output mapping
// applied.
uint8_t HitTestShape(Handle titleHandle, POINT point, int16_t index) {
    if (index < 0 || index >= title::TitleObjectCount(titleHandle)) return 0;
    // A copy of the record: smoothing allocates, and allocations may move
    // the title block.
    const uint8_t* stored = title::RecordAt(titleHandle, index);
    const std::vector<uint8_t> record(stored, stored + title::ReadLong(stored + title::kObjLength));
    const int16_t type = title::ReadShort(record.data() + title::kObjType);
    // Only lines, rectangles, rounded rectangles, ovals and polygons are tested here; a text
    // record gives 0.
    if (type < title::kTypeLine || type > title::kTypeFilledPolygon) return 0;

    HDC dc = CreateCompatibleDC(0);
    if (dc == 0) return 0;
    HBITMAP bitmap = CreateBitmap(kProbeSize, kProbeSize, 1, 1, nullptr);
    if (bitmap == 0) {
        DeleteDC(dc);
        return 0;
    }
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    // A bitmap created without initial bits has undefined contents, so it must be whitened before
    // black can mean a hit.
    PatBlt(dc, 0, 0, kProbeSize, kProbeSize, WHITENESS);

    // For point (100, 40) the shift is (-92, -32), which moves title pixel (100, 40) to (8, 8).
    // GDI clips whatever falls outside the 16 × 16 bitmap.
    const POINT shift{static_cast<int16_t>(kProbePixel - point.x), static_cast<int16_t>(kProbePixel - point.y)};
    if (type == title::kTypeLine) {
        DrawHitLine(dc, record.data(), shift);
    } else if (title::IsPolygonType(type)) {
        DrawHitPolygon(dc, record.data(), type, shift);
    } else {
        DrawHitShape(dc, record.data(), type, shift);
    }
    // Black reads back as 0. A failed GetPixel gives CLR_INVALID, which is not 0, and so counts as
    // a miss.
    const uint8_t hit = GetPixel(dc, kProbePixel, kProbePixel) == 0 ? 1 : 0;
    // The bitmap has to leave the DC before it can be deleted.
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return hit;
}
