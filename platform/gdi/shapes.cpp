// Rectangle, RoundRect and Ellipse: the brush fills the figure's inside and
// the pen draws its outline. Without a pen the figure is one pixel smaller on
// the right and bottom; an inside-frame pen's stroke lies wholly inside the
// bounding rectangle.
#include <algorithm>
#include <functional>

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

// Spans of a figure of the given kind inside a box; `inset` shrinks the box
// on every side (the figure's corners shrink with it).
using FigureSpans = std::function<void(SpanSet&, const Box&, int inset)>;

void DrawFigure(HDC handle, int left, int top, int right, int bottom, const FigureSpans& figure) {
    DcState* dc = GetDcState(handle);
    if (!dc || !dc->surface) return;
    const Box box = Normalized(left, top, right, bottom);
    const PenInfo pen = SelectedPen(*dc);
    const BrushObject* brush = SelectedBrush(*dc);
    if (pen.IsNull()) {
        if (!brush) return;
        SpanSet inside;
        figure(inside, Box{box.left, box.top, box.right - 1, box.bottom - 1}, 0);
        FillLogicalSpans(*dc, inside, BrushPaint(*dc, *brush));
        return;
    }
    // The outline's outer edge: the box itself for inside-frame and
    // one-pixel pens; a wider centred pen reaches half its width outside.
    Box outer = box;
    const int width = pen.width;
    if (pen.style != PS_INSIDEFRAME && width > 1) {
        const int out = (width - 1) / 2;
        outer = Box{box.left - out, box.top - out, box.right + width / 2, box.bottom + width / 2};
    }
    SpanSet outerSpans, innerSpans;
    figure(outerSpans, outer, 0);
    if (outer.Width() > 2 * width && outer.Height() > 2 * width)
        figure(innerSpans, outer, width);
    Region outline = RegionFromSpans(outerSpans);
    const Region inner = RegionFromSpans(innerSpans);
    outline.Subtract(inner);
    if (brush) FillLogicalRegion(*dc, inner, BrushPaint(*dc, *brush));
    FillLogicalRegion(*dc, outline, PenPaint(*dc, pen.color));
}

}  // namespace
}  // namespace gdi

using namespace gdi;

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    if (!GetDcState(dc)) return FALSE;
    DrawFigure(dc, left, top, right, bottom, [](SpanSet& out, const Box& b, int inset) {
        RectangleSpans(out, b.left + inset, b.top + inset, b.right - inset, b.bottom - inset);
    });
    return TRUE;
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
    if (!GetDcState(dc)) return FALSE;
    DrawFigure(dc, left, top, right, bottom, [](SpanSet& out, const Box& b, int inset) {
        EllipseSpans(out, b.left + inset, b.top + inset, b.right - inset, b.bottom - inset);
    });
    return TRUE;
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int cornerWidth,
               int cornerHeight) {
    if (!GetDcState(dc)) return FALSE;
    DrawFigure(dc, left, top, right, bottom, [=](SpanSet& out, const Box& b, int inset) {
        RoundRectSpans(out, b.left + inset, b.top + inset, b.right - inset, b.bottom - inset,
                       std::abs(cornerWidth) - 2 * inset, std::abs(cornerHeight) - 2 * inset);
    });
    return TRUE;
}
