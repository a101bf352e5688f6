// Host icon art for the colour controls: the opacity header's end marks and
// link, the opacity scale (a ramp from opaque black at the top to clear at
// the bottom, over a checkerboard; dithered on displays of 8 bits or
// fewer), the scale's position markers, and the tracking buttons with their
// disabled looks.
#include "services/host_icon_art.h"
#include "host/icons.h"

namespace hosticons {
namespace {

constexpr Canvas::Key kInk{'X', kBlack};

Canvas Art(int width, int height, std::initializer_list<std::string_view> rows) {
    Canvas c(width, height);
    c.Paint(0, 0, rows, {kInk});
    return c;
}

Canvas StartOpacityMark() {
    return Art(4, 7, {"X...", "XX..", "XXX.", "XXXX", "XXX.", "XX..", "X..."});
}

Canvas LinkMark() {
    return Art(7, 4, {".XX.XX.", "X..X..X", "X..X..X", ".XX.XX."});
}

Canvas LeftMarker() {
    // Points right at its fifth row, the scale position it marks.
    return Art(5, 9, {"X....", "XX...", "XXX..", "XXXX.", "XXXXX", "XXXX.", "XXX..", "XX...", "X...."});
}

// Opacity of scale row y: 100 % at the top, falling by one per row.
int ScaleOpacityPercent(int y) { return 100 - y * 100 / kOpacityScaleIconHeight; }

bool ScaleFrame(int x, int y) {
    return x == 0 || y == 0 || x == kOpacityScaleIconWidth - 1 || y == kOpacityScaleIconHeight - 1;
}

Canvas TrueColourScale() {
    constexpr int kCheck = 5;   // checkerboard square, the background that shows through
    Canvas c(kOpacityScaleIconWidth, kOpacityScaleIconHeight);
    for (int y = 0; y < c.Height(); ++y) {
        const int ink = ScaleOpacityPercent(y) * 255 / 100;
        for (int x = 0; x < c.Width(); ++x) {
            const int back = ((x / kCheck + y / kCheck) % 2) != 0 ? 0xCC : 0xFF;
            // Black at opacity ink over the checkerboard: back × (1 − ink).
            const auto level = static_cast<Argb>(back * (255 - ink) / 255);
            c.Set(x, y, ScaleFrame(x, y) ? kBlack : 0xFF000000 | level << 16 | level << 8 | level);
        }
    }
    return c;
}

Canvas DitheredScale() {
    // 4 × 4 ordered dither: black where the opacity passes the cell's threshold.
    static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    Canvas c(kOpacityScaleIconWidth, kOpacityScaleIconHeight);
    for (int y = 0; y < c.Height(); ++y) {
        const int opacity = ScaleOpacityPercent(y);
        for (int x = 0; x < c.Width(); ++x) {
            const bool ink = ScaleFrame(x, y) || opacity * 16 > kBayer[y % 4][x % 4] * 100 + 50;
            c.Set(x, y, ink ? kBlack : kWhite);
        }
    }
    return c;
}

Canvas TighterTracking() {
    return Art(kTrackingIconWidth, kTrackingIconHeight,
               {"....XX....", "....XX....", "X...XX...X", "XX..XX..XX", "XXX.XX.XXX", "XX..XX..XX",
                "X...XX...X", "....XX....", "....XX...."});
}

Canvas LooserTracking() {
    return Art(kTrackingIconWidth, kTrackingIconHeight,
               {"....XX....", "....XX....", "..X.XX.X..", ".XX.XX.XX.", "XXX.XX.XXX", ".XX.XX.XX.",
                "..X.XX.X..", "....XX....", "....XX...."});
}

Canvas TighterTrackingVertical() {
    return Art(kTrackingIconWidth, kTrackingIconHeight,
               {"..XXXXXX..", "...XXXX...", "....XX....", "..........", "XXXXXXXXXX", "..........",
                "....XX....", "...XXXX...", "..XXXXXX.."});
}

Canvas LooserTrackingVertical() {
    return Art(kTrackingIconWidth, kTrackingIconHeight,
               {"....XX....", "...XXXX...", "..XXXXXX..", "..........", "XXXXXXXXXX", "..........",
                "..XXXXXX..", "...XXXX...", "....XX...."});
}

}  // namespace

std::optional<Canvas> ControlIconArt(int16_t id) {
    switch (id) {
        case kStartOpacityIcon: return StartOpacityMark();
        case kEndOpacityIcon: return StartOpacityMark().FlippedLeftRight();
        case kOpacityLinkIcon: return LinkMark();
        case kOpacityScaleIcon: return TrueColourScale();
        case kOpacityScaleDitheredIcon: return DitheredScale();
        case kLeftMarkerIcon: return LeftMarker();
        case kRightMarkerIcon: return LeftMarker().FlippedLeftRight();
        case kTighterIcon: return TighterTracking();
        case kTighterIcon + 1: return TighterTracking().Greyed();
        case kLooserIcon: return LooserTracking();
        case kLooserIcon + 1: return LooserTracking().Greyed();
        case kTighterVerticalIcon: return TighterTrackingVertical();
        case kTighterVerticalIcon + 1: return TighterTrackingVertical().Greyed();
        case kLooserVerticalIcon: return LooserTrackingVertical();
        case kLooserVerticalIcon + 1: return LooserTrackingVertical().Greyed();
        default: return std::nullopt;
    }
}

}  // namespace hosticons
