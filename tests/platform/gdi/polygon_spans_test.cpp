// Polygon scan conversion, which walks each edge's crossings down its rows,
// yields exactly the spans of the literal conversion that divides afresh on
// every row: random polygons small and large, self-crossing, with flat and
// repeated points, under both fill modes.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <vector>

#include "gdi/scan_convert.h"
#include "slow_polygon_support.h"

namespace {

struct Range {
    int lo, hi, points;
};

// Small figures full of ties, mask-sized ones, and the whole 16-bit range.
constexpr Range kRanges[] = {{-6, 6, 5}, {-40, 40, 12}, {0, 8000, 40}, {-32768, 32767, 9}};

std::string Describe(const std::vector<POINT>& points, int fillMode) {
    std::ostringstream out;
    out << (fillMode == WINDING ? "WINDING" : "ALTERNATE") << ":";
    for (const POINT& p : points) out << " " << p.x << "," << p.y;
    return out.str();
}

TEST(GdiPolygonSpans, WalkedEdgesMatchDividedCrossingsOnRandomPolygons) {
    std::mt19937 rng(2026);
    for (const Range& range : kRanges) {
        auto coordinate = [&] { return std::uniform_int_distribution<int>(range.lo, range.hi)(rng); };
        for (int run = 0; run < 300; ++run) {
            const int count = std::uniform_int_distribution<int>(3, range.points)(rng);
            std::vector<POINT> points;
            for (int i = 0; i < count; ++i) {
                POINT p{static_cast<int16_t>(coordinate()), static_cast<int16_t>(coordinate())};
                // Some points repeat the last one's row or the point itself.
                if (!points.empty() && run % 3 == 0 && i % 2 == 1) p.y = points.back().y;
                if (!points.empty() && run % 7 == 0 && i % 3 == 2) p = points.back();
                points.push_back(p);
            }
            // Large ranges: rows only near the middle, so that runs stay quick.
            if (range.hi - range.lo > 10000)
                for (POINT& p : points) p.y = static_cast<int16_t>(p.y / 64);
            for (int fillMode : {ALTERNATE, WINDING}) {
                gdi::SpanSet walked, divided;
                gdi::PolygonSpans(walked, points, fillMode);
                gdireftest::SlowPolygonSpans(divided, points, fillMode);
                const auto& a = walked.Spans();
                const auto& b = divided.Spans();
                ASSERT_EQ(a.size(), b.size()) << Describe(points, fillMode);
                for (size_t i = 0; i < a.size(); ++i)
                    ASSERT_TRUE(a[i].y == b[i].y && a[i].x0 == b[i].x0 && a[i].x1 == b[i].x1)
                        << "span " << i << " row " << b[i].y << " " << Describe(points, fillMode);
            }
        }
    }
}

}  // namespace
