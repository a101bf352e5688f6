// Range extremes by doubling tables, block bounds, and the bounded sweep of
// one output row: a block is summed only when its least left plus the least
// footprint left over its range could lower the row's low, or its greatest
// right plus the greatest footprint right could raise its high.
#include "gdi/bounded_span_ends.h"

#include <algorithm>
#include <bit>
#include <climits>

#include "gdi/span_ends.h"

namespace gdi {

RangeExtremes::RangeExtremes(std::span<const int> values) {
    mins_.emplace_back(values.begin(), values.end());
    maxes_.emplace_back(values.begin(), values.end());
    for (size_t span = 2; span <= values.size(); span *= 2) {
        const std::vector<int>& lowBelow = mins_.back();
        const std::vector<int>& highBelow = maxes_.back();
        const size_t count = values.size() - span + 1, half = span / 2;
        std::vector<int> lows(count), highs(count);
        for (size_t i = 0; i < count; ++i) {
            lows[i] = std::min(lowBelow[i], lowBelow[i + half]);
            highs[i] = std::max(highBelow[i], highBelow[i + half]);
        }
        mins_.push_back(std::move(lows));
        maxes_.push_back(std::move(highs));
    }
}

BlockExtremes::BlockExtremes(std::span<const int> left, std::span<const int> right) {
    const size_t blocks = (left.size() + kBoundBlock - 1) / kBoundBlock;
    blockMin.assign(blocks, INT_MAX);
    blockMax.assign(blocks, INT_MIN);
    for (size_t j = 0; j < left.size(); ++j) {
        blockMin[j / kBoundBlock] = std::min(blockMin[j / kBoundBlock], left[j]);
        blockMax[j / kBoundBlock] = std::max(blockMax[j / kBoundBlock], right[j]);
    }
    const size_t groups = (blocks + kBoundGroup - 1) / kBoundGroup;
    groupMin.assign(groups, INT_MAX);
    groupMax.assign(groups, INT_MIN);
    for (size_t b = 0; b < blocks; ++b) {
        groupMin[b / kBoundGroup] = std::min(groupMin[b / kBoundGroup], blockMin[b]);
        groupMax[b / kBoundGroup] = std::max(groupMax[b / kBoundGroup], blockMax[b]);
    }
}

namespace {

class RowEnds {
public:
    RowEnds(const SummedEnds& ends, int lowEnough, int highEnough)
        : ends_(ends), lowEnough_(lowEnough), highEnough_(highEnough) {}

    // Entries [from, to) summed one by one.
    void Sum(int from, int to) {
        if (to <= from) return;
        int blockLow, blockHigh;
        SpanEnds(ends_.aLeft + from, ends_.bLeft + from + ends_.shift, ends_.aRight + from,
                 ends_.bRight + from + ends_.shift, to - from, blockLow, blockHigh);
        low_ = std::min(low_, blockLow);
        high_ = std::max(high_, blockHigh);
    }
    // Whether entries [from, to), whose a values lie within [aMin, aMax],
    // could move an end that still matters.
    bool Could(int aMin, int aMax, int from, int to) const {
        const int s = ends_.shift;
        return (low_ > lowEnough_ && aMin + ends_.bLeftRanges->Min(from + s, to + s) < low_) ||
               (high_ < highEnough_ && aMax + ends_.bRightRanges->Max(from + s, to + s) > high_);
    }
    bool Settled() const { return low_ <= lowEnough_ && high_ >= highEnough_; }
    int Low() const { return low_; }
    int High() const { return high_; }

private:
    const SummedEnds& ends_;
    int lowEnough_, highEnough_;
    int low_ = INT_MAX, high_ = INT_MIN;
};

}  // namespace

void BoundedSpanEnds(const SummedEnds& ends, int first, int end, int guess, int lowEnough, int highEnough, int& low,
                     int& high) {
    RowEnds row(ends, lowEnough, highEnough);
    const BlockExtremes& blocks = *ends.aBlocks;
    // The guess's block first, as a start for the bounds.
    const int guessBlock = guess / kBoundBlock;
    const int guessFrom = std::max(first, guessBlock * kBoundBlock);
    const int guessTo = std::min(end, guessFrom - guessFrom % kBoundBlock + kBoundBlock);
    row.Sum(guessFrom, guessTo);
    constexpr int kGroupEntries = kBoundBlock * kBoundGroup;
    for (int group = first / kGroupEntries; group * kGroupEntries < end && !row.Settled(); ++group) {
        const int groupFrom = std::max(first, group * kGroupEntries);
        const int groupTo = std::min(end, (group + 1) * kGroupEntries);
        if (!row.Could(blocks.groupMin[static_cast<size_t>(group)], blocks.groupMax[static_cast<size_t>(group)],
                       groupFrom, groupTo))
            continue;
        for (int block = groupFrom / kBoundBlock; block * kBoundBlock < groupTo; ++block) {
            if (block == guessBlock) continue;
            const int from = std::max(groupFrom, block * kBoundBlock);
            const int to = std::min(groupTo, (block + 1) * kBoundBlock);
            if (row.Could(blocks.blockMin[static_cast<size_t>(block)], blocks.blockMax[static_cast<size_t>(block)],
                          from, to))
                row.Sum(from, to);
        }
    }
    low = row.Low();
    high = row.High();
}

}  // namespace gdi
