// The AVX2 run routines. Only these functions are compiled for AVX2 (by
// their target attribute, not a flag for the file), so no inline function or
// template from a shared header is ever emitted here with AVX2 instructions
// for the linker to pick in place of the SSE2 one.
#include "render/compositing/row_avx2.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace render::avx2 {
namespace {

// The fixed-point values of one component at 8 pixels, as the SSE2 ramp
// cursor keeps them: v + x × step with wrapping 32-bit arithmetic.
__attribute__((target("avx2"))) __m256i RampStart(int32_t left, int32_t step, int first) {
    const auto at = static_cast<uint32_t>(left) + static_cast<uint32_t>(first) * static_cast<uint32_t>(step);
    const __m256i index = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    return _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(at)),
                            _mm256_mullo_epi32(index, _mm256_set1_epi32(step)));
}

__attribute__((target("avx2"))) __m256i EightSteps(int32_t step) {
    return _mm256_set1_epi32(static_cast<int>(8u * static_cast<uint32_t>(step)));
}

// Within each 128-bit half, 4 pixels' bytes regrouped by channel (blue of
// pixels 0..3, then green, red and alpha), and back.
__attribute__((target("avx2"))) __m256i PixelsToPlanes() {
    return _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15,  //
                            0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
}
__attribute__((target("avx2"))) __m256i PlanesToPixels() {
    // The 4 × 4 byte transpose is its own inverse.
    return PixelsToPlanes();
}

// One group blended: (C × mul + add) >> 8 in every 16-bit lane.
__attribute__((target("avx2"), always_inline)) inline __m256i BlendLanes(__m256i p, __m256i mul, __m256i add) {
    const __m256i zero = _mm256_setzero_si256();
    // Unpacking and packing work within 128-bit halves: pixels keep their places.
    const __m256i low =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(p, zero), mul), add), 8);
    const __m256i high =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(p, zero), mul), add), 8);
    return _mm256_packus_epi16(low, high);
}

// Groups blended two a pass, flip XORed in and out (0 for none).
__attribute__((target("avx2"), always_inline)) inline void BlendEntryGroups(uint8_t* pixels, int groups, __m256i mul,
                                                                            __m256i add, __m256i flip) {
    int g = 0;
    for (; g + 2 <= groups; g += 2) {
        auto* at = reinterpret_cast<__m256i*>(pixels + 32 * static_cast<int64_t>(g));
        const __m256i p0 = _mm256_xor_si256(_mm256_loadu_si256(at), flip);
        const __m256i p1 = _mm256_xor_si256(_mm256_loadu_si256(at + 1), flip);
        _mm256_storeu_si256(at, _mm256_xor_si256(BlendLanes(p0, mul, add), flip));
        _mm256_storeu_si256(at + 1, _mm256_xor_si256(BlendLanes(p1, mul, add), flip));
    }
    if (g < groups) {
        auto* at = reinterpret_cast<__m256i*>(pixels + 32 * static_cast<int64_t>(g));
        _mm256_storeu_si256(at, _mm256_xor_si256(BlendLanes(_mm256_xor_si256(_mm256_loadu_si256(at), flip), mul, add),
                                                 flip));
    }
}

// The largest alpha multiplier for which 255 − (((255 − A) × w0) >> 8) is
// (A × w0 + 65535 − 255 × w0) >> 8 with no 16-bit lane overflowing.
constexpr uint16_t kDirectAlphaMaxMul = 257;

}  // namespace

__attribute__((target("avx2"))) void StoreRun(uint8_t* pixels, int groups, uint32_t value) {
    const __m256i eight = _mm256_set1_epi32(static_cast<int>(value));
    for (int g = 0; g < groups; ++g) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + 32 * static_cast<int64_t>(g)), eight);
    }
}

__attribute__((target("avx2"))) void BlendRunWithEntry(uint8_t* pixels, int groups, const LaneEntry& entry,
                                                       uint32_t alphaFlip) {
    int64_t mul, add;
    static_assert(sizeof entry.mul == sizeof mul && sizeof entry.add == sizeof add);
    __builtin_memcpy(&mul, entry.mul, sizeof mul);
    __builtin_memcpy(&add, entry.add, sizeof add);
    constexpr int kAlphaLane = 3;
    if (alphaFlip != 0 && entry.add[kAlphaLane] == 0 && entry.mul[kAlphaLane] <= kDirectAlphaMaxMul) {
        // An accumulating paint's alpha, 255 − (((255 − A) × w0) >> 8), is
        // (A × w0 + 65535 − 255 × w0) >> 8 exactly (255 − floor(x / 256) is
        // floor((65535 − x) / 256)): taken with that addend, the pixels need
        // no flip of alpha before and after.
        const auto w0 = static_cast<uint64_t>(entry.mul[kAlphaLane]);
        add = static_cast<int64_t>((static_cast<uint64_t>(add) & 0x0000FFFFFFFFFFFFull) | ((65535u - 255u * w0) << 48));
        alphaFlip = 0;
    }
    if (alphaFlip == 0) {
        BlendEntryGroups(pixels, groups, _mm256_set1_epi64x(mul), _mm256_set1_epi64x(add), _mm256_setzero_si256());
    } else {
        BlendEntryGroups(pixels, groups, _mm256_set1_epi64x(mul), _mm256_set1_epi64x(add),
                         _mm256_set1_epi32(static_cast<int>(alphaFlip)));
    }
}

__attribute__((target("avx2"))) void RampRun(uint8_t* pixels, int first, int groups, const FixedEntry& left,
                                             const FixedEntry& step, uint32_t alphaFlip, RampUse use) {
    __m256i wr = RampStart(left.wr, step.wr, first);
    __m256i wg = RampStart(left.wg, step.wg, first);
    __m256i wb = RampStart(left.wb, step.wb, first);
    const __m256i stepR = EightSteps(step.wr);
    const __m256i stepG = EightSteps(step.wg);
    const __m256i stepB = EightSteps(step.wb);
    const __m256i flip = _mm256_set1_epi32(static_cast<int>(alphaFlip));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i toPixels = PlanesToPixels();
    if (use == RampUse::Store) {
        // w0 = 0: each channel is wC >> 8 and alpha 255 (0 for a clear
        // paint). clamp(v >> 7, 0, 65535) >> 8 is clamp(v >> 15, 0, 255),
        // which the two saturating packs give.
        for (int g = 0; g < groups; ++g) {
            auto* at = reinterpret_cast<__m256i*>(pixels + 32 * static_cast<int64_t>(g));
            const __m256i bg = _mm256_packs_epi32(_mm256_srai_epi32(wb, kFixedChannelShift + 8),
                                                  _mm256_srai_epi32(wg, kFixedChannelShift + 8));
            const __m256i r = _mm256_packs_epi32(_mm256_srai_epi32(wr, kFixedChannelShift + 8), zero);
            const __m256i planes = _mm256_packus_epi16(bg, r);
            _mm256_storeu_si256(at, _mm256_or_si256(_mm256_shuffle_epi8(planes, toPixels), flip));
            wr = _mm256_add_epi32(wr, stepR);
            wg = _mm256_add_epi32(wg, stepG);
            wb = _mm256_add_epi32(wb, stepB);
        }
        return;
    }
    __m256i w0 = RampStart(left.w0, step.w0, first);
    const __m256i stepW0 = EightSteps(step.w0);
    const __m256i toPlanes = PixelsToPlanes();
    for (int g = 0; g < groups; ++g) {
        auto* at = reinterpret_cast<__m256i*>(pixels + 32 * static_cast<int64_t>(g));
        // Each half: bytes of 4 pixels as planes b0..b3 g0..g3 r0..r3 a0..a3,
        // widened to 16 bits (blue and green, red and alpha).
        const __m256i planes = _mm256_shuffle_epi8(_mm256_xor_si256(_mm256_loadu_si256(at), flip), toPlanes);
        const __m256i bg = _mm256_unpacklo_epi8(planes, zero);
        const __m256i ra = _mm256_unpackhi_epi8(planes, zero);
        // The lanes of the SSE2 cursor: shifted down and clamped to 0..65535
        // by the unsigned saturating pack.
        const __m256i mul = _mm256_packus_epi32(_mm256_srai_epi32(w0, kFixedW0Shift),
                                                _mm256_srai_epi32(w0, kFixedW0Shift));
        const __m256i addBG = _mm256_packus_epi32(_mm256_srai_epi32(wb, kFixedChannelShift),
                                                  _mm256_srai_epi32(wg, kFixedChannelShift));
        const __m256i addRA = _mm256_packus_epi32(_mm256_srai_epi32(wr, kFixedChannelShift), zero);
        const __m256i lowOut = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(bg, mul), addBG), 8);
        const __m256i highOut = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(ra, mul), addRA), 8);
        const __m256i out = _mm256_shuffle_epi8(_mm256_packus_epi16(lowOut, highOut), toPixels);
        _mm256_storeu_si256(at, _mm256_xor_si256(out, flip));
        w0 = _mm256_add_epi32(w0, stepW0);
        wr = _mm256_add_epi32(wr, stepR);
        wg = _mm256_add_epi32(wg, stepG);
        wb = _mm256_add_epi32(wb, stepB);
    }
}

namespace {

// The lane entries of pixels p and p + 4 of a corner gradient's group, one a
// 128-bit half: the entry of left[n] + x × step[n] for the pixel's count n,
// w0 four times and then blue, green, red and a 0 addend for alpha, or the
// identity for count 0.
// Inlined: as a call, its four uses took a tenth of a corner group's time.
__attribute__((target("avx2"), always_inline)) inline __m256i InterpolatedPair(const uint8_t* counts, int p,
                                                                               int first, const FixedEntry* left,
                                                                               const FixedEntry* step) {
    const __m256i shifts = _mm256_setr_epi32(kFixedW0Shift, kFixedChannelShift, kFixedChannelShift,
                                             kFixedChannelShift, kFixedW0Shift, kFixedChannelShift,
                                             kFixedChannelShift, kFixedChannelShift);
    // The low 16 bits of the shifted values as lanes.
    const __m256i toLanes = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 12, 13, 8, 9, 4, 5, -1, -1,  //
                                             0, 1, 0, 1, 0, 1, 0, 1, 12, 13, 8, 9, 4, 5, -1, -1);
    const __m256i identity = _mm256_setr_epi16(256, 256, 256, 256, 0, 0, 0, 0, 256, 256, 256, 256, 0, 0, 0, 0);
    constexpr int kPairDistance = 4;
    const int n0 = counts[p], n1 = counts[p + kPairDistance];
    const __m256i l = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(left + n0))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(left + n1)), 1);
    const __m256i s = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(step + n0))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(step + n1)), 1);
    const int x = first + p;
    const int x1 = x + kPairDistance;
    const __m256i xs = _mm256_setr_epi32(x, x, x, x, x1, x1, x1, x1);
    const __m256i values = _mm256_add_epi32(l, _mm256_mullo_epi32(xs, s));
    const __m256i lanes = _mm256_shuffle_epi8(_mm256_srav_epi32(values, shifts), toLanes);
    const __m256i empty = _mm256_setr_epi64x(n0 == 0 ? -1 : 0, n0 == 0 ? -1 : 0, n1 == 0 ? -1 : 0, n1 == 0 ? -1 : 0);
    return _mm256_blendv_epi8(lanes, identity, empty);
}

// Entries a and b of a lane table side by side in the halves of a vector.
__attribute__((target("avx2"), always_inline)) inline __m256i EntryPair(const LaneEntry* lanes, int a, int b) {
    return _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(lanes + a))),
        _mm_load_si128(reinterpret_cast<const __m128i*>(lanes + b)), 1);
}

// Blends the first `count` pixels of the group by pairs of entries (p, p + 4)
// in the halves, as the byte unpacking within 128-bit halves widens pixels
// 0, 1 | 4, 5 and 2, 3 | 6, 7. The pixels past `count` are neither read nor
// written (masked moves, which never fault on the lanes they leave out).
__attribute__((target("avx2"), always_inline)) inline void BlendPairs(uint8_t* pixels, int count, __m256i pair0,
                                                                      __m256i pair1, __m256i pair2, __m256i pair3,
                                                                      uint32_t alphaFlip) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i flip = _mm256_set1_epi32(static_cast<int>(alphaFlip));
    auto* at = reinterpret_cast<__m256i*>(pixels);
    const __m256i kept = _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const bool whole = count == kGroupPixels;
    const __m256i frame =
        whole ? _mm256_loadu_si256(at) : _mm256_maskload_epi32(reinterpret_cast<const int*>(pixels), kept);
    const __m256i p = _mm256_xor_si256(frame, flip);
    const __m256i low = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(p, zero),
                                                                              _mm256_unpacklo_epi64(pair0, pair1)),
                                                           _mm256_unpackhi_epi64(pair0, pair1)),
                                          8);
    const __m256i high = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(p, zero),
                                                                               _mm256_unpacklo_epi64(pair2, pair3)),
                                                            _mm256_unpackhi_epi64(pair2, pair3)),
                                           8);
    const __m256i out = _mm256_xor_si256(_mm256_packus_epi16(low, high), flip);
    if (whole) {
        _mm256_storeu_si256(at, out);
    } else {
        _mm256_maskstore_epi32(reinterpret_cast<int*>(pixels), kept, out);
    }
}

}  // namespace

__attribute__((target("avx2"))) void BlendTableGroup(uint8_t* pixels, int count, const uint8_t* counts,
                                                     const LaneEntry* lanes, uint32_t alphaFlip) {
    BlendPairs(pixels, count, EntryPair(lanes, counts[0], counts[4]), EntryPair(lanes, counts[1], counts[5]),
               EntryPair(lanes, counts[2], counts[6]), EntryPair(lanes, counts[3], counts[7]), alphaFlip);
}

__attribute__((target("avx2"))) void BlendInterpolatedGroup(uint8_t* pixels, int count, const uint8_t* counts,
                                                            int first, const FixedEntry* left, const FixedEntry* step,
                                                            uint32_t alphaFlip) {
    BlendPairs(pixels, count, InterpolatedPair(counts, 0, first, left, step),
               InterpolatedPair(counts, 1, first, left, step), InterpolatedPair(counts, 2, first, left, step),
               InterpolatedPair(counts, 3, first, left, step), alphaFlip);
}

__attribute__((target("avx2"))) void NextRowTables(int entries, FixedEntry* values, const FixedEntry* step,
                                                   BlendEntry* table, LaneEntry* lanes) {
    // w0 shifted by 15, red, green and blue by 7; the low 16 bits of each.
    const __m256i shifts = _mm256_setr_epi32(kFixedW0Shift, kFixedChannelShift, kFixedChannelShift,
                                             kFixedChannelShift, kFixedW0Shift, kFixedChannelShift,
                                             kFixedChannelShift, kFixedChannelShift);
    // A blend entry (w0, red, green, blue) in the low 8 bytes of each half;
    // a lane entry (w0 four times, then blue, green, red and 0) in each half.
    const __m256i toEntry = _mm256_setr_epi8(0, 1, 4, 5, 8, 9, 12, 13, -1, -1, -1, -1, -1, -1, -1, -1,  //
                                             0, 1, 4, 5, 8, 9, 12, 13, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m256i toLanes = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 12, 13, 8, 9, 4, 5, -1, -1,  //
                                             0, 1, 0, 1, 0, 1, 0, 1, 12, 13, 8, 9, 4, 5, -1, -1);
    int n = 0;
    for (; n + 2 <= entries; n += 2) {
        auto* at = reinterpret_cast<__m256i*>(values + n);
        __m256i v = _mm256_loadu_si256(at);
        if (step != nullptr) {
            v = _mm256_add_epi32(v, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(step + n)));
            _mm256_storeu_si256(at, v);
        }
        const __m256i shifted = _mm256_srav_epi32(v, shifts);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(lanes + n), _mm256_shuffle_epi8(shifted, toLanes));
        // Both halves' low 8 bytes side by side: entries n and n + 1.
        const __m256i pair = _mm256_permute4x64_epi64(_mm256_shuffle_epi8(shifted, toEntry), _MM_SHUFFLE(3, 1, 2, 0));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(table + n), _mm256_castsi256_si128(pair));
    }
    if (n < entries) {
        auto* at = reinterpret_cast<__m128i*>(values + n);
        __m128i v = _mm_loadu_si128(at);
        if (step != nullptr) {
            v = _mm_add_epi32(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(step + n)));
            _mm_storeu_si128(at, v);
        }
        const __m128i shifted = _mm_srav_epi32(v, _mm256_castsi256_si128(shifts));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes + n),
                         _mm_shuffle_epi8(shifted, _mm256_castsi256_si128(toLanes)));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(table + n),
                         _mm_shuffle_epi8(shifted, _mm256_castsi256_si128(toEntry)));
    }
}

}  // namespace render::avx2
#endif
