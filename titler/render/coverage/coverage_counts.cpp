// The soft-shadow sample count of a row.
#include "render/coverage/coverage_counts.h"

#include <algorithm>
#include <array>

#include "render/compositing/composite_vectors.h"
#include "render/coverage/coverage_avx2.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace render {

namespace {

// Sample cells reach 4 output pixels left and right of the centre cell,
// which itself lies 4 to the right of the pixel: cells x .. x + 8.
constexpr int kSampleReach = 8;
// Mask rows of the samples below the output row's first mask row, dy = −4..4
// around the centre row 16.
constexpr int kRowFar0 = 0;
constexpr int kRowNear0 = 8;
constexpr int kRowDiagonal0 = 12;
constexpr int kRowCentre = 16;
constexpr int kRowDiagonal1 = 20;
constexpr int kRowNear1 = 24;
constexpr int kRowFar1 = 32;
// The sample rows in order, and their places in the list.
constexpr int kSampleRowOffsets[kSampleRows] = {kRowFar0,      kRowNear0, kRowDiagonal0, kRowCentre,
                                                kRowDiagonal1, kRowNear1, kRowFar1};
enum SampleRowIndex { kFar0, kNear0, kDiagonal0, kCentre, kDiagonal1, kNear1, kFar1 };
// The deepest sample row of the output row this many rows on is fetched
// ahead while this one is judged.
constexpr int kPrefetchRows = 2;
// An output row's samples lie in the mask rows 0, 4, .., 32 below its first
// mask row, nine rows 4 apart; the row before it samples from 4 rows higher.
// When those ten rows are all alike, the two rows' counts are the same.
constexpr int kAlikeRowsForRepeat = kRowFar1 / kCellMaskRows + 1;

// Top-left pixels of the two cells of a mask byte (bits 7 and 3), as the
// bytes of a little-endian 16-bit value: cell 2k in the low byte.
constexpr std::array<uint16_t, 256> MakeCellSamples() {
    std::array<uint16_t, 256> table{};
    for (int v = 0; v < 256; ++v) table[v] = static_cast<uint16_t>(((v >> 7) & 1) | (((v >> 3) & 1) << 8));
    return table;
}
constexpr std::array<uint16_t, 256> kCellSamples = MakeCellSamples();

// out[c] = sample of cell c in row a (+ in row b), for c in [0, cells).
void SampleRow(const uint8_t* a, const uint8_t* b, int cells, uint8_t* out, VectorPath path) {
    const int bytes = cells / 2;
    int i = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (path == VectorPath::Avx2) i = avx2::SampleCells(a, b, bytes, out);
#else
    (void)path;
#endif
#if defined(__SSE2__)
    // 16 mask bytes at a time: bit 7 and bit 3 of each byte moved to bit 0
    // (a 16-bit shift leaves them at bit 0 of their own byte), summed over
    // the two rows, then interleaved into cell order.
    const __m128i one = _mm_set1_epi8(1);
    auto samples = [&](const uint8_t* row, int at, int shift) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + at));
        return _mm_and_si128(_mm_srl_epi16(v, _mm_cvtsi32_si128(shift)), one);
    };
    for (; i + 16 <= bytes; i += 16) {
        __m128i left = samples(a, i, 7);
        __m128i right = samples(a, i, 3);
        if (b != nullptr) {
            left = _mm_add_epi8(left, samples(b, i, 7));
            right = _mm_add_epi8(right, samples(b, i, 3));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i), _mm_unpacklo_epi8(left, right));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i + 16), _mm_unpackhi_epi8(left, right));
    }
#endif
    for (; i < bytes; ++i) {
        uint16_t pair = kCellSamples[a[i]];
        if (b != nullptr) pair = static_cast<uint16_t>(pair + kCellSamples[b[i]]);
        std::memcpy(out + 2 * i, &pair, 2);
    }
}

// out[x] = the soft count of pixel x, for x in [0, width), from the four
// sample rows (each readable 8 cells past width).
void SumSamples(const uint8_t* f, const uint8_t* n, const uint8_t* d, const uint8_t* c, int width, uint8_t* out,
                VectorPath path) {
    int x = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (path == VectorPath::Avx2) x = avx2::SumSoftSamples(f, n, d, c, width, out);
#else
    (void)path;
#endif
#if defined(__SSE2__)
    auto at = [](const uint8_t* row, int i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)); };
    for (; x + 16 <= width; x += 16) {
        __m128i sum = _mm_add_epi8(at(f, x + 4), at(n, x + 2));
        sum = _mm_add_epi8(sum, _mm_add_epi8(at(n, x + 4), at(n, x + 6)));
        sum = _mm_add_epi8(sum, _mm_add_epi8(at(d, x + 3), at(d, x + 5)));
        sum = _mm_add_epi8(sum, _mm_add_epi8(at(c, x), at(c, x + 2)));
        sum = _mm_add_epi8(sum, _mm_add_epi8(at(c, x + 4), at(c, x + 6)));
        sum = _mm_add_epi8(sum, at(c, x + 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), sum);
    }
#endif
    for (; x < width; ++x) {
        out[x] = static_cast<uint8_t>(f[x + 4] + n[x + 2] + n[x + 4] + n[x + 6] + d[x + 3] + d[x + 5] + c[x] +
                                      c[x + 2] + c[x + 4] + c[x + 6] + c[x + 8]);
    }
}

// Asks for the mask bytes at `at`: the deepest sample row of an output row
// is read by no earlier one, and the hardware does not fetch ahead across
// short rows read as seven streams, so its loads would wait on memory. One
// line per block, spread over the row's work rather than all at once, keeps
// the requests from queueing. Never faults, even past the mask (the address
// is made as a number, as it may lie past the mask's end).
void PrefetchLine(uintptr_t at) { __builtin_prefetch(reinterpret_cast<const void*>(at), 0); }

}  // namespace

SoftCoverage::SoftCoverage(int width)
    : width_(width),
      cells_((width + kSampleReach + 1) & ~1),   // even, at least width + 8
      farRows_(cells_),
      nearRows_(cells_),
      diagonalRows_(cells_),
      centreRow_(cells_),
      counts_(((width + kGroupPixels - 1) / kGroupPixels) * kGroupPixels),
      blocks_(width / kSampleBlockPixels) {}

void SoftCoverage::PrepareRow(const uint8_t* mask, int32_t rowBytes) {
    auto row = [&](int offset) { return mask + static_cast<int64_t>(offset) * rowBytes; };
    const uint8_t* rows[kSampleRows];
    for (int r = 0; r < kSampleRows; ++r) rows[r] = row(kSampleRowOffsets[r]);
    const VectorPath path = CurrentVectorPath();
    // Blocks whose samples are all set or all clear get 17 or 0 at once; the
    // others, joined into spans, are sampled and summed.
    // Sample rows are numbered in 4-row steps from this output row's first
    // mask row, itself one step on from the last output row's.
    ++outputRow_;
    if (RepeatsLastRow(mask, rowBytes)) return;
    const SampleBlockCache::Row* judged[kSampleRows];
    for (int r = 0; r < kSampleRows; ++r) {
        judged[r] = &blocks_.Of(rows[r], outputRow_ + kSampleRowOffsets[r] / kCellMaskRows, path);
    }
    const uintptr_t ahead = reinterpret_cast<uintptr_t>(mask) +
                            static_cast<uintptr_t>(static_cast<int64_t>(kRowFar1 + kPrefetchRows * kCellMaskRows) *
                                                   rowBytes);
    uint8_t* out = counts_.data();
    const int wholeBlocks = width_ / kSampleBlockPixels;
    int spanStart = -1;
    for (int w = 0; w < blocks_.words(); ++w) {
        uint64_t full = ~uint64_t{0};
        uint64_t any = 0;
        for (const SampleBlockCache::Row* row : judged) {
            full &= row->full[w];
            any |= row->any[w];
        }
        const int end = std::min(wholeBlocks, (w + 1) * kBlocksPerWord);
        for (int b = w * kBlocksPerWord; b < end; ++b) {
            const uint64_t bit = uint64_t{1} << (b % kBlocksPerWord);
            const int first = b * kSampleBlockPixels;
            PrefetchLine(ahead + static_cast<uintptr_t>(b) * kSampleBlockStride);
            if ((full & bit) == 0 && (any & bit) != 0) {
                if (spanStart < 0) spanStart = first;
                continue;
            }
            if (spanStart >= 0) CountSpan(rows, spanStart, first, path);
            spanStart = -1;
            std::memset(out + first, (full & bit) != 0 ? kSoftFullCount : 0, kSampleBlockPixels);
        }
    }
    CountSpan(rows, spanStart >= 0 ? spanStart : wholeBlocks * kSampleBlockPixels, width_, path);
    for (int x = width_; x < static_cast<int>(counts_.size()); ++x) out[x] = 0;
}

bool SoftCoverage::RepeatsLastRow(const uint8_t* mask, int32_t rowBytes) {
    const bool next = lastMask_ != nullptr && rowBytes == lastRowBytes_ &&
                      mask == lastMask_ + static_cast<int64_t>(kCellMaskRows) * rowBytes;
    lastMask_ = mask;
    lastRowBytes_ = rowBytes;
    if (!next) {
        alikeRows_ = 0;
        return false;
    }
    // The bytes that the counts read of each sample row: cells 0 .. cells_ − 1.
    const uint8_t* deepest = mask + static_cast<int64_t>(kRowFar1) * rowBytes;
    const uint8_t* above = deepest - static_cast<int64_t>(kCellMaskRows) * rowBytes;
    alikeRows_ = std::memcmp(deepest, above, static_cast<size_t>(cells_ / 2)) == 0 ? alikeRows_ + 1 : 0;
    return alikeRows_ >= kAlikeRowsForRepeat;
}

void SoftCoverage::CountSpan(const uint8_t* const* rows, int first, int end, VectorPath path) {
    if (first >= end) return;
    // Cells first .. end + 7, an even number of them from an even first.
    const int cells = std::min(cells_ - first, (end - first + kSampleReach + 1) & ~1);
    const int64_t byte = first / 2;
    auto sample = [&](int a, int b, std::vector<uint8_t>& into) {
        SampleRow(rows[a] + byte, b < 0 ? nullptr : rows[b] + byte, cells, into.data() + first, path);
    };
    sample(kFar0, kFar1, farRows_);
    sample(kNear0, kNear1, nearRows_);
    sample(kDiagonal0, kDiagonal1, diagonalRows_);
    sample(kCentre, -1, centreRow_);
    SumSamples(farRows_.data() + first, nearRows_.data() + first, diagonalRows_.data() + first,
               centreRow_.data() + first, end - first, counts_.data() + first, path);
}

}  // namespace render
