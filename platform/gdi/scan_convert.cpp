// Scan conversion of rectangles, ellipses, rounded rectangles, polygons and
// wide lines. Pixel (x, y) is the unit square [x, x + 1) × [y, y + 1) and is
// covered when its centre (x + ½, y + ½) lies inside the figure.
#include "gdi/scan_convert.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gdi {
namespace {

// The columns whose centres lie in [from, to].
void AddCentres(SpanSet& out, int y, double from, double to) {
    const int x0 = static_cast<int>(std::ceil(from - 0.5));
    const int x1 = static_cast<int>(std::floor(to - 0.5)) + 1;
    out.Add(y, x0, x1);
}

// Half the width of an ellipse of semi-axes a, b at height dy from its centre.
double HalfWidth(double a, double b, double dy) {
    const double t = 1.0 - (dy * dy) / (b * b);
    return t <= 0 ? -1.0 : a * std::sqrt(t);
}

}  // namespace

void RectangleSpans(SpanSet& out, int left, int top, int right, int bottom) {
    out.AddRect(left, top, right, bottom);
}

void EllipseSpans(SpanSet& out, int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return;
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    const double a = (right - left) / 2.0, b = (bottom - top) / 2.0;
    for (int y = top; y < bottom; ++y) {
        const double half = HalfWidth(a, b, y + 0.5 - cy);
        if (half >= 0) AddCentres(out, y, cx - half, cx + half);
    }
}

void RoundRectSpans(SpanSet& out, int left, int top, int right, int bottom, int cornerWidth,
                    int cornerHeight) {
    if (right <= left || bottom <= top) return;
    const int cw = std::clamp(cornerWidth, 0, right - left);
    const int ch = std::clamp(cornerHeight, 0, bottom - top);
    if (cw == 0 || ch == 0) {
        RectangleSpans(out, left, top, right, bottom);
        return;
    }
    const double a = cw / 2.0, b = ch / 2.0;
    const double leftCentre = left + a, rightCentre = right - a;
    const double topCentre = top + b, bottomCentre = bottom - b;
    for (int y = top; y < bottom; ++y) {
        const double py = y + 0.5;
        double dy = 0;
        if (py < topCentre) dy = py - topCentre;
        else if (py > bottomCentre) dy = py - bottomCentre;
        const double half = HalfWidth(a, b, dy);
        if (half < 0) continue;
        AddCentres(out, y, leftCentre - half, rightCentre + half);
    }
}

void PolygonSpans(SpanSet& out, std::span<const POINT> points, int fillMode) {
    if (points.size() < 3) return;
    int minY = points[0].y, maxY = points[0].y;
    for (const POINT& p : points) {
        minY = std::min<int>(minY, p.y);
        maxY = std::max<int>(maxY, p.y);
    }
    struct Crossing {
        double x;
        int direction;
    };
    std::vector<Crossing> crossings;
    for (int y = minY; y < maxY; ++y) {
        const double py = y + 0.5;
        crossings.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            const POINT& a = points[i];
            const POINT& b = points[(i + 1) % points.size()];
            if (a.y == b.y) continue;
            const bool down = b.y > a.y;
            const double y0 = down ? a.y : b.y, y1 = down ? b.y : a.y;
            if (py < y0 || py >= y1) continue;
            const double t = (py - a.y) / static_cast<double>(b.y - a.y);
            crossings.push_back({a.x + t * (b.x - a.x), down ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
        int winding = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].direction;
            const bool inside = fillMode == WINDING ? winding != 0 : (i % 2) == 0;
            if (!inside) continue;
            // Centres in [x0, x1): the left edge is in, the right edge out.
            const int x0 = static_cast<int>(std::ceil(crossings[i].x - 0.5));
            const int x1 = static_cast<int>(std::ceil(crossings[i + 1].x - 0.5));
            out.Add(y, x0, x1);
        }
    }
}

void WideLineSpans(SpanSet& out, int x0, int y0, int x1, int y1, int width) {
    // Pixels whose centres lie within width / 2 of the segment (round ends).
    const double radius = width / 2.0;
    const double ax = x0 + 0.5, ay = y0 + 0.5, bx = x1 + 0.5, by = y1 + 0.5;
    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    const int top = static_cast<int>(std::floor(std::min(ay, by) - radius));
    const int bottom = static_cast<int>(std::ceil(std::max(ay, by) + radius));
    for (int y = top; y <= bottom; ++y) {
        const double py = y + 0.5;
        // On this row the covered centres form one interval: the union of the
        // two end discs and the band around the segment.
        double from = 1e300, to = -1e300;
        auto disc = [&](double cx, double cy) {
            const double h = radius * radius - (py - cy) * (py - cy);
            if (h < 0) return;
            const double s = std::sqrt(h);
            from = std::min(from, cx - s);
            to = std::max(to, cx + s);
        };
        disc(ax, ay);
        disc(bx, by);
        if (length2 > 0 && dy != 0) {
            // The band |cross| <= r·len between the two perpendicular lines.
            const double len = std::sqrt(length2);
            // x where the signed distance equals ±r: d(x) = ((x - ax)·dy - (py - ay)·dx) / len.
            const double xa = ax + ((py - ay) * dx - radius * len) / dy;
            const double xb = ax + ((py - ay) * dx + radius * len) / dy;
            double lo = std::min(xa, xb), hi = std::max(xa, xb);
            // Within the segment's extent: projection t in [0, len²].
            // t(x) = (x - ax)·dx + (py - ay)·dy is linear in x.
            const double tAtZero = -ax * dx + (py - ay) * dy;
            if (dx != 0) {
                double ta = (0 - tAtZero) / dx, tb = (length2 - tAtZero) / dx;
                lo = std::max(lo, std::min(ta, tb));
                hi = std::min(hi, std::max(ta, tb));
            } else if (tAtZero < 0 || tAtZero > length2) {
                lo = 1, hi = 0;
            }
            if (lo <= hi) {
                from = std::min(from, lo);
                to = std::max(to, hi);
            }
        } else if (length2 > 0 && std::abs(py - ay) <= radius) {
            from = std::min(from, std::min(ax, bx));
            to = std::max(to, std::max(ax, bx));
        }
        if (from <= to) AddCentres(out, y, from, to);
    }
}

}  // namespace gdi
