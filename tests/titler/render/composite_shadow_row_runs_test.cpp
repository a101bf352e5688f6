// A figure row's runs on wide rows with long runs and gaps (many whole
// vectors of one value, ends at and next to 64-byte edges) against the row's
// pixels read one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "render/shadow_runs.h"

namespace render_test {
namespace {

using Runs = std::vector<render::Run>;
using render::Run;

bool PixelSet(const std::vector<uint8_t>& row, int32_t x) { return (row[x / 8] >> (7 - x % 8)) & 1; }

std::vector<Run> PixelRuns(const std::vector<uint8_t>& row) {
    std::vector<Run> runs;
    const auto width = static_cast<int32_t>(8 * row.size());
    for (int32_t x = 0; x < width; ++x) {
        if (!PixelSet(row, x)) continue;
        if (!runs.empty() && runs.back().x1 == x) {
            ++runs.back().x1;
        } else {
            runs.push_back(Run{x, x + 1});
        }
    }
    return runs;
}

std::string Describe(const std::vector<Run>& runs) {
    std::ostringstream s;
    for (const Run& r : runs) s << "[" << r.x0 << "," << r.x1 << ") ";
    return s.str();
}

// A pixel position near a 64-byte edge (exactly on it, a pixel or a byte
// either side) or anywhere.
int32_t Position(std::mt19937& rng, int32_t width) {
    auto Int = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    if (Int(0, 1) == 0) return Int(0, width);
    constexpr int32_t kBlockPixels = 8 * 64;
    static const int32_t kNudges[] = {0, 1, -1, 8, -8, 7, -7};
    const int32_t at = kBlockPixels * Int(0, width / kBlockPixels) + kNudges[Int(0, 6)];
    return std::clamp(at, 0, width);
}

TEST(ShadowRowRuns, WideRowsOfLongRunsMatchTheirPixels) {
    std::mt19937 rng(6151);
    auto Int = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int i = 0; i < 4000; ++i) {
        const int32_t bytes = Int(1, 400);
        const int32_t width = 8 * bytes;
        std::vector<uint8_t> row(static_cast<size_t>(bytes), 0);
        // A few long runs (set) and holes (cleared) between random ends.
        for (int k = Int(0, 5); k > 0; --k) {
            int32_t x0 = Position(rng, width), x1 = Position(rng, width);
            if (x1 < x0) std::swap(x0, x1);
            const bool set = Int(0, 2) != 0;
            for (int32_t x = x0; x < x1; ++x) {
                const auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
                row[x / 8] = set ? (row[x / 8] | bit) : (row[x / 8] & ~bit);
            }
        }
        Runs runs;
        render::AppendRowRuns(row.data(), bytes, runs);
        const Runs want = PixelRuns(row);
        ASSERT_TRUE(runs == want) << "case " << i << ", " << bytes << " bytes: got " << Describe(runs) << "want "
                                  << Describe(want);
    }
}

}  // namespace
}  // namespace render_test
