// Geometry of one text rendering: the margin around the bounds, the mapping
// from title space into the mask, the shadow copies and the emboss reliefs.
// Everything here is decided before a glyph is drawn.
#pragma once

#include "platform/types.h"

#include <cstdint>
#include <vector>

namespace text_render {

constexpr int16_t kMinTextMargin = 16;   // title pixels
constexpr int16_t kMaskScale = 4;        // mask pixels per output pixel
constexpr int16_t kSoftShadowShift = 16; // mask pixels, for the blur's sample centre
constexpr int16_t kShadowClearSlack = 3; // mask pixels beyond a shadow or relief rectangle
// The soft compositor samples up to 8 output pixels right of and below each
// pixel of its rectangle (4 to the pattern's centre, 4 to its edge); a
// soft shadow clears that much more, so that no sample reads what an
// earlier drawing left in the mask.
constexpr int16_t kSoftShadowReach = 32;
constexpr int16_t kTextClearSlack = 32;     // mask pixels beyond the text's own rectangle
constexpr int16_t kSolidShadowStep = 4;     // mask pixels between solid shadow copies
constexpr int16_t kMaxEmbossStep = 4;       // mask pixels per title pixel of relief
constexpr int16_t kEmbossDepthDivisor = 40; // width of "m" per pixel of emboss depth

// The bounds grown on every side by a third of their height, at least 16.
RECT InflatedTextBounds(const RECT& bounds);

// How title space is carried into the mask for one text object.
struct TextMapping {
    bool maps;                      // the caller maps title space to output space
    RECT title;                     // the title's frame (when mapping)
    RECT output;                    // the output rectangle (when mapping)
    RECT source;                    // title frame when mapping, else B+
    RECT dest;                      // D: B+ lands on mask (0, 0) when inside the frame
    int16_t xNum, yNum, xDen, yDen; // font ratios: D's size over the source's
};

TextMapping ComputeTextMapping(const RECT& inflated, const RECT* titleRect, const RECT* outputRect);

// A title-space rectangle in mask space.
RECT ToMask(const TextMapping& mapping, const RECT& rect);
// A title-space rectangle in output space (itself when not mapping).
RECT ToOutput(const TextMapping& mapping, const RECT& rect);
// The mask rectangle cleared before a shadow or relief: the rectangle in
// mask space, 3 pixels wider and taller, its top-left no less than 0.
RECT ReliefClearRect(const TextMapping& mapping, const RECT& rect);
// The title-space offset (dx, dy) in mask pixels.
POINT ToMaskVector(const TextMapping& mapping, int16_t dx, int16_t dy);

enum class TextShadowKind { kNone, kSingle, kSolid, kSoft };

TextShadowKind TextShadowKindOf(int16_t dx, int16_t dy, int16_t style, uint8_t draft);

// The title-space shadow rectangle: B+ with the offset added to its right and bottom.
RECT ShadowRect(const RECT& inflated, int16_t dx, int16_t dy);

// Offsets of D for the copies of a solid shadow with mask offset v, first
// to last: steps of 4 along the longer axis (y when equal) and the
// proportional part along the other, from under the text up to one output
// pixel short of v.
std::vector<POINT> SolidShadowOffsets(POINT v);

// Emboss depth in title pixels from the advance of "m".
int16_t EmbossDepth(int16_t emWidth);
// The relief rectangle: B+ with the depth added to its right and bottom.
RECT ReliefRect(const RECT& inflated, int16_t depth);
// Mask pixels per title pixel of relief, at most 4 in each direction.
POINT EmbossStep(const TextMapping& mapping, int16_t depth);

enum class Relief { kDark, kLight };

// Offsets of D for the copies of a relief, in drawing order: the dark
// relief from depth steps down to 1 towards the lower right, the light one
// from 1 to depth steps towards the upper left.
std::vector<POINT> ReliefOffsets(Relief relief, POINT step, int16_t depth);

} // namespace text_render
