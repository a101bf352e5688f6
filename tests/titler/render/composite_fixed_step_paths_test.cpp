// FixedStep on every vector path: each value of each entry of the table is
// the integer quotient (to − from) ÷ steps, truncated towards 0.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "render/compositing/composite_vectors.h"
#include "vector_path_support.h"
#include "render/coverage/coverage_tables.h"

namespace render_test {
namespace {

using render::CoverageScale;
using render::FixedEntry;
using render::FixedTable;
using render::VectorPath;

int32_t* Values(FixedEntry& e, int c) {
    int32_t* values[4] = {&e.w0, &e.wr, &e.wg, &e.wb};
    return values[c];
}

// Every value of every entry (the table's own differences), compared with
// the integer division; the message names the path, entry and component.
void ExpectQuotients(VectorPath path, CoverageScale scale, const FixedTable& from, const FixedTable& to,
                     int32_t steps) {
    FixedTable f = from, t = to;
    FixedTable step = render::FixedStep(scale, from, to, steps);
    for (int n = 0; n < render::EntryCount(scale); ++n) {
        for (int c = 0; c < 4; ++c) {
            const int32_t difference = *Values(t[n], c) - *Values(f[n], c);
            ASSERT_EQ(*Values(step[n], c), difference / steps)
                << (path == VectorPath::Avx2 ? "avx2" : "sse2") << " entry " << n << " component " << c << " from "
                << *Values(f[n], c) << " to " << *Values(t[n], c) << " steps " << steps;
        }
    }
}

TEST(FixedStepPaths, EveryEntryMatchesIntegerDivisionOnEveryPath) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    for (const VectorPath path : PathsOfThisCpu()) {
        const PathScope scope(path);
        std::mt19937 rng(1223);
        std::uniform_int_distribution<int32_t> half(kMin / 2, kMax / 2);
        std::uniform_int_distribution<int32_t> stepCount(1, 70000);
        for (int i = 0; i < 3000; ++i) {
            const int32_t steps = i % 50 == 0 ? (1 << 22) - 1 : stepCount(rng);
            FixedTable from{}, to{};
            for (int n = 0; n < render::kMaxTableEntries; ++n) {
                for (int c = 0; c < 4; ++c) {
                    // Halves never overflow the difference; every third one
                    // is a multiple of steps or one off it either way, next
                    // to a whole quotient.
                    const int32_t start = half(rng);
                    int32_t difference = half(rng);
                    if ((n + c) % 3 == 0) difference = (difference / steps) * steps + (c % 3) - 1;
                    *Values(from[n], c) = start;
                    *Values(to[n], c) = start + difference;
                }
            }
            const CoverageScale scale = i % 2 == 0 ? CoverageScale::Normal : CoverageScale::Soft;
            ASSERT_NO_FATAL_FAILURE(ExpectQuotients(path, scale, from, to, steps));
        }
    }
}

}  // namespace
}  // namespace render_test
