// Cell counts of a group: CellCoverage's nibble arithmetic against the 16
// mask pixels of each cell counted one by one, on random words, on words
// with whole cells set (16 needs more than a nibble) and on every cell
// pattern of one pixel with the other pixels' cells full.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "render/coverage/coverage_counts.h"

namespace render_test {
namespace {

using render::CellCoverage;
using render::kCellMaskRows;
using render::kGroupPixels;

using RowWords = std::array<uint32_t, kCellMaskRows>;

// Pixel p's cell row in a mask word: mask byte p / 2 (the word's byte in
// memory order), its high nibble for the left pixel.
int CellRowBits(uint32_t word, int p) {
    const uint32_t byte = (word >> (8 * (p / 2))) & 0xFF;
    const uint32_t nibble = p % 2 == 0 ? byte >> 4 : byte & 15;
    return __builtin_popcount(nibble);
}

std::string Describe(const RowWords& rows) {
    char text[80];
    std::snprintf(text, sizeof text, "rows %08X %08X %08X %08X", rows[0], rows[1], rows[2], rows[3]);
    return text;
}

void ExpectCountsOf(const RowWords& rows) {
    const uint64_t packed = CellCoverage::CellCounts(rows[0], rows[1], rows[2], rows[3]);
    for (int p = 0; p < kGroupPixels; ++p) {
        int expected = 0;
        for (const uint32_t word : rows) expected += CellRowBits(word, p);
        const auto got = static_cast<int>((packed >> (8 * p)) & 0xFF);
        ASSERT_EQ(got, expected) << Describe(rows) << " pixel " << p;
    }
}

TEST(CellCounts, MatchTheMaskPixelsCountedOneByOne) {
    std::mt19937 rng(1612);
    // Random bits, and words biased towards all set so cells of 13 to 16
    // (which overflow a nibble if summed there) come often.
    for (int trial = 0; trial < 20000; ++trial) {
        RowWords rows{};
        for (uint32_t& word : rows) {
            word = static_cast<uint32_t>(rng());
            if (trial % 2 == 1) word |= static_cast<uint32_t>(rng()) | static_cast<uint32_t>(rng());
        }
        ASSERT_NO_FATAL_FAILURE(ExpectCountsOf(rows));
    }
}

TEST(CellCounts, EveryPatternOfOneCellBesideFullOnes) {
    for (int p = 0; p < kGroupPixels; ++p) {
        const int shift = 8 * (p / 2) + (p % 2 == 0 ? 4 : 0);
        for (uint32_t cell = 0; cell < (1u << 16); ++cell) {
            RowWords rows{};
            for (int r = 0; r < kCellMaskRows; ++r) {
                const uint32_t nibble = (cell >> (4 * r)) & 15;
                rows[r] = (0xFFFFFFFFu & ~(15u << shift)) | (nibble << shift);
            }
            ASSERT_NO_FATAL_FAILURE(ExpectCountsOf(rows));
        }
    }
}

}  // namespace
}  // namespace render_test
