// A corner gradient's row step with AVX2. As in row_avx2.cpp, only this
// function is built for AVX2 (its target attribute), nothing from headers.
#include "render/compositing/row_corner_steps.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace render::avx2 {
namespace {

__m256i* At(FixedTable& table, int n) { return reinterpret_cast<__m256i*>(&table[n]); }
__attribute__((target("avx2"))) __m256i Load(FixedTable& table, int n) { return _mm256_loadu_si256(At(table, n)); }

}  // namespace

__attribute__((target("avx2"))) void NextCornerRow(CornerRowState& s) {
    // Two entries a vector: the tables' 18 entries are 9 vectors.
    static_assert(kMaxTableEntries % 2 == 0 && sizeof(FixedTable) == kMaxTableEntries * 16);
    const __m256i width = _mm256_set1_epi32(s.width);
    const __m256i lastRemainder = _mm256_set1_epi32(s.width - 1);
    for (int n = 0; n < kMaxTableEntries; n += 2) {
        _mm256_storeu_si256(At(s.left, n), _mm256_add_epi32(Load(s.left, n), Load(s.leftStep, n)));
        __m256i quotient = _mm256_add_epi32(Load(s.quotient, n), Load(s.quotientStep, n));
        __m256i remainder = _mm256_add_epi32(Load(s.remainder, n), Load(s.remainderStep, n));
        const __m256i carry = _mm256_cmpgt_epi32(remainder, lastRemainder);   // all ones where r ≥ width
        remainder = _mm256_sub_epi32(remainder, _mm256_and_si256(carry, width));
        quotient = _mm256_sub_epi32(quotient, carry);
        _mm256_storeu_si256(At(s.quotient, n), quotient);
        _mm256_storeu_si256(At(s.remainder, n), remainder);
        const __m256i roundUp = _mm256_andnot_si256(_mm256_cmpeq_epi32(remainder, _mm256_setzero_si256()),
                                                    _mm256_srai_epi32(quotient, 31));
        _mm256_storeu_si256(At(s.pixelStep, n), _mm256_sub_epi32(quotient, roundUp));
    }
}

}  // namespace render::avx2
#endif
