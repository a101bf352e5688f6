// The cell coverage's searches along an output row: the next covered group
// and the length of a run of full groups, on every vector path, against the
// four mask rows of each group read one by one, on random rows of empty,
// full and partly covered groups, from every start and to every end.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "render/coverage/coverage_counts.h"
#include "vector_path_support.h"

namespace render_test {
namespace {

using render::CellCoverage;
using render::kCellMaskRows;
using render::kGroupMaskBytes;
using render::VectorPath;

enum class GroupKind { Empty, Partial, Full };

// Four mask rows of `groups` groups, with padding past the last group so a
// search may read whole blocks there.
class GroupRows {
public:
    GroupRows(int groups, uint32_t seed) : groups_(groups), rowBytes_(groups * kGroupMaskBytes + 64) {
        bytes_.assign(static_cast<size_t>(rowBytes_) * kCellMaskRows, 0);
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        // Stretches of one kind, so blocks of 8 are wholly empty or full
        // as often as mixed; a partial group has one random pixel of one row
        // missing or present.
        int g = 0;
        while (g < groups) {
            const auto kind = static_cast<GroupKind>(pick(3));
            for (int n = 1 + pick(20); n > 0 && g < groups; --n, ++g) Fill(g, kind, rng);
        }
        // The padding holds bits too: nothing past `end` may count.
        for (int r = 0; r < kCellMaskRows; ++r) {
            for (int b = groups * kGroupMaskBytes; b < rowBytes_; ++b) bytes_[r * rowBytes_ + b] = static_cast<uint8_t>(rng());
        }
    }

    int groups() const { return groups_; }
    CellCoverage Coverage(VectorPath path) const { return CellCoverage(bytes_.data(), rowBytes_, path); }

    bool IsEmpty(int g) const { return Or(g) == 0; }
    bool IsFull(int g) const { return And(g) == 0xFFFFFFFFu; }
    std::string Describe(int g) const {
        char text[64];
        std::snprintf(text, sizeof text, "group %d: %08X %08X %08X %08X", g, WordAt(0, g), WordAt(1, g), WordAt(2, g),
                      WordAt(3, g));
        return text;
    }

private:
    void Fill(int g, GroupKind kind, std::mt19937& rng) {
        const uint32_t base = kind == GroupKind::Full ? 0xFFFFFFFFu : 0u;
        for (int r = 0; r < kCellMaskRows; ++r) SetWord(r, g, base);
        if (kind == GroupKind::Partial) {
            const int row = static_cast<int>(rng() % kCellMaskRows);
            const uint32_t bit = 1u << (rng() % 32);
            // Most partial groups are nearly full or nearly empty.
            if (rng() % 2 == 0) {
                for (int r = 0; r < kCellMaskRows; ++r) SetWord(r, g, 0xFFFFFFFFu);
                SetWord(row, g, ~bit);
            } else {
                SetWord(row, g, bit);
            }
        }
    }
    uint32_t WordAt(int row, int g) const {
        uint32_t word;
        std::memcpy(&word, &bytes_[row * rowBytes_ + g * kGroupMaskBytes], 4);
        return word;
    }
    void SetWord(int row, int g, uint32_t word) { std::memcpy(&bytes_[row * rowBytes_ + g * kGroupMaskBytes], &word, 4); }
    uint32_t Or(int g) const { return WordAt(0, g) | WordAt(1, g) | WordAt(2, g) | WordAt(3, g); }
    uint32_t And(int g) const { return WordAt(0, g) & WordAt(1, g) & WordAt(2, g) & WordAt(3, g); }

    int groups_;
    int rowBytes_;
    std::vector<uint8_t> bytes_;
};

const char* PathName(VectorPath path) { return path == VectorPath::Avx2 ? "avx2" : "sse2"; }

// The first covered group in [from, end), or end.
int FirstCovered(const GroupRows& rows, int from, int end) {
    while (from < end && rows.IsEmpty(from)) ++from;
    return from;
}

TEST(GroupSearch, NextCoveredIsNeverPastTheFirstCoveredGroupAndExactWithAvx2) {
    for (const VectorPath path : PathsOfThisCpu()) {
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            const GroupRows rows(1 + static_cast<int>(seed * 7 % 90), seed);
            const CellCoverage coverage = rows.Coverage(path);
            for (int end = 0; end <= rows.groups(); ++end) {
                for (int from = 0; from <= end; ++from) {
                    const int first = FirstCovered(rows, from, end);
                    const int found = coverage.NextCovered(from, end);
                    ASSERT_GE(found, from) << PathName(path) << " seed " << seed << " from " << from << " end " << end;
                    ASSERT_LE(found, first) << PathName(path) << " seed " << seed << " from " << from << " end " << end
                                            << " " << rows.Describe(first);
                    if (path == VectorPath::Avx2) {
                        ASSERT_EQ(found, first) << "seed " << seed << " from " << from << " end " << end << " "
                                                << rows.Describe(found);
                    }
                }
            }
        }
    }
}

TEST(GroupSearch, FullRunEndsAtTheFirstGroupThatIsNotFull) {
    for (const VectorPath path : PathsOfThisCpu()) {
        for (uint32_t seed = 100; seed < 140; ++seed) {
            const GroupRows rows(1 + static_cast<int>(seed * 11 % 90), seed);
            const CellCoverage coverage = rows.Coverage(path);
            for (int group = 0; group < rows.groups(); ++group) {
                if (!rows.IsFull(group)) continue;
                for (int end = group + 1; end <= rows.groups(); ++end) {
                    int stop = group + 1;
                    while (stop < end && rows.IsFull(stop)) ++stop;
                    ASSERT_EQ(coverage.FullRun(group, end), stop - group)
                        << PathName(path) << " seed " << seed << " group " << group << " end " << end << " "
                        << rows.Describe(stop < end ? stop : group);
                }
            }
        }
    }
}

}  // namespace
}  // namespace render_test
