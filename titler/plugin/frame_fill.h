// FillFrame: one pixel value in every word of a frame's pixel data.
#pragma once

#include <cstdint>

#include "host/memory.h"

// Writes the pixel made of `alpha` and the title colour *color (0x00BBGGRR)
// into every 32-bit word of the frame's (bottom - top) rows.
void FillFrame(Handle frame, const int32_t* color, uint8_t alpha);

// The pixel 0xAARRGGBB of a title colour.
uint32_t PixelOfColor(int32_t color, uint8_t alpha);
// The same pixel as the word its four bytes B, G, R, A make in memory.
uint32_t PixelWordOfColor(int32_t color, uint8_t alpha);
