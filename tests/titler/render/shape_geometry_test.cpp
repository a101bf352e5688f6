// What the renderers decide before anything is drawn: line and polygon
// boxes, corner sizes, mask origins, shadow rectangles, kinds and copies.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "document/fixed_point.h"
#include "frame_support.h"
#include "render/objects/line_box.h"
#include "render/objects/mask_geometry.h"
#include "render/objects/polygon_geometry.h"
#include "render/shadows/shadow_plan.h"

namespace render_test {
namespace {

using render::MaskPoint;
using render::OutputMapping;
using render::ShadowKind;
using render::ShadowPlan;

// Checks the integer geometry worked out ahead of drawing, with no DC or bitmap involved. Two
// coordinate systems meet here: output pixels, and mask pixels at four to one, counted from the
// visible top left of the composite rectangle. Unmapped supplies a context without title and
// output rectangles, so OutputMapping leaves sizes alone; the scaling tests point a context at
// rectangles of their own. The last test compares FixMul with a plain 64-bit calculation.
RenderContext Unmapped() { return RenderContext{}; }

// Each side moves out by half the pen, cut to a whole number: a pen of 1 adds nothing, a pen of 6
// adds 3. An axis left without extent is then made 2 pixels long, so y 20 to 20 becomes 20 to 22.
// The far edge stops at 32767, the 16-bit maximum, instead of reaching 32777.
TEST(LineBox, GrowsByHalfThePenAndIsNeverEmpty) {
    struct Case {
        POINT start, end, pen;
        const char* want;
    } cases[] = {
        {{10, 20}, {50, 20}, {1, 1}, "(10, 20, 50, 22)"},
        {{10, 20}, {50, 20}, {6, 6}, "(7, 17, 53, 23)"},
        {{30, 5}, {30, 40}, {1, 1}, "(30, 5, 32, 40)"},     // vertical: 2 pixels wide
        {{50, 40}, {10, 5}, {3, 5}, "(9, 3, 51, 42)"},       // points not ordered
        {{7, 7}, {7, 7}, {0, 0}, "(7, 7, 9, 9)"},
        {{32760, 5}, {32767, 5}, {20, 1}, "(32750, 5, 32767, 7)"},   // stops at the end of the range
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DescribeRect(render::LineBox(c.start, c.end, c.pen)), c.want)
            << "line " << c.start.x << "," << c.start.y << " → " << c.end.x << "," << c.end.y << " pen " << c.pen.x
            << "×" << c.pen.y;
    }
}

TEST(LinePen, ScalesAndRaisesZeroComponentsOnlyWhenMapping) {
    const RECT title{0, 0, 320, 240};
    const RECT output{0, 0, 80, 60};
    RenderContext mapped{};
    mapped.titleRect = &title;
    mapped.outputRect = &output;
    const OutputMapping down(mapped);
    const OutputMapping none{Unmapped()};
    // The output is a quarter of the title on both axes, so a pen width of 8 becomes 2.
    EXPECT_EQ(render::LinePen(down, POINT{8, 1}).x, 2);
    EXPECT_EQ(render::LinePen(down, POINT{8, 1}).y, 1) << "a quarter of 1 rounds to 0 and is raised";
    EXPECT_EQ(render::LinePen(down, POINT{0, 0}).x, 0) << "a (0, 0) pen is left alone";
    EXPECT_EQ(render::LinePen(none, POINT{0, 3}).x, 0) << "no mapping, no raising";
}

// The height decides first: 3×16 gives 34 but 16×3 gives 32. Both corner axes get the same size.
TEST(CornerSize, IsWiderOnlyForPenHeight16WithAnotherWidth) {
    struct Case {
        int16_t w, h, want;
    } cases[] = {{16, 16, 32}, {3, 16, 34}, {1, 1, 32}, {16, 3, 32}, {17, 16, 34}};
    for (const Case& c : cases) {
        const POINT corner = CornerSize(c.w, c.h);
        EXPECT_EQ(corner.x, c.want) << "pen " << c.w << "×" << c.h;
        EXPECT_EQ(corner.y, c.want) << "pen " << c.w << "×" << c.h;
    }
}

// Half the pen is added on each side but never less than 1, so pens 0 and 1 give the same box,
// while 6×3 adds 3 and 1. Smoothing then adds a fifth of the already widened size to every side:
// 52 / 5 and 32 / 5 are cut to 10 and 6.
TEST(PolygonBox, WidensByHalfThePenAndGrowsAFifthWhenSmoothed) {
    struct Case {
        RECT bounds;
        POINT pen;
        render::Smoothing smoothing;
        const char* want;
    } cases[] = {
        {{10, 10, 60, 40}, {1, 1}, render::Smoothing::Plain, "(9, 9, 61, 41)"},
        {{10, 10, 60, 40}, {6, 3}, render::Smoothing::Plain, "(7, 9, 63, 41)"},
        {{10, 10, 60, 40}, {0, 0}, render::Smoothing::Plain, "(9, 9, 61, 41)"},
        // Widened to (9, 9, 61, 41), 52 × 32: grows by 10 and 6.
        {{10, 10, 60, 40}, {1, 1}, render::Smoothing::Smoothed, "(-1, 3, 71, 47)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DescribeRect(render::PolygonBox(c.bounds, c.pen, c.smoothing)), c.want)
            << DescribeRect(c.bounds) << " pen " << c.pen.x << "×" << c.pen.y;
    }
    EXPECT_EQ(render::PolygonPen(10, POINT{0, 2}).x, 1) << "framed: a 0 pen component becomes 1";
    EXPECT_EQ(render::PolygonPen(11, POINT{0, 2}).x, 0) << "filled: left alone";
}

TEST(MaskOrigin, IsTheVisibleTopLeftOfTheCompositeRectangle) {
    struct Case {
        RECT composite;
        MaskPoint want;
    } cases[] = {
        {{10, 20, 30, 40}, {-40, -80}},
        {{-10, -10, 10, 10}, {0, 0}},    // mask (0, 0) is output (0, 0)
        {{-5, 7, 3, 9}, {0, -28}},
    };
    for (const Case& c : cases) {
        // The shift is minus four times the left or top edge, with a negative edge counted as 0:
        // left 10 gives -40, left -5 gives 0.
        const MaskPoint shift = render::MaskShiftFor(c.composite);
        EXPECT_EQ(shift.x, c.want.x) << DescribeRect(c.composite);
        EXPECT_EQ(shift.y, c.want.y) << DescribeRect(c.composite);
    }
    const render::MaskRect m = render::ToMask(RECT{-10, -10, 10, 10}, render::MaskShiftFor(RECT{-10, -10, 10, 10}));
    EXPECT_EQ(m.left, -40) << "a shape starting off the frame keeps negative mask coordinates";
    EXPECT_EQ(m.right, 40);
}

// rect is in output pixels but shift is in mask pixels. Style 0 asks for a single shadow, 1 for a
// solid and 2 for a soft one; kind is what the plan makes of that request.
struct ShadowCase {
    const char* what;
    POINT offset;
    int16_t style;
    render::Quality quality;
    ShadowKind kind;
    const char* rect;
    MaskPoint shift;
    int32_t copies;
};

TEST(ShadowPlan, KindRectangleShiftAndCopiesFollowTheShadowRules) {
    using Q = render::Quality;
    const RECT object{20, 30, 60, 50};
    // Shifts are written as four times the offset minus four times the rectangle's left or top: 12
    // - 4 × 20 for offset 3. The rectangle encloses the object and its displaced copy; the soft
    // one reaches 4 pixels further on each side, and its shift gains another 16. A solid shadow
    // has one copy per mask pixel of the longer component, 4 × 5 = 20.
    const ShadowCase cases[] = {
        {"no offset, no shadow", {0, 0}, 1, Q::Full, ShadowKind::None, "(0, 0, 0, 0)", {0, 0}, 0},
        {"no offset, soft", {0, 0}, 2, Q::Full, ShadowKind::None, "(0, 0, 0, 0)", {0, 0}, 0},
        {"single down right", {3, 2}, 0, Q::Full, ShadowKind::Single, "(20, 30, 63, 52)", {12 - 80, 8 - 120}, 1},
        {"single up left", {-3, -2}, 0, Q::Full, ShadowKind::Single, "(17, 28, 60, 50)", {-12 - 68, -8 - 112}, 1},
        {"solid (1, -1) is single", {1, -1}, 1, Q::Full, ShadowKind::Single, "(20, 29, 61, 50)", {4 - 80, -4 - 116}, 1},
        {"solid", {5, -2}, 1, Q::Full, ShadowKind::Solid, "(20, 28, 65, 50)", {20 - 80, -8 - 112}, 20},
        {"soft", {2, 2}, 2, Q::Full, ShadowKind::Soft, "(16, 26, 66, 56)", {8 - 64 + 16, 8 - 104 + 16}, 1},
        {"soft in draft is single", {2, 2}, 2, Q::Draft, ShadowKind::Single, "(20, 30, 62, 52)",
         {8 - 80, 8 - 120}, 1},
    };
    for (const ShadowCase& c : cases) {
        const ShadowPlan plan = render::PlanShadow(c.offset, c.style, c.quality, OutputMapping(Unmapped()), object);
        EXPECT_EQ(plan.kind, c.kind) << c.what;
        // Without a shadow only the kind counts; the row's other values are not compared.
        if (plan.kind == ShadowKind::None) continue;
        EXPECT_EQ(DescribeRect(plan.rect), c.rect) << c.what;
        EXPECT_EQ(plan.shift.x, c.shift.x) << c.what;
        EXPECT_EQ(plan.shift.y, c.shift.y) << c.what;
        EXPECT_EQ(plan.copies, c.copies) << c.what;
    }
}

TEST(ShadowPlan, MappedOffsetScalesAndMayBecomeZeroWithoutCancelling) {
    const RECT title{0, 0, 320, 240};
    const RECT big{0, 0, 640, 480};
    const RECT small{0, 0, 80, 60};
    RenderContext up{};
    up.titleRect = &title;
    up.outputRect = &big;
    RenderContext down{};
    down.titleRect = &title;
    down.outputRect = &small;
    const RECT object{40, 40, 80, 80};
    const ShadowPlan doubled = render::PlanShadow(POINT{3, 1}, 1, render::Quality::Full, OutputMapping(up), object);
    EXPECT_EQ(doubled.offset.x, 6);
    EXPECT_EQ(doubled.offset.y, 2);
    EXPECT_EQ(doubled.copies, 24);
    // Whether there is a shadow is decided on the offset before scaling: (1, 0) scales to (0, 0)
    // and still gives a Single plan, whose rectangle is the object itself.
    const ShadowPlan vanished = render::PlanShadow(POINT{1, 0}, 0, render::Quality::Full, OutputMapping(down), object);
    EXPECT_EQ(vanished.kind, ShadowKind::Single);
    EXPECT_EQ(vanished.offset.x, 0);
    EXPECT_EQ(DescribeRect(vanished.rect), "(40, 40, 80, 80)");
}

TEST(ShadowPlan, SolidCopiesSweepBackToOneMaskPixelShortOfTheObject) {
    const RECT object{20, 30, 60, 50};
    const POINT offsets[] = {{5, -2}, {-3, 4}, {0, 6}, {-7, 0}, {3, 3}, {-2, -5}};
    for (const POINT offset : offsets) {
        const ShadowPlan plan =
            render::PlanShadow(offset, 1, render::Quality::Full, OutputMapping(Unmapped()), object);
        ASSERT_EQ(plan.kind, ShadowKind::Solid);
        const MaskPoint objectShift = render::MaskShiftFor(plan.rect);   // the object in the shadow's mask
        const int32_t dx = 4 * offset.x, dy = 4 * offset.y;
        EXPECT_EQ(plan.copies, std::max(std::abs(dx), std::abs(dy)));
        MaskPoint previous = plan.CopyShift(0);
        EXPECT_EQ(previous.x - objectShift.x, dx) << "copy 0 at the full offset";
        EXPECT_EQ(previous.y - objectShift.y, dy);
        for (int32_t i = 1; i < plan.copies; ++i) {
            const MaskPoint at = plan.CopyShift(i);
            // Steps of at most one mask pixel per axis leave no gap between neighbouring copies.
            // The shorter axis stands still on some steps: offset (5, -2) is (20, -8) in mask
            // pixels, so y has at most 8 to cover in 19 steps.
            EXPECT_LE(std::abs(at.x - previous.x), 1) << "offset " << offset.x << "," << offset.y << " copy " << i;
            EXPECT_LE(std::abs(at.y - previous.y), 1) << "offset " << offset.x << "," << offset.y << " copy " << i;
            // Never moving away from the object.
            EXPECT_LE(std::abs(at.x - objectShift.x), std::abs(previous.x - objectShift.x));
            EXPECT_LE(std::abs(at.y - objectShift.y), std::abs(previous.y - objectShift.y));
            previous = at;
        }
        // For (5, -2) the last copy is number 19, moved back 19 of 20 pixels along x, which leaves
        // 1. The object's own position is never among the copies.
        const int32_t longer = std::max(std::abs(previous.x - objectShift.x), std::abs(previous.y - objectShift.y));
        EXPECT_EQ(longer, 1) << "the last copy is one mask pixel short, offset " << offset.x << "," << offset.y;
    }
}

TEST(ShadowPlan, ClearRectangleReachesThirtyTwoPixelsPastTheShadow) {
    const ShadowPlan plan =
        render::PlanShadow(POINT{3, 2}, 0, render::Quality::Full, OutputMapping(Unmapped()), RECT{20, 30, 60, 50});
    // The area starts at mask (0, 0); the shadow's rectangle ends at (63, 52), so it runs to 4 ×
    // 95 = 380 and 4 × 84 = 336.
    const render::MaskRect clear = render::ShadowClearRect(plan);
    EXPECT_EQ(clear.left, 0);
    EXPECT_EQ(clear.top, 0);
    EXPECT_EQ(clear.right, 4 * (63 + 32));
    EXPECT_EQ(clear.bottom, 4 * (52 + 32));
}

// The definition: exact product, plus 0x8000 (0x7FFF when negative), shifted
// right 16 with the sign; a positive overflow gives 0x7FFFFFFF.
int64_t FixMulDefinition(int32_t a, int32_t b) {
    const int64_t product = static_cast<int64_t>(a) * b;
    const int64_t biased = product + (product >= 0 ? 0x8000 : 0x7FFF);
    // Division cuts towards zero, so the negative branch adds 65535 first to round down as an
    // arithmetic shift does. For -1 × 0x8000 the product is -32768, the bias makes it -1, and the
    // result is -(65536 / 65536) = -1.
    const int64_t shifted = biased >= 0 ? biased / 65536 : -((-biased + 65535) / 65536);
    // Only the upper end is clamped. A result below INT32_MIN is returned as it is, in 64 bits, so
    // that the random loop can recognise and skip it.
    return shifted > 0x7FFFFFFF ? 0x7FFFFFFF : shifted;
}

TEST(FixMul, MatchesTheRoundedProduct) {
    struct Case {
        int32_t a, b;
        int32_t want;
    } cases[] = {
        {0x10000, 0x10000, 0x10000},   {0x18000, 0x10000, 0x18000}, {1, 0x8000, 1},   // 0.5 rounds up
        {-1, 0x8000, -1},                                                             // −0.5 away from zero
        {-1, 0x7FFF, 0},               {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF},          // positive overflow
        {0x2AAA, 0x10000, 0x2AAA},
    };
    for (const Case& c : cases) EXPECT_EQ(FixMul(c.a, c.b), c.want) << c.a << " × " << c.b;
    std::mt19937 rng(77);
    for (int i = 0; i < 20000; ++i) {
        // The random right shift varies the size of the operands; with full 32-bit values nearly
        // all products would overflow.
        const auto a = static_cast<int32_t>(rng()) >> (rng() % 24);
        const auto b = static_cast<int32_t>(rng()) >> (rng() % 24);
        const int64_t want = FixMulDefinition(a, b);
        if (want < INT32_MIN) continue;   // negative overflow is left open
        ASSERT_EQ(FixMul(a, b), want) << a << " × " << b;
    }
}

}  // namespace
}  // namespace render_test
