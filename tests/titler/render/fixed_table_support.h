// Random fixed-point colour tables for tests of the row steps.
#pragma once

#include <cstdint>
#include <random>

#include "render/coverage/coverage_tables.h"

namespace render_test {

// Values in [−limit, limit) for the scale's entries, 0 past them.
inline render::FixedTable RandomFixedTable(std::mt19937& rng, render::CoverageScale scale, int32_t limit) {
    std::uniform_int_distribution<int32_t> value(-limit, limit - 1);
    render::FixedTable table{};
    for (int n = 0; n < render::EntryCount(scale); ++n) {
        table[n] = render::FixedEntry{value(rng), value(rng), value(rng), value(rng)};
    }
    return table;
}

}  // namespace render_test
