// Random objects of every renderer type, shadow style, pen, mapping and
// position: nothing is drawn outside the object's reach (its box grown by
// half its pen and a fifth for smoothing, extended by its shadow offset),
// and nothing reads or writes outside the mask and frame (run under ASan).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "document/title_format.h"
#include "render_fixture_support.h"

namespace render_test {
namespace {

// Draws 400 seeded random objects, each into a fresh frame, and checks that pixels beyond a
// computed reach still hold the fill colour. The record is built first, then rendered by the
// function for its type, and its stored bounds are read back to work out the reach. Pixels inside
// the reach are not judged.
constexpr int kW = 48;
constexpr int kH = 36;
constexpr uint32_t kFill = 0x5A3C2D1E;

struct Reach {
    int left, top, right, bottom;
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

TEST(RenderRandomObjects, DrawOnlyWithinTheirReach) {
    // The cases come from one random stream, so adding or removing a draw changes the cases after
    // it.
    std::mt19937 rng(4242);
    auto Int = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int titleSizes[][2] = {{kW, kH}, {kW / 2, kH / 2}, {kW * 2, kH * 2}};
    for (int i = 0; i < 400; ++i) {
        const int16_t type = static_cast<int16_t>(Int(3, 11));
        const int* size = titleSizes[Int(0, 2)];
        // Taken from the width alone, which works because each title size keeps the frame's
        // proportions: 48 / 24 and 36 / 18 are both 2.
        const double scale = static_cast<double>(kW) / size[0];
        RecordBuilder record(type);
        std::vector<POINT> points;
        if (title::IsPolygonType(type)) {
            // About one polygon in four gets more than 100 points; the others go down to a single
            // point.
            const int n = Int(0, 3) == 0 ? Int(101, 140) : Int(1, 8);
            for (int k = 0; k < n; ++k)
                points.push_back(POINT{static_cast<int16_t>(Int(-20, size[0] + 20)),
                                       static_cast<int16_t>(Int(-20, size[1] + 20))});
            record.Points(points);
            if (Int(0, 1) == 1) record.Smooth();
        }
        const int l = Int(-30, size[0] + 10), t = Int(-30, size[1] + 10);
        const RECT bounds{static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(l + Int(0, 40)),
                          static_cast<int16_t>(t + Int(0, 30))};
        // Polygons keep the box that Points computed; a random one would no longer enclose them
        // and the reach would be wrong.
        if (!title::IsPolygonType(type)) record.Bounds(bounds);
        const int16_t pen = static_cast<int16_t>(Int(0, 12));
        record.Pen(pen, static_cast<int16_t>(Int(0, 12)));
        const int16_t dx = static_cast<int16_t>(Int(-6, 6)), dy = static_cast<int16_t>(Int(-6, 6));
        record.Shadow(dx, dy, static_cast<int16_t>(Int(0, 3)));
        record.ObjectPaint(MakePaint(Stop{0x00FFFFFF, 0x00FFFFFF, 0}, Stop{0x000000FF, 0x000000FF, 40},
                                     static_cast<int16_t>(1 << Int(0, 7))));
        record.ShadowPaint(SolidPaint(0x00808080, static_cast<int16_t>(Int(0, 100))));

        RenderTarget target(kW, kH, kFill);
        // At equal size the context gets no mapping at all, rather than an identity mapping.
        if (size[0] != kW) target.MapFrom(RECT{0, 0, static_cast<int16_t>(size[0]), static_cast<int16_t>(size[1])});
        RenderContext context = target.Context(record.data());
        context.draft = static_cast<uint8_t>(Int(0, 4) == 0);
        switch (type) {
            case 3: RenderLine(context); break;
            case 10:
            case 11: RenderPolygon(context); break;
            default: RenderShape(context); break;
        }

        // The reach in output pixels, generously rounded.
        const RECT b = title::ReadRect(record.data() + title::kObjBounds);
        const double x0 = std::min(b.left, b.right) * scale, x1 = std::max(b.left, b.right) * scale;
        const double y0 = std::min(b.top, b.bottom) * scale, y1 = std::max(b.top, b.bottom) * scale;
        // 12 is the largest pen drawn above; raise both together.
        const double grow = 12 * scale / 2 + 3;
        // Smoothing is allowed for whether or not it is on, and the shadow on both sides whatever
        // its direction.
        const double smoothX = (x1 - x0 + 2 * grow) / 5 + 2, smoothY = (y1 - y0 + 2 * grow) / 5 + 2;
        const double sx = std::abs(dx) * scale + 6, sy = std::abs(dy) * scale + 6;
        // The casts cut toward zero, hence the extra -1 and +2. Title x from 10 to 20 at scale
        // 0.5, without shadow offset, gives 10 + 6 + 5.4 + 6 = 27.4 and a right edge of 29, so
        // columns 29 to 47 are checked.
        const Reach reach{static_cast<int>(x0 - grow - smoothX - sx) - 1, static_cast<int>(y0 - grow - smoothY - sy) - 1,
                          static_cast<int>(x1 + grow + smoothX + sx) + 2, static_cast<int>(y1 + grow + smoothY + sy) + 2};
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                if (reach.Contains(x, y)) continue;
                ASSERT_EQ(target.frame().Pixel(x, y), kFill)
                    << "case " << i << ": type " << type << " bounds " << DescribeRect(b) << " pen " << pen
                    << " shadow " << dx << "," << dy << " title " << size[0] << "x" << size[1] << " pixel " << x
                    << "," << y;
            }
    }
}

}  // namespace
}  // namespace render_test
