// Lines (type 3) into the mask and frame, with their shadows.
#include <algorithm>

#include "document/title_format.h"
#include "render/line_box.h"
#include "render/render_steps.h"

using namespace render;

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
        // A wide stroke reaches below the rows a copy refreshes, so each copy
        // refreshes as it is drawn: what the bits buffer holds depends on it.
        const MaskRect clear = ShadowClearRect(shadow);
        for (int32_t i = 0; i < shadow.copies; ++i) {
            const MaskPoint shift = shadow.CopyShift(i);
            const MaskPoint a = ToMask(start, shift);
            const MaskPoint b = ToMask(end, shift);
            DrawShapeMask(title::kTypeLine, MaskRect{a.x, a.y, b.x, b.y}, i == 0 ? &clear : nullptr, mask,
                          POINT{0, 0}, kMaskScale * pen.x, kMaskScale * pen.y);
        }
        CompositeShadow(context, shadow);
    }

    const MaskPoint shift = MaskShiftFor(box);
    const MaskPoint a = ToMask(start, shift);
    const MaskPoint b = ToMask(end, shift);
    const MaskRect clear = WidenRight(ToMask(box, shift));
    DrawShapeMask(title::kTypeLine, MaskRect{a.x, a.y, b.x, b.y}, &clear, mask, POINT{0, 0}, kMaskScale * pen.x,
                  kMaskScale * pen.y);
    CompositeObject(context, box);
}
