// Stop blending, averaging and comparison, and gradient clipping.
#include <gtest/gtest.h>

#include <cstring>

#include "frame_support.h"
#include "render/compositing/gradient_clip.h"
#include "render/compositing/paint_stops.h"

namespace render_test {
namespace {

// Checks the byte arithmetic on gradient colours: blending, averaging and comparing stops, then
// the clipping that recomputes them when a rectangle is cut at the frame. Color4 wraps the raw
// bytes for use in tables, and Show prints them as text.
struct Color4 {
    uint8_t b[4];
};
Color4 C(uint8_t r, uint8_t g, uint8_t bl) { return Color4{{r, g, bl, 0}}; }
std::string Show(const uint8_t* c) {
    return std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]) + "," + std::to_string(c[3]);
}

// The change is cut towards zero before it is added: 9 going to 0 at 40/100 changes by -3.6, cut
// to -3, giving 6 where rounding down would give 5.
TEST(BlendStop, MovesEachChannelByTheTruncatedFraction) {
    struct Case {
        Color4 a, b;
        int32_t num, den;
        Color4 want;
    } cases[] = {
        {C(0, 0, 0), C(255, 100, 10), 1, 2, C(127, 50, 5)},
        {C(255, 100, 10), C(0, 0, 0), 1, 3, C(170, 67, 7)},   // 255 − trunc(255 / 3), 100 − 33, 10 − 3
        {C(200, 0, 9), C(0, 200, 0), 40, 100, C(120, 80, 6)},
        {C(10, 20, 30), C(90, 80, 70), 0, 7, C(10, 20, 30)},
    };
    for (const Case& c : cases) {
        // Filled with 9s so that the expected 0 in the fourth byte shows it is written too.
        uint8_t out[4] = {9, 9, 9, 9};
        BlendStop(c.a.b, c.b.b, out, c.num, c.den);
        EXPECT_EQ(Show(out), Show(c.want.b)) << Show(c.a.b) << " → " << Show(c.b.b) << " at " << c.num << "/" << c.den;
    }
}

TEST(AverageStop, AveragesTheIndexedColourAndTheTransparency) {
    const Paint paint = MakePaint(Stop{0x00030201, 0x00FF00FF, 51}, Stop{0x00000002, 0x00000001, 0}, 1);
    uint8_t out[10] = {};
    std::memset(out, 0xEE, sizeof out);
    EXPECT_EQ(AverageStop(paint.bytes, paint.bytes + 10, out, 1), 25);
    // Index 1 picks the second colour of both stops: red (255 + 1) / 2 = 128, blue 255 / 2 cut to
    // 127. The transparency is the return value, 51 / 2 cut to 25.
    EXPECT_EQ(Show(out + 4), "128,0,127,0");
    EXPECT_EQ(Show(out), "238,238,238,238") << "the other colour is left alone";
    EXPECT_EQ(AverageStop(paint.bytes, paint.bytes + 10, out, 0), 25);
    EXPECT_EQ(Show(out), "1,1,1,0");
}

TEST(StopsEqual, ComparesColourSafeColourAndTransparency) {
    const Stop base{0x00112233, 0x00445566, 10};
    struct Case {
        Stop other;
        uint8_t want;
    } cases[] = {
        {base, 1},
        {Stop{0x00112234, 0x00445566, 10}, 0},
        {Stop{0x00112233, 0x00445567, 10}, 0},
        {Stop{0x00112233, 0x00445566, 11}, 0},
    };
    for (const Case& c : cases) {
        const Paint p = MakePaint(base, c.other, 1);
        EXPECT_EQ(StopsEqual(p.bytes, p.bytes + 10), c.want) << DescribePaint(p);
    }
}

TEST(ClipGradient, VerticalClipMovesBothEndsFromTheUnclippedColours) {
    const RECT frame{0, 0, 100, 100};
    RECT rect{10, -50, 20, 150};   // 200 rows, 50 above and 50 below the frame
    Color4 start = C(0, 0, 200);
    Color4 end = C(200, 0, 0);
    // Each end loses a quarter of the rows, so each colour moves 50/200 towards the other. Red at
    // the end becomes 200 - 50 = 150; blending from the already moved start would give 163.
    ClipVerticalGradient(&rect, &frame, start.b, end.b);
    EXPECT_EQ(DescribeRect(rect), "(10, 0, 20, 100)");
    EXPECT_EQ(Show(start.b), "50,0,150,0");
    EXPECT_EQ(Show(end.b), "150,0,50,0") << "the end is blended from the start's unclipped colour";
}

TEST(ClipGradient, CornerClipIsVerticalThenHorizontal) {
    const RECT frame{0, 0, 100, 100};
    RECT rect{-100, -100, 100, 100};   // clipped at the top and the left by half
    Color4 tl = C(0, 0, 0), bl = C(200, 0, 0), tr = C(0, 200, 0), br = C(0, 0, 200);
    ClipCornerGradient(&rect, &frame, tl.b, bl.b, tr.b, br.b);
    EXPECT_EQ(DescribeRect(rect), "(0, 0, 100, 100)");
    // Vertically: tl = (100, 0, 0), tr = (0, 100, 100); then tl from tl → tr
    // half way, bl from bl → br half way.
    EXPECT_EQ(Show(tl.b), "50,50,50,0");
    EXPECT_EQ(Show(tr.b), "0,100,100,0");
    // The bottom and right edges are not cut, so bl moves only along its row, half way to br, and
    // br keeps its colour.
    EXPECT_EQ(Show(bl.b), "100,0,100,0");
    EXPECT_EQ(Show(br.b), "0,0,200,0");
}

TEST(ClipGradient, OutsideTheFrameGivesAnEmptyRectangle) {
    const RECT frame{0, 0, 100, 100};
    RECT rect{-50, 10, -10, 20};
    Color4 s = C(1, 2, 3), e = C(4, 5, 6);
    ClipVerticalGradient(&rect, &frame, s.b, e.b);
    // Accepts any rectangle without width, not one fixed value, and leaves the colours unchecked.
    EXPECT_TRUE(rect.right <= rect.left) << DescribeRect(rect);
}

}  // namespace
}  // namespace render_test
