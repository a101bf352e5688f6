// The row-routine compositors against the per-pixel reference on random
// masks, paints and rectangles (fixed seed): frames must be identical.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "frame_support.h"
#include "reference_compositor_support.h"
#include "render/composite.h"

namespace render_test {
namespace {

// Draws random compositing jobs from one seeded generator and runs each through two
// implementations. CaseMaker yields a RandomCase, then fills the mask and the frame; the
// compositor under test draws into that frame and ReferenceComposite into a copy of it.
// Parameters, mask and pixels share the generator, so an added, removed or reordered draw changes
// what follows, and a reported case number names the same case only while the draws stay as they
// are.
struct RandomCase {
    int width, height;
    RECT rect;
    Paint paint;
    int16_t colorIndex;
    uint32_t background;
    uint8_t draft;
    ReferenceMask kind;
    int maskStyle;
    std::string Describe() const {
        char text[160];
        std::snprintf(text, sizeof text, "frame %dx%d rect %s ci %d bg %06X draft %d %s mask style %d", width, height,
                      DescribeRect(rect).c_str(), colorIndex, background, draft,
                      kind == ReferenceMask::Soft ? "soft" : "cells", maskStyle);
        return text + (" " + DescribePaint(paint));
    }
};

class CaseMaker {
public:
    explicit CaseMaker(uint32_t seed) : rng_(seed) {}

    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    uint32_t Color() { return static_cast<uint32_t>(Int(0, 0xFFFFFF)); }

    Stop MakeStop() {
        // Three of the ten entries are 0, and -5 and 150 lie outside 0 to 100, so such input is
        // compared too. The bound 9 in the draw has to follow the array's length.
        static const int16_t transparencies[] = {0, 0, 0, 1, 37, 50, 99, 100, -5, 150};
        return Stop{Color(), Color(), transparencies[Int(0, 9)]};
    }

    RandomCase Make() {
        RandomCase c{};
        c.width = Int(1, 70);
        c.height = Int(1, 40);
        // The rectangle may start left of or above the frame or up to 5 pixels past its far edges,
        // and it may be empty or inverted: l = 5 with a draw of -2 gives right = 3.
        const int l = Int(-30, c.width + 5);
        const int t = Int(-30, c.height + 5);
        c.rect = RECT{static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(l + Int(-2, 90)),
                      static_cast<int16_t>(t + Int(-2, 60))};
        static const int16_t kinds[] = {0, 1, 2, 4, 8, 16, 32, 64, 128, 3};
        const Stop start = MakeStop();
        // About one case in six reuses the start stop, giving a paint with two equal ends, which
        // independent draws would hardly ever produce.
        const Stop end = Int(0, 5) == 0 ? start : MakeStop();
        c.paint = MakePaint(start, end, kinds[Int(0, 9)]);
        c.colorIndex = static_cast<int16_t>(Int(0, 1));
        c.background = Color();
        c.draft = Int(0, 9) == 0 ? 1 : 0;
        c.kind = Int(0, 2) == 0 ? ReferenceMask::Soft : ReferenceMask::Cells;
        c.maskStyle = Int(0, 2);
        return c;
    }

    // Noise, solid blocks with ragged edges, or sparse points: covers empty,
    // partial and full groups.
    void FillMask(TestMask& mask, int style) {
        if (style == 0) {
            for (int y = 0; y < mask.height(); ++y)
                for (int x = 0; x < mask.width(); ++x) mask.Set(x, y, Int(0, 1) == 1);
        } else if (style == 1) {
            for (int k = 0; k < 4; ++k) {
                const int x = Int(-20, mask.width()), y = Int(-20, mask.height());
                mask.Fill(x, y, x + Int(1, 200), y + Int(1, 120));
            }
            // The holes must come after the blocks, which would otherwise fill them again.
            for (int k = 0; k < 200; ++k) mask.Set(Int(0, mask.width() - 1), Int(0, mask.height() - 1), false);
        } else {
            for (int k = 0; k < 60; ++k) mask.Set(Int(0, mask.width() - 1), Int(0, mask.height() - 1));
        }
    }

    void FillFrame(TestFrame& frame) {
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) frame.SetPixel(x, y, static_cast<uint32_t>(rng_()));
    }

private:
    std::mt19937 rng_;
};

TEST(CompositeAgainstReference, RandomCasesGiveIdenticalFrames) {
    CaseMaker maker(20261223);
    for (int i = 0; i < 3000; ++i) {
        const RandomCase c = maker.Make();
        TestMask mask = TestMask::ForFrame(c.width, c.height);
        maker.FillMask(mask, c.maskStyle);
        TestFrame fast(c.width, c.height);
        maker.FillFrame(fast);
        // Copied after FillFrame and before compositing, so both sides start from the same noise
        // and a pixel wrongly touched or left alone shows up.
        TestFrame reference(fast);
        // The compositor gets its own copy of the paint bytes, while the reference reads c.paint.
        Paint paint = c.paint;
        const auto background = static_cast<int32_t>(c.background);
        if (c.kind == ReferenceMask::Soft) {
            CompositeSoftMask(fast.handle(), mask.bits(), mask.rowBytes(), &c.rect, paint.bytes, c.colorIndex,
                              &background, c.draft);
        } else {
            CompositeMask(fast.handle(), mask.bits(), mask.rowBytes(), &c.rect, paint.bytes, c.colorIndex,
                          &background, c.draft);
        }
        ReferenceComposite(reference, mask, c.rect, c.paint, c.colorIndex, c.background, c.draft, c.kind);
        const std::string difference = FirstDifference(fast, reference);
        ASSERT_TRUE(difference.empty()) << "case " << i << ": " << c.Describe() << "\n" << difference;
    }
}

}  // namespace
}  // namespace render_test
