// Row fills and alpha writes of frames, 16 bytes a store where SSE2 is there.
#include "services/frame_rows.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace frame_rows {

uint32_t PixelWord(int32_t color, uint8_t alpha) {
    const auto c = static_cast<uint32_t>(color);
    const uint8_t bytes[4] = {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c),
                              alpha};
    uint32_t word;
    std::memcpy(&word, bytes, 4);
    return word;
}

void FillPixels(uint8_t* pixel, int32_t count, uint32_t word) {
    int32_t i = 0;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(word));
    for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel + 4 * int64_t{i}), four);
#endif
    for (; i < count; ++i) std::memcpy(pixel + 4 * int64_t{i}, &word, 4);
}

void SetAlphaBytes(uint8_t* pixel, int32_t count, uint8_t alpha) {
    int32_t i = 0;
#if defined(__SSE2__)
    // Bytes B, G, R, A in memory: the alpha byte is each word's top byte.
    const __m128i keep = _mm_set1_epi32(0x00FFFFFF);
    const __m128i put = _mm_set1_epi32(static_cast<int>(static_cast<uint32_t>(alpha) << 24));
    for (; i + 4 <= count; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(pixel + 4 * int64_t{i});
        _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(_mm_loadu_si128(at), keep), put));
    }
#endif
    for (; i < count; ++i) pixel[4 * int64_t{i} + 3] = alpha;
}

}  // namespace frame_rows
