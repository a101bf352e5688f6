// Whole-row pixel work of the frame services: a 1080p frame is 8 MB, so rows
// are filled and re-alpha'd four pixels a store instead of byte by byte.
#pragma once

#include <cstdint>

namespace frame_rows {

// The 32-bit pixel of bytes B, G, R, A for a title colour 0x00BBGGRR.
uint32_t PixelWord(int32_t color, uint8_t alpha);
// `count` pixels from `pixel` set to `word`.
void FillPixels(uint8_t* pixel, int32_t count, uint32_t word);
// The alpha byte of `count` pixels from `pixel` set, the colour kept.
void SetAlphaBytes(uint8_t* pixel, int32_t count, uint8_t alpha);

}  // namespace frame_rows
