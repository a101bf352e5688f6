// MoveTo, LineTo, Polyline and Polygon.
#include <vector>

#include "gdi/no_memory_guard.h"
#include "gdi/pen_strokes.h"
#include "gdi/scan_convert.h"

using namespace gdi;

namespace {
// x goes in the low word and y in the high word, each as its 16-bit pattern: (-1, 2) packs to
// 0x0002FFFF.
DWORD PackPoint(POINT p) {
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}
// Coordinates wrap to signed 16 bits instead of being clamped: an x of 40000 is stored as -25536.
POINT MakePoint(int x, int y) { return POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)}; }
}  // namespace

// Returns the position held before the move. A result of 0 is ambiguous: it means either no DC or
// a previous position of (0, 0).
DWORD MoveTo(HDC handle, int x, int y) {
    DcState* dc = GetDcState(handle);
    if (!dc) return 0;
    const POINT previous = dc->attributes.position;
    dc->attributes.position = MakePoint(x, y);
    return PackPoint(previous);
}

DWORD GetCurrentPosition(HDC handle) {
    DcState* dc = GetDcState(handle);
    return dc ? PackPoint(dc->attributes.position) : 0;
}

BOOL LineTo(HDC handle, int x, int y) {
    return gdi::AnswerOrOnNoMemory<BOOL>(FALSE, [&]() -> BOOL {
        DcState* dc = GetDcState(handle);
        if (!dc) return FALSE;
        const POINT line[2] = {dc->attributes.position, MakePoint(x, y)};
        if (dc->surface) StrokePolyline(*dc, line);
        // Moves even when there is no surface to draw on, but only after the stroke, so an
        // exception thrown while stroking leaves the old position in place.
        dc->attributes.position = line[1];
        return TRUE;
    });
}

// Neither starts from the current position nor updates it, unlike LineTo.
BOOL Polyline(HDC handle, const POINT* points, int count) {
    return gdi::AnswerOrOnNoMemory<BOOL>(FALSE, [&]() -> BOOL {
        DcState* dc = GetDcState(handle);
        if (!dc || !points || count < 2) return FALSE;
        if (dc->surface) StrokePolyline(*dc, std::span<const POINT>(points, static_cast<size_t>(count)));
        return TRUE;
    });
}

BOOL Polygon(HDC handle, const POINT* points, int count) {
    return gdi::AnswerOrOnNoMemory<BOOL>(FALSE, [&]() -> BOOL {
        DcState* dc = GetDcState(handle);
        if (!dc || !points || count < 2) return FALSE;
        if (!dc->surface) return TRUE;
        const std::span<const POINT> corners(points, static_cast<size_t>(count));
        // The outline is closed back to the first point.
        std::vector<POINT> closed(corners.begin(), corners.end());
        // Only this copy repeats the first point; the fill below works from the unclosed corners.
        closed.push_back(corners.front());
        if (const BrushObject* brush = SelectedBrush(*dc)) {
            SpanSet inside;
            PolygonSpans(inside, corners, dc->attributes.polyFillMode);
            const PenInfo pen = SelectedPen(*dc);
            if (!pen.IsNull() && pen.width > 1) {
                // The brush leaves out what the wide pen's stroke covers.
                SpanSet stroke;
                WidePathSpans(stroke, closed, pen.width, LogicalClipWindow(*dc));
                // The subtraction is done on regions, and the remaining boxes are then turned back
                // into spans for the fill.
                Region insideOnly = RegionFromSpans(inside);
                insideOnly.Subtract(RegionFromSpans(stroke));
                inside = SpanSet();
                for (const pixman_box32_t& b : insideOnly.Boxes()) inside.AddRect(b.x1, b.y1, b.x2, b.y2);
            }
            FillLogicalSpans(*dc, inside, BrushPaint(*dc, *brush));
        }
        // Drawn after the fill, which for a pen of width 1 still includes any pixels the two
        // share.
        StrokePolyline(*dc, closed);
        return TRUE;
    });
}
