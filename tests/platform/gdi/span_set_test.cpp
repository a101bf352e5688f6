// SpanSet::Normalize leaves each row's pixels as its maximal runs in order,
// whatever order the spans came in: in order, in order but overlapping and
// touching, out of order late in the list, or shuffled, compared with a
// per-pixel model; and the bounds it notes for span fills to skip clipping
// say exactly whether every span lies inside a box, through later moves and
// never once spans were added after it.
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

// Whether every span lies inside [left, right) × [top, bottom), span by span.
bool AllWithin(const std::vector<gdi::Span>& spans, int left, int top, int right, int bottom) {
    return std::all_of(spans.begin(), spans.end(), [&](const gdi::Span& s) {
        return s.x0 >= left && s.x1 <= right && s.y >= top && s.y < bottom;
    });
}

enum class After { Nothing, Moved, Added, AddedAndMoved };

TEST(GdiSpanSet, KnownWithinIsExactAfterNormalizeAndNeverWrongAfterChanges) {
    std::mt19937 rng(7);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (After after : {After::Nothing, After::Moved, After::Added, After::AddedAndMoved}) {
        for (int run = 0; run < 600; ++run) {
            gdi::SpanSet set;
            std::ostringstream log;
            const int count = pick(1, 12);
            for (int i = 0; i < count; ++i) {
                const int x0 = pick(-10, 30), y = pick(-5, 8), x1 = x0 + pick(1, 10);
                set.Add(y, x0, x1);
                log << " add " << y << ":[" << x0 << "," << x1 << ")";
            }
            set.Normalize();
            if (after == After::Added || after == After::AddedAndMoved) {
                const int x0 = pick(-40, 60), y = pick(-20, 20), x1 = x0 + pick(1, 10);
                set.Add(y, x0, x1);
                log << " then add " << y << ":[" << x0 << "," << x1 << ")";
            }
            if (after == After::Moved || after == After::AddedAndMoved) {
                const int dx = pick(-15, 15), dy = pick(-6, 6);
                set.Offset(dx, dy);
                log << " then move " << dx << "," << dy;
            }
            const int left = pick(-12, 10), top = pick(-6, 4);
            const int right = left + pick(0, 40), bottom = top + pick(0, 14);
            const bool known = set.KnownWithin(left, top, right, bottom);
            const bool within = AllWithin(set.Spans(), left, top, right, bottom);
            log << " box [" << left << "," << right << ") x [" << top << "," << bottom << ")";
            if (after == After::Added || after == After::AddedAndMoved) {
                // Not known is always safe; known must be right.
                EXPECT_TRUE(!known || within) << log.str();
            } else {
                EXPECT_EQ(known, within) << log.str();
            }
        }
    }
}

}  // namespace
