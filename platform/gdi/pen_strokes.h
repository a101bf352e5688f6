// Private to the platform layer: drawing with the DC's pen (lines and
// outlines) and filling figures with its brush.
#pragma once

#include <span>

#include "gdi/dc_internal.h"
#include "gdi/scan_convert.h"

namespace gdi {

// The selected pen as drawing sees it.
struct PenInfo {
    int style = PS_SOLID;
    int width = 1;   // at least 1
    COLORREF color = 0;
    bool IsNull() const { return style == PS_NULL; }
    bool IsStyled() const { return style >= PS_DASH && style <= PS_DASHDOTDOT && width == 1; }
};
PenInfo SelectedPen(DcState& dc);
const BrushObject* SelectedBrush(DcState& dc);

// Fills logical-coordinate spans (normalises them) or a region with the
// DC's brush or its pen colour under the ROP2.
void FillLogicalSpans(DcState& dc, SpanSet& spans, const RopPaint& paint);
void FillLogicalRegion(DcState& dc, const Region& region, const RopPaint& paint);
Region RegionFromSpans(SpanSet& spans);
// The DC's clip box in logical coordinates: pixels outside it are never drawn.
ClipWindow LogicalClipWindow(DcState& dc);

// Strokes the open polyline through `points` with the selected pen; the
// last point is left out for one-pixel pens, as LineTo leaves it out.
void StrokePolyline(DcState& dc, std::span<const POINT> points);
// Draws `pixels`, in order, with the selected one-pixel styled pen, its
// pattern starting at the first pixel.
void StrokeStyledPixels(DcState& dc, std::span<const POINT> pixels);

}  // namespace gdi
