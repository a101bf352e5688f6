// A solid shadow's copies of one figure drawn as their union: the figure is
// drawn once, its rows are read back as runs, and each mask row gets the
// union of the copies' runs that fall on it, instead of drawing every copy
// in turn.
#pragma once

#include <cstdint>
#include <vector>

#include "render/objects/mask_geometry.h"
#include "render/masks/shape_mask.h"

namespace render {

// Where the figure whose runs are swept is drawn. InMask: as the first
// copy, straight into the cleared mask, and the last copy beside it, so
// that only what the copies between them add is written after; taken when
// the first copy with a margin round it lies inside the cleared part of the
// mask, else as Scratch. Scratch: into a bitmap of its own, the whole union
// then put into the mask.
enum class SweepSite : uint8_t { InMask, Scratch };

// How the copies ended up drawn. OneByOne: the first copy was drawn in the
// mask, but its runs could not be swept, so the rest were drawn after it.
// FromCornerCopy: the figure was too large for a scratch bitmap of its own,
// and one copy, placed at the greatest left and top of the copies' offsets,
// was drawn into a scratch bitmap covering the mask and the copies' spread,
// all that they can bring into the mask.
enum class Swept : uint8_t { No, InMask, ThroughScratch, OneByOne, FromCornerCopy };

// Draws `type` (4 to 9, as DrawShapeMask) at each of `copies` (boxes of one
// size, each a translation of the first, the first cleared with `clear`
// before anything is drawn) into the mask without refreshing it. Returns
// No, having drawn nothing, when the copies cannot be swept (a figure too
// large for a scratch bitmap, coordinates near the 16-bit limits, no
// memory): the caller then draws them one by one.
Swept SweepCopies(int16_t type, const std::vector<MaskRect>& copies, const MaskRect& clear,
                  const MaskSurfaceRef& mask, POINT corner, int32_t penWidth, int32_t penHeight,
                  SweepSite site = SweepSite::InMask);

// As SweepCopies: false when nothing was drawn.
inline bool SweepShapeCopies(int16_t type, const std::vector<MaskRect>& copies, const MaskRect& clear,
                             const MaskSurfaceRef& mask, POINT corner, int32_t penWidth, int32_t penHeight) {
    return SweepCopies(type, copies, clear, mask, corner, penWidth, penHeight) != Swept::No;
}

}  // namespace render
