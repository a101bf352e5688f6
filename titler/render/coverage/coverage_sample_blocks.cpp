// Judging soft-shadow sample blocks of a mask row, and the rows kept judged.
#include "render/coverage/coverage_sample_blocks.h"

#include "render/coverage/coverage_avx2.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace render {
namespace {

// Sorts the blocks of a mask row by whether their sample bits are all set, all clear or mixed, and
// stores the verdicts as two bit sets. SoftCoverage::PrepareRow combines these over its seven
// sample rows to find blocks it need not count. As successive output rows share sample rows, the
// cache keeps verdicts by row number and judges a row again only when its slot holds another
// address.
enum class BlockSamples { None, Some, All };

#if defined(__SSE2__)
// Bytes [0, 36) as three 16-byte loads, the last two overlapping.
BlockSamples SamplesOf(const uint8_t* at) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 20));
    const __m128i samples = _mm_set1_epi8(static_cast<char>(kSampleBits));
    const __m128i all = _mm_and_si128(_mm_and_si128(a, b), c);
    // Bits outside kSampleBits are masked off first, so covered pixels that are not sampled do not
    // affect the verdict.
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(all, samples), samples)) == 0xFFFF) return BlockSamples::All;
    const __m128i any = _mm_and_si128(_mm_or_si128(_mm_or_si128(a, b), c), samples);
    return _mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) == 0xFFFF ? BlockSamples::None
                                                                                 : BlockSamples::Some;
}
#else
BlockSamples SamplesOf(const uint8_t* at) {
    uint8_t all = 0xFF, any = 0;
    for (int i = 0; i < kSampleBlockBytes; ++i) {
        all &= at[i];
        any |= at[i];
    }
    if ((all & kSampleBits) == kSampleBits) return BlockSamples::All;
    return (any & kSampleBits) == 0 ? BlockSamples::None : BlockSamples::Some;
}
#endif

}  // namespace

void MaskRowBlocks(const uint8_t* row, int blocks, uint64_t* full, uint64_t* any, VectorPath path) {
    const int words = (blocks + kBlocksPerWord - 1) / kBlocksPerWord;
    // Cleared here because both passes below only OR bits in.
    for (int w = 0; w < words; ++w) full[w] = any[w] = 0;
    int b = 0;
#if defined(__x86_64__) || defined(__i386__)
    // The AVX2 pass judges every block, so the loop below then has nothing left to do.
    if (path == VectorPath::Avx2) b = avx2::MaskRowBlocks(row, blocks, full, any);
#else
    (void)path;
#endif
    for (; b < blocks; ++b) {
        const BlockSamples samples = SamplesOf(row + static_cast<int64_t>(b) * kSampleBlockStride);
        const uint64_t bit = uint64_t{1} << (b % kBlocksPerWord);
        // All sets both bits, Some only the one in `any`, None neither.
        if (samples == BlockSamples::All) full[b / kBlocksPerWord] |= bit;
        if (samples != BlockSamples::None) any[b / kBlocksPerWord] |= bit;
    }
}

SampleBlockCache::SampleBlockCache(int blocks)
    : blocks_(blocks), words_((blocks + kBlocksPerWord - 1) / kBlocksPerWord) {
    for (Row& row : rows_) {
        row.full.resize(words_);
        row.any.resize(words_);
    }
}

// The returned row stays valid until its slot is judged anew. PrepareRow holds seven at once, so
// their numbers must fall in different slots.
const SampleBlockCache::Row& SampleBlockCache::Of(const uint8_t* bits, int number, VectorPath path) {
    Row& row = rows_[static_cast<unsigned>(number) % kSlots];
    // A hit goes by address alone, so the mask bits there must not change while the row is kept.
    if (row.bits != bits) {
        row.bits = bits;
        MaskRowBlocks(bits, blocks_, row.full.data(), row.any.data(), path);
    }
    return row;
}

}  // namespace render
