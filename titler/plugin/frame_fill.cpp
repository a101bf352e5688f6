// FillFrame over the FrameRecord's pixel data, with 32-bit offsets.
#include "plugin/frame_fill.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    int32_t i = 0;
#if defined(__SSE2__)
    // Four 16-byte stores a step: a frame is megabytes, one word a store is
    // several times slower than the memory takes them.
    int32_t word;
    std::memcpy(&word, bytes, 4);
    const __m128i four = _mm_set1_epi32(word);
    for (; i + 16 <= words; i += 16) {
        __m128i* at = reinterpret_cast<__m128i*>(pixels + 4 * static_cast<int64_t>(i));
        _mm_storeu_si128(at, four);
        _mm_storeu_si128(at + 1, four);
        _mm_storeu_si128(at + 2, four);
        _mm_storeu_si128(at + 3, four);
    }
#endif
    for (; i < words; ++i) std::memcpy(pixels + 4 * static_cast<int64_t>(i), bytes, 4);
}
