// Private to the platform layer: the wide stroke's row sweep for pens
// thousands of pixels high, where SpanEnds over every footprint row of
// every output row costs rows x pen height. Blocks of the sum that cannot
// hold the row's ends, by their bounds, are passed over.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <span>
#include <vector>

namespace gdi {

// The least and greatest of any range of a fixed array, in constant time.
class RangeExtremes {
public:
    RangeExtremes() = default;
    explicit RangeExtremes(std::span<const int> values);
    // Over [begin, end), end > begin; in line, as a row's sweep asks for
    // dozens.
    int Min(int begin, int end) const {
        const int level = std::bit_width(static_cast<unsigned>(end - begin)) - 1;
        const std::vector<int>& row = mins_[static_cast<size_t>(level)];
        return std::min(row[static_cast<size_t>(begin)], row[static_cast<size_t>(end - (1 << level))]);
    }
    int Max(int begin, int end) const {
        const int level = std::bit_width(static_cast<unsigned>(end - begin)) - 1;
        const std::vector<int>& row = maxes_[static_cast<size_t>(level)];
        return std::max(row[static_cast<size_t>(begin)], row[static_cast<size_t>(end - (1 << level))]);
    }

private:
    // Level k holds the extremes of the 2^k values from each index on.
    std::vector<std::vector<int>> mins_, maxes_;
};

// The least left and greatest right of each block of kBoundBlock entries
// (and of each group of kBoundGroup blocks) of a piece's left and right
// arrays, the first block starting at entry 0.
constexpr int kBoundBlock = 128;
constexpr int kBoundGroup = 8;
struct BlockExtremes {
    BlockExtremes(std::span<const int> left, std::span<const int> right);
    std::vector<int> blockMin, blockMax, groupMin, groupMax;
};

// Two pairs of arrays summed entry by entry: entries j of aLeft and aRight
// with entries j + shift of bLeft and bRight.
struct SummedEnds {
    const int* aLeft;
    const int* aRight;
    const BlockExtremes* aBlocks;
    const int* bLeft;
    const int* bRight;
    const RangeExtremes* bLeftRanges;    // minima of bLeft
    const RangeExtremes* bRightRanges;   // maxima of bRight
    int shift;
};

// As SpanEnds over entries [first, end) of the sums: low = the least left
// sum, high = the greatest right sum; except that once low is at most
// `lowEnough` it may be any value at most that, and once high is at least
// `highEnough` any value at least that (the caller clamps there). `guess`,
// an entry in range, is summed first: an entry likely to hold an end makes
// the other blocks' bounds cut them off.
void BoundedSpanEnds(const SummedEnds& ends, int first, int end, int guess, int lowEnough, int highEnough, int& low,
                     int& high);

}  // namespace gdi
