// Private to the compositors: runs of fully covered groups blended with AVX2,
// 8 pixels per 32-byte vector, giving exactly the bytes of the SSE2 routines
// in row_blend.h. Only called when CurrentVectorPath() is VectorPath::Avx2.
#pragma once

#include <cstdint>

#include "render/coverage/coverage_tables.h"
#include "render/compositing/row_blend.h"

namespace render {

#if defined(__x86_64__) || defined(__i386__)
constexpr bool kAvx2RowsBuilt = true;
#else
constexpr bool kAvx2RowsBuilt = false;
#endif

// What a full group of a corner gradient does with the ramp: blend it over
// the frame, or store it when w0 is 0 at every pixel.
enum class RampUse { Blend, Store };

namespace avx2 {

// 8 × groups pixels set to one value, a group a store.
void StoreRun(uint8_t* pixels, int groups, uint32_t value);
// alphaFlip: 0xFF000000 for accumulating paints (alpha is worked on as
// 255 − A), 0 for clear ones.
void BlendRunWithEntry(uint8_t* pixels, int groups, const LaneEntry& entry, uint32_t alphaFlip);
// Groups of pixels first.. first + 8 × groups − 1 of a corner gradient's row:
// the full count's entry is left + x × step at pixel x.
void RampRun(uint8_t* pixels, int first, int groups, const FixedEntry& left, const FixedEntry& step,
             uint32_t alphaFlip, RampUse use);

// Blends the first `count` pixels (1 to 8) of a group of a uniform row:
// pixel p by lanes[counts[p]], the bytes BlendGroupBy gives with the same
// entries; the group's other pixels are not touched.
void BlendTableGroup(uint8_t* pixels, int count, const uint8_t* counts, const LaneEntry* lanes, uint32_t alphaFlip);

// Blends the first `count` pixels (1 to 8) of a group of a corner gradient:
// pixel p by the entry of left[n] + (first + p) × step[n] for its count n,
// none for count 0, the bytes InterpolatedWeights::Fill and BlendGroup give;
// the group's other pixels are not touched.
void BlendInterpolatedGroup(uint8_t* pixels, int count, const uint8_t* counts, int first, const FixedEntry* left,
                            const FixedEntry* step, uint32_t alphaFlip);

// A vertical gradient's next row, as NextRowTables in row_tables.h gives it:
// the first `entries` fixed-point values, first moved on by their step
// unless step is null, and their blend and lane entries, two a vector. The
// entries past `entries` and lane entry 0 are left to the caller.
void NextRowTables(int entries, FixedEntry* values, const FixedEntry* step, BlendEntry* table, LaneEntry* lanes);

}  // namespace avx2
}  // namespace render
