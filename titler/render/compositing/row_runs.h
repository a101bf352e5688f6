// Private to the compositors: runs of fully covered whole groups, blended by
// the AVX2 routines or group by group with SSE2, as the vector path in use
// says; both give the same bytes.
#pragma once

#include <cstdint>
#include <cstring>

#include "render/compositing/composite_vectors.h"
#include "render/compositing/row_avx2.h"
#include "render/compositing/row_blend.h"

namespace render {

template <AlphaRule rule>
constexpr uint32_t kAlphaFlip = rule == AlphaRule::Accumulate ? 0xFF000000u : 0u;

// 8 × groups pixels set to one value.
inline void StoreRun(uint8_t* pixels, int groups, uint32_t value, VectorPath path) {
    if constexpr (kAvx2RowsBuilt) {
        if (path == VectorPath::Avx2) {
            avx2::StoreRun(pixels, groups, value);
            return;
        }
    }
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(value));
    for (int g = 0; g < groups; ++g) {
        auto* at = reinterpret_cast<__m128i*>(pixels + 32 * static_cast<int64_t>(g));
        _mm_storeu_si128(at, four);
        _mm_storeu_si128(at + 1, four);
    }
#else
    for (int p = 0; p < groups * kGroupPixels; ++p) std::memcpy(pixels + 4 * p, &value, 4);
#endif
}

template <AlphaRule rule>
inline void BlendRunWithEntry(uint8_t* pixels, int groups, const LaneEntry& entry, VectorPath path) {
    if constexpr (kAvx2RowsBuilt) {
        if (path == VectorPath::Avx2) {
            avx2::BlendRunWithEntry(pixels, groups, entry, kAlphaFlip<rule>);
            return;
        }
    }
    for (int g = 0; g < groups; ++g) BlendGroupWithEntry<rule>(pixels + 32 * static_cast<int64_t>(g), entry);
}

#if defined(__SSE2__)
template <AlphaRule rule>
inline void RampRun(uint8_t* pixels, int first, int groups, const FullRampCursor& ramp, RampUse use,
                    VectorPath path) {
    if constexpr (kAvx2RowsBuilt) {
        if (path == VectorPath::Avx2) {
            avx2::RampRun(pixels, first, groups, ramp.left(), ramp.step(), kAlphaFlip<rule>, use);
            return;
        }
    }
    // A local cursor, whose address never escapes, can stay in registers:
    // the frame stores (through bytes, which may alias anything) would
    // otherwise force it back to memory after every group.
    FullRampCursor cursor(ramp.left(), ramp.step());
    cursor.MoveTo(first);
    for (int g = 0; g < groups; ++g, cursor.Advance()) {
        uint8_t* at = pixels + 32 * static_cast<int64_t>(g);
        if (use == RampUse::Store) {
            StoreFullRamp<rule>(at, cursor);
        } else {
            BlendFullRamp<rule>(at, cursor);
        }
    }
}
#endif

}  // namespace render
