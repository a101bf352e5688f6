// SweepCopies against drawing each copy in turn: random figures of every
// shape type, sizes, pens and corners, solid shadow steps in all four
// directions (either axis the longer), copies reaching past the mask's
// edges, over a mask of random bits and a clear rectangle that does or does
// not cover the copies, with the figure drawn in the mask and in a scratch
// bitmap: the mask's bits are the same either way.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "mask_bitmap_support.h"
#include "platform/gdi.h"
#include "render/shadows/shadow_plan.h"
#include "render/shadows/shadow_sweep.h"
#include "render/masks/shape_mask.h"

namespace render_test {
namespace {

using render::MaskRect;

constexpr int kMaskW = 520, kMaskH = 360;


struct SweepCase {
    int16_t type;
    MaskRect shape;
    POINT corner;
    int32_t pen;
    POINT offset;   // output pixels
    MaskRect clear;
    std::string description;
};

std::string Describe(const SweepCase& c) {
    std::ostringstream s;
    s << "type " << c.type << " shape (" << c.shape.left << ", " << c.shape.top << ", " << c.shape.right << ", "
      << c.shape.bottom << ") corner " << c.corner.x << "," << c.corner.y << " pen " << c.pen << " offset "
      << c.offset.x << "," << c.offset.y << " clear to (" << c.clear.right << ", " << c.clear.bottom << ")";
    return s.str();
}

SweepCase RandomCase(std::mt19937& rng) {
    auto Int = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    SweepCase c;
    c.type = static_cast<int16_t>(Int(4, 9));
    const int l = Int(-60, kMaskW - 20), t = Int(-60, kMaskH - 20);
    c.shape = MaskRect{l, t, l + Int(-8, 260), t + Int(-8, 200)};
    c.corner = POINT{static_cast<int16_t>(Int(0, 40)), static_cast<int16_t>(Int(0, 40))};
    c.pen = 4 * Int(0, 10);
    c.offset = POINT{static_cast<int16_t>(Int(-30, 30)), static_cast<int16_t>(Int(-30, 30))};
    // Clear the whole mask, a part of it or next to nothing.
    const int clearKind = Int(0, 2);
    c.clear = clearKind == 0   ? MaskRect{0, 0, kMaskW + 128, kMaskH + 128}
              : clearKind == 1 ? MaskRect{0, 0, Int(0, kMaskW), Int(0, kMaskH)}
                               : MaskRect{0, 0, 0, 0};
    c.description = Describe(c);
    return c;
}

// The copies a solid shadow of this offset draws, the furthest first.
std::vector<MaskRect> Copies(const SweepCase& c) {
    render::ShadowPlan plan;
    plan.kind = render::ShadowKind::Solid;
    plan.offset = c.offset;
    plan.shift = render::MaskPoint{render::kMaskScale * c.offset.x, render::kMaskScale * c.offset.y};
    plan.copies = std::max({std::abs(render::kMaskScale * c.offset.x), std::abs(render::kMaskScale * c.offset.y), 1});
    std::vector<MaskRect> copies;
    for (int32_t i = 0; i < plan.copies; ++i) copies.push_back(render::Offset(c.shape, plan.CopyShift(i)));
    return copies;
}

// Draws the copies both ways over the same random bits; "" when the masks
// agree, else where they first differ. Counts how the copies were swept.
std::string CompareWithLiteral(MaskBitmap& mask, const SweepCase& c, render::SweepSite site, std::mt19937& rng,
                               std::map<render::Swept, int>& swept) {
    const std::vector<MaskRect> copies = Copies(c);
    std::vector<uint8_t> noise(mask.Bytes());
    for (uint8_t& b : noise) b = static_cast<uint8_t>(rng());

    mask.Fill(noise);
    for (size_t k = 0; k < copies.size(); ++k)
        DrawShapeMask(c.type, copies[k], k == 0 ? &c.clear : nullptr, mask.Surface(), c.corner, c.pen, c.pen);
    const std::vector<uint8_t> literal = mask.Bits();

    mask.Fill(noise);
    const render::Swept how = render::SweepCopies(c.type, copies, c.clear, mask.Surface(), c.corner, c.pen, c.pen, site);
    ++swept[how];
    if (how == render::Swept::No) {
        for (size_t k = 0; k < copies.size(); ++k)
            DrawShapeMask(c.type, copies[k], k == 0 ? &c.clear : nullptr, mask.Surface(), c.corner, c.pen, c.pen);
    }
    const std::vector<uint8_t> quick = mask.Bits();
    size_t at = 0;
    while (at < quick.size() && quick[at] == literal[at]) ++at;
    if (at == quick.size()) return "";
    return c.description + ", " + std::to_string(copies.size()) + " copies, swept " +
           std::to_string(static_cast<int>(how)) + "; first differing byte " + std::to_string(at);
}

const char* SiteName(render::SweepSite site) { return site == render::SweepSite::InMask ? "in mask" : "scratch"; }

TEST(SweepShapeCopies, SweptCopiesSetTheBitsOfCopiesDrawnOneByOne) {
    for (const render::SweepSite site : {render::SweepSite::InMask, render::SweepSite::Scratch}) {
        std::mt19937 rng(7723);
        MaskBitmap mask(kMaskW, kMaskH);
        std::map<render::Swept, int> swept;
        constexpr int kCases = 400;
        for (int i = 0; i < kCases; ++i) {
            const SweepCase c = RandomCase(rng);
            ASSERT_EQ(CompareWithLiteral(mask, c, site, rng, swept), "") << SiteName(site) << ", case " << i;
        }
        // The comparison means something only if many cases took the way
        // asked for: in the mask only where the clear covers the figure.
        if (site == render::SweepSite::InMask) {
            EXPECT_GT(swept[render::Swept::InMask], kCases / 10);
        } else {
            EXPECT_EQ(swept[render::Swept::InMask], 0);
        }
        EXPECT_GT(swept[render::Swept::InMask] + swept[render::Swept::ThroughScratch], kCases / 2) << SiteName(site);
    }
}

// Framed shapes whose pen is wider than the shape (the pen fills it, the
// figure grows past its box), with shadows in every direction, both offset
// components negative among them: swept or not, the same bits.
SweepCase DegenerateFramedCase(std::mt19937& rng) {
    auto Int = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    SweepCase c = RandomCase(rng);
    static const int16_t kFramed[] = {4, 6, 8};
    c.type = kFramed[Int(0, 2)];
    c.pen = Int(1, 80);   // mask pixels: not only whole output pixels
    const int l = Int(-c.pen, kMaskW), t = Int(-c.pen, kMaskH);
    c.shape = MaskRect{l, t, l + Int(-4, c.pen + 2), t + Int(-4, c.pen + 2)};
    if (Int(0, 1) == 0) c.offset = POINT{static_cast<int16_t>(-Int(1, 30)), static_cast<int16_t>(-Int(1, 30))};
    c.description = Describe(c);
    return c;
}

TEST(SweepShapeCopies, FramedShapesNarrowerThanTheirPenSweepToTheLiteralBits) {
    for (const render::SweepSite site : {render::SweepSite::InMask, render::SweepSite::Scratch}) {
        std::mt19937 rng(4411);
        MaskBitmap mask(kMaskW, kMaskH);
        std::map<render::Swept, int> swept;
        constexpr int kCases = 400;
        for (int i = 0; i < kCases; ++i) {
            const SweepCase c = DegenerateFramedCase(rng);
            ASSERT_EQ(CompareWithLiteral(mask, c, site, rng, swept), "") << SiteName(site) << ", case " << i;
        }
        EXPECT_GT(swept[render::Swept::InMask] + swept[render::Swept::ThroughScratch], kCases / 2) << SiteName(site);
    }
}

// Figures and their margins well inside the cleared part of the mask, as
// most shadows lie: every one is swept in the mask.
TEST(SweepShapeCopies, FiguresInsideTheClearedMaskSweepInItToTheLiteralBits) {
    std::mt19937 rng(90211);
    MaskBitmap mask(kMaskW, kMaskH);
    std::map<render::Swept, int> swept;
    constexpr int kCases = 200;
    for (int i = 0; i < kCases; ++i) {
        SweepCase c = RandomCase(rng);
        auto Int = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        c.offset = POINT{static_cast<int16_t>(Int(-12, 12)), static_cast<int16_t>(Int(-12, 12))};
        // The first copy, where the figure is read, lies the offset away.
        const int w = Int(1, 150), h = Int(1, 100), dx = 4 * c.offset.x, dy = 4 * c.offset.y;
        const int l = Int(c.pen + 16 - dx, kMaskW - w - c.pen - 16 - dx);
        const int t = Int(c.pen + 16 - dy, kMaskH - h - c.pen - 16 - dy);
        c.shape = Int(0, 3) == 0 ? MaskRect{l + w, t + h, l, t} : MaskRect{l, t, l + w, t + h};
        c.clear = MaskRect{0, 0, kMaskW + 128, kMaskH + 128};
        if (Int(0, 1) == 0) {
            // Cleared just past the first copy: the copies after it reach
            // over the random bits when the offset is negative.
            const MaskRect first = render::Offset(c.shape, render::MaskPoint{dx, dy});
            c.clear.right = std::max(first.left, first.right) + c.pen + 16 + Int(0, 8);
            c.clear.bottom = std::max(first.top, first.bottom) + c.pen + 16 + Int(0, 8);
        }
        c.description = Describe(c);
        ASSERT_EQ(CompareWithLiteral(mask, c, render::SweepSite::InMask, rng, swept), "") << "case " << i;
    }
    EXPECT_EQ(swept[render::Swept::InMask], kCases);
}

// Figures of a 1920 × 1080 frame's size in its 4 × mask, as a title's solid
// shadows draw them there: long lines of copies that repeat one group.
TEST(SweepShapeCopies, FullFrameFiguresSweepToTheLiteralBits) {
    constexpr int kW = 4 * 1920 + 64, kH = 4 * 1080 + 64;
    const MaskRect wholeMask{0, 0, kW + 128, kH + 128};
    const MaskRect oval{4800, 2700, 7200, 4140};
    const SweepCase cases[] = {
        {9, oval, {0, 0}, 4, {18, 13}, wholeMask, "filled oval, shadow (18, 13)"},
        {8, oval, {0, 0}, 8, {-18, 13}, wholeMask, "framed oval pen 8, shadow (-18, 13)"},
        {7, {600, 400, 7000, 1500}, {32, 32}, 4, {13, -18}, wholeMask, "filled rounded rect, shadow (13, -18)"},
        {6, {600, 400, 7000, 1500}, {34, 34}, 12, {-12, -12}, wholeMask, "framed rounded rect pen 12, (-12, -12)"},
        {5, {-300, 3000, 7900, 4500}, {0, 0}, 4, {7, 30}, {0, 0, 5000, 4000}, "filled rect past the mask, half cleared"},
        {4, {64, 64, 7000, 4000}, {0, 0}, 16, {20, 20}, wholeMask, "framed rect pen 16 near the mask's corner"},
    };
    for (const render::SweepSite site : {render::SweepSite::InMask, render::SweepSite::Scratch}) {
        std::mt19937 rng(31);
        MaskBitmap mask(kW, kH);
        std::map<render::Swept, int> swept;
        for (const SweepCase& c : cases)
            EXPECT_EQ(CompareWithLiteral(mask, c, site, rng, swept), "") << SiteName(site) << ": " << c.description;
        EXPECT_EQ(swept[render::Swept::No] + swept[render::Swept::OneByOne], 0) << SiteName(site);
        // All but the figure reaching past the cleared part sweep in the mask.
        if (site == render::SweepSite::InMask) {
            EXPECT_EQ(swept[render::Swept::InMask], 5);
        }
    }
}

// Figures far larger than the mask (a scratch bitmap of their own would be
// larger than it), most of them past the copies' coordinate limit, with pens
// hundreds to thousands of pixels wide, shadows every way: swept from one
// copy placed at the corner of the copies' offsets while every coordinate
// with the pen's reach stays within 16 bits, else drawn one by one; the same
// bits either way.
SweepCase HugeFigureCase(std::mt19937& rng) {
    auto Int = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    SweepCase c = RandomCase(rng);
    c.pen = Int(0, 3) == 0 ? 4 * Int(0, 10) : Int(100, 1500);
    const int reach = Int(0, 3) == 0 ? 40000 : 20000;
    c.shape = MaskRect{Int(-reach, 0), Int(-reach, 0), Int(0, reach), Int(0, reach)};
    c.offset = POINT{static_cast<int16_t>(Int(-30, 30)), static_cast<int16_t>(Int(-30, 30))};
    c.description = Describe(c);
    return c;
}

TEST(SweepShapeCopies, FiguresTooLargeForAScratchOfTheirOwnSweepFromACornerCopyToTheLiteralBits) {
    std::mt19937 rng(5150);
    MaskBitmap mask(kMaskW, kMaskH);
    std::map<render::Swept, int> swept;
    constexpr int kCases = 80;
    for (int i = 0; i < kCases; ++i) {
        const SweepCase c = HugeFigureCase(rng);
        ASSERT_EQ(CompareWithLiteral(mask, c, render::SweepSite::InMask, rng, swept), "") << "case " << i;
    }
    EXPECT_GT(swept[render::Swept::FromCornerCopy], kCases / 2);
    EXPECT_GT(swept[render::Swept::No], 0) << "figures whose pen reaches past 16 bits are not swept";
}

}  // namespace
}  // namespace render_test
