// Builders of the blend tables.
#include "render/coverage/coverage_tables.h"

#include "render/compositing/composite_vectors.h"
#include "render/coverage/coverage_avx2.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace render {

BlendTable ColorTable(CoverageScale scale, const uint8_t* color, int16_t transparency) {
    BlendTable table{};
    for (int n = 0; n < EntryCount(scale); ++n) {
        const int32_t a = TransparentWeight(CoverageWeight(scale, n), transparency);
        table[n] = BlendEntry{static_cast<uint16_t>(255 - a), static_cast<uint16_t>(color[0] * a),
                              static_cast<uint16_t>(color[1] * a), static_cast<uint16_t>(color[2] * a)};
    }
    return table;
}

BlendTable ClearTable(CoverageScale scale, const uint8_t* backgroundColor) {
    return ColorTable(scale, backgroundColor, 0);
}

FixedTable FixedColorTable(CoverageScale scale, const uint8_t* color, int16_t transparency) {
    FixedTable table{};
    for (int n = 0; n < EntryCount(scale); ++n) {
        const int32_t a = TransparentWeight(CoverageWeight(scale, n), transparency);
        table[n] = FixedEntry{(255 - a) << kFixedW0Shift, (color[0] << kFixedChannelShift) * a,
                              (color[1] << kFixedChannelShift) * a, (color[2] << kFixedChannelShift) * a};
    }
    return table;
}

namespace {

// d ÷ steps truncated towards 0, as the integer division gives it, through
// one double division (far cheaper than an integer one). Exact: |d| < 2^31,
// so the quotient's rounding error is below 2^31 × 2^-53 = 2^-22, while a
// quotient that is not a whole number lies at least 1 ÷ steps > 2^-22 from
// the whole number it truncates to; whole quotients are exact doubles.
constexpr int32_t kMaxDoubleSteps = 1 << 22;

int32_t TruncatedQuotient(int32_t d, double steps) { return static_cast<int32_t>(static_cast<double>(d) / steps); }

#if defined(__SSE2__)
// The four quotients of an entry through the same correctly rounded double
// divisions, two lanes at a time.
void TruncatedQuotients(const FixedEntry& from, const FixedEntry& to, double steps, FixedEntry& out) {
    const __m128i d = _mm_sub_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&to)),
                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(&from)));
    const __m128d divisor = _mm_set1_pd(steps);
    const __m128d low = _mm_div_pd(_mm_cvtepi32_pd(d), divisor);
    const __m128d high = _mm_div_pd(_mm_cvtepi32_pd(_mm_shuffle_epi32(d, _MM_SHUFFLE(1, 0, 3, 2))), divisor);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&out),
                     _mm_unpacklo_epi64(_mm_cvttpd_epi32(low), _mm_cvttpd_epi32(high)));
}
#endif

}  // namespace

FixedTable FixedStep(CoverageScale scale, const FixedTable& from, const FixedTable& to, int32_t steps) {
    FixedTable step{};
    if (steps <= 0 || steps >= kMaxDoubleSteps) {
        for (int n = 0; n < EntryCount(scale); ++n) {
            step[n] = FixedEntry{(to[n].w0 - from[n].w0) / steps, (to[n].wr - from[n].wr) / steps,
                                 (to[n].wg - from[n].wg) / steps, (to[n].wb - from[n].wb) / steps};
        }
        return step;
    }
    const double divisor = steps;
    int n = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (CurrentVectorPath() == VectorPath::Avx2) {
        n = avx2::FixedQuotients(from.data(), to.data(), EntryCount(scale), divisor, step.data());
    }
#endif
#if defined(__SSE2__)
    for (; n < EntryCount(scale); ++n) TruncatedQuotients(from[n], to[n], divisor, step[n]);
#endif
    for (; n < EntryCount(scale); ++n) {
        step[n] = FixedEntry{TruncatedQuotient(to[n].w0 - from[n].w0, divisor),
                             TruncatedQuotient(to[n].wr - from[n].wr, divisor),
                             TruncatedQuotient(to[n].wg - from[n].wg, divisor),
                             TruncatedQuotient(to[n].wb - from[n].wb, divisor)};
    }
    return step;
}

void AddFixedStep(CoverageScale scale, FixedTable& values, const FixedTable& step) {
    for (int n = 0; n < EntryCount(scale); ++n) {
        values[n].w0 += step[n].w0;
        values[n].wr += step[n].wr;
        values[n].wg += step[n].wg;
        values[n].wb += step[n].wb;
    }
}

BlendTable TableFromFixed(CoverageScale scale, const FixedTable& values) {
    BlendTable table{};
    for (int n = 0; n < EntryCount(scale); ++n) table[n] = EntryFromFixed(values[n]);
    return table;
}

}  // namespace render
