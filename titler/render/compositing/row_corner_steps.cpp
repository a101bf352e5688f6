// A corner gradient's row tables stepped on without dividing.
#include "render/compositing/row_corner_steps.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace render {
namespace {

struct FloorQuotient {
    int32_t quotient;
    int32_t remainder;   // 0 ≤ remainder < divisor
};

// C++ division truncates towards 0 and gives the remainder the sign of `value`, so a negative
// remainder is lifted by one divisor and the quotient lowered by one to match: -7 by 3 goes from
// (-2, -1) to (-3, 2). The divisor must be positive.
FloorQuotient FloorDivide(int64_t value, int32_t divisor) {
    int64_t quotient = value / divisor;
    int64_t remainder = value % divisor;
    if (remainder < 0) {
        remainder += divisor;
        --quotient;
    }
    return {static_cast<int32_t>(quotient), static_cast<int32_t>(remainder)};
}

// The four values of an entry, to walk them one by one.
int32_t& Component(FixedEntry& entry, int c) {
    int32_t* values[4] = {&entry.w0, &entry.wr, &entry.wg, &entry.wb};
    return *values[c];
}
int32_t Component(const FixedEntry& entry, int c) {
    const int32_t values[4] = {entry.w0, entry.wr, entry.wg, entry.wb};
    return values[c];
}
constexpr int kEntryValues = 4;

// The truncated quotient of q × width + r (0 ≤ r < width).
int32_t Truncated(int32_t quotient, int32_t remainder) {
    return quotient < 0 && remainder != 0 ? quotient + 1 : quotient;
}

}  // namespace

CornerRowSteps::CornerRowSteps(CoverageScale scale, const FixedTable& topLeft, const FixedTable& topRight,
                               const FixedTable& leftStep, const FixedTable& rightStep, int32_t width,
                               VectorPath path)
    : state_{}, path_(path) {
    state_.width = width;
    // The values lie within ±2^24 (w0 below 255 × 2^15, channels below
    // 255 × 2^7 × 255, edges between their corners), so no difference wraps.
    for (int n = 0; n < EntryCount(scale); ++n) {
        state_.left[n] = topLeft[n];
        state_.leftStep[n] = leftStep[n];
        for (int c = 0; c < kEntryValues; ++c) {
            const FloorQuotient row = FloorDivide(int64_t{Component(topRight[n], c)} - Component(topLeft[n], c), width);
            // From one row to the next, right − left grows by rightStep − leftStep, so that amount
            // is split by the same width and can later be added part by part.
            const FloorQuotient step =
                FloorDivide(int64_t{Component(rightStep[n], c)} - Component(leftStep[n], c), width);
            Component(state_.quotient[n], c) = row.quotient;
            Component(state_.remainder[n], c) = row.remainder;
            Component(state_.quotientStep[n], c) = step.quotient;
            Component(state_.remainderStep[n], c) = step.remainder;
            // Row 0's pixel step is made here, since the tables are read before the first NextRow.
            Component(state_.pixelStep[n], c) = Truncated(row.quotient, row.remainder);
        }
    }
}

void CornerRowSteps::NextRow() {
#if defined(__x86_64__) || defined(__i386__)
    if (path_ == VectorPath::Avx2) {
        avx2::NextCornerRow(state_);
        return;
    }
#endif
    CornerRowState& s = state_;
#if defined(__SSE2__)
    auto at = [](FixedTable& table, int n) { return reinterpret_cast<__m128i*>(&table[n]); };
    auto load = [&](FixedTable& table, int n) { return _mm_loadu_si128(at(table, n)); };
    const __m128i width = _mm_set1_epi32(s.width);
    // SSE2 has a signed greater-than but no greater-or-equal, so r ≥ width is tested as r > width
    // − 1.
    const __m128i lastRemainder = _mm_set1_epi32(s.width - 1);
    for (int n = 0; n < kMaxTableEntries; ++n) {
        _mm_storeu_si128(at(s.left, n), _mm_add_epi32(load(s.left, n), load(s.leftStep, n)));
        __m128i quotient = _mm_add_epi32(load(s.quotient, n), load(s.quotientStep, n));
        // Both remainders are below the width, so their sum is below twice the width and one carry
        // always brings it back into range.
        __m128i remainder = _mm_add_epi32(load(s.remainder, n), load(s.remainderStep, n));
        const __m128i carry = _mm_cmpgt_epi32(remainder, lastRemainder);   // all ones where r ≥ width
        remainder = _mm_sub_epi32(remainder, _mm_and_si128(carry, width));
        // The carry mask is -1 where set, so subtracting it adds one.
        quotient = _mm_sub_epi32(quotient, carry);
        _mm_storeu_si128(at(s.quotient, n), quotient);
        _mm_storeu_si128(at(s.remainder, n), remainder);
        // Truncated() without a branch: -1 where the quotient is negative and the remainder is not
        // 0, otherwise 0. It needs the quotient and remainder after the carry.
        const __m128i roundUp =
            _mm_andnot_si128(_mm_cmpeq_epi32(remainder, _mm_setzero_si128()), _mm_srai_epi32(quotient, 31));
        _mm_storeu_si128(at(s.pixelStep, n), _mm_sub_epi32(quotient, roundUp));
    }
#else
    for (int n = 0; n < kMaxTableEntries; ++n) {
        for (int c = 0; c < kEntryValues; ++c) {
            Component(s.left[n], c) += Component(s.leftStep[n], c);
            int32_t& quotient = Component(s.quotient[n], c);
            int32_t& remainder = Component(s.remainder[n], c);
            quotient += Component(s.quotientStep[n], c);
            remainder += Component(s.remainderStep[n], c);
            // With width 3, d = -7 held as (-3, 2) and a step of 2 held as (0, 2), the sum (-3, 4)
            // carries to (-2, 1), which is -5, and the pixel step becomes -1.
            if (remainder >= s.width) {
                remainder -= s.width;
                ++quotient;
            }
            Component(s.pixelStep[n], c) = Truncated(quotient, remainder);
        }
    }
#endif
}

}  // namespace render
