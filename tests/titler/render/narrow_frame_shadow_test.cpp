// Solid shadows of framed rectangles, rounded rectangles and ovals whose
// pen is wider than their box both ways: the inside-frame stroke fills the
// box and stays inside it, so every copy of the shadow is its box, and the
// frame is the composite of the union of the copies' boxes (which stop one
// mask pixel short of the object) and then of the object's box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <sstream>

#include "reference_compositor_support.h"
#include "render_fixture_support.h"

namespace render_test {
namespace {

constexpr int kW = 40;
constexpr int kH = 30;
constexpr uint32_t kBlackFrame = 0xFF000000;

struct NarrowFrame {
    int16_t type;
    RECT bounds;   // left < right, top < bottom
    int16_t pen;
    POINT offset;
};

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// The frame the copies' rule gives: n = max(|4dx|, |4dy|) copies (one when
// both components are ±1), copy i moved back towards the object by i mask
// pixels along the longer axis and trunc(i × m / n) along the shorter.
TestFrame ExpectedFrame(const NarrowFrame& c, const Paint& shadowPaint, const Paint& objectPaint) {
    const RECT& b = c.bounds;
    const int dx = c.offset.x, dy = c.offset.y;
    const RECT s{static_cast<int16_t>(std::min<int>(b.left, b.left + dx)),
                 static_cast<int16_t>(std::min<int>(b.top, b.top + dy)),
                 static_cast<int16_t>(std::max<int>(b.right, b.right + dx)),
                 static_cast<int16_t>(std::max<int>(b.bottom, b.bottom + dy))};
    const int originX = std::max<int>(s.left, 0), originY = std::max<int>(s.top, 0);
    const int mx = std::abs(4 * dx), my = std::abs(4 * dy);
    const bool single = std::abs(dx) == 1 && std::abs(dy) == 1;
    const int n = single ? 1 : std::max(mx, my);
    TestMask shadow = TestMask::ForFrame(kW, kH);
    for (int i = 0; i < n; ++i) {
        const int backX = mx >= my ? i : i * mx / n, backY = mx >= my ? i * my / n : i;
        const int left = 4 * (b.left + dx - originX) - Sign(dx) * backX;
        const int top = 4 * (b.top + dy - originY) - Sign(dy) * backY;
        shadow.Fill(left, top, left + 4 * (b.right - b.left), top + 4 * (b.bottom - b.top));
    }
    TestFrame expected(kW, kH, kBlackFrame);
    ReferenceComposite(expected, shadow, s, shadowPaint, 0, 0, 0, ReferenceMask::Cells);
    TestMask object = TestMask::ForFrame(kW, kH);
    object.Fill(4 * (b.left - std::max<int>(b.left, 0)), 4 * (b.top - std::max<int>(b.top, 0)),
                4 * (b.right - std::max<int>(b.left, 0)), 4 * (b.bottom - std::max<int>(b.top, 0)));
    ReferenceComposite(expected, object, b, objectPaint, 0, 0, 0, ReferenceMask::Cells);
    return expected;
}

std::string Describe(const NarrowFrame& c) {
    std::ostringstream text;
    text << "type " << c.type << ", bounds " << DescribeRect(c.bounds) << ", pen " << c.pen << ", shadow "
         << c.offset.x << "," << c.offset.y;
    return text.str();
}

void ExpectTheCopiesBoxes(const NarrowFrame& c) {
    const Paint red = SolidPaint(0x000000FF);
    const Paint halfWhite = SolidPaint(0x00FFFFFF, 50);
    for (const render::RenderShortcuts mode : kBothShortcutModes) {
        const ShortcutsScope scope(mode);
        RenderTarget target(kW, kH, kBlackFrame);
        const RecordBuilder record = RecordBuilder(c.type)
                                         .Bounds(c.bounds)
                                         .Pen(c.pen, c.pen)
                                         .Shadow(static_cast<int16_t>(c.offset.x), static_cast<int16_t>(c.offset.y), 1)
                                         .ShadowPaint(red)
                                         .ObjectPaint(halfWhite);
        RenderShape(target.Context(record.data()));
        ASSERT_EQ(FirstDifference(target.frame(), ExpectedFrame(c, red, halfWhite)), "")
            << Describe(c) << (mode == render::RenderShortcuts::Taken ? "" : ", shortcuts skipped");
    }
}

// The cells of the object's last row and column beside it get 12 of 16
// samples from the last copy, one mask pixel short; copies whose boxes lie
// above the mask leave it untouched; offsets longer either way.
TEST(NarrowFrameShadows, SolidShadowIsTheUnionOfTheCopiesBoxes) {
    const RECT cases[] = {{10, 5, 12, 7}, {10, 1, 11, 2}, {20, 13, 23, 16}, {3, 4, 4, 6}, {36, 26, 40, 30}};
    const POINT offsets[] = {{-3, -3}, {-6, -6}, {-5, -2}, {-2, -7}, {-1, -1}};
    for (const int16_t type : {int16_t{4}, int16_t{6}, int16_t{8}})
        for (size_t k = 0; k < std::size(cases); ++k) {
            const RECT& b = cases[k];
            const int side = std::max(b.right - b.left, b.bottom - b.top);
            const auto pen = static_cast<int16_t>(side + 1 + static_cast<int>(k));
            ExpectTheCopiesBoxes(NarrowFrame{type, b, pen, offsets[k]});
        }
}

// Boxes of 1 to 8 pixels anywhere in the frame and partly past its edges,
// pens wider than the box both ways, up to 64, offsets either way.
TEST(NarrowFrameShadows, RandomShapesNarrowerThanTheirPenCastTheirCopiesBoxes) {
    std::mt19937 rng(1216);
    const auto Int = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int trial = 0; trial < 400; ++trial) {
        static const int16_t kFramed[] = {4, 6, 8};
        const int w = Int(1, 8), h = Int(1, 8);
        const int l = Int(-w - 2, kW + 1), t = Int(-h - 2, kH + 1);
        const RECT bounds{static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(l + w),
                          static_cast<int16_t>(t + h)};
        const auto pen = static_cast<int16_t>(Int(std::max(w, h) + 1, 64));
        const bool upLeft = Int(0, 2) != 0;
        POINT offset{static_cast<int16_t>(upLeft ? -Int(1, 12) : Int(-12, 12)),
                     static_cast<int16_t>(upLeft ? -Int(1, 12) : Int(-12, 12))};
        if (offset.x == 0 && offset.y == 0) offset.x = -1;
        ExpectTheCopiesBoxes(NarrowFrame{kFramed[Int(0, 2)], bounds, pen, offset});
    }
}

}  // namespace
}  // namespace render_test
