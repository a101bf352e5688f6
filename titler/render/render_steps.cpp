// Pen, shadow and compositing steps of the object renderers.
#include "render/render_steps.h"

#include <cstring>

#include "document/title_format.h"
#include "render/composite.h"

namespace render {

RECT MaskOutputExtent(const RECT& maskRect) {
    return RECT{0, 0, static_cast<int16_t>((maskRect.right - kMaskMargin) / kMaskScale),
                static_cast<int16_t>((maskRect.bottom - kMaskMargin) / kMaskScale)};
}

bool OutsideMask(const MaskRect& r, const RECT& maskRect) {
    return r.right <= maskRect.left || r.left >= maskRect.right || r.bottom <= maskRect.top ||
           r.top >= maskRect.bottom;
}

MaskSurfaceRef MaskOf(const RenderContext& context) {
    return MaskSurfaceRef{context.maskBits, context.maskRowBytes, context.maskRect, context.maskDC,
                          context.maskBitmap};
}

MaskSurfaceRef WithoutRefresh(const MaskSurfaceRef& mask) {
    MaskSurfaceRef copy = mask;
    copy.bits = nullptr;
    return copy;
}

POINT RecordPen(const uint8_t* record) {
    return POINT{title::ReadShort(record + title::kObjPenWidth), title::ReadShort(record + title::kObjPenHeight)};
}

POINT MappedPen(const OutputMapping& mapping, POINT recordPen) {
    if (!mapping.On()) return recordPen;
    POINT pen = mapping.Vector(recordPen);
    if (recordPen.x != 0 && pen.x == 0) pen.x = 1;
    if (recordPen.y != 0 && pen.y == 0) pen.y = 1;
    return pen;
}

ShadowPlan PlanRecordShadow(const RenderContext& context, const OutputMapping& mapping, const RECT& objectRect) {
    const uint8_t* record = context.object;
    const POINT offset = title::ReadPoint(record + title::kObjShadowOffset);
    const int16_t style = title::ReadShort(record + title::kObjShadowStyle);
    return PlanShadow(offset, style, context.draft != 0 ? Quality::Draft : Quality::Full, mapping, objectRect);
}

namespace {

void CompositePaint(const RenderContext& context, int paintOffset, const RECT& rect, ShadowKind kind) {
    if (context.maskBits == nullptr || *context.maskBits == nullptr) return;
    uint8_t paint[title::kPaintSize];
    std::memcpy(paint, context.object + paintOffset, sizeof paint);
    CompositeWithin(kind == ShadowKind::Soft ? CompositeKind::Soft : CompositeKind::Cells, context.frame,
                    *context.maskBits, context.maskRowBytes, &rect, paint, context.colorIndex,
                    context.backgroundColor, context.draft, MaskOutputExtent(*context.maskRect));
}

}  // namespace

void CompositeShadow(const RenderContext& context, const ShadowPlan& plan) {
    CompositePaint(context, title::kObjShadowPaint, plan.rect, plan.kind);
}

void CompositeObject(const RenderContext& context, const RECT& rect) {
    CompositePaint(context, title::kObjPaint, rect, ShadowKind::None);
}

}  // namespace render
