// Pen, shadow and compositing steps of the object renderers.
#include "render/render_steps.h"

#include <cstring>

#include "document/title_format.h"
#include "platform/gdi.h"
#include "render/composite.h"
#include "render/render_shortcuts.h"

namespace render {

// Supplies the steps between an object's record and the frame: reading and mapping its pen,
// planning its shadow, describing the mask surface and compositing the mask with one of the
// record's paints. The surface from MaskOf decides whether CompositePaint reads the bitmap's own
// bits or the bits buffer, so the figure must have been drawn, and refreshed into the buffer where
// that is read, before CompositeShadow or CompositeObject is called.
RECT MaskOutputExtent(const RECT& maskRect) {
    return RECT{0, 0, static_cast<int16_t>((maskRect.right - kMaskMargin) / kMaskScale),
                static_cast<int16_t>((maskRect.bottom - kMaskMargin) / kMaskScale)};
}

// Boxes that only share an edge with the mask count as outside, since right and bottom are
// exclusive.
bool OutsideMask(const MaskRect& r, const RECT& maskRect) {
    return r.right <= maskRect.left || r.left >= maskRect.right || r.bottom <= maskRect.top ||
           r.top >= maskRect.bottom;
}

namespace {

const uint8_t* InPlaceBits(const RenderContext& context) {
    if (CurrentRenderShortcuts() == RenderShortcuts::Skipped) return nullptr;
    // CompositePaint gives up without a bits buffer, so looking for in-place bits would be of no
    // use.
    if (context.maskBits == nullptr || *context.maskBits == nullptr) return nullptr;
    BITMAP info{};
    if (GetObject(context.maskBitmap, sizeof info, &info) == 0) return nullptr;
    const int32_t rows = context.maskRect->bottom - context.maskRect->top;
    // The bitmap can stand in for the buffer only with one bit per pixel, the same bytes per row
    // and at least as many rows as the mask.
    if (info.bmBitsPixel != 1 || info.bmPlanes != 1 || info.bmWidthBytes != context.maskRowBytes ||
        info.bmHeight < rows)
        return nullptr;
    return GetBitmapBitsAddress(context.maskBitmap);
}

}  // namespace

MaskSurfaceRef MaskOf(const RenderContext& context) {
    MaskSurfaceRef mask{context.maskBits, context.maskRowBytes, context.maskRect, context.maskDC,
                        context.maskBitmap};
    mask.inPlace = InPlaceBits(context);
    return mask;
}

MaskSurfaceRef ThroughBuffer(const MaskSurfaceRef& mask) {
    MaskSurfaceRef copy = mask;
    copy.inPlace = nullptr;
    return copy;
}

// Only the surface loses its buffer; CompositePaint still finds it through the context.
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
    // Keeps a thin pen from vanishing when scaled down, while a component recorded as 0 stays 0.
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

void CompositePaint(const RenderContext& context, int paintOffset, const RECT& rect, ShadowKind kind,
                    const MaskSurfaceRef& mask) {
    if (context.maskBits == nullptr || *context.maskBits == nullptr) return;
    uint8_t paint[title::kPaintSize];
    // The record is const and belongs to the title, so the compositor is given a local copy of the
    // paint.
    std::memcpy(paint, context.object + paintOffset, sizeof paint);
    const uint8_t* bits = mask.inPlace != nullptr ? mask.inPlace : *context.maskBits;
    CompositeWithin(kind == ShadowKind::Soft ? CompositeKind::Soft : CompositeKind::Cells, context.frame,
                    bits, context.maskRowBytes, &rect, paint, context.colorIndex,
                    context.backgroundColor, context.draft, MaskOutputExtent(*context.maskRect),
                    context.pendingBackground);
}

}  // namespace

// The plan's kind picks the soft or the plain cell compositor; an object passes ShadowKind::None
// and so takes the plain one.
void CompositeShadow(const RenderContext& context, const ShadowPlan& plan, const MaskSurfaceRef& mask) {
    CompositePaint(context, title::kObjShadowPaint, plan.rect, plan.kind, mask);
}

void CompositeObject(const RenderContext& context, const RECT& rect, const MaskSurfaceRef& mask) {
    CompositePaint(context, title::kObjPaint, rect, ShadowKind::None, mask);
}

}  // namespace render
