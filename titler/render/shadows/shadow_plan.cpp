// Shadow rules shared by shapes, lines and polygons.
#include "render/shadows/shadow_plan.h"

#include <algorithm>
#include <cstdlib>

#include "document/title_format.h"
#include "render/objects/rect_math.h"

namespace render {

namespace {

// A soft shadow's rectangle grows by the blur's reach, and its shape is
// drawn 16 mask pixels right and down: the blur samples around the cell 4
// output pixels right of and below the pixel it computes.
constexpr int kSoftInflate = 4;
constexpr int kSoftMaskDisplacement = 16;
constexpr int kClearMargin = 32;

int32_t Sign(int32_t v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

ShadowKind KindFor(POINT offset, int16_t style, Quality quality) {
    if (offset.x == 0 && offset.y == 0) return ShadowKind::None;
    if (style == title::kShadowSolid) {
        return std::abs(offset.x) == 1 && std::abs(offset.y) == 1 ? ShadowKind::Single : ShadowKind::Solid;
    }
    if (style == title::kShadowSoft) return quality == Quality::Full ? ShadowKind::Soft : ShadowKind::Single;
    return ShadowKind::Single;
}

}  // namespace

ShadowPlan PlanShadow(POINT recordOffset, int16_t style, Quality quality, const OutputMapping& mapping,
                      const RECT& objectRect) {
    ShadowPlan plan;
    plan.kind = KindFor(recordOffset, style, quality);
    if (plan.kind == ShadowKind::None) return plan;
    plan.offset = mapping.Vector(recordOffset);   // may become 0 and still draw
    const int32_t inflate = plan.kind == ShadowKind::Soft ? kSoftInflate : 0;
    int32_t left = objectRect.left - inflate;
    int32_t top = objectRect.top - inflate;
    int32_t right = objectRect.right + inflate;
    int32_t bottom = objectRect.bottom + inflate;
    if (plan.offset.x < 0) {
        left += plan.offset.x;
    } else {
        right += plan.offset.x;
    }
    if (plan.offset.y < 0) {
        top += plan.offset.y;
    } else {
        bottom += plan.offset.y;
    }
    const RECT s = ClampedRect(left, top, right, bottom);
    plan.rect = s;
    const MaskPoint origin = MaskShiftFor(s);
    const int32_t soft = plan.kind == ShadowKind::Soft ? kSoftMaskDisplacement : 0;
    plan.shift = MaskPoint{origin.x + kMaskScale * plan.offset.x + soft, origin.y + kMaskScale * plan.offset.y + soft};
    if (plan.kind == ShadowKind::Solid) {
        // A solid offset that maps to (0, 0) would draw no copy and leave the
        // previous object's mask to be composited as the shadow: draw one.
        plan.copies = std::max<int32_t>(
            {std::abs(kMaskScale * plan.offset.x), std::abs(kMaskScale * plan.offset.y), 1});
    } else {
        plan.copies = 1;
    }
    return plan;
}

MaskPoint ShadowPlan::CopyShift(int32_t i) const {
    if (i == 0) return shift;
    const int32_t dx = kMaskScale * offset.x;
    const int32_t dy = kMaskScale * offset.y;
    const int32_t n = copies;
    // trunc(i × m / n) along the shorter axis; the product needs 64 bits for
    // offsets near the 16-bit limit.
    const auto along = [&](int32_t m) { return static_cast<int32_t>(int64_t{i} * std::abs(m) / n); };
    if (std::abs(dx) >= std::abs(dy)) {
        return MaskPoint{shift.x - Sign(dx) * i, shift.y - Sign(dy) * along(dy)};
    }
    return MaskPoint{shift.x - Sign(dx) * along(dx), shift.y - Sign(dy) * i};
}

MaskRect ShadowClearRect(const ShadowPlan& plan) {
    return MaskRect{0, 0, kMaskScale * (plan.rect.right + kClearMargin), kMaskScale * (plan.rect.bottom + kClearMargin)};
}

}  // namespace render
