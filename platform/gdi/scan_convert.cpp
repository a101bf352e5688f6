// Scan conversion of rectangles, ellipses, rounded rectangles, polygons and
// wide lines into spans, each rule as the reference GDI rasterises it.
#include "gdi/scan_convert.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace gdi {
namespace {




// The right half of an ellipse inscribed in a width × height box, for each
// row of its lower half (rows height / 2 .. height - 1, relative to the box):
// the outermost and innermost columns its outline visits on that row. An
// incremental error walk of the quadrant from (width - 1, height / 2)
// outwards (A. Zingl's rasteriser for ellipses in a rectangle): x steps when
// twice the error reaches the x increment, y steps when it is at most the y
// increment.
struct QuadrantRow {
    int outer = -1;
    int inner = -1;
};
std::vector<QuadrantRow> EllipseQuadrant(int width, int height) {
    std::vector<QuadrantRow> rows(static_cast<size_t>(height - height / 2));
    const int64_t a = width - 1, b = height - 1;
    const int64_t xStepGrowth = 8 * b * b, yStepGrowth = 8 * a * a;
    int64_t dx = 4 * b * b * (1 - a);
    int64_t dy = 4 * a * a * (1 + (b % 2));
    int64_t error = dx + dy + a * a * (b % 2);
    int x = static_cast<int>(a), y = height / 2;
    while (x >= width / 2) {
        const int64_t twice = 2 * error;
        const size_t row = static_cast<size_t>(y - height / 2);
        if (row < rows.size()) {
            QuadrantRow& r = rows[row];
            if (r.outer < x) r.outer = x;
            if (r.inner < 0 || r.inner > x) r.inner = x;
        }
        if (twice >= dx) {
            --x;
            dx += xStepGrowth;
            error += dx;
        }
        if (twice <= dy) {
            ++y;
            dy += yStepGrowth;
            error += dy;
        }
    }
    return rows;
}

// Covered columns (inclusive, relative to the box) of row y of the ellipse
// in a width × height box: the whole row, or only its outline.
struct EllipseRows {
    EllipseRows(int width, int height)
        : width_(width), height_(height), rows_(EllipseQuadrant(width, height)) {}
    bool Row(int y, int& left, int& right) const {
        const QuadrantRow* r = Find(y);
        if (!r) return false;
        right = r->outer;
        left = width_ - 1 - right;
        return left <= right;
    }
    // The outline's right run on row y is [innerRight, right]; the left run
    // mirrors it.
    bool OutlineInner(int y, int& innerRight) const {
        const QuadrantRow* r = Find(y);
        if (!r) return false;
        innerRight = r->inner;
        return true;
    }

private:
    const QuadrantRow* Find(int y) const {
        const int lower = y >= height_ / 2 ? y : height_ - 1 - y;
        const size_t index = static_cast<size_t>(lower - height_ / 2);
        if (index >= rows_.size() || rows_[index].outer < 0) return nullptr;
        return &rows_[index];
    }
    int width_, height_;
    std::vector<QuadrantRow> rows_;
};

}  // namespace

void RectangleSpans(SpanSet& out, int left, int top, int right, int bottom) {
    out.AddRect(left, top, right, bottom);
}

bool IsDegenerateFigure(int width, int height) { return width <= 2 || height <= 2; }

void EllipseSpans(SpanSet& out, int left, int top, int right, int bottom) {
    const int width = right - left, height = bottom - top;
    if (width <= 0 || height <= 0) return;
    const EllipseRows rows(width, height);
    for (int y = 0; y < height; ++y) {
        int x0, x1;
        if (rows.Row(y, x0, x1)) out.Add(top + y, left + x0, left + x1 + 1);
    }
}

void EllipseOutlineSpans(SpanSet& outline, SpanSet& inside, int left, int top, int right,
                         int bottom) {
    const int width = right - left, height = bottom - top;
    if (width <= 0 || height <= 0) return;
    const EllipseRows rows(width, height);
    for (int y = 0; y < height; ++y) {
        int x0, x1, innerRight;
        if (!rows.Row(y, x0, x1) || !rows.OutlineInner(y, innerRight)) continue;
        // A row of the outline's top or bottom may run under the centre.
        const int innerLeft = width - 1 - innerRight;
        if (innerLeft >= innerRight) {
            outline.Add(top + y, left + x0, left + x1 + 1);
            continue;
        }
        outline.Add(top + y, left + x0, left + innerLeft + 1);
        outline.Add(top + y, left + innerRight, left + x1 + 1);
        inside.Add(top + y, left + innerLeft + 1, left + innerRight);
    }
}

void RoundRectSpans(SpanSet& out, int left, int top, int right, int bottom, int cornerWidth,
                    int cornerHeight) {
    const int width = right - left, height = bottom - top;
    if (width <= 0 || height <= 0) return;
    const int cw = std::clamp(cornerWidth, 0, width);
    const int ch = std::clamp(cornerHeight, 0, height);
    if (cw == 0 || ch == 0) {
        RectangleSpans(out, left, top, right, bottom);
        return;
    }
    // The corners are the quarters of a cw × ch ellipse; the top rows take
    // its upper half, the bottom rows its lower half, the rows between are
    // full.
    const EllipseRows corner(cw, ch);
    const int topRows = ch / 2, bottomStart = height - (ch - ch / 2);
    for (int y = 0; y < height; ++y) {
        int cornerRow = -1;
        if (y < topRows) cornerRow = y;
        else if (y >= bottomStart) cornerRow = y - (height - ch);
        int x0 = 0, x1 = width - 1;
        if (cornerRow >= 0) {
            int cornerLeft, cornerRight;
            if (!corner.Row(cornerRow, cornerLeft, cornerRight)) continue;
            x0 = cornerLeft;
            x1 = width - cw + cornerRight;
        }
        out.Add(top + y, left + x0, left + x1 + 1);
    }
}

namespace {

// ceil(numerator / denominator) for a positive denominator.
int64_t CeilDiv(int64_t numerator, int64_t denominator) {
    const int64_t quotient = numerator / denominator;
    return quotient + ((numerator % denominator) > 0 ? 1 : 0);
}

}  // namespace

void PolygonSpans(SpanSet& out, std::span<const POINT> points, int fillMode) {
    if (points.size() < 3) return;
    int minY = points[0].y, maxY = points[0].y;
    for (const POINT& p : points) {
        minY = std::min<int>(minY, p.y);
        maxY = std::max<int>(maxY, p.y);
    }
    // Rows are sampled at their integer y: an edge from y0 to y1 crosses
    // rows y0 .. y1 - 1, and a crossing at x makes column ceil(x) the first
    // one inside, so left and top edges are in, right and bottom edges out.
    struct Crossing {
        int64_t column;
        int direction;
    };
    std::vector<Crossing> crossings;
    for (int y = minY; y < maxY; ++y) {
        crossings.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            const POINT& a = points[i];
            const POINT& b = points[(i + 1) % points.size()];
            if (a.y == b.y) continue;
            const bool down = b.y > a.y;
            const POINT& upper = down ? a : b;
            const POINT& lower = down ? b : a;
            if (y < upper.y || y >= lower.y) continue;
            const int64_t column =
                upper.x + CeilDiv(static_cast<int64_t>(y - upper.y) * (lower.x - upper.x),
                                  lower.y - upper.y);
            crossings.push_back({column, down ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& l, const Crossing& r) { return l.column < r.column; });
        int winding = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].direction;
            const bool inside = fillMode == WINDING ? winding != 0 : (i % 2) == 0;
            if (inside)
                out.Add(y, static_cast<int>(crossings[i].column),
                        static_cast<int>(crossings[i + 1].column));
        }
    }
}

void PenDotSpans(SpanSet& out, int x, int y, int width) {
    // The pen's footprint: a width × width ellipse whose box starts
    // width / 2 above and left of the point.
    const int left = x - width / 2, top = y - width / 2;
    EllipseSpans(out, left, top, left + width, top + width);
}

void WideLineSpans(SpanSet& out, int x0, int y0, int x1, int y1, int width) {
    // Round ends: the pen's footprint at both ends, and the body between.
    PenDotSpans(out, x0, y0, width);
    PenDotSpans(out, x1, y1, width);
    if (x0 == x1 || y0 == y1) {
        // Axis-aligned: the body runs from end point to end point (both
        // in), as wide as the footprints' boxes across.
        const int offset = width / 2;
        if (y0 == y1)
            out.AddRect(std::min(x0, x1), y0 - offset, std::max(x0, x1) + 1, y0 - offset + width);
        else
            out.AddRect(x0 - offset, std::min(y0, y1), x0 - offset + width, std::max(y0, y1) + 1);
        return;
    }
    // Slanted: a parallelogram whose long sides lie half the width away
    // from the segment. Each side's offset is the half-width normal rounded
    // half away from zero, except that the side facing right (positive x)
    // reaches half a pixel further in both axes before rounding.
    const double dx = x1 - x0, dy = y1 - y0;
    const double scale = width / (2.0 * std::sqrt(dx * dx + dy * dy));
    const double nx = -dy * scale, ny = dx * scale;
    auto roundAway = [](double v) {
        return static_cast<int>(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
    };
    auto offset = [&](double vx, double vy, int& ox, int& oy) {
        if (vx > 0) {
            vx += 0.5;
            vy += vy > 0 ? 0.5 : (vy < 0 ? -0.5 : 0.0);
        }
        ox = roundAway(vx);
        oy = roundAway(vy);
    };
    int ax, ay, bx, by;
    offset(nx, ny, ax, ay);
    offset(-nx, -ny, bx, by);
    auto point = [](int x, int y) { return POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)}; };
    const POINT body[4] = {point(x0 + ax, y0 + ay), point(x1 + ax, y1 + ay),
                           point(x1 + bx, y1 + by), point(x0 + bx, y0 + by)};
    PolygonSpans(out, body, WINDING);
}

}  // namespace gdi
