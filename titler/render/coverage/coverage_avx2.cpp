// The soft-shadow count's AVX2 passes and the gradient steps' divisions. As in row_avx2.cpp, only these
// functions are built for AVX2 (their target attribute), nothing from headers.
#include "render/coverage/coverage_avx2.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace render::avx2 {
namespace {

// Vector passes over mask rows and sample rows, plus the division of table differences.
// SampleCells unpacks mask bytes into one byte per cell, and SumSoftSamples adds such rows into
// pixel counts. Both stop at the last whole 32-byte step and return that position, from which the
// callers' narrower loops carry on. The block judging, group searches and divisions run to their
// end themselves. Nothing is kept between calls, and all loads and stores are unaligned, so rows
// may start at any address.
__attribute__((target("avx2"))) __m256i Load(const uint8_t* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// Bit `shift` of each byte moved to bit 0 (a 16-bit shift leaves it at bit 0
// of its own byte).
__attribute__((target("avx2"))) __m256i BitOfEachByte(__m256i bytes, int shift) {
    // The mask drops the bits that the 16-bit shift brings in from the neighbouring byte: 0x88
    // shifted by 3 gives 0x11, of which only bit 0 is kept.
    return _mm256_and_si256(_mm256_srl_epi16(bytes, _mm_cvtsi32_si128(shift)), _mm256_set1_epi8(1));
}

}  // namespace

// Each mask byte gives two output bytes, so `out` needs room for 2 * bytes. A null `b` leaves the
// samples at 0 or 1; with both rows they reach 2. Bytes 0x88 in `a` and 0x80 in `b` give the cells
// 2, 1.
__attribute__((target("avx2"))) int SampleCells(const uint8_t* a, const uint8_t* b, int bytes, uint8_t* out) {
    int i = 0;
    for (; i + 32 <= bytes; i += 32) {
        const __m256i rowA = Load(a + i);
        __m256i left = BitOfEachByte(rowA, 7);
        __m256i right = BitOfEachByte(rowA, 3);
        if (b != nullptr) {
            const __m256i rowB = Load(b + i);
            left = _mm256_add_epi8(left, BitOfEachByte(rowB, 7));
            right = _mm256_add_epi8(right, BitOfEachByte(rowB, 3));
        }
        // Interleaving works within 128-bit halves: the halves are put back
        // in order before the stores.
        const __m256i low = _mm256_unpacklo_epi8(left, right);
        const __m256i high = _mm256_unpackhi_epi8(left, right);
        // 0x20 joins the lower halves of both registers (cells 0 to 31 of this step), 0x31 the
        // upper halves (cells 32 to 63).
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 2 * i), _mm256_permute2x128_si256(low, high, 0x20));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 2 * i + 32), _mm256_permute2x128_si256(low, high, 0x31));
    }
    return i;
}

// The far, near and diagonal rows already hold sums of two mask rows, so each of their six terms
// is at most 2, and each of the five centre terms at most 1. That makes 6 * 2 + 5 = 17 at most,
// and the byte additions cannot overflow.
__attribute__((target("avx2"))) int SumSoftSamples(const uint8_t* far, const uint8_t* near, const uint8_t* diagonal,
                                                   const uint8_t* centre, int width, uint8_t* out) {
    int x = 0;
    // The furthest load, at x + 8, ends at x + 39, which is width + 7 at most, so rows need 8
    // readable cells past width.
    for (; x + 32 <= width; x += 32) {
        __m256i sum = _mm256_add_epi8(Load(far + x + 4), Load(near + x + 2));
        sum = _mm256_add_epi8(sum, _mm256_add_epi8(Load(near + x + 4), Load(near + x + 6)));
        sum = _mm256_add_epi8(sum, _mm256_add_epi8(Load(diagonal + x + 3), Load(diagonal + x + 5)));
        sum = _mm256_add_epi8(sum, _mm256_add_epi8(Load(centre + x), Load(centre + x + 2)));
        sum = _mm256_add_epi8(sum, _mm256_add_epi8(Load(centre + x + 4), Load(centre + x + 6)));
        sum = _mm256_add_epi8(sum, Load(centre + x + 8));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), sum);
    }
    return x;
}

__attribute__((target("avx2"))) int MaskRowBlocks(const uint8_t* row, int blocks, uint64_t* full, uint64_t* any) {
    const __m256i samples = _mm256_set1_epi8(static_cast<char>(kSampleBits));
    for (int b = 0; b < blocks; ++b) {
        // Bytes 0 .. 35 of the block as two overlapping 32-byte loads.
        const uint8_t* at = row + static_cast<int64_t>(b) * kSampleBlockStride;
        const __m256i low = Load(at);
        const __m256i high = Load(at + kSampleBlockBytes - 32);
        const uint64_t bit = uint64_t{1} << (b % kBlocksPerWord);
        // testc is true when no sample bit is missing from the AND of both loads, testz when none
        // is set in their OR. Bytes in the overlap are merely seen twice. A full block gets its
        // bit in `any` too.
        if (_mm256_testc_si256(_mm256_and_si256(low, high), samples)) full[b / kBlocksPerWord] |= bit;
        if (!_mm256_testz_si256(_mm256_or_si256(low, high), samples)) any[b / kBlocksPerWord] |= bit;
    }
    return blocks;
}

namespace {

// Bits 0..7 for the groups of a block of 8 (group g's in bit g) whose four
// mask-row words are all 0 (EmptyGroups) or all ones (FullGroups).
__attribute__((target("avx2"))) uint32_t EmptyGroups(const uint8_t* at, int64_t rowBytes) {
    // ORing the four rows leaves a 32-bit lane at 0 only if the group is clear in each of them.
    const __m256i any = _mm256_or_si256(_mm256_or_si256(Load(at), Load(at + rowBytes)),
                                        _mm256_or_si256(Load(at + 2 * rowBytes), Load(at + 3 * rowBytes)));
    const __m256i empty = _mm256_cmpeq_epi32(any, _mm256_setzero_si256());
    // movemask takes the top bit of each lane: if only group 2 has a covered pixel, the result is
    // 0xFB.
    return static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(empty)));
}
__attribute__((target("avx2"))) uint32_t FullGroups(const uint8_t* at, int64_t rowBytes) {
    const __m256i all = _mm256_and_si256(_mm256_and_si256(Load(at), Load(at + rowBytes)),
                                         _mm256_and_si256(Load(at + 2 * rowBytes), Load(at + 3 * rowBytes)));
    const __m256i full = _mm256_cmpeq_epi32(all, _mm256_set1_epi8(-1));
    return static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(full)));
}
constexpr uint32_t kWholeBlock = 0xFF;

// Copied rather than read through a cast pointer, as `at` need not be aligned for a 32-bit load.
uint32_t Word(const uint8_t* at) {
    uint32_t word;
    __builtin_memcpy(&word, at, sizeof word);
    return word;
}

}  // namespace

__attribute__((target("avx2"))) int FirstCoveredGroup(const uint8_t* mask, int32_t rowBytes, int group, int end) {
    constexpr int kBlock = 8;   // groups per 32-byte test
    // Widened to 64 bits so that the row offsets below are not computed in 32-bit arithmetic.
    const int64_t stride = rowBytes;
    for (; group + kBlock <= end; group += kBlock) {
        const uint32_t empty = EmptyGroups(mask + 4 * static_cast<int64_t>(group), stride);
        // The lowest 0 bit marks the first group that isn't empty: 0xFB inverted has bit 2 as its
        // lowest set bit, giving group + 2.
        if (empty != kWholeBlock) return group + __builtin_ctz(~empty);
    }
    // Fewer than 8 groups are left, tested singly so that nothing is read past `end`. From 3 to
    // 20, blocks start at 3 and 11, and group 19 is tested here.
    for (; group < end; ++group) {
        const uint8_t* at = mask + 4 * static_cast<int64_t>(group);
        if ((Word(at) | Word(at + stride) | Word(at + 2 * stride) | Word(at + 3 * stride)) != 0) break;
    }
    return group;
}

// The same search with AND in place of OR, so a wholly empty group ends it as well as a partly
// covered one.
__attribute__((target("avx2"))) int FirstPartialGroup(const uint8_t* mask, int32_t rowBytes, int group, int end) {
    constexpr int kBlock = 8;
    const int64_t stride = rowBytes;
    for (; group + kBlock <= end; group += kBlock) {
        const uint32_t full = FullGroups(mask + 4 * static_cast<int64_t>(group), stride);
        if (full != kWholeBlock) return group + __builtin_ctz(~full);
    }
    for (; group < end; ++group) {
        const uint8_t* at = mask + 4 * static_cast<int64_t>(group);
        if ((Word(at) & Word(at + stride) & Word(at + 2 * stride) & Word(at + 3 * stride)) != 0xFFFFFFFFu) break;
    }
    return group;
}

__attribute__((target("avx2"))) int FixedQuotients(const FixedEntry* from, const FixedEntry* to, int count,
                                                   double steps, FixedEntry* step) {
    const __m256d divisor = _mm256_set1_pd(steps);
    for (int n = 0; n < count; ++n) {
        // An entry is handled as four 32-bit integers, subtracted lane by lane.
        const __m128i d = _mm_sub_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(to + n)),
                                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + n)));
        const __m256d quotient = _mm256_div_pd(_mm256_cvtepi32_pd(d), divisor);
        // Doubles hold every 32-bit difference exactly, and the conversion truncates towards zero:
        // −7 over 2 steps gives −3, not −4.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(step + n), _mm256_cvttpd_epi32(quotient));
    }
    return count;
}

}  // namespace render::avx2
#endif
