// Rectangles, rounded rectangles and ovals (types 4 to 9) into the mask and
// frame, with their shadows.
#include <algorithm>
#include <vector>

#include "document/title_format.h"
#include "render/objects/render_steps.h"
#include "render/render_shortcuts.h"
#include "render/shadows/copies_in_turn.h"
#include "render/shadows/shadow_sweep.h"

using namespace render;

namespace {

// Below this many copies drawing each is as quick as sweeping them.
constexpr size_t kFewestSweptCopies = 3;

// Whether a copy's figure surely sets no mask pixel: its box, whichever way
// round it is given and widened by the pen, lies wholly off the mask. The
// mask's figures stay inside their boxes, except an inside-frame pen wider
// than a box past the 16-bit coordinates, which reaches past it by less than
// its width.
bool CopyMissesTheMask(const MaskRect& shape, int32_t penWidth, const RECT& maskRect) {
    if (CurrentRenderShortcuts() == RenderShortcuts::Skipped) return false;
    const int32_t reach = std::max(penWidth, 0) + 2;
    const MaskRect figure{std::min(shape.left, shape.right) - reach, std::min(shape.top, shape.bottom) - reach,
                          std::max(shape.left, shape.right) + reach, std::max(shape.top, shape.bottom) + reach};
    return OutsideMask(figure, maskRect);
}

}  // namespace

void RenderShape(const RenderContext& context) {
    const uint8_t* record = context.object;
    const int16_t type = title::ReadShort(record + title::kObjType);
    const OutputMapping mapping(context);
    const RECT output = mapping.Rect(title::ReadRect(record + title::kObjBounds));
    const POINT recordPen = RecordPen(record);
    const POINT pen = MappedPen(mapping, recordPen);
    const POINT corner = mapping.Vector(CornerSize(recordPen.x, recordPen.y));
    const MaskSurfaceRef mask = MaskOf(context);

    const ShadowPlan shadow = PlanRecordShadow(context, mapping, output);
    if (shadow.kind != ShadowKind::None) {
        // The copies only add to the mask, and each stays inside its own
        // rectangle, so one refresh after the last copy reads back exactly
        // what a refresh after every copy would.
        const MaskRect clear = ShadowClearRect(shadow);
        int32_t rows = clear.bottom;
        // A copy whose figure lies wholly off the mask draws nothing: it is
        // not drawn at all, which keeps huge offsets from costing a drawing
        // call per mask pixel.
        std::vector<MaskRect> copies;
        for (int32_t i = 0; i < shadow.copies; ++i) {
            const MaskRect shape = ToMask(output, shadow.CopyShift(i));
            rows = std::max({rows, shape.top, shape.bottom});
            if (i == 0 || !CopyMissesTheMask(shape, kMaskScale * pen.x, *context.maskRect)) copies.push_back(shape);
        }
        const bool swept = copies.size() >= kFewestSweptCopies &&
                           SweepShapeCopies(type, copies, clear, mask, corner, kMaskScale * pen.x, kMaskScale * pen.y);
        if (!swept)
            DrawCopiesInTurn(type, copies, 0, copies.size(), &clear, mask, corner, kMaskScale * pen.x,
                             kMaskScale * pen.y);
        RefreshMaskBits(mask, rows);
        CompositeShadow(context, shadow, mask, OpaquelyCovered(context, type, output, corner));
    }

    const MaskRect shape = ToMask(output, MaskShiftFor(output));
    DrawShapeMask(type, shape, &shape, mask, corner, kMaskScale * pen.x, kMaskScale * pen.y);
    CompositeObject(context, output, mask, KnownCellsOf(type, output, corner, kMaskScale * pen.x));
}
