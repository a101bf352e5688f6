// The spline weight table and polygon smoothing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/memory.h"
#include "render/objects/spline.h"

namespace render_test {
namespace {

using render::MaskPoint;

// Checks fixed-point blend weights, where 0x10000 stands for one, and then the curves built from
// them. The table tests read the weights directly, while the polygon tests go through Smooth,
// which owns the output buffer and trims it to the count SmoothPolygon returns. Expected sizes
// follow from segments times steps, and shape checks allow for the rounding down of the weights.
// The allocation test switches failures on around a single call and must switch them off again
// before the last call, which has to succeed.
TEST(BuildSplineTable, EndsAreExactAndWeightsSumToOne) {
    SplineWeights* e = BuildSplineTable(kSplineSteps);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e[0].first, 0x2AAA) << "(1 − 0)³ ÷ 6";
    EXPECT_EQ(e[0].second, 0xAAAA) << "2 ÷ 3 at s = 0";
    EXPECT_EQ(e[kSplineSteps].first, 0);
    EXPECT_EQ(e[kSplineSteps].second, 0x8000 - 0x10000 + 0xAAAA) << "1 ÷ 2 − 1 + 2 ÷ 3 at s = 1";
    // s = 1/2: t = 0x8000, t³ = 0x2000: first = FixMul(0x2000, 0x2AAA) = 0x555.
    EXPECT_EQ(e[kSplineSteps / 2].first, 0x555);
    for (int j = 0; j <= kSplineSteps; ++j) {
        // A step and its mirror image supply the four weights of one curve point. At j = 0 they
        // are 0x2AAA + 0xAAAA + 0x2AAA + 0 = 0xFFFE, two short of one because each fraction is cut
        // off, hence the tolerance.
        const int32_t sum = e[j].first + e[j].second + e[kSplineSteps - j].second + e[kSplineSteps - j].first;
        EXPECT_NEAR(sum, 0x10000, 4) << "step " << j;
    }
    // The caller owns the table and has to release it.
    DisposePointer(e);
}

std::vector<MaskPoint> Smooth(const std::vector<MaskPoint>& points, bool closed) {
    // Room for one segment more than an open or closed run needs: n points make n - 1 segments, so
    // 5 points use 256 of the 321 slots.
    std::vector<MaskPoint> out(points.size() * kSplineSteps + 1);
    const int32_t n = SmoothPolygon(points.data(), out.data(), static_cast<int32_t>(points.size()), kSplineSteps,
                                    closed ? 1 : 0);
    out.resize(static_cast<size_t>(n));
    return out;
}

TEST(SmoothPolygon, YieldsSixtyFourPointsPerSegment) {
    const std::vector<MaskPoint> square{{0, 0}, {400, 0}, {400, 400}, {0, 400}, {0, 0}};
    struct Case {
        size_t points;
        // A closed polygon repeats its first point at the end, so the square's five points give
        // four segments, 4 × 64 = 256. A lone point has no segment and yields nothing.
        bool closed;
        size_t want;
    } cases[] = {{1, false, 0}, {2, false, 64}, {3, false, 128}, {4, false, 192}, {5, true, 256}};
    for (const Case& c : cases) {
        const std::vector<MaskPoint> in(square.begin(), square.begin() + static_cast<long>(c.points));
        EXPECT_EQ(Smooth(in, c.closed).size(), c.want) << c.points << " points";
    }
}

TEST(SmoothPolygon, StraightLineStaysOnItself) {
    const std::vector<MaskPoint> curve = Smooth({{100, 50}, {740, 50}}, false);
    ASSERT_EQ(curve.size(), 64u);
    int previous = 100;
    for (const MaskPoint& p : curve) {
        // The weights sum to a hair under one and the sum is rounded down.
        EXPECT_TRUE(p.y == 50 || p.y == 49) << p.y;
        // Starting from 100, this also proves that the start point itself is not emitted.
        EXPECT_GT(p.x, previous);
        previous = p.x;
    }
    EXPECT_NEAR(curve.back().x, 740, 1) << "ends on the last point";
}

TEST(SmoothPolygon, ClosedCurveJoinsSmoothlyAtTheFirstPoint) {
    const std::vector<MaskPoint> square{{100, 100}, {500, 100}, {500, 500}, {100, 500}, {100, 100}};
    const std::vector<MaskPoint> curve = Smooth(square, true);
    ASSERT_EQ(curve.size(), 256u);
    auto distance = [](MaskPoint a, MaskPoint b) { return std::hypot(a.x - b.x, a.y - b.y); };
    double largestStep = 0;
    for (size_t i = 1; i < curve.size(); ++i) largestStep = std::max(largestStep, distance(curve[i - 1], curve[i]));
    // The last point is the curve at the first point; the first emitted one
    // is one step on: the gap is an ordinary step, and the turn is smooth.
    EXPECT_LE(distance(curve.back(), curve.front()), largestStep * 1.01);
    const double dx1 = curve[0].x - curve.back().x, dy1 = curve[0].y - curve.back().y;
    const double dx0 = curve.back().x - curve[curve.size() - 2].x, dy0 = curve.back().y - curve[curve.size() - 2].y;
    // Cosine of the angle between the step into the seam and the step across it; above 0.99 the
    // turn is under about 8 degrees.
    const double cosine = (dx0 * dx1 + dy0 * dy1) / (std::hypot(dx0, dy0) * std::hypot(dx1, dy1));
    EXPECT_GT(cosine, 0.99);
    // Pushed outwards, the curve still passes near the corners' mean, the centre stays inside.
    for (const MaskPoint& p : curve) {
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, 600);
    }
}

TEST(SmoothPolygon, MissingMemorySmoothsNothingAndLeaksNothing) {
    const std::vector<MaskPoint> points{{0, 0}, {400, 0}, {400, 400}};
    // With 1, the first allocation succeeds and the second fails, so the block already obtained
    // must be given back for the live count to match.
    for (int32_t after : {0, 1}) {
        const int32_t live = LiveBlockCount();
        FailAllocationsAfter(after, 1);
        EXPECT_EQ(Smooth(points, false).size(), 0u) << "allocation " << after << " fails";
        StopFailingAllocations();
        EXPECT_EQ(LiveBlockCount(), live);
    }
    EXPECT_EQ(Smooth(points, false).size(), 128u);
}

TEST(OffsetPoints, MovesEveryPoint) {
    std::vector<MaskPoint> points{{1, 2}, {-3, 4}, {5, -6}};
    OffsetPoints(points.data(), 3, 10, -20);
    EXPECT_EQ(points[0], (MaskPoint{11, -18}));
    EXPECT_EQ(points[1], (MaskPoint{7, -16}));
    EXPECT_EQ(points[2], (MaskPoint{15, -26}));
}

}  // namespace
}  // namespace render_test
