// Where an object lands in output space and in the mask: title-to-output
// mapping of positions and sizes, the mask origin of a composite rectangle,
// and mask rectangles and points (32-bit, as 4 × output can pass 16 bits).
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "render/render_context.h"

namespace render {

constexpr int kMaskScale = 4;   // mask pixels per output pixel, each direction

struct MaskRect {
    int32_t left, top, right, bottom;
};
struct MaskPoint {
    int32_t x, y;
};
inline bool operator==(const MaskPoint& a, const MaskPoint& b) { return a.x == b.x && a.y == b.y; }

// Mapping from title to output space: on when both rectangles are given.
class OutputMapping {
public:
    explicit OutputMapping(const RenderContext& context)
        : title_(context.titleRect), output_(context.outputRect) {}
    bool On() const { return title_ != nullptr && output_ != nullptr; }
    RECT Rect(RECT r) const;
    POINT Point(POINT p) const;
    POINT Vector(POINT v) const;

private:
    const RECT* title_;
    const RECT* output_;
};

// The translation from 4 × output coordinates to mask coordinates for a
// composite over C: mask pixel (0, 0) is output (max(C.left, 0), max(C.top, 0)).
MaskPoint MaskShiftFor(const RECT& composite);
MaskRect ToMask(const RECT& output, MaskPoint shift);
MaskPoint ToMask(POINT output, MaskPoint shift);
inline MaskRect Offset(MaskRect r, MaskPoint by) {
    return MaskRect{r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}
inline MaskPoint Offset(MaskPoint p, MaskPoint by) { return MaskPoint{p.x + by.x, p.y + by.y}; }
inline MaskPoint Difference(MaskPoint a, MaskPoint b) { return MaskPoint{a.x - b.x, a.y - b.y}; }

}  // namespace render

// Rounded-rectangle corner, from the record's pen size before any mapping:
// 32 × 32, or 34 × 34 when the pen height is 16 and the pen width is not.
POINT CornerSize(int16_t penWidth, int16_t penHeight);
