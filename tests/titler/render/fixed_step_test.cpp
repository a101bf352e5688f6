// FixedStep: each step value is the difference divided by the step count,
// truncated towards 0, exactly as the integer division gives it.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

#include "render/coverage/coverage_tables.h"

namespace render_test {
namespace {

using render::CoverageScale;
using render::FixedEntry;
using render::FixedTable;

// Every entry of `to` is from + difference, componentwise, for the chosen
// differences; the step must equal difference / steps in integer arithmetic.
void ExpectIntegerQuotients(const int32_t (&differences)[4], int32_t steps) {
    FixedTable from{};
    FixedTable to{};
    for (int n = 0; n < render::kMaxTableEntries; ++n) {
        to[n] = FixedEntry{differences[0], differences[1], differences[2], differences[3]};
    }
    const FixedTable step = render::FixedStep(CoverageScale::Soft, from, to, steps);
    const FixedEntry& s = step[render::kSoftFullCount];
    const int32_t got[4] = {s.w0, s.wr, s.wg, s.wb};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(got[c], differences[c] / steps) << "difference " << differences[c] << " steps " << steps;
    }
}

TEST(FixedStep, MatchesIntegerDivisionAtTheEdges) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const int32_t stepCounts[] = {1, 2, 3, 7, 255, 1919, 1920, 32767, 65535, (1 << 22) - 1, 1 << 22, kMax};
    for (int32_t steps : stepCounts) {
        // Quotients just below, at and just above whole numbers, both signs.
        const int32_t near = steps == kMax ? kMax : steps * (kMax / steps);
        ExpectIntegerQuotients({kMin, kMax, near, near - 1}, steps);
        ExpectIntegerQuotients({-near, -(near - 1), steps - 1, -(steps - 1)}, steps);
        ExpectIntegerQuotients({0, 1, -1, kMin + 1}, steps);
    }
}

TEST(FixedStep, MatchesIntegerDivisionOnRandomValues) {
    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int32_t> value(std::numeric_limits<int32_t>::min(),
                                                 std::numeric_limits<int32_t>::max());
    std::uniform_int_distribution<int32_t> steps(1, 70000);
    for (int i = 0; i < 20000; ++i) {
        const int32_t n = steps(rng);
        // Multiples of n plus a small remainder land next to whole quotients.
        const int32_t whole = static_cast<int32_t>((value(rng) / n) * static_cast<int64_t>(n));
        ExpectIntegerQuotients({value(rng), whole, whole > 0 ? whole - 1 : whole + 1, value(rng) % (4 * n)}, n);
    }
}

}  // namespace
}  // namespace render_test
