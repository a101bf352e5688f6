// Output mapping, mask origins and mask coordinates.
#include "render/objects/mask_geometry.h"

#include <algorithm>

#include "host/frames.h"

namespace render {

RECT OutputMapping::Rect(RECT r) const {
    if (On()) MapRectangle(&r, title_, output_);
    return r;
}

POINT OutputMapping::Point(POINT p) const {
    if (On()) MapPoint(&p, title_, output_);
    return p;
}

POINT OutputMapping::Vector(POINT v) const {
    if (On()) ScaleVector(&v, title_, output_);
    return v;
}

// The shift is a multiple of 4, so output pixels stay aligned with the mask's 4 × 4 cells. A left
// of 10 gives -40; a left of -5 gives 0, which leaves the part off the output at negative mask
// positions, from -20.
MaskPoint MaskShiftFor(const RECT& composite) {
    return MaskPoint{-kMaskScale * std::max<int32_t>(composite.left, 0),
                     -kMaskScale * std::max<int32_t>(composite.top, 0)};
}

MaskRect ToMask(const RECT& output, MaskPoint shift) {
    return MaskRect{kMaskScale * output.left + shift.x, kMaskScale * output.top + shift.y,
                    kMaskScale * output.right + shift.x, kMaskScale * output.bottom + shift.y};
}

MaskPoint ToMask(POINT output, MaskPoint shift) {
    return MaskPoint{kMaskScale * output.x + shift.x, kMaskScale * output.y + shift.y};
}

}  // namespace render

POINT CornerSize(int16_t penWidth, int16_t penHeight) {
    constexpr int16_t kCorner = 32;
    constexpr int16_t kWideCorner = 34;
    constexpr int16_t kWidePenHeight = 16;
    // A pen of 4 × 16 gives 34, while 16 × 16 and 16 × 4 both give 32.
    const int16_t size = penHeight == kWidePenHeight && penWidth != kWidePenHeight ? kWideCorner : kCorner;
    return POINT{size, size};
}
