// The NTSC-safe colour limiter: a colour whose chroma or luminance plus
// chroma is too high for broadcast is pulled toward its own luminance.
#pragma once

#include <cstdint>

namespace title {

// Limits the colour (0x00BBGGRR) in place. 1 when it was left as it was,
// 0 when it was changed (byte 3 is then cleared).
uint8_t SafeColor(int32_t* colour);

// The safe form of a colour, for filling a stop's safe colour field.
int32_t SafeFormOf(int32_t colour);

}  // namespace title
