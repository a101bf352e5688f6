// Polygons (types 10 and 11), smoothed or not, into the mask and frame, with
// their shadows.
#include <algorithm>
#include <vector>

#include "document/title_format.h"
#include "host/memory.h"
#include "render/objects/polygon_geometry.h"
#include "render/objects/render_steps.h"
#include "render/objects/spline.h"

using namespace render;

namespace {

// A block from NewPointer, disposed of when it goes out of scope.
class PointBlock {
public:
    // The allocation can fail; get() is then null, and the users of the block test it before
    // writing.
    explicit PointBlock(int32_t count)
        : points_(reinterpret_cast<MaskPoint*>(NewPointer(count * static_cast<int32_t>(sizeof(MaskPoint))))) {}
    ~PointBlock() {
        if (points_ != nullptr) DisposePointer(points_);
    }
    PointBlock(const PointBlock&) = delete;
    PointBlock& operator=(const PointBlock&) = delete;
    MaskPoint* get() const { return points_; }

private:
    MaskPoint* points_;
};

// The points' bounding box grown by a stroke's reach.
MaskRect PointsBox(const MaskPoint* points, int32_t count, int32_t reach) {
    // Without points there is no first one to start the box from.
    if (count == 0) return MaskRect{0, 0, 0, 0};
    MaskRect box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (int32_t i = 1; i < count; ++i) {
        box = MaskRect{std::min(box.left, points[i].x), std::min(box.top, points[i].y),
                       std::max(box.right, points[i].x), std::max(box.bottom, points[i].y)};
    }
    // The extra 1 makes right and bottom exclusive, so the furthest point's own pixel is inside
    // the box.
    return MaskRect{box.left - reach, box.top - reach, box.right + reach + 1, box.bottom + reach + 1};
}

// Takes the points as already smoothed and placed for the object's mask, moves them to the
// shadow's mask origin, then draws every copy into one mask and composites that once.
void DrawPolygonShadow(const RenderContext& context, int16_t type, const std::vector<MaskPoint>& points,
                       MaskPoint objectShift, const ShadowPlan& shadow, POINT pen) {
    const auto count = static_cast<int32_t>(points.size());
    // At least one point is asked for, so an empty polygon does not request a block of zero bytes.
    PointBlock base(std::max<int32_t>(count, 1));
    PointBlock copy(std::max<int32_t>(count, 1));
    if (base.get() == nullptr || copy.get() == nullptr) return;   // no memory: no shadow
    std::copy(points.begin(), points.end(), base.get());
    // The points already carry objectShift, so only the difference is added. From (-40, -80) to a
    // shadow shift of (-60, -100) they move by (-20, -20).
    const MaskPoint toShadow = Difference(shadow.shift, objectShift);
    OffsetPoints(base.get(), count, toShadow.x, toShadow.y);

    const MaskSurfaceRef mask = MaskOf(context);
    const MaskRect whole{context.maskRect->left, context.maskRect->top, context.maskRect->right,
                         context.maskRect->bottom};
    // The reach is the larger pen side in mask pixels, plus 2, so the box errs on the large side
    // and a copy that still touches the mask is not passed over.
    const MaskRect box = PointsBox(base.get(), count, kMaskScale * std::max(pen.x, pen.y) + 2);
    for (int32_t i = 0; i < shadow.copies; ++i) {
        const MaskPoint back = Difference(shadow.CopyShift(i), shadow.shift);
        // Copies only add to the mask after the first has cleared it, so one refresh after the
        // last gives the buffer all of them.
        const bool last = i == shadow.copies - 1;
        // A copy wholly off the mask draws nothing, so it is not drawn.
        if (i > 0 && OutsideMask(Offset(box, back), *context.maskRect)) {
            // The skipped copy would have done the refresh; without it the buffer would lack the
            // copies drawn before.
            if (last) RefreshMaskBits(mask, context.maskRect->bottom);
            continue;
        }
        // Each copy starts again from base, since OffsetPoints changes the points in place and the
        // offsets would otherwise add up.
        std::copy(base.get(), base.get() + count, copy.get());
        OffsetPoints(copy.get(), count, back.x, back.y);
        // A single copy is both first and last: it clears the whole mask and also refreshes the
        // buffer.
        DrawPolygonMask(type, copy.get(), count, i == 0 ? &whole : nullptr, last ? mask : WithoutRefresh(mask),
                        kMaskScale * pen.x, kMaskScale * pen.y);
    }
    CompositeShadow(context, shadow, mask);
}

}  // namespace

void RenderPolygon(const RenderContext& context) {
    const uint8_t* record = context.object;
    const int16_t type = title::ReadShort(record + title::kObjType);
    const OutputMapping mapping(context);
    // The floor of 1 comes after mapping, so a framed polygon's thin pen does not vanish at a
    // small output size.
    const POINT pen = PolygonPen(type, MappedPen(mapping, RecordPen(record)));
    const bool smooth = (record[title::kObjFlags] & title::kFlagSmooth) != 0;
    const RECT box = PolygonBox(mapping.Rect(title::ReadRect(record + title::kObjBounds)), pen,
                                smooth ? Smoothing::Smoothed : Smoothing::Plain);
    const MaskPoint shift = MaskShiftFor(box);

    std::vector<MaskPoint> points = PolygonMaskPoints(record, mapping, shift);
    // A filled outline is closed before smoothing, so the curve also rounds the corner where it
    // meets itself. A framed polygon stays open if it was stored open.
    if (type == title::kTypeFilledPolygon && !points.empty() && !(points.back() == points.front())) {
        points.push_back(points.front());
    }
    const bool closed = !points.empty() && points.back() == points.front();
    if (smooth) {
        const auto n = static_cast<int32_t>(points.size());
        if (n < 2) {
            points.clear();   // fewer than two points smooth to none
        } else {
            // Without memory the polygon is drawn unsmoothed.
            PointBlock curve(n * kSplineSteps);
            const int32_t made =
                curve.get() != nullptr ? SmoothPolygon(points.data(), curve.get(), n, kSplineSteps, closed ? 1 : 0) : 0;
            // The curve replaces the points for both the shadow and the object, so the two keep
            // the same outline.
            if (made > 0) points.assign(curve.get(), curve.get() + made);
        }
    }

    const ShadowPlan shadow = PlanRecordShadow(context, mapping, box);
    // The shadow must be drawn and composited first: the object is blended over it, and both use
    // the same mask.
    if (shadow.kind != ShadowKind::None) DrawPolygonShadow(context, type, points, shift, shadow, pen);

    // Clearing the object's area removes what the shadow left in the mask there.
    const MaskRect clear = WidenRight(ToMask(box, shift));
    const MaskSurfaceRef mask = MaskOf(context);
    DrawPolygonMask(type, points.data(), static_cast<int32_t>(points.size()), &clear, mask, kMaskScale * pen.x,
                    kMaskScale * pen.y);
    CompositeObject(context, box, mask);
}
