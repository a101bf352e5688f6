// Soft-shadow counts: the counts SoftCoverage hands out (blocks judged whole
// as all set or all clear, the rest sampled) against the 17 samples counted
// one by one, on wide rows with long full and empty stretches, on every
// vector path, with rows prepared in order and out of order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "frame_support.h"
#include "render/coverage/coverage_counts.h"
#include "vector_path_support.h"

namespace render_test {
namespace {

using render::GroupCoverage;
using render::kGroupPixels;
using render::VectorPath;

// The pattern's offsets in output pixels (dx, dy).
constexpr int kPattern[17][2] = {{0, -4}, {-2, -2}, {0, -2}, {2, -2}, {-1, -1}, {1, -1}, {-4, 0}, {-2, 0}, {0, 0},
                                 {2, 0},  {4, 0},   {-1, 1}, {1, 1},  {-2, 2},  {0, 2},  {2, 2},  {0, 4}};

// Sample (dx, dy) of output pixel (x, y): mask pixel (4 (x + 4 + dx), 4 (y + 4 + dy)).
int DirectCount(const TestMask& mask, int x, int y) {
    int count = 0;
    for (const auto& offset : kPattern) count += mask.Get(4 * (x + 4 + offset[0]), 4 * (y + 4 + offset[1])) ? 1 : 0;
    return count;
}

class SoftMaskMaker {
public:
    explicit SoftMaskMaker(uint32_t seed) : rng_(seed) {}
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    // Wide filled rectangles (full blocks inside, empty ones around) with a
    // few holes, or noise, or a handful of points.
    std::string Fill(TestMask& mask) {
        const int style = Int(0, 3);
        if (style <= 1) {
            for (int k = Int(1, 3); k > 0; --k) {
                const int x = Int(-100, mask.width() / 2), y = Int(-60, mask.height() / 2);
                mask.Fill(x, y, x + Int(40, mask.width() + 100), y + Int(16, mask.height() + 60));
            }
            for (int k = Int(0, 6); k > 0; --k) mask.Set(Int(0, mask.width() - 1), Int(0, mask.height() - 1), false);
            return "blocks";
        }
        if (style == 2) {
            for (int y = 0; y < mask.height(); ++y)
                for (int x = 0; x < mask.width(); ++x) mask.Set(x, y, Int(0, 7) != 0);
            return "dense noise";
        }
        for (int k = Int(0, 20); k > 0; --k) mask.Set(Int(0, mask.width() - 1), Int(0, mask.height() - 1));
        return "points";
    }

private:
    std::mt19937 rng_;
};

// Checks one prepared row: every group's counts and kind, the search for
// covered groups and the length of full runs.
void CheckRow(const render::SoftCoverage& soft, const TestMask& mask, int width, int y, const std::string& context) {
    const int groups = (width + kGroupPixels - 1) / kGroupPixels;
    std::vector<uint8_t> counts(static_cast<size_t>(groups) * kGroupPixels, 0);
    std::vector<GroupCoverage> kinds(groups);
    for (int g = 0; g < groups; ++g) {
        uint8_t group[kGroupPixels] = {};
        kinds[g] = soft.Group(g, group);
        if (kinds[g] != GroupCoverage::Empty) std::copy(group, group + kGroupPixels, counts.begin() + g * kGroupPixels);
    }
    for (int x = 0; x < width; ++x) {
        ASSERT_EQ(int{counts[x]}, DirectCount(mask, x, y)) << context << " row " << y << " pixel " << x;
    }
    for (int g = 0; g < groups; ++g) {
        const bool empty = std::all_of(counts.begin() + g * kGroupPixels, counts.begin() + (g + 1) * kGroupPixels,
                                       [](uint8_t n) { return n == 0; });
        const bool full = std::all_of(counts.begin() + g * kGroupPixels, counts.begin() + (g + 1) * kGroupPixels,
                                      [](uint8_t n) { return n == render::kSoftFullCount; });
        const GroupCoverage expected = empty ? GroupCoverage::Empty : full ? GroupCoverage::Full : GroupCoverage::Partial;
        ASSERT_EQ(kinds[g], expected) << context << " row " << y << " group " << g;
        const int next = soft.NextCovered(g, groups);
        ASSERT_GE(next, g) << context << " row " << y << " group " << g;
        for (int skipped = g; skipped < next; ++skipped) {
            ASSERT_EQ(kinds[skipped], GroupCoverage::Empty)
                << context << " row " << y << " search from " << g << " skipped group " << skipped;
        }
        if (kinds[g] == GroupCoverage::Full) {
            int run = 1;
            while (g + run < groups && kinds[g + run] == GroupCoverage::Full) ++run;
            ASSERT_EQ(soft.FullRun(g, groups), run) << context << " row " << y << " group " << g;
        }
    }
}

enum class RowOrder { Consecutive, Shuffled };

TEST(SoftCoverageCounts, JudgedBlocksGiveTheCountsOfEverySample) {
    for (const VectorPath path : PathsOfThisCpu()) {
        const PathScope scope(path);
        SoftMaskMaker maker(8086);
        for (int trial = 0; trial < 160; ++trial) {
            const int width = maker.Int(1, 700);
            const int height = maker.Int(1, 12);
            TestMask mask = TestMask::ForFrame(width, height);
            const std::string style = maker.Fill(mask);
            const RowOrder order = trial % 3 == 2 ? RowOrder::Shuffled : RowOrder::Consecutive;
            std::vector<int> rows(height);
            for (int y = 0; y < height; ++y) rows[y] = y;
            if (order == RowOrder::Shuffled) {
                // Rows out of order and some twice: the kept judgements of
                // other rows must not be taken for them.
                for (int k = 0; k < height; ++k) rows.push_back(maker.Int(0, height - 1));
                std::shuffle(rows.begin(), rows.end(), std::mt19937(trial));
            }
            char context[120];
            std::snprintf(context, sizeof context, "%s trial %d width %d height %d %s %s",
                          path == VectorPath::Avx2 ? "avx2" : "sse2", trial, width, height, style.c_str(),
                          order == RowOrder::Shuffled ? "shuffled rows" : "rows in order");
            render::SoftCoverage soft(width);
            for (const int y : rows) {
                soft.PrepareRow(mask.bits() + static_cast<int64_t>(4 * y) * mask.rowBytes(), mask.rowBytes());
                ASSERT_NO_FATAL_FAILURE(CheckRow(soft, mask, width, y, context));
            }
        }
    }
}

// Rows whose ten sampled mask rows are alike keep the counts of the row
// before: tall masks of vertical bars, broken by points and by bars that
// start or end on some row, prepared in order, with a row left out now and
// then (the counts after the gap are made anew).
TEST(SoftCoverageCounts, RowsOfAlikeSampleRowsRepeatTheCountsBefore) {
    for (const VectorPath path : PathsOfThisCpu()) {
        const PathScope scope(path);
        SoftMaskMaker maker(6502);
        for (int trial = 0; trial < 120; ++trial) {
            const int width = maker.Int(1, 400);
            const int height = maker.Int(12, 60);
            TestMask mask = TestMask::ForFrame(width, height);
            for (int k = maker.Int(1, 4); k > 0; --k) {
                const int x = maker.Int(-40, mask.width() - 8);
                const int top = maker.Int(0, 3) == 0 ? maker.Int(0, mask.height() - 1) : 0;
                const int bottom = maker.Int(0, 3) == 0 ? maker.Int(top, mask.height()) : mask.height();
                mask.Fill(x, top, x + maker.Int(8, mask.width()), bottom);
            }
            // Points on sample rows (multiples of 4) and between them.
            for (int k = maker.Int(0, 3); k > 0; --k) {
                mask.Set(maker.Int(0, mask.width() - 1), maker.Int(0, mask.height() - 1), maker.Int(0, 1) == 0);
            }
            char context[120];
            std::snprintf(context, sizeof context, "%s trial %d width %d height %d bars",
                          path == VectorPath::Avx2 ? "avx2" : "sse2", trial, width, height);
            render::SoftCoverage soft(width);
            const int gap = trial % 2 == 0 ? maker.Int(10, height - 1) : -1;
            for (int y = 0; y < height; ++y) {
                if (y == gap) continue;
                soft.PrepareRow(mask.bits() + static_cast<int64_t>(4 * y) * mask.rowBytes(), mask.rowBytes());
                ASSERT_NO_FATAL_FAILURE(CheckRow(soft, mask, width, y, std::string(context) + " gap " +
                                                                          std::to_string(gap)));
            }
        }
    }
}

}  // namespace
}  // namespace render_test
