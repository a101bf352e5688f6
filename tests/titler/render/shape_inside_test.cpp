// The cells said to be wholly covered by a filled figure are: every one of
// their 16 mask pixels is set once the renderer has drawn the figure.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <sstream>

#include "document/title_format.h"
#include "render/objects/mask_geometry.h"
#include "render/objects/render_steps.h"
#include "render/masks/shape_inside.h"
#include "render_fixture_support.h"

namespace render_test {
namespace {

// The sizes of the random figures: 8 + up to `width` × 8 + up to `height`
// output pixels, record pens below `pens`.
struct FigureRanges {
    int width = 150, height = 120, pens = 20, trials = 300;
    uint32_t seed = 11;
};

// Draws random figures of the types through RenderShape, on frames mapped
// from titles of other sizes (which scales corners and pens), and checks
// that every mask pixel of the cells `claim` names has the value `set`.
// Returns how many figures had cells to check.
int CheckClaimedCells(const std::vector<int16_t>& types, bool set,
                      const std::function<std::optional<RECT>(int16_t, const RECT&, POINT, int32_t)>& claim,
                      const FigureRanges& ranges = {}) {
    std::mt19937 random(ranges.seed);
    int checked = 0;
    for (int trial = 0; trial < ranges.trials; ++trial) {
        const int16_t type = types[random() % types.size()];
        const int w = 8 + static_cast<int>(random() % ranges.width), h = 8 + static_cast<int>(random() % ranges.height);
        const auto left = static_cast<int16_t>(random() % 9), top = static_cast<int16_t>(random() % 9);
        const int fw = left + w + 3, fh = top + h + 3;
        RenderTarget target(fw, fh);
        const int scale = 1 + static_cast<int>(random() % 4);
        const RECT title{0, 0, static_cast<int16_t>(fw * scale / 2 + 1), static_cast<int16_t>(fh * scale / 2 + 1)};
        target.MapFrom(title);
        // Bounds in title space about (left, top, w, h); the check uses where they map.
        const RECT bounds{static_cast<int16_t>(left * title.right / fw), static_cast<int16_t>(top * title.bottom / fh),
                          static_cast<int16_t>((left + w) * title.right / fw),
                          static_cast<int16_t>((top + h) * title.bottom / fh)};
        RecordBuilder record(type);
        const POINT recordPen{static_cast<int16_t>(random() % ranges.pens), static_cast<int16_t>(random() % ranges.pens)};
        record.Bounds(bounds).Pen(recordPen.x, recordPen.y);
        record.ObjectPaint(SolidPaint(0x00FFFFFF));
        const RenderContext context = target.Context(record.data());
        RenderShape(context);
        const render::OutputMapping mapping(context);
        const RECT drawn = mapping.Rect(bounds);
        const POINT corner = mapping.Vector(CornerSize(recordPen.x, recordPen.y));
        const int32_t pen = render::kMaskScale * render::MappedPen(mapping, recordPen).x;
        const std::optional<RECT> cells = claim(type, drawn, corner, pen);
        if (!cells) continue;
        std::ostringstream what;
        what << "type " << type << ", output " << DescribeRect(drawn) << ", corner " << corner.x << " x " << corner.y
             << ", pen " << pen << ", cells " << DescribeRect(*cells);
        EXPECT_TRUE(cells->left >= drawn.left && cells->right <= drawn.right && cells->top >= drawn.top &&
                    cells->bottom <= drawn.bottom)
            << what.str();
        // The figure's mask pixel (0, 0) is the output rectangle's top-left.
        for (int y = 4 * (cells->top - drawn.top); y < 4 * (cells->bottom - drawn.top); ++y)
            for (int x = 4 * (cells->left - drawn.left); x < 4 * (cells->right - drawn.left); ++x)
                if (target.MaskBit(x, y) != set) {
                    ADD_FAILURE() << what.str() << ": mask pixel (" << x << ", " << y << ")";
                    return checked;
                }
        ++checked;
    }
    return checked;
}

TEST(SurelyCoveredCells, EveryCellSaidCoveredHasAllItsMaskPixelsSet) {
    const int checked = CheckClaimedCells(
        {title::kTypeFilledRect, title::kTypeFilledRoundRect, title::kTypeFilledOval}, true,
        [](int16_t type, const RECT& output, POINT corner, int32_t) { return render::SurelyCoveredCells(type, output, corner); });
    EXPECT_GT(checked, 200);
}

TEST(SurelyEmptyCells, EveryCellSaidEmptyInsideAFrameHasNoMaskPixelSet) {
    const int checked = CheckClaimedCells({title::kTypeFramedRect, title::kTypeFramedRoundRect, title::kTypeFramedOval},
                                          false, render::SurelyEmptyCells);
    EXPECT_GT(checked, 150);
}

// A pen wide beside an oval's curvature at the ends of its long axis leaves
// a hole much smaller than the ellipse of the half axes less the pen: the
// 534 × 243 oval under a pen of 96 once had stroke pixels in the corner
// cells said empty (a notch of empty cells on the hole's top and bottom rows).
TEST(SurelyEmptyCells, LongOvalsUnderWidePensHaveNoMaskPixelInTheCellsSaidEmpty) {
    struct Oval {
        int16_t width, height, pen;
    } ovals[] = {{534, 243, 96}, {545, 144, 58}, {992, 272, 103}, {172, 636, 80}, {624, 111, 44}, {300, 300, 120}};
    for (const Oval& oval : ovals) {
        RenderTarget target(oval.width + 2, oval.height + 2);
        const RECT bounds{1, 1, static_cast<int16_t>(1 + oval.width), static_cast<int16_t>(1 + oval.height)};
        RecordBuilder record(title::kTypeFramedOval);
        record.Bounds(bounds).Pen(oval.pen, oval.pen).ObjectPaint(SolidPaint(0x00FFFFFF));
        RenderShape(target.Context(record.data()));
        const std::optional<RECT> cells =
            render::SurelyEmptyCells(title::kTypeFramedOval, bounds, POINT{0, 0}, render::kMaskScale * oval.pen);
        ASSERT_TRUE(cells) << oval.width << " x " << oval.height << ": a hole this size has cells said empty";
        for (int y = 4 * (cells->top - 1); y < 4 * (cells->bottom - 1); ++y)
            for (int x = 4 * (cells->left - 1); x < 4 * (cells->right - 1); ++x)
                ASSERT_FALSE(target.MaskBit(x, y)) << oval.width << " x " << oval.height << " pen " << oval.pen
                                                   << ", cells " << DescribeRect(*cells) << ": mask pixel (" << x
                                                   << ", " << y << ")";
    }
    // Random frames up to a thousand pixels across with pens up to 160.
    const int checked = CheckClaimedCells({title::kTypeFramedRect, title::kTypeFramedRoundRect, title::kTypeFramedOval},
                                          false, render::SurelyEmptyCells, FigureRanges{1000, 700, 160, 150, 29});
    EXPECT_GT(checked, 60);
}

TEST(SurelyCoveredCells, FramesOtherTypesAndSmallFiguresHaveNone) {
    const RECT big{0, 0, 100, 80};
    for (int16_t type : {title::kTypeFramedRect, title::kTypeFramedRoundRect, title::kTypeFramedOval, title::kTypeLine})
        EXPECT_FALSE(render::SurelyCoveredCells(type, big, POINT{8, 8})) << "type " << type;
    EXPECT_FALSE(render::SurelyCoveredCells(title::kTypeFilledRect, RECT{0, 0, 7, 80}, POINT{0, 0}));
    // Corners as large as the figure leave only the middle bands.
    const std::optional<RECT> round = render::SurelyCoveredCells(title::kTypeFilledRoundRect, big, POINT{400, 400});
    EXPECT_FALSE(round && round->right - round->left > 2 && round->bottom - round->top > 2);
}

}  // namespace
}  // namespace render_test
