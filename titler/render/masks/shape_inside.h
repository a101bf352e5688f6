// The cells that a filled shape's mask surely covers wholly: output pixels
// whose 16 mask pixels the figure sets, whatever the rasteriser does at its
// edges. Opaque there, the object paints those pixels the same over
// anything, so what is composited under them first cannot show.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/types.h"

namespace render {

// type: a filled rectangle, rounded rectangle or oval (5, 7, 9), drawn over
// the mask rectangle 4 × (output) with its top-left cell at output's;
// corner: the rounded rectangle's corner size before the × 4. A rectangle
// inside `output`, or nothing for other types and shapes too small to say.
std::optional<RECT> SurelyCoveredCells(int16_t type, const RECT& output, POINT corner);

// The same for the cells inside a framed rectangle, rounded rectangle or
// oval (4, 6, 8) drawn with an inside-frame pen `penWidth` mask pixels wide
// that no pixel of the frame reaches.
std::optional<RECT> SurelyEmptyCells(int16_t type, const RECT& output, POINT corner, int32_t penWidth);

}  // namespace render
