// The union's end-run lanes with AVX2. As in row_avx2.cpp, only these
// functions are built for AVX2 (their target attribute), nothing from headers.
#include "render/shadows/sweep_union_avx2.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace render::avx2 {
namespace {

// A row's meeting test, scalar: the pairs (x0 of one, -x1 of the other) sum
// to at most 0.
bool Meets(const EndLanes& w, const EndLanes& b) {
    return w.lane[0] + b.lane[1] <= 0 && w.lane[1] + b.lane[0] <= 0 && w.lane[2] + b.lane[3] <= 0 &&
           w.lane[3] + b.lane[2] <= 0;
}

EndLanes Plus(const EndLanes& a, const EndLanes& b) {
    return EndLanes{{a.lane[0] + b.lane[0], a.lane[1] + b.lane[1], a.lane[2] + b.lane[2], a.lane[3] + b.lane[3]}};
}

__attribute__((target("avx2"))) __m256i Twice(const EndLanes& v) {
    return _mm256_setr_epi32(v.lane[0], v.lane[1], v.lane[2], v.lane[3], v.lane[0], v.lane[1], v.lane[2],
                             v.lane[3]);
}

__attribute__((target("avx2"))) __m256i Load(const EndLanes* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

}  // namespace

__attribute__((target("avx2"))) void JoinCopyRowEnds(EndLanes* acc, int32_t* broken, const EndLanes* ends,
                                                     EndLanes add, const EndLanes* before, EndLanes beforeAdd,
                                                     int32_t checked, int32_t rows) {
    const __m256i add2 = Twice(add), beforeAdd2 = Twice(beforeAdd);
    int32_t k = 0;
    // Rows checked against the copy row before: its lanes swapped in pairs
    // line each start up with the other run's minus end.
    for (; k + 2 <= checked; k += 2) {
        const __m256i w = _mm256_add_epi32(Load(ends + k), add2);
        const __m256i b = _mm256_shuffle_epi32(_mm256_add_epi32(Load(before + k), beforeAdd2), _MM_SHUFFLE(2, 3, 0, 1));
        const int apart = _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpgt_epi32(_mm256_add_epi32(w, b),
                                                                                  _mm256_setzero_si256())));
        broken[k] |= apart & 0x0F;
        broken[k + 1] |= apart & 0xF0;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(acc + k), _mm256_min_epi32(Load(acc + k), w));
    }
    for (; k < checked; ++k) {
        const EndLanes w = Plus(ends[k], add);
        broken[k] |= Meets(w, Plus(before[k], beforeAdd)) ? 0 : 1;
        for (int lane = 0; lane < 4; ++lane) acc[k].lane[lane] = std::min(acc[k].lane[lane], w.lane[lane]);
    }
    for (; k + 2 <= rows; k += 2)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(acc + k),
                            _mm256_min_epi32(Load(acc + k), _mm256_add_epi32(Load(ends + k), add2)));
    for (; k < rows; ++k) {
        const EndLanes w = Plus(ends[k], add);
        for (int lane = 0; lane < 4; ++lane) acc[k].lane[lane] = std::min(acc[k].lane[lane], w.lane[lane]);
    }
}

__attribute__((target("avx2"))) void JoinMovedLanes(EndLanes* out, const EndLanes* a, const EndLanes* b,
                                                    EndLanes add, int32_t rows) {
    const __m256i add2 = Twice(add);
    int32_t k = 0;
    for (; k + 2 <= rows; k += 2)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k),
                            _mm256_min_epi32(Load(a + k), _mm256_add_epi32(Load(b + k), add2)));
    for (; k < rows; ++k) {
        const EndLanes w = Plus(b[k], add);
        for (int lane = 0; lane < 4; ++lane) out[k].lane[lane] = std::min(a[k].lane[lane], w.lane[lane]);
    }
}

}  // namespace render::avx2
#endif
