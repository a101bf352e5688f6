// Margins, mappings, shadow copies and emboss geometry of text rendering.
#include "render/text/text_geometry.h"
#include "text_record_support.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using text_render_test::PointText;
using text_render_test::RectText;

namespace {

// Joins the points in list order with no separator, so one string comparison checks their values,
// count and order together. An empty list gives "".
std::string PointsText(const std::vector<POINT>& points) {
    std::string out;
    for (const POINT& p : points)
        out += PointText(p);
    return out;
}

TEST(TextMarginTest, AThirdOfTheHeightAtLeast16) {
    struct Case {
        int16_t height;
        int16_t margin;
    };
    // Heights 47 and 51 sit on either side of the switch: a third of 47 is under 16, so the
    // minimum applies, while 51 / 3 = 17 takes over. A height of 0 still gets the full 16.
    for (const Case c : {Case{30, 16}, Case{47, 16}, Case{51, 17}, Case{90, 30}, Case{0, 16}}) {
        const RECT bounds{10, 20, 110, static_cast<int16_t>(20 + c.height)};
        const RECT expected{
            static_cast<int16_t>(10 - c.margin), static_cast<int16_t>(20 - c.margin),
            static_cast<int16_t>(110 + c.margin), static_cast<int16_t>(20 + c.height + c.margin)};
        EXPECT_EQ(RectText(text_render::InflatedTextBounds(bounds)), RectText(expected))
            << "height " << c.height;
    }
}

TEST(TextMappingTest, UnmappedPutsTheInflatedBoundsAtTheMaskOrigin) {
    const RECT inflated{80, 30, 320, 130};
    const text_render::TextMapping m = text_render::ComputeTextMapping(inflated, nullptr, nullptr);
    EXPECT_FALSE(m.maps);
    EXPECT_EQ(RectText(m.source), RectText(inflated));
    // Without title and output rectangles the scale is four mask pixels to a unit: 240 × 100
    // becomes 960 × 400, and ToOutput gives its input back unchanged.
    EXPECT_EQ(RectText(m.dest), "(0,0,960,400)");
    EXPECT_EQ(m.xNum, 960);
    EXPECT_EQ(m.xDen, 240);
    EXPECT_EQ(m.yNum, 400);
    EXPECT_EQ(m.yDen, 100);
    EXPECT_EQ(RectText(text_render::ToOutput(m, inflated)), RectText(inflated));
}

TEST(TextMappingTest, BoundsLeftOfAndAboveTheFrameKeepNegativeMaskCoordinates) {
    const RECT inflated{-26, 10, 66, 36};
    // The left edge stays at 4 × -26 = -104 and the right at 4 × 66 = 264. Vertically the top 10
    // is subtracted first, so the bottom is 4 × (36 - 10) = 104.
    const text_render::TextMapping m = text_render::ComputeTextMapping(inflated, nullptr, nullptr);
    // Only the positive top moves to 0.
    EXPECT_EQ(RectText(m.dest), "(-104,0,264,104)");
}

TEST(TextMappingTest, MappedDoublesAndLandsTheBoundsOnTheMaskOrigin) {
    const RECT titleRect{0, 0, 320, 240};
    const RECT outputRect{0, 0, 640, 480};
    const RECT inflated{80, 30, 320, 130};
    const text_render::TextMapping m =
        text_render::ComputeTextMapping(inflated, &titleRect, &outputRect);
    EXPECT_TRUE(m.maps);
    EXPECT_EQ(RectText(m.source), RectText(titleRect));
    // The title doubles to the output and the mask has four pixels to an output pixel, hence 8.
    // Taking off the inflated corner, 8 × 80 = 640 and 8 × 30 = 240, leaves 8 × 320 - 640 = 1920
    // and 8 × 240 - 240 = 1680.
    EXPECT_EQ(RectText(m.dest), "(-640,-240,1920,1680)");
    EXPECT_EQ(RectText(text_render::ToMask(m, inflated)), "(0,0,1920,800)");
    EXPECT_EQ(RectText(text_render::ToOutput(m, inflated)), "(160,60,640,260)");
    EXPECT_EQ(m.xNum, 8 * m.xDen); // 8 mask pixels per title pixel
    EXPECT_EQ(m.yNum, 8 * m.yDen);
}

TEST(TextShadowKindTest, Rules) {
    using K = text_render::TextShadowKind;
    struct Case {
        int16_t dx, dy, style;
        uint8_t draft;
        K expected;
    };
    // A zero offset gives no shadow even when a style is set. Style 1 falls back to a single copy
    // when neither offset exceeds 1 in size, yet (1, 2) is still solid. Draft turns soft into
    // single and leaves solid alone.
    const Case cases[] = {
        {0, 0, 1, 0, K::kNone},  {0, 0, 2, 0, K::kNone},    {4, 2, 0, 0, K::kSingle},
        {4, 2, 1, 0, K::kSolid}, {1, -1, 1, 0, K::kSingle}, {-1, -1, 1, 0, K::kSingle},
        {1, 2, 1, 0, K::kSolid}, {4, 2, 2, 0, K::kSoft},    {4, 2, 2, 1, K::kSingle},
        {4, 2, 1, 1, K::kSolid},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text_render::TextShadowKindOf(c.dx, c.dy, c.style, c.draft), c.expected)
            << "offset (" << c.dx << "," << c.dy << ") style " << c.style << " draft "
            << int{c.draft};
    }
}

TEST(SolidShadowTest, CopiesStepFourAlongTheLongerAxis) {
    struct Case {
        POINT v;
        const char* expected;
    };
    // The end point itself is left out: 16 gives steps 0, 4, 8 and 12. The shorter axis is scaled
    // and truncated towards zero, so for (-8, 24) at y = 16 x is -8 × 16 / 24 = -5.33, giving -5.
    const Case cases[] = {
        // Offset (4, 2) at 1:1.
        {{16, 8}, "(0,0)(4,2)(8,4)(12,6)"},
        {{-8, 24}, "(0,0)(-1,4)(-2,8)(-4,12)(-5,16)(-6,20)"},
        // Equal axes step along y.
        {{-8, -8}, "(0,0)(-4,-4)"},
        {{0, 6}, "(0,0)(0,4)"},
        {{0, 0}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PointsText(text_render::SolidShadowOffsets(c.v)), c.expected)
            << "v " << PointText(c.v);
    }
}

TEST(EmbossTest, DepthFromTheWidthOfM) {
    // The expected values fit width / 40 + 1 in whole numbers, so 39 and 40 straddle a step and a
    // zero width still has depth 1.
    EXPECT_EQ(text_render::EmbossDepth(100), 3);
    EXPECT_EQ(text_render::EmbossDepth(39), 1);
    EXPECT_EQ(text_render::EmbossDepth(40), 2);
    EXPECT_EQ(text_render::EmbossDepth(0), 1);
}

TEST(EmbossTest, StepIsMaskPixelsPerTitlePixelAtMostFour) {
    const RECT titleRect{0, 0, 320, 240};
    struct Case {
        RECT output;
        const char* step;
    };
    // Halving the width gives 4 × 160 / 320 = 2 across while y keeps 4. Doubling the output would
    // give 8, which the limit holds at 4.
    for (const Case& c : {Case{{0, 0, 320, 240}, "(4,4)"}, Case{{0, 0, 640, 480}, "(4,4)"},
                          Case{{0, 0, 160, 240}, "(2,4)"}, Case{{0, 0, 80, 60}, "(1,1)"}}) {
        const text_render::TextMapping m =
            text_render::ComputeTextMapping(RECT{0, 0, 100, 50}, &titleRect, &c.output);
        EXPECT_EQ(PointText(text_render::EmbossStep(m, 3)), c.step) << RectText(c.output);
    }
}

TEST(EmbossTest, ReliefsRunTowardsOppositeCorners) {
    // Order matters here: dark copies run from the farthest, 3 × 4 = 12, in towards the text, and
    // light ones from the nearest outwards with the sign reversed. Neither list includes (0, 0).
    EXPECT_EQ(PointsText(text_render::ReliefOffsets(text_render::Relief::kDark, {4, 4}, 3)),
              "(12,12)(8,8)(4,4)");
    EXPECT_EQ(PointsText(text_render::ReliefOffsets(text_render::Relief::kLight, {4, 2}, 3)),
              "(-4,-2)(-8,-4)(-12,-6)");
}

} // namespace
