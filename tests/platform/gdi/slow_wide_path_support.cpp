// The straightforward wide-stroke scan conversion the GDI used before its
// row sweep: a footprint stamped at every path point (runs along an axis as
// one) and a parallelogram body between points, merged per row. Kept as the
// slow reference the fast one must match pixel for pixel.
#include "slow_wide_path_support.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gdi/scan_convert.h"

namespace gdireftest {
namespace {

using gdi::Span;
using gdi::SpanSet;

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

void SlowWidePathSpans(SpanSet& out, std::span<const POINT> points, int width) {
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
    gdi::EllipseSpans(footprintSpans, -(width / 2), -(width / 2), width - width / 2, width - width / 2);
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

}  // namespace gdireftest
