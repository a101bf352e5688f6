// Proportional mapping: nearest pixel, halves away from zero, 16-bit results.
#include <gtest/gtest.h>

#include "host/frames.h"

namespace {

// The tests push literal coordinates through the mapping calls, which rewrite their argument in
// place, and compare the result with answers worked out by hand. MapPoint and MapRectangle move a
// position from one rectangle to another, offsets included, while ScaleVector uses only the widths
// and heights. No state is shared, so the tests may run in any order.
struct PointCase {
    RECT from, to;
    POINT in, expected;
};

// A coordinate maps as (value - from start) * target extent / source extent + target start. For
// the row starting at 10, 20, x = 15 gives 5 * 100 / 10 + 100 = 150. With the reversed target the
// extent is -50, so 10 becomes -5 + 50 = 45.
TEST(HostMapping, MapPointRoundsToTheNearestPixelHalvesAwayFromZero) {
    const PointCase cases[] = {
        {{0, 0, 320, 240}, {0, 0, 640, 480}, {17, 239}, {34, 478}},   // 2:1 exact
        {{0, 0, 4, 4}, {0, 0, 2, 2}, {1, 3}, {1, 2}},                 // 0.5 -> 1, 1.5 -> 2
        {{0, 0, 4, 4}, {0, 0, 2, 2}, {-1, -3}, {-1, -2}},             // -0.5 -> -1, -1.5 -> -2
        {{0, 0, 3, 3}, {0, 0, 1, 1}, {1, 2}, {0, 1}},                 // 0.33 -> 0, 0.67 -> 1
        {{10, 20, 20, 30}, {100, 200, 200, 300}, {15, 21}, {150, 210}},
        {{0, 0, 100, 100}, {50, 50, 0, 0}, {10, 90}, {45, 5}},        // a reversed target mirrors
        {{5, 5, 5, 5}, {0, 0, 100, 100}, {7, -3}, {7, -3}},           // empty source: unchanged
        {{0, 0, 1, 1}, {0, 0, 10, 10}, {30000, -30000}, {32767, -32768}},   // clamped to 16 bits
    };
    for (const PointCase& c : cases) {
        // MapPoint overwrites its point, so it works on a copy and the failure messages can still
        // show the input.
        POINT p = c.in;
        MapPoint(&p, &c.from, &c.to);
        EXPECT_EQ(p.x, c.expected.x) << "x " << c.in.x << " from " << c.from.left << ".." << c.from.right << " to "
                                     << c.to.left << ".." << c.to.right;
        EXPECT_EQ(p.y, c.expected.y) << "y " << c.in.y << " from " << c.from.top << ".." << c.from.bottom << " to "
                                     << c.to.top << ".." << c.to.bottom;
    }
}

TEST(HostMapping, MapRectangleMapsCornerByCorner) {
    const RECT from{0, 0, 320, 240};
    const RECT to{0, 0, 160, 120};
    RECT r{3, 5, 101, 239};   // 1.5 -> 2, 2.5 -> 3, 50.5 -> 51, 119.5 -> 120
    MapRectangle(&r, &from, &to);
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.top, 3);
    EXPECT_EQ(r.right, 51);
    EXPECT_EQ(r.bottom, 120);
}

// In the first row the source is 2 wide and 4 high: 3 * 1 / 2 is 1.5 and -6 * 1 / 4 is -1.5.
// Adding the source offset of 100 anywhere would give a wholly different answer.
TEST(HostMapping, ScaleVectorIgnoresOffsetsAndIsSymmetricAboutZero) {
    struct Case { RECT from, to; POINT in, expected; };
    const Case cases[] = {
        {{100, 100, 102, 104}, {0, 0, 1, 1}, {3, -6}, {2, -2}},    // 1.5 -> 2, -1.5 -> -2
        {{0, 0, 2, 4}, {7, 7, 8, 9}, {-3, 6}, {-2, 3}},
        {{0, 0, 320, 240}, {0, 0, 640, 480}, {-5, 5}, {-10, 10}},
        {{0, 0, 0, 0}, {0, 0, 640, 480}, {-5, 5}, {-5, 5}},           // empty source: unchanged
    };
    for (const Case& c : cases) {
        POINT v = c.in;
        ScaleVector(&v, &c.from, &c.to);
        EXPECT_EQ(v.x, c.expected.x) << "vector (" << c.in.x << ", " << c.in.y << ")";
        EXPECT_EQ(v.y, c.expected.y) << "vector (" << c.in.x << ", " << c.in.y << ")";
    }
}

}  // namespace
