// Stroking lines with the selected pen: one-pixel lines (solid or dotted,
// end points left out) and wide lines with round ends and joins.
#include "gdi/pen_strokes.h"

#include <algorithm>

#include "gdi/scan_convert.h"

namespace gdi {
namespace {

// On and off runs, in pixels, of the one-pixel styled pens.
struct DashPattern {
    // Runs alternate on, off, starting with on. The count is even, so the pattern ends in a gap
    // and repeats with an on run.
    int runs[6];
    int count;
};
constexpr DashPattern kDash{{18, 6}, 2};
constexpr DashPattern kDot{{3, 3}, 2};
constexpr DashPattern kDashDot{{9, 6, 3, 6}, 4};
constexpr DashPattern kDashDotDot{{9, 3, 3, 3, 3, 3}, 6};

const DashPattern& PatternFor(int style) {
    switch (style) {
    case PS_DASH: return kDash;
    case PS_DOT: return kDot;
    case PS_DASHDOT: return kDashDot;
    // Every other style lands here, PS_SOLID included, so a caller must decide for itself whether
    // the pen is styled.
    default: return kDashDotDot;
    }
}

int PatternLength(const DashPattern& pattern) {
    int total = 0;
    for (int i = 0; i < pattern.count; ++i) total += pattern.runs[i];
    return total;
}

// Whether position `step` along a styled line falls on an "on" run.
bool DashOn(const DashPattern& pattern, int step) {
    // With kDash, step 44 gives position 20 of 24; taking off the first run of 18 leaves 2, inside
    // run 1, which is a gap.
    int position = step % PatternLength(pattern);
    for (int i = 0; i < pattern.count; ++i) {
        if (position < pattern.runs[i]) return (i % 2) == 0;
        position -= pattern.runs[i];
    }
    return true;
}

}  // namespace

PenInfo SelectedPen(DcState& dc) {
    PenInfo info;
    if (auto* pen = LookupAs<PenObject>(dc.attributes.pen, ObjectKind::Pen)) {
        info.style = pen->style;
        // Width 0 becomes 1, which sends the pen down the one-pixel path.
        info.width = std::max(pen->width, 1);
        info.color = pen->color;
    }
    return info;
}

// Null means there is nothing to fill with, whether the brush is BS_NULL or the handle is no
// brush.
const BrushObject* SelectedBrush(DcState& dc) {
    auto* brush = LookupAs<BrushObject>(dc.attributes.brush, ObjectKind::Brush);
    return (brush && brush->style != BS_NULL) ? brush : nullptr;
}

// Moves the caller's spans to device coordinates in place, so a set can be filled only once; a
// second call would add the origin again.
void FillLogicalSpans(DcState& dc, SpanSet& spans, const RopPaint& paint) {
    spans.Offset(dc.origin.x, dc.origin.y);
    spans.Normalize();
    FillSpans(dc, spans, paint);
}

void FillLogicalRegion(DcState& dc, const Region& region, const RopPaint& paint) {
    for (const pixman_box32_t& box : region.Boxes())
        FillDeviceRect(dc, box.x1 + dc.origin.x, box.y1 + dc.origin.y, box.x2 + dc.origin.x,
                       box.y2 + dc.origin.y, paint);
}

// Makes each span a box one row high, normalizing the caller's set on the way.
Region RegionFromSpans(SpanSet& spans) {
    spans.Normalize();
    std::vector<pixman_box32_t> boxes;
    boxes.reserve(spans.Spans().size());
    for (const Span& span : spans.Spans()) boxes.push_back({span.x0, span.y, span.x1, span.y + 1});
    return Region::FromBoxes(boxes);
}

// The inverse of the shift in FillLogicalSpans: a clip from x 100 to 300 with the origin at 40
// gives 60 to 260. These are only the clip's extents, so a point inside the window may still be
// clipped away.
ClipWindow LogicalClipWindow(DcState& dc) {
    const pixman_box32_t box = dc.EffectiveClip().Extents();
    return ClipWindow{box.x1 - dc.origin.x, box.y1 - dc.origin.y, box.x2 - dc.origin.x,
                      box.y2 - dc.origin.y};
}

void StrokePolyline(DcState& dc, std::span<const POINT> points) {
    const PenInfo pen = SelectedPen(dc);
    if (pen.IsNull() || points.size() < 2) return;
    const RopPaint ink = PenPaint(dc, pen.color);
    if (pen.width > 1) {
        // Wide pens: the union of round-ended segments, so each pixel is
        // drawn once even where segments overlap (joins come out round).
        SpanSet spans;
        WidePathSpans(spans, points, pen.width, LogicalClipWindow(dc));
        FillLogicalSpans(dc, spans, ink);
        return;
    }
    const bool styled = pen.IsStyled();
    const bool opaqueGaps = styled && dc.attributes.backgroundMode == OPAQUE;
    const RopPaint gap = PenPaint(dc, dc.attributes.backgroundColor);
    // Looked up for solid pens too, but then never consulted, as styled is tested first.
    const DashPattern& pattern = PatternFor(pen.style);
    // Counts on across segments, so dashes run through the corners: after a 20-pixel first segment
    // a PS_DASH pen starts the next one 2 pixels into the gap.
    int step = 0;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        // Each thin segment is filled separately, unlike the wide path's union, so a pixel that
        // two segments share takes the ROP2 twice.
        SpanSet on, off;
        ThinLinePixels(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y,
                       [&](int x, int y) {
                           const bool drawn = !styled || DashOn(pattern, step);
                           // Gap pixels count even when they are left undrawn, otherwise the
                           // pattern would never get past its first gap.
                           ++step;
                           if (drawn) on.Add(y, x, x + 1);
                           else if (opaqueGaps) off.Add(y, x, x + 1);
                       });
        FillLogicalSpans(dc, on, ink);
        if (opaqueGaps) FillLogicalSpans(dc, off, gap);
    }
}

// The index in pixels is the dash position, so they must come in path order, one entry per pixel.
// The style is not tested here: a pen that is not styled would come out as dash-dot-dot.
void StrokeStyledPixels(DcState& dc, std::span<const POINT> pixels) {
    const PenInfo pen = SelectedPen(dc);
    const DashPattern& pattern = PatternFor(pen.style);
    SpanSet on, off;
    for (size_t step = 0; step < pixels.size(); ++step) {
        const POINT& p = pixels[step];
        (DashOn(pattern, static_cast<int>(step)) ? on : off).Add(p.y, p.x, p.x + 1);
    }
    // Ink goes first, so a pixel listed under both an on and an off step gets the background pen
    // last when gaps are opaque.
    FillLogicalSpans(dc, on, PenPaint(dc, pen.color));
    if (dc.attributes.backgroundMode == OPAQUE)
        FillLogicalSpans(dc, off, PenPaint(dc, dc.attributes.backgroundColor));
}

}  // namespace gdi
