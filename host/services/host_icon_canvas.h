// Private to the host: a small ARGB picture that the host's icon art is
// painted on, with shape fills tested at pixel centres so that every icon is
// crisp and symmetric whatever its size.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace hosticons {

// 0xAARRGGBB; alpha 0 is see-through, 255 opaque.
using Argb = uint32_t;
constexpr Argb kClear = 0x00000000;
constexpr Argb kBlack = 0xFF000000;
constexpr Argb kWhite = 0xFFFFFFFF;
constexpr Argb kDarkGrey = 0xFF404040;
constexpr Argb kGrey = 0xFF808080;
constexpr Argb kLightGrey = 0xFFC0C0C0;
constexpr Argb kShadowGrey = 0xFF7F7F7F;

constexpr Argb WithAlpha(Argb colour, int alpha) {
    return (colour & 0x00FFFFFF) | (static_cast<Argb>(alpha & 0xFF) << 24);
}

// A shape as a test of a point (pixel centres are at x + 0.5, y + 0.5).
using Shape = std::function<bool(double x, double y)>;

struct FPoint {
    double x, y;
};

Shape RectShape(double left, double top, double right, double bottom);
Shape EllipseShape(double left, double top, double right, double bottom);
Shape RoundRectShape(double left, double top, double right, double bottom, double radius);
// Even-odd rule, as the title's polygons are filled.
Shape PolygonShape(std::vector<FPoint> points);
// Points within width / 2 of the segment.
Shape SegmentShape(FPoint a, FPoint b, double width);
// The shape's band of `width` pixels just inside its edge: points of the
// shape whose neighbours `width` away in one of eight directions fall outside.
Shape OutlineOf(Shape shape, double width);
Shape Union(Shape a, Shape b);
Shape Minus(Shape a, Shape b);
// The part of the shape from x on.
Shape RightOf(Shape shape, double x);

class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), kClear) {}
    int Width() const { return width_; }
    int Height() const { return height_; }
    Argb At(int x, int y) const { return pixels_[static_cast<size_t>(y * width_ + x)]; }
    void Set(int x, int y, Argb colour) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[static_cast<size_t>(y * width_ + x)] = colour;
    }
    void Fill(const Shape& shape, Argb colour);
    // Art rows: each character a pixel through the key ('.' leaves the pixel).
    struct Key {
        char symbol;
        Argb colour;
    };
    void Paint(int left, int top, std::initializer_list<std::string_view> rows, std::initializer_list<Key> keys);
    // Every pixel that is not clear takes `colour` (kept at its own alpha).
    Canvas Silhouette(Argb colour) const;
    // The silhouette in `colour` spread by a box blur of `radius` pixels,
    // with the alpha of the blurred coverage.
    Canvas SoftSilhouette(Argb colour, int radius) const;
    // Mirror images and turns, for icons that come in pairs.
    Canvas FlippedLeftRight() const;
    Canvas Transposed() const;   // (x, y) -> (y, x)
    // Every opaque pixel lightened halfway to white: a disabled look.
    Canvas Greyed() const;
    const std::vector<Argb>& Pixels() const { return pixels_; }

private:
    int width_;
    int height_;
    std::vector<Argb> pixels_;
};

}  // namespace hosticons
