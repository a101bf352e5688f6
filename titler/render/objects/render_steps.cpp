// Pen, shadow and compositing steps of the object renderers.
#include "render/objects/render_steps.h"

#include <array>
#include <cstring>

#include "document/title_format.h"
#include "host/frames.h"
#include "platform/gdi.h"
#include "render/composite.h"
#include "render/compositing/paint_stops.h"
#include "render/objects/rect_math.h"
#include "render/render_shortcuts.h"
#include "render/masks/shape_inside.h"

namespace render {

// Prepares what the object renderers need from a record and its context (pen, shadow plan, mask
// surface) and turns the finished mask into frame pixels. A renderer takes its surface from
// MaskOf, draws a figure through it, then calls CompositeShadow or CompositeObject, which both end
// in CompositePaint. The mask is read as it stands at that call, so the figure must be drawn, and
// the bits buffer refreshed where it is the one read, beforehand. The shadow goes before the
// object, because the hidden part it may leave out is filled only by the object's own paint.
RECT MaskOutputExtent(const RECT& maskRect) {
    return RECT{0, 0, static_cast<int16_t>((maskRect.right - kMaskMargin) / kMaskScale),
                static_cast<int16_t>((maskRect.bottom - kMaskMargin) / kMaskScale)};
}

// Right and bottom edges are exclusive, so a box that merely touches the mask is outside: against
// a mask ending at 1024, a left of 1024 is outside and 1023 is not.
bool OutsideMask(const MaskRect& r, const RECT& maskRect) {
    return r.right <= maskRect.left || r.left >= maskRect.right || r.bottom <= maskRect.top ||
           r.top >= maskRect.bottom;
}

namespace {

// Null means that the composites read the bits buffer instead.
const uint8_t* InPlaceBits(const RenderContext& context) {
    if (CurrentRenderShortcuts() == RenderShortcuts::Skipped) return nullptr;
    if (context.maskBits == nullptr || *context.maskBits == nullptr) return nullptr;
    BITMAP info{};
    if (GetObject(context.maskBitmap, sizeof info, &info) == 0) return nullptr;
    const int32_t rows = context.maskRect->bottom - context.maskRect->top;
    // CompositePaint steps through either source with maskRowBytes, so a different row length
    // would shear the figure. A taller bitmap will do, a shorter one would be read past its end.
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

// With inPlace null, CompositePaint falls back to the context's bits buffer. The caller's own
// surface stays as it was.
MaskSurfaceRef ThroughBuffer(const MaskSurfaceRef& mask) {
    MaskSurfaceRef copy = mask;
    copy.inPlace = nullptr;
    return copy;
}

// Compositing is not affected: CompositePaint takes the buffer from the context, not from this
// surface, and inPlace is kept.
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
    // The test looks at the recorded component, so a pen recorded as 0 stays 0: (1, 0) scaled down
    // to (0, 0) comes back as (1, 0).
    if (recordPen.x != 0 && pen.x == 0) pen.x = 1;
    if (recordPen.y != 0 && pen.y == 0) pen.y = 1;
    return pen;
}

// The offset is passed as recorded, together with the mapping, while objectRect is already in
// output space, as RenderShape passes it.
ShadowPlan PlanRecordShadow(const RenderContext& context, const OutputMapping& mapping, const RECT& objectRect) {
    const uint8_t* record = context.object;
    const POINT offset = title::ReadPoint(record + title::kObjShadowOffset);
    const int16_t style = title::ReadShort(record + title::kObjShadowStyle);
    return PlanShadow(offset, style, context.draft != 0 ? Quality::Draft : Quality::Full, mapping, objectRect);
}

namespace {

// origin: the cells from the mask's top-left to rect's; origin.x even, so
// that rect's mask starts on a byte.
void CompositePaint(const RenderContext& context, int paintOffset, const RECT& rect, ShadowKind kind,
                    const MaskSurfaceRef& mask, POINT origin = POINT{0, 0}, const KnownCells& known = {}) {
    // The buffer must exist even when the bitmap is read in place.
    if (context.maskBits == nullptr || *context.maskBits == nullptr) return;
    uint8_t paint[title::kPaintSize];
    std::memcpy(paint, context.object + paintOffset, sizeof paint);
    // An output pixel is 4 mask rows high and 4 bits wide. For origin (6, 3) and 136 bytes a row
    // the start is 4 × 3 × 136 + 4 × 6 ÷ 8 = 1635 bytes in. An odd origin.x would fall in the
    // middle of a byte and lose half of it in the division.
    const uint8_t* bits = (mask.inPlace != nullptr ? mask.inPlace : *context.maskBits) +
                          int64_t{kMaskScale} * origin.y * context.maskRowBytes + kMaskScale * origin.x / 8;
    // An area that is not known is passed as an empty rectangle, which claims no cells.
    CompositeWithin(kind == ShadowKind::Soft ? CompositeKind::Soft : CompositeKind::Cells, context.frame,
                    bits, context.maskRowBytes, &rect, paint, context.colorIndex,
                    context.backgroundColor, context.draft, MaskOutputExtent(*context.maskRect),
                    CompositeHooks{context.pendingBackground, known.empty.value_or(RECT{0, 0, 0, 0}),
                                   known.full.value_or(RECT{0, 0, 0, 0})});
}

// The record's paint at `offset`, as the compositors normalise it.
std::array<uint8_t, title::kPaintSize> NormalisedPaint(const RenderContext& context, int offset) {
    std::array<uint8_t, title::kPaintSize> paint{};
    std::memcpy(paint.data(), context.object + offset, paint.size());
    NormalisePaint(paint.data());
    return paint;
}

// Whether the shadow may be composited in pieces around `hidden` with the
// same pixels: one colour, so no pixel's paint depends on the rectangle, and
// wholly inside the frame and the mask's output, so each piece's mask starts
// where it lies in the shadow's.
bool SplitsExactly(const RenderContext& context, const ShadowPlan& plan) {
    if (context.draft != 0 || CurrentRenderShortcuts() == RenderShortcuts::Skipped) return false;
    if (context.frame == nullptr || *context.frame == nullptr || context.maskRect == nullptr) return false;
    const auto paint = NormalisedPaint(context, title::kObjShadowPaint);
    const uint8_t* start = PaintStartStop(paint.data());
    // Differing stops rule the split out, unless the start stop is kTransparencyClear, which
    // passes whatever the end stop holds.
    if (StopsEqual(start, PaintEndStop(paint.data())) == 0 && StopTransparency(start) != kTransparencyClear)
        return false;
    const RECT clip = IntersectFrame(FrameBounds(*context.frame), MaskOutputExtent(*context.maskRect));
    const RECT& s = plan.rect;
    return s.left >= clip.left && s.top >= clip.top && s.right <= clip.right && s.bottom <= clip.bottom &&
           !IsEmptyRect(s);
}

}  // namespace

void CompositeShadow(const RenderContext& context, const ShadowPlan& plan, const MaskSurfaceRef& mask,
                     const std::optional<RECT>& hidden) {
    const RECT& s = plan.rect;
    // Clipping to the shadow keeps the four pieces inside it, and the empty rectangle stands for
    // nothing hidden.
    RECT h = hidden ? IntersectFrame(*hidden, s) : RECT{0, 0, 0, 0};
    // The right-hand piece's mask must start on a byte: 2 cells to a byte.
    h.right = static_cast<int16_t>(h.right - ((h.right - s.left) & 1));
    // With s.left 10 and h.right 25 the odd distance 15 has become 14, so the right-hand piece
    // starts at 24, 7 bytes into the mask row. A hidden part one pixel wide can become empty this
    // way, and the shadow is then composited whole.
    if (IsEmptyRect(h) || !SplitsExactly(context, plan)) {
        CompositePaint(context, title::kObjShadowPaint, s, plan.kind, mask);
        return;
    }
    // Above, below, then left and right of the hidden part.
    const RECT pieces[] = {{s.left, s.top, s.right, h.top},
                           {s.left, h.bottom, s.right, s.bottom},
                           {s.left, h.top, h.left, h.bottom},
                           {h.right, h.top, s.right, h.bottom}};
    // The pieces do not overlap, so a translucent shadow is blended once per pixel and their order
    // does not matter. The first three start at s.left or share its column, so only the last needs
    // the even distance.
    for (const RECT& piece : pieces) {
        // A hidden part that reaches an edge of the shadow leaves no piece on that side.
        if (IsEmptyRect(piece)) continue;
        CompositePaint(context, title::kObjShadowPaint, piece, plan.kind, mask,
                       POINT{static_cast<int16_t>(piece.left - s.left), static_cast<int16_t>(piece.top - s.top)});
    }
}

// No value makes CompositeShadow paint the whole shadow, which is right for any shape. A rectangle
// is promised only when both stops of the normalised paint have transparency 0, since the shadow
// would show through anything less.
std::optional<RECT> OpaquelyCovered(const RenderContext& context, int16_t type, const RECT& output, POINT corner) {
    if (context.draft != 0 || output.left < 0 || output.top < 0) return std::nullopt;
    const auto paint = NormalisedPaint(context, title::kObjPaint);
    if (StopTransparency(PaintStartStop(paint.data())) != 0 || StopTransparency(PaintEndStop(paint.data())) != 0)
        return std::nullopt;
    return SurelyCoveredCells(type, output, corner);
}

void CompositeObject(const RenderContext& context, const RECT& rect, const MaskSurfaceRef& mask,
                     const KnownCells& known) {
    // With the shortcuts off no cells are claimed, so the figure comes from the mask alone and can
    // be compared with the shortened way.
    const bool taken = CurrentRenderShortcuts() == RenderShortcuts::Taken;
    CompositePaint(context, title::kObjPaint, rect, ShadowKind::None, mask, POINT{0, 0},
                   taken ? known : KnownCells{});
}

KnownCells KnownCellsOf(int16_t type, const RECT& output, POINT corner, int32_t penWidth) {
    if (output.left < 0 || output.top < 0) return {};
    return KnownCells{SurelyEmptyCells(type, output, corner, penWidth), SurelyCoveredCells(type, output, corner)};
}

}  // namespace render
