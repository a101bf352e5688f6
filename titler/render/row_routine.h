// Private to the compositors: the row routine that blends one output row of
// coverage counts into the frame, 8 pixels at a time, skipping groups with
// no coverage.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "render/coverage_counts.h"
#include "render/coverage_tables.h"

namespace render {

// Normal paints accumulate coverage in alpha; clear paints remove it.
enum class AlphaRule { Accumulate, Clear };

// C' = (C × w0 + wC) >> 8 for blue, green and red;
// A' = 255 − (((255 − A) × w0) >> 8), or for a clear paint A' = (A × w0) >> 8.
template <AlphaRule rule>
inline void BlendPixel(uint8_t* pixel, const BlendEntry& e) {
    pixel[0] = static_cast<uint8_t>((pixel[0] * e.w0 + e.wb) >> 8);
    pixel[1] = static_cast<uint8_t>((pixel[1] * e.w0 + e.wg) >> 8);
    pixel[2] = static_cast<uint8_t>((pixel[2] * e.w0 + e.wr) >> 8);
    if constexpr (rule == AlphaRule::Clear) {
        pixel[3] = static_cast<uint8_t>((pixel[3] * e.w0) >> 8);
    } else {
        pixel[3] = static_cast<uint8_t>(255 - (((255 - pixel[3]) * e.w0) >> 8));
    }
}

// The pixel that full coverage with w0 = 0 leaves, whatever was there.
template <AlphaRule rule>
inline uint32_t OpaquePixel(const BlendEntry& e) {
    const uint32_t alpha = rule == AlphaRule::Clear ? 0u : 255u;
    return (alpha << 24) | (static_cast<uint32_t>(e.wr >> 8) << 16) | (static_cast<uint32_t>(e.wg >> 8) << 8) |
           static_cast<uint32_t>(e.wb >> 8);
}

// One table for the whole row (uniform paints, vertical gradients).
struct UniformWeights {
    static constexpr bool kUniform = true;
    const BlendTable* table;
    BlendEntry At(int n, int) const { return (*table)[n]; }
};

// Corner gradients: entry n of pixel x is left[n] + x × step[n], the value
// reached by adding the step after every pixel of the row.
struct InterpolatedWeights {
    static constexpr bool kUniform = false;
    const FixedTable* left;
    const FixedTable* step;
    BlendEntry At(int n, int x) const {
        const FixedEntry& l = (*left)[n];
        const FixedEntry& s = (*step)[n];
        return EntryFromFixed(FixedEntry{l.w0 + x * s.w0, l.wr + x * s.wr, l.wg + x * s.wg, l.wb + x * s.wb});
    }
};

// dst: the row's first pixel in the frame. Mask bits past the row's end may
// be counted but are never applied.
template <AlphaRule rule, class Coverage, class Weights>
void CompositeRow(uint8_t* dst, int width, const Coverage& coverage, const Weights& weights) {
    uint8_t counts[kGroupPixels];
    const int groups = (width + kGroupPixels - 1) / kGroupPixels;
    for (int group = 0; group < groups; ++group) {
        const GroupCoverage state = coverage.Group(group, counts);
        if (state == GroupCoverage::Empty) continue;
        const int first = group * kGroupPixels;
        const int pixels = std::min(kGroupPixels, width - first);
        uint8_t* at = dst + static_cast<int64_t>(first) * 4;
        if (state == GroupCoverage::Full) {
            if constexpr (Weights::kUniform) {
                const BlendEntry full = weights.At(Coverage::kFullCount, first);
                if (full.w0 == 0) {
                    const uint32_t value = OpaquePixel<rule>(full);
                    for (int p = 0; p < pixels; ++p) std::memcpy(at + 4 * p, &value, 4);
                    continue;
                }
            }
            std::memset(counts, Coverage::kFullCount, sizeof counts);
        }
        for (int p = 0; p < pixels; ++p) {
            const int n = counts[p];
            if (n != 0) BlendPixel<rule>(at + 4 * p, weights.At(n, first + p));
        }
    }
}

}  // namespace render
