// FillFrame over the FrameRecord's pixel data, with 32-bit offsets.
#include "plugin/frame_fill.h"

#include <cstring>

#include "document/title_format.h"
#include "host/frames.h"
#include "render/pending_background.h"

// Red and blue change places: colour 0x00332211 with alpha 0xFF becomes 0xFF112233.
uint32_t PixelOfColor(int32_t color, uint8_t alpha) {
    const auto c = static_cast<uint32_t>(color);
    const uint32_t red = c & 0xFF, green = (c >> 8) & 0xFF, blue = (c >> 16) & 0xFF;
    return (static_cast<uint32_t>(alpha) << 24) | (red << 16) | (green << 8) | blue;
}

// WriteLong fixes the byte order and memcpy reads it back natively, so the bytes in memory are B,
// G, R, A whatever the processor's order.
uint32_t PixelWordOfColor(int32_t color, uint8_t alpha) {
    uint8_t bytes[4];
    title::WriteLong(bytes, static_cast<int32_t>(PixelOfColor(color, alpha)));   // little-endian B, G, R, A
    uint32_t word;
    std::memcpy(&word, bytes, 4);
    return word;
}

void FillFrame(Handle frame, const int32_t* color, uint8_t alpha) {
    uint8_t* record = *frame;
    const RECT bounds = FrameBounds(record);
    const int32_t rows = bounds.bottom - bounds.top;
    if (rows <= 0) return;
    // Multiplied in 64 bits before dividing by 4: 480 rows of 2880 bytes make 345600 words.
    render::FillPixelWords(record + kFramePixelsOffset, int64_t{rows} * FrameRowBytes(record) / 4,
                           PixelWordOfColor(*color, alpha));
}
