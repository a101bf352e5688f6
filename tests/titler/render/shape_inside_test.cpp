// The cells said to be wholly covered by a filled figure are: every one of
// their 16 mask pixels is set once the renderer has drawn the figure.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "document/title_format.h"
#include "render/mask_geometry.h"
#include "render/shape_inside.h"
#include "render_fixture_support.h"

namespace render_test {
namespace {

TEST(SurelyCoveredCells, EveryCellSaidCoveredHasAllItsMaskPixelsSet) {
    std::mt19937 random(11);
    int checked = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const int16_t types[] = {title::kTypeFilledRect, title::kTypeFilledRoundRect, title::kTypeFilledOval};
        const int16_t type = types[random() % 3];
        const int w = 8 + static_cast<int>(random() % 150), h = 8 + static_cast<int>(random() % 120);
        const auto left = static_cast<int16_t>(random() % 9), top = static_cast<int16_t>(random() % 9);
        const RECT output{left, top, static_cast<int16_t>(left + w), static_cast<int16_t>(top + h)};
        RenderTarget target(left + w + 3, top + h + 3);
        // A title smaller or larger than the frame scales the rounded corners.
        const int scale = 1 + static_cast<int>(random() % 4);
        const RECT title{0, 0, static_cast<int16_t>((left + w + 3) * scale / 2 + 1),
                         static_cast<int16_t>((top + h + 3) * scale / 2 + 1)};
        target.MapFrom(title);
        // Bounds in title space about `output`; the check uses where they map.
        const int fw = left + w + 3, fh = top + h + 3;
        const RECT bounds{static_cast<int16_t>(output.left * title.right / fw),
                          static_cast<int16_t>(output.top * title.bottom / fh),
                          static_cast<int16_t>(output.right * title.right / fw),
                          static_cast<int16_t>(output.bottom * title.bottom / fh)};
        RecordBuilder record(type);
        record.Bounds(bounds).Pen(static_cast<int16_t>(random() % 20), static_cast<int16_t>(random() % 20));
        record.ObjectPaint(SolidPaint(0x00FFFFFF));
        const RenderContext context = target.Context(record.data());
        RenderShape(context);
        const render::OutputMapping mapping(context);
        const RECT drawn = mapping.Rect(bounds);
        const uint8_t* bytes = record.data();
        const POINT pen{title::ReadShort(bytes + title::kObjPenWidth), title::ReadShort(bytes + title::kObjPenHeight)};
        const POINT corner = mapping.Vector(CornerSize(static_cast<int16_t>(pen.x), static_cast<int16_t>(pen.y)));
        const std::optional<RECT> cells = render::SurelyCoveredCells(type, drawn, corner);
        if (!cells) continue;
        std::ostringstream what;
        what << "type " << type << ", output " << DescribeRect(drawn) << ", corner " << corner.x << " x " << corner.y
             << ", cells " << DescribeRect(*cells);
        ASSERT_GE(cells->left, drawn.left) << what.str();
        ASSERT_LE(cells->right, drawn.right) << what.str();
        ASSERT_GE(cells->top, drawn.top) << what.str();
        ASSERT_LE(cells->bottom, drawn.bottom) << what.str();
        // The figure's mask pixel (0, 0) is the output rectangle's top-left.
        for (int y = 0; y < cells->bottom - cells->top; ++y)
            for (int x = 0; x < cells->right - cells->left; ++x)
                for (int sub = 0; sub < 16; ++sub) {
                    const int mx = 4 * (cells->left - drawn.left + x) + sub % 4;
                    const int my = 4 * (cells->top - drawn.top + y) + sub / 4;
                    ASSERT_TRUE(target.MaskBit(mx, my)) << what.str() << ": mask pixel (" << mx << ", " << my << ")";
                }
        ++checked;
    }
    EXPECT_GT(checked, 200);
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
