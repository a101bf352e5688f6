// Lines (type 3) into the mask and frame, with their shadows.
#include <algorithm>

#include "document/title_format.h"
#include "render/objects/line_box.h"
#include "render/objects/render_steps.h"

using namespace render;

namespace {

// Rows [top, bottom); empty when top >= bottom.
struct RowBand {
    int32_t top = 0;
    int32_t bottom = 0;
    bool Empty() const { return top >= bottom; }
};

RowBand Union(RowBand a, RowBand b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return RowBand{std::min(a.top, b.top), std::max(a.bottom, b.bottom)};
}

// A line's copies each refresh the bits buffer down to the larger of their
// two end points' rows, and a wide stroke reaches below that, so what the
// buffer holds depends on every refresh. Rows that no copy has drawn into
// since they were last read already match the bitmap, so each refresh reads
// only the drawn rows it covers: the buffer ends up exactly as if every
// refresh had read every row from the top.
void DrawLineShadow(const ShadowPlan& shadow, POINT start, POINT end, POINT pen, const MaskSurfaceRef& mask) {
    const RECT& maskRect = *mask.maskRect;
    const MaskRect clear = ShadowClearRect(shadow);
    const int32_t penWidth = kMaskScale * pen.x;
    const int32_t reach = std::max(penWidth, kMaskScale * pen.y) + 2;   // rows a stroke may reach past its ends
    MaskRowReader reader(mask, 2 * reach + 64);
    RowBand drawn;
    for (int32_t i = 0; i < shadow.copies; ++i) {
        const MaskPoint shift = shadow.CopyShift(i);
        const MaskPoint a = ToMask(start, shift);
        const MaskPoint b = ToMask(end, shift);
        const MaskRect segment{a.x, a.y, b.x, b.y};
        if (i == 0 || !reader.Ready()) {
            DrawShapeMask(title::kTypeLine, segment, i == 0 ? &clear : nullptr, mask, POINT{0, 0}, penWidth,
                          kMaskScale * pen.y);
            continue;
        }
        const MaskRect stroke{std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach, std::max(a.x, b.x) + reach,
                              std::max(a.y, b.y) + reach};
        if (!OutsideMask(stroke, maskRect)) {   // a stroke wholly off the mask draws nothing
            DrawShapeMask(title::kTypeLine, segment, nullptr, WithoutRefresh(mask), POINT{0, 0}, penWidth,
                          kMaskScale * pen.y);
            drawn = Union(drawn, RowBand{stroke.top, stroke.bottom});
        }
        const int32_t refreshed = std::max(a.y, b.y);   // what this copy's refresh covers
        const RowBand read{drawn.top, std::min(drawn.bottom, refreshed)};
        if (!read.Empty()) {
            reader.Read(read.top, read.bottom);
            drawn.top = std::max(drawn.top, refreshed);
        }
    }
}

}  // namespace

void RenderLine(const RenderContext& context) {
    const uint8_t* record = context.object;
    const OutputMapping mapping(context);
    const RECT bounds = title::ReadRect(record + title::kObjBounds);
    const POINT start = mapping.Point(POINT{bounds.left, bounds.top});
    const POINT end = mapping.Point(POINT{bounds.right, bounds.bottom});
    const POINT pen = LinePen(mapping, RecordPen(record));
    const RECT box = LineBox(start, end, pen);
    const MaskSurfaceRef mask = MaskOf(context);

    const ShadowPlan shadow = PlanRecordShadow(context, mapping, box);
    if (shadow.kind != ShadowKind::None) {
        // The copies' partial refreshes leave the buffer unlike the bitmap:
        // composite what they left. One copy refreshes every row it clears.
        const MaskSurfaceRef buffered = shadow.copies > 1 ? ThroughBuffer(mask) : mask;
        DrawLineShadow(shadow, start, end, pen, buffered);
        CompositeShadow(context, shadow, buffered);
    }

    const MaskPoint shift = MaskShiftFor(box);
    const MaskPoint a = ToMask(start, shift);
    const MaskPoint b = ToMask(end, shift);
    const MaskRect clear = WidenRight(ToMask(box, shift));
    DrawShapeMask(title::kTypeLine, MaskRect{a.x, a.y, b.x, b.y}, &clear, mask, POINT{0, 0}, kMaskScale * pen.x,
                  kMaskScale * pen.y);
    CompositeObject(context, box, mask);
}
