// NextRowTables gives the values, blend table and lane table that stepping
// with AddFixedStep, then TableFromFixed and LanesOf give, on any values that
// do not overflow, on every vector path of this CPU.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "render/compositing/row_tables.h"
#include "fixed_table_support.h"
#include "vector_path_support.h"

namespace render_test {
namespace {

using render::CoverageScale;
using render::FixedTable;

// Any values whose sums with a step do not overflow: half the int32 range.
constexpr int32_t kHalfRange = 1 << 30;

template <class T>
bool SameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(NextRowTables, MatchesStepThenTablesOnAnyValues) {
    for (const render::VectorPath path : PathsOfThisCpu()) {
        const PathScope scope(path);
        const char* pathName = path == render::VectorPath::Avx2 ? "avx2 " : "sse2 ";
        std::mt19937 rng(5150);
        for (int trial = 0; trial < 4000; ++trial) {
            const CoverageScale scale = trial % 2 == 0 ? CoverageScale::Normal : CoverageScale::Soft;
            const auto rowStep = trial % 3 == 0 ? render::RowStep::Keep : render::RowStep::Add;
            const FixedTable start = RandomFixedTable(rng, scale, kHalfRange);
            const FixedTable step = RandomFixedTable(rng, scale, kHalfRange);

            FixedTable wantValues = start;
            if (rowStep == render::RowStep::Add) render::AddFixedStep(scale, wantValues, step);
            const render::BlendTable wantTable = render::TableFromFixed(scale, wantValues);
            const render::LaneTable wantLanes = render::LanesOf(wantTable);

            FixedTable values = start;
            // Tables left from an earlier row, filled with garbage.
            render::BlendTable table;
            render::LaneTable lanes;
            std::memset(&table, 0xA5, sizeof table);
            std::memset(&lanes, 0x5A, sizeof lanes);
            render::NextRowTables(scale, values, step, rowStep, table, lanes);
            ASSERT_TRUE(SameBytes(values, wantValues)) << pathName << "trial " << trial << ": values";
            for (int n = 0; n < render::kMaxTableEntries; ++n) {
                ASSERT_TRUE(SameBytes(table[n], wantTable[n]))
                    << pathName << "trial " << trial << ": table entry " << n;
                ASSERT_TRUE(SameBytes(lanes[n], wantLanes[n])) << pathName << "trial " << trial << ": lane entry " << n;
            }
        }
    }
}

}  // namespace
}  // namespace render_test
