// Scan conversion of rectangles, ellipses, rounded rectangles, polygons and
// wide lines into spans, each rule as the reference GDI rasterises it.
#include "gdi/scan_convert.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <span>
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

}  // namespace

std::vector<POINT> EllipseQuadrantPoints(int width, int height) {
    std::vector<POINT> points;
    const int64_t a = width - 1, b = height - 1;
    const int64_t xStepGrowth = 8 * b * b, yStepGrowth = 8 * a * a;
    int64_t dx = 4 * b * b * (1 - a);
    int64_t dy = 4 * a * a * (1 + (b % 2));
    int64_t error = dx + dy + a * a * (b % 2);
    int x = static_cast<int>(a), y = height / 2;
    while (x >= width / 2) {
        const int64_t twice = 2 * error;
        points.push_back(POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)});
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
    return points;
}

namespace {

std::vector<QuadrantRow> EllipseQuadrant(int width, int height) {
    std::vector<QuadrantRow> rows(static_cast<size_t>(height - height / 2));
    for (const POINT& p : EllipseQuadrantPoints(width, height)) {
        const size_t row = static_cast<size_t>(p.y - height / 2);
        if (row >= rows.size()) continue;
        QuadrantRow& r = rows[row];
        if (r.outer < p.x) r.outer = p.x;
        if (r.inner < 0 || r.inner > p.x) r.inner = p.x;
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
    // Rows are sampled at their integer y: an edge from y0 to y1 crosses
    // rows y0 .. y1 - 1, and a crossing at x makes column ceil(x) the first
    // one inside, so left and top edges are in, right and bottom edges out.
    struct Edge {
        POINT upper, lower;
        int direction;
    };
    std::vector<Edge> edges;
    edges.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        const POINT& a = points[i];
        const POINT& b = points[(i + 1) % points.size()];
        if (a.y == b.y) continue;
        const bool down = b.y > a.y;
        edges.push_back({down ? a : b, down ? b : a, down ? 1 : -1});
    }
    if (edges.empty()) return;
    std::sort(edges.begin(), edges.end(),
              [](const Edge& l, const Edge& r) { return l.upper.y < r.upper.y; });
    int maxY = edges[0].lower.y;
    for (const Edge& e : edges) maxY = std::max<int>(maxY, e.lower.y);
    struct Crossing {
        int64_t column;
        int direction;
    };
    std::vector<Crossing> crossings;
    std::vector<const Edge*> active;
    size_t next = 0;
    for (int y = edges[0].upper.y; y < maxY; ++y) {
        // The active edges: those that have begun and not yet ended.
        while (next < edges.size() && edges[next].upper.y <= y) active.push_back(&edges[next++]);
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [y](const Edge* e) { return e->lower.y <= y; }),
                     active.end());
        crossings.clear();
        for (const Edge* e : active) {
            const int64_t column =
                e->upper.x + CeilDiv(static_cast<int64_t>(y - e->upper.y) * (e->lower.x - e->upper.x),
                                     e->lower.y - e->upper.y);
            crossings.push_back({column, e->direction});
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& l, const Crossing& r) { return l.column < r.column; });
        int winding = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].direction;
            const bool inside = fillMode == WINDING ? winding != 0 : (i % 2) == 0;
            if (inside && crossings[i].column < crossings[i + 1].column)
                out.Add(y, static_cast<int>(crossings[i].column),
                        static_cast<int>(crossings[i + 1].column));
        }
    }
}

PenFootprint::PenFootprint(int width) : width_(width) {
    // A width × width ellipse whose box starts width / 2 above and left of
    // the point.
    SpanSet spans;
    EllipseSpans(spans, -(width / 2), -(width / 2), width - width / 2, width - width / 2);
    spans_ = spans.Spans();
}

void PenFootprint::AddAt(SpanSet& out, int x, int y) const {
    for (const Span& span : spans_) out.Add(span.y + y, span.x0 + x, span.x1 + x);
}

namespace {

// Covered intervals per row, merged as they are added: the union of many
// overlapping footprints stays a few intervals a row.
class RowCoverage {
public:
    RowCoverage(int top, int bottom) : top_(top), rows_(static_cast<size_t>(std::max(bottom - top, 0))) {}

    void Add(int y, int x0, int x1) {
        if (x1 <= x0 || y < top_ || y >= top_ + static_cast<int>(rows_.size())) return;
        auto& row = rows_[static_cast<size_t>(y - top_)];
        // Most footprints along a path fall inside what is already covered.
        for (const auto& interval : row) {
            if (interval.first <= x0 && x1 <= interval.second) return;
            if (interval.first > x0) break;
        }
        // Find the first interval that ends at or after x0, merge every one
        // that touches [x0, x1), and put the union in its place.
        size_t i = 0;
        while (i < row.size() && row[i].second < x0) ++i;
        size_t j = i;
        while (j < row.size() && row[j].first <= x1) {
            x0 = std::min(x0, row[j].first);
            x1 = std::max(x1, row[j].second);
            ++j;
        }
        if (i == j) {
            row.insert(row.begin() + static_cast<long>(i), {x0, x1});
        } else {
            row[i] = {x0, x1};
            row.erase(row.begin() + static_cast<long>(i) + 1, row.begin() + static_cast<long>(j));
        }
    }

    void AddRect(int left, int top, int right, int bottom) {
        for (int y = top; y < bottom; ++y) Add(y, left, right);
    }

    void AppendTo(SpanSet& out) const {
        for (size_t r = 0; r < rows_.size(); ++r)
            for (const auto& interval : rows_[r])
                out.Add(top_ + static_cast<int>(r), interval.first, interval.second);
    }

private:
    int top_;
    std::vector<std::vector<std::pair<int, int>>> rows_;
};

// The rows of a convex quadrilateral under the polygon rule (rows at their
// integer y, columns from ceil of the left crossing to ceil of the right).
// Each edge is walked row by row with an exact incremental ceil(k·dx / dy).
void ConvexQuadSpans(RowCoverage& out, const POINT (&corners)[4]) {
    int minY = corners[0].y, maxY = corners[0].y;
    for (const POINT& p : corners) {
        minY = std::min<int>(minY, p.y);
        maxY = std::max<int>(maxY, p.y);
    }
    if (maxY <= minY) return;
    constexpr int kRowsOnStack = 256;
    const int rows = maxY - minY;
    int lowStack[kRowsOnStack], highStack[kRowsOnStack];
    std::vector<int> lowHeap, highHeap;
    int* low = lowStack;
    int* high = highStack;
    if (rows > kRowsOnStack) {
        lowHeap.assign(static_cast<size_t>(rows), 0);
        highHeap.assign(static_cast<size_t>(rows), 0);
        low = lowHeap.data();
        high = highHeap.data();
    }
    std::fill(low, low + rows, INT32_MAX);
    std::fill(high, high + rows, INT32_MIN);
    for (int i = 0; i < 4; ++i) {
        const POINT& a = corners[i];
        const POINT& b = corners[(i + 1) % 4];
        if (a.y == b.y) continue;
        const POINT& upper = a.y < b.y ? a : b;
        const POINT& lower = a.y < b.y ? b : a;
        const int dx = lower.x - upper.x, dy = lower.y - upper.y;
        // floor(k·dx / dy) and its remainder, stepped by k.
        int step = dx / dy, remainderStep = dx % dy;
        if (remainderStep < 0) {
            remainderStep += dy;
            --step;
        }
        int whole = 0, remainder = 0;
        for (int y = upper.y; y < lower.y; ++y) {
            const int column = upper.x + whole + (remainder > 0 ? 1 : 0);
            const int row = y - minY;
            low[row] = std::min(low[row], column);
            high[row] = std::max(high[row], column);
            whole += step;
            remainder += remainderStep;
            if (remainder >= dy) {
                remainder -= dy;
                ++whole;
            }
        }
    }
    for (int row = 0; row < rows; ++row)
        if (low[row] < high[row]) out.Add(minY + row, low[row], high[row]);
}

// The body of a wide segment, without its round ends.
void SegmentBody(RowCoverage& out, int x0, int y0, int x1, int y1, int width) {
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
    ConvexQuadSpans(out, body);
}

}  // namespace

void WidePathSpans(SpanSet& out, std::span<const POINT> points, int width) {
    if (points.empty()) return;
    int minY = points[0].y, maxY = points[0].y;
    for (const POINT& p : points) {
        minY = std::min<int>(minY, p.y);
        maxY = std::max<int>(maxY, p.y);
    }
    RowCoverage coverage(minY - width - 1, maxY + width + 1);

    // The footprint as one interval [left, right) per row offset dy from
    // firstDy; its rows widen towards the middle (an ellipse), so of several
    // rows the one nearest the middle covers all the others.
    SpanSet footprintSpans;
    EllipseSpans(footprintSpans, -(width / 2), -(width / 2), width - width / 2, width - width / 2);
    footprintSpans.Normalize();
    const int firstDy = -(width / 2), rows = width;
    std::vector<int> left(static_cast<size_t>(rows), 0), right(static_cast<size_t>(rows), 0);
    std::vector<bool> present(static_cast<size_t>(rows), false);
    for (const Span& span : footprintSpans.Spans()) {
        const size_t index = static_cast<size_t>(span.y - firstDy);
        if (index >= left.size()) continue;
        left[index] = span.x0;
        right[index] = span.x1;
        present[index] = true;
    }

    // Round ends and joins: the pen's footprint at every point. Runs of
    // points along a row or a column are added as one: along a row the
    // footprints' union is each footprint row stretched over the run; along
    // a column each covered row takes the footprint row nearest the middle.
    std::vector<POINT> path;
    path.reserve(points.size());
    for (const POINT& p : points)
        if (path.empty() || path.back().x != p.x || path.back().y != p.y) path.push_back(p);
    size_t i = 0;
    while (i < path.size()) {
        size_t end = i + 1;   // the run is path[i .. end)
        const bool horizontal = end < path.size() && path[end].y == path[i].y &&
                                std::abs(path[end].x - path[i].x) == 1;
        const bool vertical = !horizontal && end < path.size() && path[end].x == path[i].x &&
                              std::abs(path[end].y - path[i].y) == 1;
        if (horizontal || vertical) {
            const int step = horizontal ? path[end].x - path[i].x : path[end].y - path[i].y;
            while (end < path.size() &&
                   (horizontal ? (path[end].y == path[i].y && path[end].x - path[end - 1].x == step)
                               : (path[end].x == path[i].x && path[end].y - path[end - 1].y == step)))
                ++end;
        }
        const POINT first = path[i], last = path[end - 1];
        if (horizontal) {
            const int x0 = std::min(first.x, last.x), x1 = std::max(first.x, last.x);
            for (int r = 0; r < rows; ++r)
                if (present[static_cast<size_t>(r)])
                    coverage.Add(first.y + firstDy + r, x0 + left[static_cast<size_t>(r)],
                                 x1 + right[static_cast<size_t>(r)]);
        } else {
            const int y0 = std::min(first.y, last.y), y1 = std::max(first.y, last.y);
            for (int y = y0 + firstDy; y < y1 + firstDy + rows; ++y) {
                // Footprint rows r with y0 <= y - firstDy - r <= y1.
                const int lowest = std::max(0, y - firstDy - y1);
                const int highest = std::min(rows - 1, y - firstDy - y0);
                if (lowest > highest) continue;
                // The widest row in the window: the one nearest the middle
                // (for an even width both middle rows are equally wide).
                const int best = std::clamp(rows / 2, lowest, highest);
                if (!present[static_cast<size_t>(best)]) continue;
                coverage.Add(y, first.x + left[static_cast<size_t>(best)],
                             first.x + right[static_cast<size_t>(best)]);
            }
        }
        i = end;
    }
    // The bodies between points; a one-pixel step along an axis lies within
    // its two footprints (every footprint row holds the point's column).
    for (size_t k = 0; k + 1 < path.size(); ++k) {
        const int dx = path[k + 1].x - path[k].x, dy = path[k + 1].y - path[k].y;
        if ((dx == 0 && std::abs(dy) == 1) || (dy == 0 && std::abs(dx) == 1)) continue;
        SegmentBody(coverage, path[k].x, path[k].y, path[k + 1].x, path[k + 1].y, width);
    }
    coverage.AppendTo(out);
}

std::vector<POINT> EllipsePath(int left, int top, int right, int bottom) {
    const int width = right - left, height = bottom - top;
    const std::vector<POINT> quarter = EllipseQuadrantPoints(width, height);
    std::vector<POINT> path;
    auto add = [&](int x, int y) {
        const POINT p{static_cast<int16_t>(left + x), static_cast<int16_t>(top + y)};
        if (path.empty() || path.back().x != p.x || path.back().y != p.y) path.push_back(p);
    };
    // Lower right, lower left, upper left, upper right: each quarter mirrors
    // the walked one, in the order that keeps the path going round.
    for (const POINT& p : quarter) add(p.x, p.y);
    for (auto it = quarter.rbegin(); it != quarter.rend(); ++it) add(width - 1 - it->x, it->y);
    for (const POINT& p : quarter) add(width - 1 - p.x, height - 1 - p.y);
    for (auto it = quarter.rbegin(); it != quarter.rend(); ++it) add(it->x, height - 1 - it->y);
    if (!path.empty()) path.push_back(path.front());
    return path;
}

std::vector<POINT> RoundRectPath(int left, int top, int right, int bottom, int cornerWidth,
                                 int cornerHeight) {
    const int cw = std::clamp(cornerWidth, 1, right - left);
    const int ch = std::clamp(cornerHeight, 1, bottom - top);
    const std::vector<POINT> quarter = EllipseQuadrantPoints(cw, ch);
    std::vector<POINT> path;
    auto add = [&](int x, int y) {
        const POINT p{static_cast<int16_t>(x), static_cast<int16_t>(y)};
        if (path.empty() || path.back().x != p.x || path.back().y != p.y) path.push_back(p);
    };
    // The corners are the quarters of a cw × ch ellipse moved into the
    // box's corners; the sides are the segments that join them.
    for (const POINT& p : quarter) add(right - cw + p.x, bottom - ch + p.y);
    for (auto it = quarter.rbegin(); it != quarter.rend(); ++it) add(left + cw - 1 - it->x, bottom - ch + it->y);
    for (const POINT& p : quarter) add(left + cw - 1 - p.x, top + ch - 1 - p.y);
    for (auto it = quarter.rbegin(); it != quarter.rend(); ++it) add(right - cw + it->x, top + ch - 1 - it->y);
    if (!path.empty()) path.push_back(path.front());
    return path;
}

}  // namespace gdi
