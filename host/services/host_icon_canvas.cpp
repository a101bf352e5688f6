// The host icons' canvas: shape tests, fills, art rows and derived pictures
// (silhouettes, soft shadows, mirror images, disabled looks).
#include "services/host_icon_canvas.h"

#include <algorithm>
#include <utility>

namespace hosticons {

// Builds shapes as point tests and turns them into pixels. The shape makers return closures that
// hold their own copies of their arguments, and the combining ones wrap other shapes, so a
// picture's outline can be composed before a canvas is touched. Fill then asks the finished shape
// about the centre of each pixel and writes the colour through Set, which drops points off the
// canvas. The picture makers at the end leave their source as it is and return a new canvas.
// Rectangles include their left and top edges but not their right and bottom ones, so two that
// share an edge never claim the same point.
Shape RectShape(double left, double top, double right, double bottom) {
    return [=](double x, double y) { return x >= left && x < right && y >= top && y < bottom; };
}

Shape EllipseShape(double left, double top, double right, double bottom) {
    const double cx = (left + right) / 2, cy = (top + bottom) / 2;
    const double rx = (right - left) / 2, ry = (bottom - top) / 2;
    return [=](double x, double y) {
        const double dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
    };
}

// Clamping the point to the rectangle shrunk by the radius gives the nearest corner centre, or the
// point's own coordinate along the straight sides, where the distance is then 0. The radius must
// be at most half of either side, since std::clamp needs its low bound not above its high one.
Shape RoundRectShape(double left, double top, double right, double bottom, double radius) {
    return [=](double x, double y) {
        if (x < left || x >= right || y < top || y >= bottom) return false;
        // Inside the corner squares, a point must be within the corner's circle.
        const double cx = std::clamp(x, left + radius, right - radius);
        const double cy = std::clamp(y, top + radius, bottom - radius);
        const double dx = x - cx, dy = y - cy;
        return dx * dx + dy * dy <= radius * radius;
    };
}

Shape PolygonShape(std::vector<FPoint> points) {
    return [points = std::move(points)](double x, double y) {
        bool inside = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const FPoint& a = points[i];
            const FPoint& b = points[j];
            // An edge counts when its ends lie on different sides of y and it crosses to the right
            // of x. The strict comparison on both ends counts a shared corner once and skips level
            // edges, so b.y - a.y is never 0 here.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside;
    };
}

Shape SegmentShape(FPoint a, FPoint b, double width) {
    return [=](double x, double y) {
        const double vx = b.x - a.x, vy = b.y - a.y;
        const double length2 = vx * vx + vy * vy;
        // t is the nearest place on the segment, 0 at a and 1 at b. A segment of no length would
        // divide by zero, so it keeps t at 0 and the shape becomes a disc round a.
        const double t = length2 == 0 ? 0 : std::clamp(((x - a.x) * vx + (y - a.y) * vy) / length2, 0.0, 1.0);
        const double dx = x - (a.x + t * vx), dy = y - (a.y + t * vy);
        return dx * dx + dy * dy <= width * width / 4;
    };
}

Shape OutlineOf(Shape shape, double width) {
    return [shape = std::move(shape), width](double x, double y) {
        if (!shape(x, y)) return false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if ((dx || dy) && !shape(x + dx * width, y + dy * width)) return true;
        return false;
    };
}

Shape Union(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](double x, double y) { return a(x, y) || b(x, y); };
}

Shape Minus(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](double x, double y) { return a(x, y) && !b(x, y); };
}

Shape RightOf(Shape shape, double edge) {
    return [shape = std::move(shape), edge](double x, double y) { return x >= edge && shape(x, y); };
}

// Pixels are replaced, not blended, so where fills overlap the later one wins.
void Canvas::Fill(const Shape& shape, Argb colour) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (shape(x + 0.5, y + 0.5)) Set(x, y, colour);
}

void Canvas::Paint(int left, int top, std::initializer_list<std::string_view> rows, std::initializer_list<Key> keys) {
    int y = top;
    for (std::string_view row : rows) {
        for (size_t i = 0; i < row.size(); ++i) {
            // A symbol that no key lists leaves its pixel alone, which is all that '.' relies on.
            // The search does not stop at a match, so of two keys with one symbol the later wins.
            for (const Key& key : keys)
                if (key.symbol == row[i]) Set(left + static_cast<int>(i), y, key.colour);
        }
        ++y;
    }
}

Canvas Canvas::Silhouette(Argb colour) const {
    Canvas out(width_, height_);
    for (size_t i = 0; i < pixels_.size(); ++i)
        if (pixels_[i] >> 24) out.pixels_[i] = WithAlpha(colour, static_cast<int>(pixels_[i] >> 24));
    return out;
}

Canvas Canvas::SoftSilhouette(Argb colour, int radius) const {
    // Coverage of each pixel's (2r + 1)² box, edges counted as clear: the
    // spread stays inside the picture.
    Canvas out(width_, height_);
    const int box = (2 * radius + 1) * (2 * radius + 1);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            int sum = 0;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    if (sx >= 0 && sy >= 0 && sx < width_ && sy < height_) sum += static_cast<int>(At(sx, sy) >> 24);
                }
            // Rounds to nearest by adding half the box. With radius 1 the box is 9, and a lone
            // opaque pixel gives (255 + 4) / 9 = 28 to itself and to each neighbour.
            const int alpha = (sum + box / 2) / box;
            if (alpha > 0) out.Set(x, y, WithAlpha(colour, alpha));
        }
    }
    return out;
}

Canvas Canvas::FlippedLeftRight() const {
    Canvas out(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) out.Set(width_ - 1 - x, y, At(x, y));
    return out;
}

Canvas Canvas::Transposed() const {
    // Width and height change places, as Set would otherwise drop the part of a non-square picture
    // that falls outside.
    Canvas out(height_, width_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) out.Set(y, x, At(x, y));
    return out;
}

Canvas Canvas::Greyed() const {
    Canvas out(width_, height_);
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const Argb p = pixels_[i];
        if (!(p >> 24)) continue;
        // The average with 255 is rounded up: 0 becomes 128, 128 becomes 192 and 255 stays 255. It
        // can't pass 255, so no channel carries into the next. Alpha is kept as it was.
        auto half = [&](int shift) { return static_cast<Argb>((((p >> shift) & 0xFF) + 255 + 1) / 2) << shift; };
        out.pixels_[i] = (p & 0xFF000000) | half(16) | half(8) | half(0);
    }
    return out;
}

}  // namespace hosticons
