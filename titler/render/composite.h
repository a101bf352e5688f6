// Compositing a drawn mask into a 32-bit frame: each output pixel of the
// rectangle blends the paint over the frame by the coverage of its 4 × 4
// mask cell (CompositeMask) or by the blurred soft-shadow count
// (CompositeSoftMask). Mask pixel (0, 0) is the top-left visible pixel of the
// rectangle. The paint is normalised in place: pass a copy.
#pragma once

#include <cstdint>

#include "host/memory.h"
#include "platform/types.h"

void CompositeMask(Handle frame, const uint8_t* maskBits, int32_t maskRowBytes, const RECT* rect,
                   uint8_t* paint, int16_t colorIndex, const int32_t* backgroundColor, uint8_t draft);
void CompositeSoftMask(Handle frame, const uint8_t* maskBits, int32_t maskRowBytes, const RECT* rect,
                       uint8_t* paint, int16_t colorIndex, const int32_t* backgroundColor, uint8_t draft);

namespace render {

enum class CompositeKind { Cells, Soft };

class PendingBackground;

// What a composite may be told besides its mask and paint.
struct CompositeHooks {
    PendingBackground* background = nullptr;   // frame rows still to be given their background
    RECT knownEmpty{0, 0, 0, 0};               // output pixels whose cells have no mask pixel set
    RECT knownFull{0, 0, 0, 0};                // output pixels whose cells have every mask pixel set
};

// The same, clipped to `extent` as well as to the frame: the output area the
// mask was made for, so a frame larger than the mask is never read past it.
void CompositeWithin(CompositeKind kind, Handle frame, const uint8_t* maskBits, int32_t maskRowBytes,
                     const RECT* rect, uint8_t* paint, int16_t colorIndex, const int32_t* backgroundColor,
                     uint8_t draft, const RECT& extent, const CompositeHooks& hooks);

}  // namespace render
