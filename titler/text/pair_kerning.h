// Pair kerning of the font selected in a DC.
#pragma once

#include "document/fixed_point.h"
#include "platform/types.h"

#include <cstdint>

namespace text {

// Kerning of the ordered pair (first, second) in device pixels as 16.16; 0
// when the font has no amount for the pair.
Fixed PairKerning(HDC dc, uint16_t first, uint16_t second);

} // namespace text
