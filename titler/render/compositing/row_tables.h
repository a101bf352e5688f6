// Private to the compositors: a vertical gradient's tables for its next row,
// the fixed-point values stepped on and turned into the row's blend table and
// lane table in one pass, with the values AddFixedStep, TableFromFixed and
// LanesOf give one after the other.
#pragma once

#include "render/compositing/composite_vectors.h"
#include "render/coverage/coverage_tables.h"
#include "render/compositing/row_avx2.h"
#include "render/compositing/row_blend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace render {

enum class RowStep { Keep, Add };

// Count 0's lanes are the identity; entries past the scale's are empty.
inline void FinishRowTables(int entries, BlendTable& table, LaneTable& lanes) {
    lanes[0] = kIdentityLanes;
    for (int n = entries; n < kMaxTableEntries; ++n) {
        table[n] = BlendEntry{};
        lanes[n] = LaneEntry{};
    }
}

inline void NextRowTables(CoverageScale scale, FixedTable& values, const FixedTable& step, RowStep rowStep,
                          BlendTable& table, LaneTable& lanes) {
    const int entries = EntryCount(scale);
#if defined(__x86_64__) || defined(__i386__)
    if (CurrentVectorPath() == VectorPath::Avx2) {
        avx2::NextRowTables(entries, values.data(), rowStep == RowStep::Add ? step.data() : nullptr, table.data(),
                            lanes.data());
        FinishRowTables(entries, table, lanes);
        return;
    }
#endif
#if defined(__SSE2__)
    // Lane 0 (w0) shifted by 15, lanes 1 to 3 (red, green, blue) by 7; the low
    // 16 bits of each, as the casts to uint16_t keep them.
    const __m128i w0Lane = _mm_setr_epi32(-1, 0, 0, 0);
    const __m128i noAlphaAddend = _mm_setr_epi16(-1, -1, -1, 0, 0, 0, 0, 0);
    for (int n = 0; n < entries; ++n) {
        auto* at = reinterpret_cast<__m128i*>(&values[n]);
        __m128i v = _mm_loadu_si128(at);
        if (rowStep == RowStep::Add) {
            v = _mm_add_epi32(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(&step[n])));
            _mm_storeu_si128(at, v);
        }
        const __m128i shifted = _mm_or_si128(_mm_and_si128(w0Lane, _mm_srai_epi32(v, kFixedW0Shift)),
                                             _mm_andnot_si128(w0Lane, _mm_srai_epi32(v, kFixedChannelShift)));
        // The low halves of the four 32-bit lanes into the low 64 bits:
        // w0, red, green, blue, the order of BlendEntry.
        const __m128i halves = _mm_shufflehi_epi16(_mm_shufflelo_epi16(shifted, _MM_SHUFFLE(3, 1, 2, 0)),
                                                   _MM_SHUFFLE(3, 1, 2, 0));
        const __m128i entry = _mm_shuffle_epi32(halves, _MM_SHUFFLE(3, 1, 2, 0));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(&table[n]), entry);
        const __m128i mul = _mm_shufflelo_epi16(entry, _MM_SHUFFLE(0, 0, 0, 0));
        const __m128i add = _mm_and_si128(_mm_shufflelo_epi16(entry, _MM_SHUFFLE(0, 1, 2, 3)), noAlphaAddend);
        _mm_store_si128(reinterpret_cast<__m128i*>(&lanes[n]), _mm_unpacklo_epi64(mul, add));
    }
    FinishRowTables(entries, table, lanes);
#else
    if (rowStep == RowStep::Add) AddFixedStep(scale, values, step);
    table = TableFromFixed(scale, values);
    lanes = LanesOf(table);
    (void)entries;
#endif
}

}  // namespace render
