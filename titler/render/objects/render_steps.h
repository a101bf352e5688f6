// Stage 1 of a title's way to pixels, the object renderers (objects/): each
// takes one record and the render context (frame, mask, mapping) and gives
// the object, with its shadow, composited into the frame, by way of the
// masks, shadows, coverage and compositing stages.
// Steps shared by the shape, line and polygon renderers: reading the
// record's pen and shadow, the mask surface of the context, and compositing
// the shadow and the object with copies of the record's paints.
#pragma once

#include <cstdint>
#include <optional>

#include "render/objects/mask_geometry.h"
#include "render/render_context.h"
#include "render/shadows/shadow_plan.h"
#include "render/masks/shape_mask.h"

namespace render {

// The mask is 4 × the output size plus this many spare pixels each way.
constexpr int32_t kMaskMargin = 64;
// The output area a mask rectangle was made for: composites stay inside it.
RECT MaskOutputExtent(const RECT& maskRect);
// A figure whose box lies wholly outside the mask draws nothing there.
bool OutsideMask(const MaskRect& r, const RECT& maskRect);

// The context's mask, read in place when the bitmap's bits have the bits
// buffer's layout: every composite reads only rows that the drawing just
// before it refreshed, where the buffer would equal the bitmap.
MaskSurfaceRef MaskOf(const RenderContext& context);
// The same surface with no bits buffer: draws without refreshing.
MaskSurfaceRef WithoutRefresh(const MaskSurfaceRef& mask);
// The same surface refreshed into and composited from the bits buffer, for
// drawings whose refreshes leave the buffer unlike the bitmap.
MaskSurfaceRef ThroughBuffer(const MaskSurfaceRef& mask);

POINT RecordPen(const uint8_t* record);
// The record's pen mapped to output space; a component that was non-zero
// and became 0 is set to 1.
POINT MappedPen(const OutputMapping& mapping, POINT recordPen);
ShadowPlan PlanRecordShadow(const RenderContext& context, const OutputMapping& mapping, const RECT& objectRect);

// Composites the mask's bits (the bits buffer, or the bitmap's own when
// read in place) with a copy of the shadow paint over the plan's rectangle
// (soft or not), or with the object paint over rect.
// hidden: output pixels the object will paint over whatever lies under them
// (OpaquelyCovered); the shadow may leave them out.
void CompositeShadow(const RenderContext& context, const ShadowPlan& plan, const MaskSurfaceRef& mask,
                     const std::optional<RECT>& hidden = std::nullopt);
// What a figure is known to leave in the cells of its mask, whatever the
// rasteriser does at its edges: the composite takes those cells as they are
// without reading the mask.
struct KnownCells {
    std::optional<RECT> empty;   // output pixels whose cells it leaves empty
    std::optional<RECT> full;    // output pixels whose cells it sets wholly
};
void CompositeObject(const RenderContext& context, const RECT& rect, const MaskSurfaceRef& mask,
                     const KnownCells& known = {});
// Output pixels of a filled shape over `output` (its mask drawn from the
// mask's top-left) that its paint, opaque at every stop, covers wholly: the
// object then writes them the same whatever is under them.
std::optional<RECT> OpaquelyCovered(const RenderContext& context, int16_t type, const RECT& output, POINT corner);
// The cells of a shape over `output` (its mask drawn from the mask's
// top-left): inside a framed one, those its frame, penWidth mask pixels wide,
// never reaches; of a filled one, those it surely covers.
KnownCells KnownCellsOf(int16_t type, const RECT& output, POINT corner, int32_t penWidth);

constexpr int32_t kObjectClearWidening = 32;   // lines and polygons: mask pixels right
inline MaskRect WidenRight(MaskRect r) { return MaskRect{r.left, r.top, r.right + kObjectClearWidening, r.bottom}; }

}  // namespace render
