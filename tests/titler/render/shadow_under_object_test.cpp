// Shadows under opaque filled shapes: the shadow left out where the object
// covers it wholly gives the same frame, byte for byte, as the shadow
// composited whole, for every shadow style, paint and corner, over a
// background that varies from pixel to pixel.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "document/title_format.h"
#include "render_fixture_support.h"

namespace render_test {
namespace {

// Renders the same records twice, once with the renderers' shortcuts taken and once skipped, and
// demands equal frames. Each random case holds a translucent rectangle and then an opaque shape
// with a shadow, drawn in that order into one frame. The records are built once per case, so the
// two drawings differ in the shortcut mode alone.
constexpr int kW = 96;
constexpr int kH = 72;

struct Case {
    std::vector<RecordBuilder> records;
    std::string description;
};

Case RandomCase(std::mt19937& rng) {
    auto Int = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Case c;
    std::ostringstream text;
    // Something translucent first, so that what lies under the shape varies.
    RecordBuilder under(title::kTypeFilledRect);
    // Left is at most 40 and right at least 50, top at most 30 and bottom at least 40, so this
    // rectangle is never empty.
    under.Bounds(RECT{static_cast<int16_t>(Int(-5, 40)), static_cast<int16_t>(Int(-5, 30)),
                      static_cast<int16_t>(Int(50, kW + 5)), static_cast<int16_t>(Int(40, kH + 5))});
    under.ObjectPaint(MakePaint(Stop{0x0040C020, 0x0040C020, 30}, Stop{0x00FF0080, 0x00FF0080, 70}, 4));
    c.records.push_back(std::move(under));

    const int16_t types[] = {title::kTypeFilledRect, title::kTypeFilledRoundRect, title::kTypeFilledOval};
    const int16_t type = types[Int(0, 2)];
    RecordBuilder shape(type);
    const int left = Int(-6, kW - 20), top = Int(-6, kH - 20);
    const RECT bounds{static_cast<int16_t>(left), static_cast<int16_t>(top),
                      static_cast<int16_t>(left + Int(8, 70)), static_cast<int16_t>(top + Int(8, 60))};
    shape.Bounds(bounds).Pen(static_cast<int16_t>(Int(0, 12)), static_cast<int16_t>(Int(0, 12)));
    // Half the cases use kind 1, the others a single bit from 2 to 128.
    const int16_t kind = static_cast<int16_t>(Int(0, 1) == 0 ? 1 : 1 << Int(1, 7));
    // Both stops have transparency 0. Through a translucent object the shadow would show, and
    // leaving it out would change the frame.
    shape.ObjectPaint(MakePaint(Stop{0x00FFFFFF, 0x00FFFFFF, 0}, Stop{0x00203040, 0x00203040, 0}, kind));
    const auto dx = static_cast<int16_t>(Int(-9, 9)), dy = static_cast<int16_t>(Int(-9, 9));
    const auto style = static_cast<int16_t>(Int(0, 2));
    shape.Shadow(dx, dy, style);
    const int16_t shadowTransparency[] = {0, 40, 100};
    const int16_t t = shadowTransparency[Int(0, 2)];
    shape.ShadowPaint(SolidPaint(0x00102030, t));
    c.records.push_back(std::move(shape));
    text << "type " << type << " bounds " << DescribeRect(bounds) << " kind " << kind << " shadow " << dx << ","
         << dy << " style " << style << " transparency " << t;
    c.description = text.str();
    return c;
}

TestFrame Drawn(const Case& c, render::RenderShortcuts mode, bool mapped) {
    // Declared before the target, so the mode covers the target's whole life and is reset after it
    // is gone.
    const ShortcutsScope scope(mode);
    RenderTarget target(kW, kH, 0xFF3070A0);
    if (mapped) target.MapFrom(RECT{0, 0, kW / 2, kH / 2});
    for (const RecordBuilder& record : c.records) RenderShape(target.Context(record.data()));
    // The frame belongs to the target, so a copy is returned.
    return TestFrame(target.frame());
}

TEST(ShadowUnderObject, LeavingOutTheCoveredPartDrawsTheSameFrame) {
    std::mt19937 rng(4242);
    for (int i = 0; i < 400; ++i) {
        const Case c = RandomCase(rng);
        // One case in four is drawn at double size. The choice does not come from the random
        // stream, so it leaves the cases unchanged.
        const bool mapped = i % 4 == 3;
        const TestFrame quick = Drawn(c, render::RenderShortcuts::Taken, mapped);
        const TestFrame literal = Drawn(c, render::RenderShortcuts::Skipped, mapped);
        ASSERT_EQ(FirstDifference(quick, literal), "") << "case " << i << (mapped ? " (mapped): " : ": ")
                                                       << c.description;
    }
}

}  // namespace
}  // namespace render_test
