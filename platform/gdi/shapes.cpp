// Rectangle, RoundRect and Ellipse: the brush fills the figure's inside and
// the pen draws its outline, with the reference GDI's coverage:
// - without a pen, a rectangle is one pixel smaller on the right and bottom,
//   while ellipses and rounded rectangles cover their whole box;
// - figures 2 pixels wide or high or less, and rounded rectangles with a
//   corner 2 pixels or less, are drawn as rectangles;
// - an inside-frame pen's stroke lies wholly inside the box; wide pens
//   stroke a rectangle's sides with the pen's round footprint at the corners.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "gdi/ellipse_path_near.h"
#include "gdi/no_memory_guard.h"
#include "gdi/pen_strokes.h"
#include "gdi/scan_convert.h"

namespace gdi {
namespace {

struct Box {
    int left, top, right, bottom;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

Box Normalized(int left, int top, int right, int bottom) {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right),
            std::max(top, bottom)};
}

// The box an outline's outer edge follows: the box itself for inside-frame
// and one-pixel pens; a wider centred pen reaches half its width outside.
Box OuterBox(const Box& box, const PenInfo& pen) {
    if (pen.style == PS_INSIDEFRAME || pen.width <= 1) return box;
    const int before = pen.width / 2, after = pen.width - pen.width / 2 - 1;
    return Box{box.left - before, box.top - before, box.right + after, box.bottom + after};
}

// The spans that meet the clip's box: the fill leaves out the others, and a
// figure tens of thousands of rows tall (a shadow's copies repeat it) would
// otherwise be sorted whole for every copy.
void KeepWithin(SpanSet& spans, const ClipWindow& clip) {
    const auto outside = [&](const Span& s) {
        return s.y < clip.top || s.y >= clip.bottom || s.x1 <= clip.left || s.x0 >= clip.right;
    };
    if (std::none_of(spans.Spans().begin(), spans.Spans().end(), outside)) return;
    SpanSet kept;
    for (const Span& s : spans.Spans())
        if (!outside(s)) kept.Add(s.y, s.x0, s.x1);
    spans = std::move(kept);
}

void FillInsideAndOutline(DcState& dc, SpanSet& inside, SpanSet& outline) {
    const ClipWindow clip = LogicalClipWindow(dc);
    KeepWithin(inside, clip);
    KeepWithin(outline, clip);
    if (const BrushObject* brush = SelectedBrush(dc)) FillLogicalSpans(dc, inside, BrushPaint(dc, *brush));
    FillLogicalSpans(dc, outline, PenPaint(dc, SelectedPen(dc).color));
}

// Whether a wide pen's rectangle outline has rows, between its top and bottom
// bands, where it is only its two side bands, apart from each other, and the
// box fits the pen path's 16-bit points.
// The brush's rectangle inside an outline, only where the clip lets it
// show: a figure far larger than the surface (a shadow's copies repeat it)
// costs the rows it can touch, not its height.
void ClippedRectangleSpans(SpanSet& out, const ClipWindow& clip, int left, int top, int right, int bottom) {
    RectangleSpans(out, std::max(left, clip.left), std::max(top, clip.top), std::min(right, clip.right),
                   std::min(bottom, clip.bottom));
}

bool HasSideBands(const Box& outer, int w) {
    auto fits = [](int v) { return v >= INT16_MIN && v <= INT16_MAX; };
    return outer.Width() >= 2 * w && outer.Height() > 2 * w && fits(outer.left) && fits(outer.top) &&
           fits(outer.right) && fits(outer.bottom);
}

// A wide rectangle outline that HasSideBands: the stroke's rows above and
// below the side bands come from the path as usual; between them it is the
// two side bands w pixels wide (the sides' bodies, which neither the corners'
// footprints nor the top and bottom bodies reach), filled as two rectangles
// rather than two short spans a row. Every pixel is drawn once, as before.
void StrokeFrameAsBands(DcState& dc, const Box& outer, int w, const POINT (&corners)[5], SpanSet& inside) {
    const int bandTop = outer.top + w, bandBottom = outer.bottom - w;
    const ClipWindow clip = LogicalClipWindow(dc);
    ClipWindow above = clip, below = clip;
    above.bottom = std::min(clip.bottom, bandTop);
    below.top = std::max(clip.top, bandBottom);
    SpanSet outline;
    WidePathSpans(outline, corners, w, above);
    WidePathSpans(outline, corners, w, below);
    FillInsideAndOutline(dc, inside, outline);
    const RopPaint ink = PenPaint(dc, SelectedPen(dc).color);
    const int x = dc.origin.x, y = dc.origin.y;
    FillDeviceRect(dc, outer.left + x, bandTop + y, outer.left + w + x, bandBottom + y, ink);
    FillDeviceRect(dc, outer.right - w + x, bandTop + y, outer.right + x, bandBottom + y, ink);
}

void DrawRectangle(DcState& dc, const Box& box) {
    const PenInfo pen = SelectedPen(dc);
    SpanSet inside, outline;
    if (pen.IsNull()) {
        // The brush alone, one pixel short on the right and bottom: filled
        // as a rectangle, not row by row as spans.
        if (const BrushObject* brush = SelectedBrush(dc))
            FillDeviceRect(dc, box.left + dc.origin.x, box.top + dc.origin.y, box.right - 1 + dc.origin.x,
                           box.bottom - 1 + dc.origin.y, BrushPaint(dc, *brush));
        return;
    }
    const int w = pen.width;
    if (pen.IsStyled()) {
        // A styled pen runs its pattern round the outline from the top right
        // corner, leftwards first (anticlockwise on screen).
        const int16_t left = static_cast<int16_t>(box.left), top = static_cast<int16_t>(box.top);
        const int16_t right = static_cast<int16_t>(box.right - 1), bottom = static_cast<int16_t>(box.bottom - 1);
        const POINT path[5] = {{right, top}, {left, top}, {left, bottom}, {right, bottom}, {right, top}};
        if (const BrushObject* brush = SelectedBrush(dc)) {
            ClippedRectangleSpans(inside, LogicalClipWindow(dc), box.left + 1, box.top + 1, box.right - 1,
                                  box.bottom - 1);
            FillLogicalSpans(dc, inside, BrushPaint(dc, *brush));
        }
        StrokePolyline(dc, path);
        return;
    }
    const Box outer = OuterBox(box, pen);
    // The pen's path: the corners at which its footprint touches the outer box.
    const int left = outer.left + w / 2, top = outer.top + w / 2;
    const int right = outer.right - (w - w / 2), bottom = outer.bottom - (w - w / 2);
    if (w == 1) {
        // A one-pixel pen: the box's edge pixels, the brush within.
        // Only the rows and columns the clip lets show: a side of a figure
        // far taller than the surface would be a span on every row.
        const ClipWindow clip = LogicalClipWindow(dc);
        if (right > left && bottom > top) {
            ClippedRectangleSpans(outline, clip, outer.left, outer.top, outer.right, outer.top + 1);
            ClippedRectangleSpans(outline, clip, outer.left, outer.bottom - 1, outer.right, outer.bottom);
            ClippedRectangleSpans(outline, clip, outer.left, outer.top + 1, outer.left + 1, outer.bottom - 1);
            ClippedRectangleSpans(outline, clip, outer.right - 1, outer.top + 1, outer.right, outer.bottom - 1);
            ClippedRectangleSpans(inside, clip, outer.left + 1, outer.top + 1, outer.right - 1, outer.bottom - 1);
        } else {
            ClippedRectangleSpans(outline, clip, outer.left, outer.top, outer.right, outer.bottom);
        }
        FillInsideAndOutline(dc, inside, outline);
        return;
    }
    // A pen wider than the box keeps its path as computed, even crossed over,
    // so its stroke may reach outside the box, as it does in the reference.
    const POINT corners[5] = {{static_cast<int16_t>(left), static_cast<int16_t>(top)},
                              {static_cast<int16_t>(right), static_cast<int16_t>(top)},
                              {static_cast<int16_t>(right), static_cast<int16_t>(bottom)},
                              {static_cast<int16_t>(left), static_cast<int16_t>(bottom)},
                              {static_cast<int16_t>(left), static_cast<int16_t>(top)}};
    ClippedRectangleSpans(inside, LogicalClipWindow(dc), outer.left + w, outer.top + w, outer.right - w,
                          outer.bottom - w);
    if (HasSideBands(outer, w)) {
        StrokeFrameAsBands(dc, outer, w, corners, inside);
        return;
    }
    WidePathSpans(outline, corners, w, LogicalClipWindow(dc));
    FillInsideAndOutline(dc, inside, outline);
}

// A dotted or dashed outline of an ellipse or rounded rectangle: the path's
// pixels, walked anticlockwise (upwards on the right) from the right-most
// pixel at the middle row of the top right corner's arc, rounded up, so the
// pattern's phase round the figure matches the reference.
void StrokeStyledCurvedPath(DcState& dc, const Box& pathBox, int cornerHeight,
                            const std::vector<POINT>& path) {
    std::vector<POINT> pixels;
    for (size_t i = 0; i + 1 < path.size(); ++i)
        ThinLinePixels(path[i].x, path[i].y, path[i + 1].x, path[i + 1].y, [&](int x, int y) {
            pixels.push_back(POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)});
        });
    std::reverse(pixels.begin(), pixels.end());
    const int arcHeight = std::clamp(cornerHeight, 1, pathBox.Height());
    const int startX = pathBox.right - 1, startY = pathBox.top + (arcHeight - 1) / 2;
    const auto start = std::find_if(pixels.begin(), pixels.end(), [&](const POINT& p) {
        return p.x == startX && p.y == startY;
    });
    if (start != pixels.end()) std::rotate(pixels.begin(), start, pixels.end());
    StrokeStyledPixels(dc, pixels);
}

// Whether a thin line from a to b can put a pixel inside the clip: its
// pixels lie within the box of its ends.
bool SegmentMeets(const POINT& a, const POINT& b, const ClipWindow& clip) {
    return std::max<int>(a.x, b.x) >= clip.left && std::min<int>(a.x, b.x) < clip.right &&
           std::max<int>(a.y, b.y) >= clip.top && std::min<int>(a.y, b.y) < clip.bottom;
}

// Ellipses and rounded rectangles with a wide pen: the pen strokes the
// figure's one-pixel outline path, as a wide polyline, in the box that keeps
// an inside-frame stroke within the figure's box; the brush fills inside the
// path. `stroke` strokes the path of a box with a wide pen inside a clip
// window (it may leave out what cannot reach the window).
template <typename Figure, typename Path, typename Stroke>
void DrawWideCurvedFigure(DcState& dc, const Box& box, int cornerHeight, Figure figure, Path path, Stroke stroke) {
    const PenInfo pen = SelectedPen(dc);
    const int w = pen.width;
    Box pathBox = box;
    if (pen.style == PS_INSIDEFRAME)
        pathBox = Box{box.left + w / 2, box.top + w / 2, box.right - (w - w / 2) + 1,
                      box.bottom - (w - w / 2) + 1};
    SpanSet inside, outline;
    if (IsDegenerateFigure(pathBox.Width(), pathBox.Height())) {
        // A path too narrow to curve: the figure is drawn as a rectangle.
        DrawRectangle(dc, box);
        return;
    }
    if (w == 1) {
        const std::vector<POINT> points = path(pathBox);
        // A one-pixel pen: the brush fills the whole figure, then the pen
        // draws the path's own pixels over its edge (styled pens with their
        // pattern running round the path).
        const BrushObject* brush = SelectedBrush(dc);
        // Only the rows and segments the clip lets show: a figure far larger
        // than the surface costs the pixels it can touch.
        const ClipWindow clip = LogicalClipWindow(dc);
        if (brush) figure(inside, box, clip);
        if (pen.IsStyled()) {
            if (brush) FillLogicalSpans(dc, inside, BrushPaint(dc, *brush));
            StrokeStyledCurvedPath(dc, pathBox, cornerHeight, points);
            return;
        }
        for (size_t i = 0; i + 1 < points.size(); ++i)
            if (SegmentMeets(points[i], points[i + 1], clip))
                ThinLinePixels(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y,
                               [&](int x, int y) { outline.Add(y, x, x + 1); });
        if (points.size() == 1) outline.Add(points[0].y, points[0].x, points[0].x + 1);
    } else {
        stroke(outline, pathBox, w, LogicalClipWindow(dc));
        if (SelectedBrush(dc)) {
            // Under a wide pen the brush fills what lies inside the path and
            // outside the stroke.
            PolygonSpans(inside, path(pathBox), ALTERNATE);
            Region insideOnly = RegionFromSpans(inside);
            insideOnly.Subtract(RegionFromSpans(outline));
            inside = SpanSet();
            for (const pixman_box32_t& b : insideOnly.Boxes()) inside.AddRect(b.x1, b.y1, b.x2, b.y2);
        }
    }
    FillInsideAndOutline(dc, inside, outline);
}

}  // namespace
}  // namespace gdi

using namespace gdi;

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
    return gdi::AnswerOrOnNoMemory<BOOL>(FALSE, [&]() -> BOOL {
        DcState* dc = GetDcState(handle);
        if (!dc) return FALSE;
        if (dc->surface) DrawRectangle(*dc, Normalized(left, top, right, bottom));
        return TRUE;
    });
}

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom) {
    return gdi::AnswerOrOnNoMemory<BOOL>(FALSE, [&]() -> BOOL {
        DcState* dc = GetDcState(handle);
        if (!dc) return FALSE;
        const Box box = Normalized(left, top, right, bottom);
        if (IsDegenerateFigure(box.Width(), box.Height())) return Rectangle(handle, left, top, right, bottom);
        if (!dc->surface) return TRUE;
        const PenInfo pen = SelectedPen(*dc);
        if (!pen.IsNull() && pen.width == 1 && !pen.IsStyled()) {
            // A one-pixel pen: the brush fills the whole figure, the pen then
            // draws over its edge.
            SpanSet outline, ring, inside;
            const ClipWindow clip = LogicalClipWindow(*dc);
            EllipseOutlineSpans(outline, ring, box.left, box.top, box.right, box.bottom, clip);
            EllipseSpans(inside, box.left, box.top, box.right, box.bottom, clip);
            FillInsideAndOutline(*dc, inside, outline);
            return TRUE;
        }
        if (pen.IsNull()) {
            // Only the rows the clip lets show: the fill leaves out the rest.
            SpanSet inside, none;
            EllipseSpans(inside, box.left, box.top, box.right, box.bottom, LogicalClipWindow(*dc));
            FillInsideAndOutline(*dc, inside, none);
            return TRUE;
        }
        DrawWideCurvedFigure(
            *dc, box, box.Height(),
            [](SpanSet& out, const Box& b, const ClipWindow& clip) {
                EllipseSpans(out, b.left, b.top, b.right, b.bottom, clip);
            },
            [](const Box& b) { return EllipsePath(b.left, b.top, b.right, b.bottom); },
            [](SpanSet& out, const Box& b, int w, const ClipWindow& clip) {
                WideStretchesSpans(out, EllipsePathNear(b.left, b.top, b.Width(), b.Height(), w + 1, clip), w, clip);
            });
        return TRUE;
    });
}

BOOL RoundRect(HDC handle, int left, int top, int right, int bottom, int cornerWidth,
               int cornerHeight) {
    return gdi::AnswerOrOnNoMemory<BOOL>(FALSE, [&]() -> BOOL {
        DcState* dc = GetDcState(handle);
        if (!dc) return FALSE;
        const Box box = Normalized(left, top, right, bottom);
        const int cw = std::abs(cornerWidth), ch = std::abs(cornerHeight);
        if (IsDegenerateFigure(box.Width(), box.Height()) || IsDegenerateFigure(cw, ch))
            return Rectangle(handle, left, top, right, bottom);
        if (!dc->surface) return TRUE;
        const PenInfo pen = SelectedPen(*dc);
        if (pen.IsNull()) {
            SpanSet inside, none;
            RoundRectSpans(inside, box.left, box.top, box.right, box.bottom, cw, ch, LogicalClipWindow(*dc));
            FillInsideAndOutline(*dc, inside, none);
            return TRUE;
        }
        // The corners keep their size on the pen's path, whatever the pen width.
        DrawWideCurvedFigure(
            *dc, box, ch,
            [=](SpanSet& out, const Box& b, const ClipWindow& clip) {
                RoundRectSpans(out, b.left, b.top, b.right, b.bottom, cw, ch, clip);
            },
            [=](const Box& b) { return RoundRectPath(b.left, b.top, b.right, b.bottom, cw, ch); },
            [=](SpanSet& out, const Box& b, int w, const ClipWindow& clip) {
                WidePathSpans(out, RoundRectPath(b.left, b.top, b.right, b.bottom, cw, ch), w, clip);
            });
        return TRUE;
    });
}
