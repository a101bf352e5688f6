// Gradient clipping: each clipped edge takes the colour the unclipped
// gradient has there (BlendStop at the edge's distance over the full size).
#include "render/compositing/gradient_clip.h"

#include <cstring>

#include "render/compositing/paint_stops.h"
#include "render/objects/rect_math.h"

namespace {

using Color = uint8_t[4];

// Both ends of one direction are blended from that direction's unclipped
// colours, so the first is copied before either is changed.
void ClipEnds(int32_t start, int32_t end, int32_t frameStart, int32_t frameEnd, uint8_t* first,
              uint8_t* second) {
    const int32_t size = end - start;
    Color from;
    Color to;
    std::memcpy(from, first, 4);
    std::memcpy(to, second, 4);
    if (start < frameStart) BlendStop(from, to, first, frameStart - start, size);
    if (end > frameEnd) BlendStop(from, to, second, frameEnd - start, size);
}

}  // namespace

void ClipVerticalGradient(RECT* rect, const RECT* frameRect, uint8_t* startColor, uint8_t* endColor) {
    ClipEnds(rect->top, rect->bottom, frameRect->top, frameRect->bottom, startColor, endColor);
    *rect = render::IntersectFrame(*rect, *frameRect);
}

void ClipCornerGradient(RECT* rect, const RECT* frameRect, uint8_t* topLeft, uint8_t* bottomLeft,
                        uint8_t* topRight, uint8_t* bottomRight) {
    // Vertically: each side's top and bottom from that side's column.
    ClipEnds(rect->top, rect->bottom, frameRect->top, frameRect->bottom, topLeft, bottomLeft);
    ClipEnds(rect->top, rect->bottom, frameRect->top, frameRect->bottom, topRight, bottomRight);
    // Then horizontally on the result: each row's left and right.
    ClipEnds(rect->left, rect->right, frameRect->left, frameRect->right, topLeft, topRight);
    ClipEnds(rect->left, rect->right, frameRect->left, frameRect->right, bottomLeft, bottomRight);
    *rect = render::IntersectFrame(*rect, *frameRect);
}
