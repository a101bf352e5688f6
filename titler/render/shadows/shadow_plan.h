// Stage 3, shadows (shadows/): takes a shape record's shadow settings and
// mask figure and gives where its shadow goes: the plan (kind, rectangles,
// copy offsets) and, for a solid shadow, the union of its copies as mask rows.
// The shadow of a shape, line or polygon: whether there is one and of which
// kind, its composite rectangle, where its shape goes in the mask and where
// each copy of a solid shadow goes.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "render/objects/mask_geometry.h"

namespace render {

enum class ShadowKind { None, Single, Solid, Soft };

struct ShadowPlan {
    ShadowKind kind = ShadowKind::None;
    POINT offset{0, 0};   // mapped to output space
    RECT rect{0, 0, 0, 0};   // S: covers the object and its shadow
    // 4 × output coordinates + shift = the shadow shape in the mask.
    MaskPoint shift{0, 0};
    int32_t copies = 0;   // shapes drawn: 1, or max(|4dx|, |4dy|) for a solid one

    // Shift of copy i: solid copies step back towards the object, one mask
    // pixel per copy along the longer axis and proportionally along the other.
    MaskPoint CopyShift(int32_t i) const;
};

enum class Quality : uint8_t { Full = 0, Draft = 1 };

// recordOffset and style as stored; objectRect in output space.
ShadowPlan PlanShadow(POINT recordOffset, int16_t style, Quality quality, const OutputMapping& mapping,
                      const RECT& objectRect);

// The rectangle a shape or line shadow clears before its first copy:
// (0, 0, 4 × (S.right + 32), 4 × (S.bottom + 32)).
MaskRect ShadowClearRect(const ShadowPlan& plan);

}  // namespace render
