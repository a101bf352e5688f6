// Scan conversion of rectangles, ellipses, rounded rectangles, polygons and
// wide lines into spans, each rule as the reference GDI rasterises it.
#include "gdi/scan_convert.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <memory>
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

std::vector<QuadrantRow> EllipseQuadrant(int height, const std::vector<POINT>& points) {
    std::vector<QuadrantRow> rows(static_cast<size_t>(height - height / 2));
    for (const POINT& p : points) {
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
    // points: EllipseQuadrantPoints(width, height).
    EllipseRows(int width, int height, const std::vector<POINT>& points)
        : width_(width), height_(height), rows_(EllipseQuadrant(height, points)) {}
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

    // Row(y, left, right) for every row that has pixels, top to bottom,
    // as visit(y, left, right): the upper half walks the kept rows back,
    // the lower half forwards, without mirroring each row.
    template <typename Visit>
    void ForEachRow(Visit visit) const {
        ForEachUpperRow(visit);
        ForEachLowerRow(visit);
    }
    // The same for rows [first, end) alone, each found on its own.
    template <typename Visit>
    void ForEachRowWithin(int first, int end, Visit visit) const {
        for (int y = std::max(first, 0); y < std::min(end, height_); ++y) {
            int left, right;
            if (Row(y, left, right)) visit(y, left, right);
        }
    }
    // The same for rows [0, height / 2) and [height / 2, height) alone.
    template <typename Visit>
    void ForEachUpperRow(Visit& visit) const {
        const int half = height_ / 2;
        for (int y = 0; y < half; ++y) Visit1(y, rows_[static_cast<size_t>(height_ - 1 - y - half)], visit);
    }
    template <typename Visit>
    void ForEachLowerRow(Visit& visit) const {
        const int half = height_ / 2;
        for (int y = half; y < height_; ++y) Visit1(y, rows_[static_cast<size_t>(y - half)], visit);
    }

private:
    template <typename Visit>
    void Visit1(int y, const QuadrantRow& r, Visit& visit) const {
        if (r.outer < 0) return;
        const int right = r.outer, left = width_ - 1 - right;
        if (left <= right) visit(y, left, right);
    }
    const QuadrantRow* Find(int y) const {
        const int lower = y >= height_ / 2 ? y : height_ - 1 - y;
        const size_t index = static_cast<size_t>(lower - height_ / 2);
        if (index >= rows_.size() || rows_[index].outer < 0) return nullptr;
        return &rows_[index];
    }
    int width_, height_;
    std::vector<QuadrantRow> rows_;
};

// An ellipse size's walked quarter and its rows.
struct EllipseShape {
    EllipseShape(int w, int h) : width(w), height(h), quadrant(EllipseQuadrantPoints(w, h)), rows(w, h, quadrant) {}
    int width, height;
    std::vector<POINT> quadrant;
    EllipseRows rows;
};

// The shapes of the last few ellipse sizes asked for, the latest first: a
// shadow or an outline draws the same figure many times over, at other
// places only, and a frame's figures take turns with a few sizes.
const EllipseShape& EllipseShapeFor(int width, int height) {
    constexpr size_t kMostKept = 4;
    thread_local std::vector<std::unique_ptr<EllipseShape>> kept;
    auto found = std::find_if(kept.begin(), kept.end(), [&](const auto& shape) {
        return shape->width == width && shape->height == height;
    });
    if (found == kept.end()) {
        if (kept.size() == kMostKept) kept.pop_back();
        kept.insert(kept.begin(), std::make_unique<EllipseShape>(width, height));
    } else {
        std::rotate(kept.begin(), found, found + 1);
    }
    return *kept.front();
}

const EllipseRows& EllipseRowsFor(int width, int height) { return EllipseShapeFor(width, height).rows; }

// The walked quarter of a width × height ellipse: the kept one, or for an
// empty box one worked out into `scratch`.
const std::vector<POINT>& QuadrantFor(int width, int height, std::vector<POINT>& scratch) {
    if (width > 0 && height > 0) return EllipseShapeFor(width, height).quadrant;
    scratch = EllipseQuadrantPoints(width, height);
    return scratch;
}

}  // namespace

void RectangleSpans(SpanSet& out, int left, int top, int right, int bottom) {
    out.AddRect(left, top, right, bottom);
}

bool IsDegenerateFigure(int width, int height) { return width <= 2 || height <= 2; }

void EllipseSpans(SpanSet& out, int left, int top, int right, int bottom) {
    const int width = right - left, height = bottom - top;
    if (width <= 0 || height <= 0) return;
    const EllipseRows& rows = EllipseRowsFor(width, height);
    out.Reserve(out.Spans().size() + static_cast<size_t>(height));
    rows.ForEachRow([&](int y, int x0, int x1) { out.Add(top + y, left + x0, left + x1 + 1); });
}

void EllipseSpans(SpanSet& out, int left, int top, int right, int bottom, const ClipWindow& window) {
    const int width = right - left, height = bottom - top;
    if (width <= 0 || height <= 0) return;
    const int first = std::max(window.top, top) - top, end = std::min(window.bottom, bottom) - top;
    if (end <= first) return;
    const EllipseRows& rows = EllipseRowsFor(width, height);
    out.Reserve(out.Spans().size() + static_cast<size_t>(end - first));
    rows.ForEachRowWithin(first, end, [&](int y, int x0, int x1) { out.Add(top + y, left + x0, left + x1 + 1); });
}

void EllipseOutlineSpans(SpanSet& outline, SpanSet& inside, int left, int top, int right,
                         int bottom) {
    EllipseOutlineSpans(outline, inside, left, top, right, bottom, ClipWindow{});
}

void EllipseOutlineSpans(SpanSet& outline, SpanSet& inside, int left, int top, int right, int bottom,
                         const ClipWindow& window) {
    const int width = right - left, height = bottom - top;
    if (width <= 0 || height <= 0) return;
    const int first = std::max(window.top, top) - top, end = std::min(window.bottom, bottom) - top;
    if (end <= first) return;
    const EllipseRows& rows = EllipseRowsFor(width, height);
    for (int y = first; y < end; ++y) {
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
    RoundRectSpans(out, left, top, right, bottom, cornerWidth, cornerHeight, ClipWindow{});
}

void RoundRectSpans(SpanSet& out, int left, int top, int right, int bottom, int cornerWidth, int cornerHeight,
                    const ClipWindow& window) {
    const int width = right - left, height = bottom - top;
    if (width <= 0 || height <= 0) return;
    const int cw = std::clamp(cornerWidth, 0, width);
    const int ch = std::clamp(cornerHeight, 0, height);
    if (cw == 0 || ch == 0) {
        RectangleSpans(out, left, std::max(top, window.top), right, std::min(bottom, window.bottom));
        return;
    }
    // The corners are the quarters of a cw × ch ellipse; the top rows take
    // its upper half, the bottom rows its lower half, the rows between are
    // full.
    const EllipseRows& corner = EllipseRowsFor(cw, ch);
    // Rows [0, ch / 2) take the upper rows as they are, rows from
    // height - (ch - ch / 2) the lower rows moved down by height - ch. Only
    // the rows that meet the window's rows are kept.
    const int topRows = ch / 2, bottomStart = height - (ch - ch / 2);
    const int firstRow = std::max(window.top, top) - top, endRow = std::min(window.bottom, bottom) - top;
    if (endRow <= firstRow) return;
    out.Reserve(out.Spans().size() + static_cast<size_t>(std::min(height, endRow - firstRow)));
    int shift = 0;
    auto cornerSpan = [&](int cornerRow, int cornerLeft, int cornerRight) {
        const int row = cornerRow + shift;
        if (row >= firstRow && row < endRow)
            out.Add(top + row, left + cornerLeft, left + width - cw + cornerRight + 1);
    };
    corner.ForEachUpperRow(cornerSpan);
    for (int y = std::max(topRows, firstRow); y < std::min(bottomStart, endRow); ++y) out.Add(top + y, left, left + width);
    shift = height - ch;
    corner.ForEachLowerRow(cornerSpan);
}

namespace {

// A polygon edge walked down its rows: on row upper.y + k it crosses at
// upper.x + k·dx / dy, kept as floor(k·dx / dy) and k·dx mod dy, stepped
// exactly from row to row.
struct PolygonEdge {
    PolygonEdge(POINT from, POINT to, int dir)
        : upper(from), lower(to), direction(dir), height(lower.y - upper.y) {
        const int64_t dx = lower.x - upper.x, dy = height;
        step = dx / dy;
        remainderStep = dx % dy;
        if (remainderStep < 0) {
            remainderStep += dy;
            --step;
        }
    }
    // ceil of the crossing: the first column inside to its right.
    int64_t Column() const { return upper.x + whole + (remainder > 0 ? 1 : 0); }
    void NextRow() {
        // Whether the remainder carries follows the slope, not a pattern the
        // branch predictor learns: selected rather than branched on.
        remainder += remainderStep;
        const bool carry = remainder >= height;
        remainder -= carry ? height : 0;
        whole += step + (carry ? 1 : 0);
    }

    POINT upper, lower;
    int direction;
    int64_t height;   // lower.y - upper.y, more than 0
    int64_t whole = 0, remainder = 0;
    int64_t step = 0, remainderStep = 0;
};

}  // namespace

void PolygonSpans(SpanSet& out, std::span<const POINT> points, int fillMode) {
    if (points.size() < 3) return;
    // Rows are sampled at their integer y: an edge from y0 to y1 crosses
    // rows y0 .. y1 - 1, and a crossing at x makes column ceil(x) the first
    // one inside, so left and top edges are in, right and bottom edges out.
    std::vector<PolygonEdge> edges;
    edges.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        const POINT& a = points[i];
        const POINT& b = points[(i + 1) % points.size()];
        if (a.y == b.y) continue;
        const bool down = b.y > a.y;
        edges.emplace_back(down ? a : b, down ? b : a, down ? 1 : -1);
    }
    if (edges.empty()) return;
    std::sort(edges.begin(), edges.end(),
              [](const PolygonEdge& l, const PolygonEdge& r) { return l.upper.y < r.upper.y; });
    int maxY = edges[0].lower.y;
    for (const PolygonEdge& e : edges) maxY = std::max<int>(maxY, e.lower.y);
    out.Reserve(out.Spans().size() + static_cast<size_t>(maxY - edges[0].upper.y));
    struct Crossing {
        int64_t column;
        int direction;
    };
    std::vector<Crossing> crossings;
    // Kept in the order of their last crossings, which changes little from
    // row to row.
    std::vector<PolygonEdge> active;
    size_t next = 0;
    for (int y = edges[0].upper.y; y < maxY; ++y) {
        // The active edges: those that have begun and not yet ended. Rows
        // are visited one by one from the first edge's top, so every edge
        // joins on its own top row, where its walk starts.
        while (next < edges.size() && edges[next].upper.y <= y) active.push_back(edges[next++]);
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [y](const PolygonEdge& e) { return e.lower.y <= y; }),
                     active.end());
        crossings.clear();
        for (PolygonEdge& e : active) {
            crossings.push_back({e.Column(), e.direction});
            e.NextRow();
        }
        // Sorted by insertion, the edges along with their crossings, so the
        // next row starts nearly in order. Crossings in one column bound
        // only empty spans, so their order does not matter.
        for (size_t i = 1; i < crossings.size(); ++i) {
            if (crossings[i - 1].column <= crossings[i].column) continue;
            const Crossing c = crossings[i];
            PolygonEdge e = active[i];
            size_t j = i;
            for (; j > 0 && crossings[j - 1].column > c.column; --j) {
                crossings[j] = crossings[j - 1];
                active[j] = active[j - 1];
            }
            crossings[j] = c;
            active[j] = e;
        }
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


std::vector<POINT> EllipsePath(int left, int top, int right, int bottom) {
    const int width = right - left, height = bottom - top;
    std::vector<POINT> scratch;
    const std::vector<POINT>& quarter = QuadrantFor(width, height, scratch);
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

std::vector<PathOffset> EllipsePathOffsets(int width, int height) {
    std::vector<POINT> scratch;
    const std::vector<POINT>& quarter = QuadrantFor(width, height, scratch);
    std::vector<PathOffset> path;
    path.reserve(4 * quarter.size() + 1);
    // Points that agree modulo 2^16 are one point once cut to 16 bits,
    // wherever the box lies: those are the repeats EllipsePath drops.
    auto add = [&](int x, int y) {
        const bool repeat = !path.empty() && static_cast<uint16_t>(path.back().x - x) == 0 &&
                            static_cast<uint16_t>(path.back().y - y) == 0;
        if (!repeat) path.push_back(PathOffset{x, y});
    };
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
    std::vector<POINT> scratch;
    const std::vector<POINT>& quarter = QuadrantFor(cw, ch, scratch);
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
