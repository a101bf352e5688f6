// SpanSet::Normalize leaves each row's pixels as its maximal runs in order,
// whatever order the spans came in: in order, in order but overlapping and
// touching, out of order late in the list, or shuffled, compared with a
// per-pixel model.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "gdi/dc_internal.h"

namespace {

enum class Order { Sorted, OneOutOfPlace, Shuffled };

// The maximal runs of the pixels the spans cover, row by row.
std::vector<gdi::Span> ModelRuns(const std::vector<gdi::Span>& spans) {
    std::set<std::pair<int, int>> pixels;   // (y, x)
    for (const gdi::Span& s : spans)
        for (int x = s.x0; x < s.x1; ++x) pixels.insert({s.y, x});
    std::vector<gdi::Span> runs;
    for (const auto& [y, x] : pixels) {
        if (!runs.empty() && runs.back().y == y && runs.back().x1 == x) ++runs.back().x1;
        else runs.push_back(gdi::Span{y, x, x + 1});
    }
    return runs;
}

std::string Describe(const std::vector<gdi::Span>& spans) {
    std::ostringstream out;
    for (const gdi::Span& s : spans) out << " " << s.y << ":[" << s.x0 << "," << s.x1 << ")";
    return out.str();
}

TEST(GdiSpanSet, NormalizeGivesEachRowsMaximalRunsInOrder) {
    std::mt19937 rng(99);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (Order order : {Order::Sorted, Order::OneOutOfPlace, Order::Shuffled}) {
        for (int run = 0; run < 400; ++run) {
            std::vector<gdi::Span> spans;
            const int count = pick(0, 30);
            for (int i = 0; i < count; ++i) {
                const int x0 = pick(-20, 40);
                spans.push_back(gdi::Span{pick(-3, 5), x0, x0 + pick(1, 12)});
            }
            const auto before = [](const gdi::Span& a, const gdi::Span& b) {
                return a.y != b.y ? a.y < b.y : a.x0 < b.x0;
            };
            if (order != Order::Shuffled) std::sort(spans.begin(), spans.end(), before);
            if (order == Order::OneOutOfPlace && spans.size() > 2) {
                const size_t from = static_cast<size_t>(pick(0, static_cast<int>(spans.size()) - 1));
                const gdi::Span moved = spans[from];
                spans.erase(spans.begin() + static_cast<long>(from));
                spans.push_back(moved);
            }
            gdi::SpanSet set;
            for (const gdi::Span& s : spans) set.Add(s.y, s.x0, s.x1);
            set.Normalize();
            const std::vector<gdi::Span> expected = ModelRuns(spans);
            const std::vector<gdi::Span>& got = set.Spans();
            ASSERT_EQ(Describe(got), Describe(expected)) << "input" << Describe(spans);
        }
    }
}

}  // namespace
