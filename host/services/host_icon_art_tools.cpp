// Host icon art: the tool cells (16 × 16, black), the pen-width wedge over
// the slider and the paint exchange arrow. Shape cells show their framed
// tool in the left half and their filled tool in the right half, as the
// cell itself is split.
#include "services/host_icon_art.h"
#include "host/icons.h"

namespace hosticons {
namespace {

constexpr int kToolSize = 16;
constexpr double kToolHalf = 8;   // where a shape cell's framed half ends

Canvas ArrowTool() {
    Canvas c(kToolSize, kToolSize);
    c.Paint(0, 0,
            {"................",
             "....X...........",
             "....XX..........",
             "....XXX.........",
             "....XXXX........",
             "....XXXXX.......",
             "....XXXXXX......",
             "....XXXXXXX.....",
             "....XXXXXXXX....",
             "....XXXXX.......",
             "....XX.XXX......",
             "....X..XXX......",
             "........XXX.....",
             "........XXX.....",
             ".........X......",
             "................"},
            {{'X', kBlack}});
    return c;
}

Canvas EyedropperTool() {
    Canvas c(kToolSize, kToolSize);
    c.Fill(SegmentShape({3.0, 13.0}, {9.5, 6.5}, 3.4), kBlack);
    c.Fill(SegmentShape({3.5, 12.5}, {9.0, 7.0}, 1.2), kWhite);   // the glass tube's bore
    c.Fill(SegmentShape({7.5, 5.5}, {10.5, 8.5}, 2.2), kBlack);   // collar
    c.Fill(EllipseShape(9.5, 1.5, 14.5, 6.5), kBlack);            // bulb
    c.Fill(SegmentShape({1.5, 14.5}, {2.5, 13.5}, 1.2), kBlack);  // tip
    return c;
}

Canvas LineTool() {
    Canvas c(kToolSize, kToolSize);
    c.Fill(SegmentShape({2.5, 13.5}, {13.5, 2.5}, 1.2), kBlack);
    return c;
}

Canvas TextTool() {
    Canvas c(kToolSize, kToolSize);
    c.Paint(0, 0,
            {"................",
             "................",
             ".......XX.......",
             ".......XX.......",
             "......XXXX......",
             "......X.XX......",
             ".....XX..XX.....",
             ".....X...XX.....",
             "....XXXXXXXX....",
             "....X.....XX....",
             "...XX......XX...",
             "...X.......XX...",
             "..XXX.....XXXX..",
             "................",
             "................",
             "................"},
            {{'X', kBlack}});
    return c;
}

// A shape cell: the outline across the whole shape, solid from the middle on.
Canvas SplitShapeTool(const Shape& shape) {
    Canvas c(kToolSize, kToolSize);
    c.Fill(OutlineOf(shape, 1), kBlack);
    c.Fill(RightOf(shape, kToolHalf), kBlack);
    return c;
}

Canvas PenWidthWedge() {
    // Thin at the left, thick at the right, as the slider runs.
    Canvas c(kPenWidthIconWidth, kPenWidthIconHeight);
    c.Fill(PolygonShape({{0, 1.5}, {kPenWidthIconWidth, 0}, {kPenWidthIconWidth, kPenWidthIconHeight}, {0, 2.5}}), kBlack);
    return c;
}

Canvas ExchangeArrow() {
    // From the object swatch (upper left) round to the shadow swatch (lower right).
    Canvas c(10, 10);
    c.Paint(0, 0,
            {"..X.......",
             ".XX.......",
             "XXXXXX....",
             ".XX...X...",
             "..X....X..",
             ".......X..",
             ".......X..",
             ".....XXXXX",
             "......XXX.",
             ".......X.."},
            {{'X', kBlack}});
    return c;
}

}  // namespace

std::optional<Canvas> ToolIconArt(int16_t id) {
    switch (id) {
        case kPenWidthIcon: return PenWidthWedge();
        case kArrowToolIcon: return ArrowTool();
        case kEyedropperToolIcon: return EyedropperTool();
        case kLineToolIcon: return LineTool();
        case kTextToolIcon: return TextTool();
        case kRectangleToolIcon: return SplitShapeTool(RectShape(1, 3, 15, 13));
        case kPolygonToolIcon:
            return SplitShapeTool(PolygonShape({{1, 14}, {1, 8}, {6, 3}, {10, 7}, {15, 2}, {15, 14}}));
        case kRoundRectToolIcon: return SplitShapeTool(RoundRectShape(1, 3, 15, 13, 3.5));
        case kOvalToolIcon: return SplitShapeTool(EllipseShape(1, 3, 15, 13));
        case kExchangeIcon: return ExchangeArrow();
        default: return std::nullopt;
    }
}

}  // namespace hosticons
