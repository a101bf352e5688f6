// Stage 4, coverage (coverage/): takes mask rows and gives, per output pixel,
// how much of it is covered (0-16 of its 4 × 4 cell, 0-17 soft samples),
// and the blend weights and tables the compositors look those counts up in.
// Coverage counts of one output row, 8 output pixels (one 32-bit mask word
// per mask row) at a time: the 4 × 4 cell count and the 17-sample soft count.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "render/compositing/composite_vectors.h"
#include "render/coverage/coverage_avx2.h"
#include "render/coverage/coverage_sample_blocks.h"
#include "render/coverage/coverage_tables.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace render {

constexpr int kGroupPixels = 8;
constexpr int kGroupMaskBytes = 4;     // one 32-bit word: 32 mask pixels
constexpr int kCellMaskRows = 4;

enum class GroupCoverage { Empty, Partial, Full };

// Counts covered mask pixels of each 4 × 4 cell; the row starts at its first
// mask row.
class CellCoverage {
public:
    CellCoverage(const uint8_t* mask, int32_t rowBytes, VectorPath path)
        : mask_(mask), rowBytes_(rowBytes), path_(path) {}
    // Groups [emptyBegin, emptyEnd) are known to be empty: the search for a
    // covered group passes over them without reading the mask.
    CellCoverage(const uint8_t* mask, int32_t rowBytes, VectorPath path, int emptyBegin, int emptyEnd)
        : mask_(mask), rowBytes_(rowBytes), path_(path), emptyBegin_(emptyBegin), emptyEnd_(emptyEnd) {}

    // Groups [begin, end) are known to be full: they are taken as full
    // without reading the mask.
    void KnowFull(int begin, int end) {
        fullBegin_ = begin;
        fullEnd_ = end;
    }

    static constexpr int kFullCount = kNormalFullCount;

    // A group from `group` on (before `end`) no later than the first with a
    // covered mask pixel, or end.
    int NextCovered(int group, int end) const {
        if (group < emptyEnd_ && emptyBegin_ < emptyEnd_) {
            if (group < emptyBegin_) {
                group = SearchCovered(group, std::min(end, emptyBegin_));
                if (group < emptyBegin_) return group;
            }
            group = emptyEnd_;
        }
        return SearchCovered(group, end);
    }

    GroupCoverage Group(int group, uint8_t* counts) const {
        if (KnownFull(group)) return GroupCoverage::Full;
        const uint8_t* at = mask_ + group * kGroupMaskBytes;
        // Four named loads rather than a loop, so the words stay in registers.
        const uint32_t words[kCellMaskRows] = {Word(at), Word(at + rowBytes_), Word(at + 2 * rowBytes_),
                                               Word(at + 3 * rowBytes_)};
        if ((words[0] | words[1] | words[2] | words[3]) == 0) return GroupCoverage::Empty;
        if ((words[0] & words[1] & words[2] & words[3]) == 0xFFFFFFFFu) return GroupCoverage::Full;
        const uint64_t packed = CellCounts(words[0], words[1], words[2], words[3]);
        std::memcpy(counts, &packed, sizeof packed);
        return GroupCoverage::Partial;
    }

    // The number of fully covered groups from `group` (itself full) on,
    // before `end`; eight groups are tested at a time with AVX2, four with
    // SSE2.
    int FullRun(int group, int end) const {
        constexpr int kStride = 4;
        int next = group + 1;
        if (KnownFull(next)) next = std::min(fullEnd_, end);
#if defined(__x86_64__) || defined(__i386__)
        if (path_ == VectorPath::Avx2) return avx2::FirstPartialGroup(mask_, rowBytes_, next, end) - group;
#endif
        while (next + kStride <= end) {
            const uint8_t* at = mask_ + next * kGroupMaskBytes;
            if (~(QuadAnd(at) & QuadAnd(at + rowBytes_) & QuadAnd(at + 2 * rowBytes_) & QuadAnd(at + 3 * rowBytes_)) !=
                0) {
                break;
            }
            next += kStride;
        }
        while (next < end && IsFull(next)) ++next;
        return next - group;
    }

    // The 8 cell counts of a group from its four mask-row words, pixel p's
    // in byte p, counted in the word's nibbles without table lookups: each
    // nibble is one cell row of one pixel (the high nibble of a mask byte the
    // left pixel's).
    static uint64_t CellCounts(uint32_t row0, uint32_t row1, uint32_t row2, uint32_t row3) {
        // Rows 0 and 1 side by side, rows 2 and 3 likewise: each nibble's bit
        // count, then the two pairs' sums (at most 8 a nibble).
        const uint64_t pair = NibbleBitCounts(row0 | (uint64_t{row1} << 32)) +
                              NibbleBitCounts(row2 | (uint64_t{row3} << 32));
        // Split into bytes before the halves are added, as a full cell's 16
        // would not fit a nibble.
        constexpr uint64_t kLowNibbles = 0x0F0F0F0F0F0F0F0Full;
        const uint64_t right = pair & kLowNibbles;          // pixels 2k + 1
        const uint64_t left = (pair >> 4) & kLowNibbles;    // pixels 2k
        const uint64_t leftCounts = (left + (left >> 32)) & 0xFFFFFFFFu;
        const uint64_t rightCounts = (right + (right >> 32)) & 0xFFFFFFFFu;
        return SpreadBytes(leftCounts) | (SpreadBytes(rightCounts) << 8);
    }

private:
    bool KnownFull(int group) const { return group < fullEnd_ && group >= fullBegin_; }
    static uint64_t NibbleBitCounts(uint64_t x) {
        x -= (x >> 1) & 0x5555555555555555ull;
        return (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    }
    // Byte k of a 32-bit value to byte 2k.
    static uint64_t SpreadBytes(uint64_t x) {
        x = (x | (x << 16)) & 0x0000FFFF0000FFFFull;
        return (x | (x << 8)) & 0x00FF00FF00FF00FFull;
    }
    bool IsFull(int group) const {
        const uint8_t* at = mask_ + group * kGroupMaskBytes;
        return (Word(at) & Word(at + rowBytes_) & Word(at + 2 * rowBytes_) & Word(at + 3 * rowBytes_)) == 0xFFFFFFFFu;
    }
    // The 16 bytes at `at`, folded to 64 bits by AND: all ones when all are.
    static uint64_t QuadAnd(const uint8_t* at) {
        uint64_t halves[2];
        std::memcpy(halves, at, 16);
        return halves[0] & halves[1];
    }
    // The 16 bytes at `at`, folded to 64 bits: 0 when all are 0.
    static uint64_t Quad(const uint8_t* at) {
        uint64_t halves[2];
        std::memcpy(halves, at, 16);
        return halves[0] | halves[1];
    }
    static uint32_t Word(const uint8_t* at) {
        uint32_t word;
        std::memcpy(&word, at, 4);
        return word;
    }

    // With AVX2 the first covered group itself; with SSE2 the start of the
    // first block of 4 groups that holds one.
    int SearchCovered(int group, int end) const {
#if defined(__x86_64__) || defined(__i386__)
        if (path_ == VectorPath::Avx2) return avx2::FirstCoveredGroup(mask_, rowBytes_, group, end);
#endif
        constexpr int kStride = 4;   // groups per 16-byte test
        while (group + kStride <= end) {
            const uint8_t* at = mask_ + group * kGroupMaskBytes;
            if ((Quad(at) | Quad(at + rowBytes_) | Quad(at + 2 * rowBytes_) | Quad(at + 3 * rowBytes_)) != 0) break;
            group += kStride;
        }
        return group;
    }

    const uint8_t* mask_;
    int32_t rowBytes_;
    VectorPath path_;
    int emptyBegin_ = 0;
    int emptyEnd_ = 0;
    int fullBegin_ = 0;
    int fullEnd_ = 0;
};

// The blurred count of a soft shadow: 17 samples, each the top-left mask
// pixel of a cell around the cell 4 output pixels right of and below the
// pixel. Counts for a whole row are made first (the pattern is separable into
// four row sums), then handed out group by group; blocks whose samples are
// all set or all clear get their counts without sampling.
class SoftCoverage {
public:
    static constexpr int kFullCount = kSoftFullCount;

    explicit SoftCoverage(int width);
    // A group from `group` on (before `end`) no later than the first with a
    // count above 0, or end; four groups are tested at a time.
    int NextCovered(int group, int end) const {
        while (group + kScanGroups <= end && IsZeroQuad(counts_.data() + group * kGroupPixels)) group += kScanGroups;
        return group;
    }
    // mask: the output row's own first mask row (mask pixel (0, 4y)).
    void PrepareRow(const uint8_t* mask, int32_t rowBytes);

    GroupCoverage Group(int group, uint8_t* counts) const {
        const uint8_t* at = counts_.data() + group * kGroupPixels;
        uint64_t word;
        std::memcpy(&word, at, 8);
        if (word == 0) return GroupCoverage::Empty;
        std::memcpy(counts, at, 8);
        return word == kFullWord ? GroupCoverage::Full : GroupCoverage::Partial;
    }

    // The number of groups with the full count at every pixel from `group`
    // (itself full) on, before `end`.
    int FullRun(int group, int end) const {
        int next = group + 1;
        while (next + kScanGroups <= end && IsFullQuad(counts_.data() + next * kGroupPixels)) next += kScanGroups;
        while (next < end) {
            uint64_t word;
            std::memcpy(&word, counts_.data() + next * kGroupPixels, 8);
            if (word != kFullWord) break;
            ++next;
        }
        return next - group;
    }

private:
    static constexpr uint64_t kFullWord = 0x1111111111111111ull;   // 17 in every byte
    static constexpr int kScanGroups = 4;   // 32 count bytes
    // Whether the 32 counts at `at` are all 0, or all the full count.
    static bool IsZeroQuad(const uint8_t* at) { return AllBytesAre(at, 0); }
    static bool IsFullQuad(const uint8_t* at) { return AllBytesAre(at, kSoftFullCount); }
    static bool AllBytesAre(const uint8_t* at, uint8_t value) {
#if defined(__SSE2__)
        const __m128i v = _mm_set1_epi8(static_cast<char>(value));
        const __m128i low = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), v);
        const __m128i high = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16)), v);
        return _mm_movemask_epi8(_mm_and_si128(low, high)) == 0xFFFF;
#else
        for (int i = 0; i < kScanGroups * kGroupPixels; ++i)
            if (at[i] != value) return false;
        return true;
#endif
    }
    // Samples and sums the counts of pixels first .. end − 1.
    void CountSpan(const uint8_t* const* rows, int first, int end, VectorPath path);
    // Whether the counts of the row at `mask` are those already made: see
    // PrepareRow.
    bool RepeatsLastRow(const uint8_t* mask, int32_t rowBytes);

    int width_;
    int cells_;
    std::vector<uint8_t> farRows_;     // dy = ±4: dx 0
    std::vector<uint8_t> nearRows_;    // dy = ±2: dx −2, 0, 2
    std::vector<uint8_t> diagonalRows_;   // dy = ±1: dx −1, 1
    std::vector<uint8_t> centreRow_;   // dy = 0: dx −4, −2, 0, 2, 4
    std::vector<uint8_t> counts_;
    SampleBlockCache blocks_;   // the judged blocks of the sample rows
    int outputRow_ = 0;         // rows prepared so far
    const uint8_t* lastMask_ = nullptr;   // the last prepared row's, with its row bytes
    int32_t lastRowBytes_ = 0;
    int alikeRows_ = 0;         // deepest sample rows in a row equal to the one 4 mask rows above
};

}  // namespace render
