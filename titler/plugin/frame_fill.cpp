// FillFrame over the FrameRecord's pixel data, with 32-bit offsets.
#include "plugin/frame_fill.h"

#include <cstring>

#include "document/title_format.h"
#include "host/frames.h"

uint32_t PixelOfColor(int32_t color, uint8_t alpha) {
    const auto c = static_cast<uint32_t>(color);
    const uint32_t red = c & 0xFF, green = (c >> 8) & 0xFF, blue = (c >> 16) & 0xFF;
    return (static_cast<uint32_t>(alpha) << 24) | (red << 16) | (green << 8) | blue;
}

void FillFrame(Handle frame, const int32_t* color, uint8_t alpha) {
    uint8_t* record = *frame;
    const RECT bounds = FrameBounds(record);
    const int32_t rows = bounds.bottom - bounds.top;
    if (rows <= 0) return;
    const int32_t words = rows * FrameRowBytes(record) / 4;
    const uint32_t pixel = PixelOfColor(*color, alpha);
    uint8_t bytes[4];
    title::WriteLong(bytes, static_cast<int32_t>(pixel));   // little-endian B, G, R, A
    uint8_t* pixels = record + kFramePixelsOffset;
    for (int32_t i = 0; i < words; ++i) std::memcpy(pixels + 4 * i, bytes, 4);
}
