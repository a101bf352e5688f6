// Rectangle, RoundRect and Ellipse: the brush fills the figure's inside and
// the pen draws its outline, with the reference GDI's coverage:
// - without a pen, a rectangle is one pixel smaller on the right and bottom,
//   while ellipses and rounded rectangles cover their whole box;
// - figures 2 pixels wide or high or less, and rounded rectangles with a
//   corner 2 pixels or less, are drawn as rectangles;
// - an inside-frame pen's stroke lies wholly inside the box; wide pens
//   stroke a rectangle's sides with the pen's round footprint at the corners.
#include <algorithm>
#include <cstdlib>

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

void FillInsideAndOutline(DcState& dc, SpanSet& inside, SpanSet& outline) {
    if (const BrushObject* brush = SelectedBrush(dc)) FillLogicalSpans(dc, inside, BrushPaint(dc, *brush));
    FillLogicalSpans(dc, outline, PenPaint(dc, SelectedPen(dc).color));
}

void DrawRectangle(DcState& dc, const Box& box) {
    const PenInfo pen = SelectedPen(dc);
    SpanSet inside, outline;
    if (pen.IsNull()) {
        RectangleSpans(inside, box.left, box.top, box.right - 1, box.bottom - 1);
        FillInsideAndOutline(dc, inside, outline);
        return;
    }
    const int w = pen.width;
    const Box outer = OuterBox(box, pen);
    // The pen's path: the corners at which its footprint touches the outer box.
    const int left = outer.left + w / 2, top = outer.top + w / 2;
    const int right = outer.right - (w - w / 2), bottom = outer.bottom - (w - w / 2);
    if (right <= left || bottom <= top || w == 1) {
        RectangleSpans(outline, outer.left, outer.top, outer.right, outer.bottom);
        if (w == 1 && right > left && bottom > top) {
            SpanSet ring;
            outline = SpanSet();
            RectangleSpans(outline, outer.left, outer.top, outer.right, outer.top + 1);
            RectangleSpans(outline, outer.left, outer.bottom - 1, outer.right, outer.bottom);
            RectangleSpans(outline, outer.left, outer.top + 1, outer.left + 1, outer.bottom - 1);
            RectangleSpans(outline, outer.right - 1, outer.top + 1, outer.right, outer.bottom - 1);
            RectangleSpans(inside, outer.left + 1, outer.top + 1, outer.right - 1, outer.bottom - 1);
        }
        FillInsideAndOutline(dc, inside, outline);
        return;
    }
    const POINT corners[5] = {{static_cast<int16_t>(left), static_cast<int16_t>(top)},
                              {static_cast<int16_t>(right), static_cast<int16_t>(top)},
                              {static_cast<int16_t>(right), static_cast<int16_t>(bottom)},
                              {static_cast<int16_t>(left), static_cast<int16_t>(bottom)},
                              {static_cast<int16_t>(left), static_cast<int16_t>(top)}};
    for (int i = 0; i < 4; ++i)
        WideLineSpans(outline, corners[i].x, corners[i].y, corners[i + 1].x, corners[i + 1].y, w);
    RectangleSpans(inside, outer.left + w, outer.top + w, outer.right - w, outer.bottom - w);
    FillInsideAndOutline(dc, inside, outline);
}

// Ellipses and rounded rectangles with a pen: a one-pixel pen draws the
// figure's own outline; a wider one the band between the figure and the
// figure inset by the pen width.
template <typename Figure>
void DrawCurvedFigure(DcState& dc, const Box& box, Figure figure) {
    const PenInfo pen = SelectedPen(dc);
    SpanSet inside, outline;
    if (pen.IsNull()) {
        figure(inside, box, 0);
        FillInsideAndOutline(dc, inside, outline);
        return;
    }
    const Box outer = OuterBox(box, pen);
    const int w = pen.width;
    SpanSet outerSpans;
    figure(outerSpans, outer, 0);
    if (outer.Width() > 2 * w && outer.Height() > 2 * w) figure(inside, outer, w);
    Region band = RegionFromSpans(outerSpans);
    band.Subtract(RegionFromSpans(inside));
    for (const pixman_box32_t& b : band.Boxes()) outline.AddRect(b.x1, b.y1, b.x2, b.y2);
    FillInsideAndOutline(dc, inside, outline);
}

}  // namespace
}  // namespace gdi

using namespace gdi;

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
    DcState* dc = GetDcState(handle);
    if (!dc) return FALSE;
    if (dc->surface) DrawRectangle(*dc, Normalized(left, top, right, bottom));
    return TRUE;
}

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom) {
    DcState* dc = GetDcState(handle);
    if (!dc) return FALSE;
    const Box box = Normalized(left, top, right, bottom);
    if (IsDegenerateFigure(box.Width(), box.Height())) return Rectangle(handle, left, top, right, bottom);
    if (!dc->surface) return TRUE;
    const PenInfo pen = SelectedPen(*dc);
    if (!pen.IsNull() && pen.width == 1) {
        SpanSet outline, inside;
        EllipseOutlineSpans(outline, inside, box.left, box.top, box.right, box.bottom);
        FillInsideAndOutline(*dc, inside, outline);
        return TRUE;
    }
    DrawCurvedFigure(*dc, box, [](SpanSet& out, const Box& b, int inset) {
        EllipseSpans(out, b.left + inset, b.top + inset, b.right - inset, b.bottom - inset);
    });
    return TRUE;
}

BOOL RoundRect(HDC handle, int left, int top, int right, int bottom, int cornerWidth,
               int cornerHeight) {
    DcState* dc = GetDcState(handle);
    if (!dc) return FALSE;
    const Box box = Normalized(left, top, right, bottom);
    const int cw = std::abs(cornerWidth), ch = std::abs(cornerHeight);
    if (IsDegenerateFigure(box.Width(), box.Height()) || IsDegenerateFigure(cw, ch))
        return Rectangle(handle, left, top, right, bottom);
    if (!dc->surface) return TRUE;
    // The pen's path is the figure inset by half the pen width with the
    // corners as given, so the stroke's outer corners grow by the pen width
    // and its inner corners shrink by it.
    const PenInfo pen = SelectedPen(*dc);
    const int grow = pen.IsNull() ? 0 : pen.width - 1;
    DrawCurvedFigure(*dc, box, [=](SpanSet& out, const Box& b, int inset) {
        const int corner = inset == 0 ? grow : -grow;
        RoundRectSpans(out, b.left + inset, b.top + inset, b.right - inset, b.bottom - inset,
                       std::max(cw + corner, 0), std::max(ch + corner, 0));
    });
    return TRUE;
}
