// Wide strokes: the union of the pen's round footprint at every point of a
// path and a parallelogram body between points more than a pixel apart,
// swept row by row and limited to the rows and columns that can be seen.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "gdi/bounded_span_ends.h"
#include "gdi/pen_footprint.h"
#include "gdi/span_ends.h"
#include "gdi/pen_strokes.h"
#include "gdi/scan_convert.h"

namespace gdi {
namespace {

using Intervals = std::vector<std::pair<int, int>>;


// Rows of intervals kept from one stroke to the next, with their capacity:
// a few short lists per row would otherwise cost an allocation each, every
// stroke. Strokes nest (a diagonal step's body is worked out within one), so
// a few are kept.
class RowStores {
public:
    static std::unique_ptr<std::vector<Intervals>> Take() {
        auto& kept = Kept();
        // Room for every store given back, so that giving one back (from a
        // destructor) never allocates, and never throws when memory is short.
        kept.reserve(kMostKept);
        if (kept.empty()) return std::make_unique<std::vector<Intervals>>();
        auto store = std::move(kept.back());
        kept.pop_back();
        return store;
    }
    static void GiveBack(std::unique_ptr<std::vector<Intervals>> store) noexcept {
        auto& kept = Kept();
        if (kept.size() < kMostKept) kept.push_back(std::move(store));
    }

private:
    static constexpr size_t kMostKept = 4;
    static std::vector<std::unique_ptr<std::vector<Intervals>>>& Kept() {
        thread_local std::vector<std::unique_ptr<std::vector<Intervals>>> kept;
        return kept;
    }
};

// Covered intervals per row, merged as they are added, limited to a window:
// rows outside it are dropped and columns clamped to it (clamping each
// interval clamps their union, so what lies inside stays exact).
class RowCoverage {
public:
    RowCoverage(int top, int bottom, const ClipWindow& window)
        : top_(std::max(top, window.top)),
          left_(window.left),
          right_(window.right),
          rowCount_(static_cast<size_t>(std::max(std::min(bottom, window.bottom) - top_, 0))),
          rows_(RowStores::Take()) {
        if (rows_->size() < rowCount_) rows_->resize(rowCount_);
        for (size_t r = 0; r < rowCount_; ++r) (*rows_)[r].clear();
    }
    ~RowCoverage() { RowStores::GiveBack(std::move(rows_)); }
    RowCoverage(const RowCoverage&) = delete;
    RowCoverage& operator=(const RowCoverage&) = delete;

    int Top() const { return top_; }
    int Bottom() const { return top_ + static_cast<int>(rowCount_); }
    int Left() const { return left_; }
    int Right() const { return right_; }

    // In line where it is called, up to the merge: most intervals along a
    // path are a new last one or fall inside what is already covered, and
    // the call cost about as much as that work.
    [[gnu::always_inline]] void Add(int y, int x0, int x1) {
        x0 = std::max(x0, left_);
        x1 = std::min(x1, right_);
        if (x1 <= x0 || y < top_ || y >= Bottom()) return;
        Intervals& row = (*rows_)[static_cast<size_t>(y - top_)];
        // Past every interval (or on an empty row): a new last one.
        if (row.empty() || row.back().second < x0) {
            row.emplace_back(x0, x1);
            return;
        }
        // The first interval that ends at or after x0. The intervals are
        // apart, so it is the only one that can hold [x0, x1), and most
        // footprints along a path fall inside what is already covered.
        size_t i = 0;
        while (row[i].second < x0) ++i;
        if (row[i].first <= x0 && x1 <= row[i].second) return;
        Merge(row, i, x0, x1);
    }

    void AddRect(int left, int top, int right, int bottom) {
        for (int y = std::max(top, top_); y < std::min(bottom, Bottom()); ++y) Add(y, left, right);
    }

    void AppendTo(SpanSet& out) const {
        size_t count = 0;
        for (size_t r = 0; r < rowCount_; ++r) count += (*rows_)[r].size();
        out.Reserve(out.Spans().size() + count);
        for (size_t r = 0; r < rowCount_; ++r)
            for (const auto& interval : (*rows_)[r])
                out.Add(top_ + static_cast<int>(r), interval.first, interval.second);
    }

private:
    // [x0, x1) joined into the row from interval i on, the first that ends
    // at or after x0, when that one does not hold it.
    [[gnu::noinline]] static void Merge(Intervals& row, size_t i, int x0, int x1) {
        // Merge every interval that touches [x0, x1) and put the union in
        // the first one's place.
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

    int top_;
    int left_, right_;
    size_t rowCount_;
    std::unique_ptr<std::vector<Intervals>> rows_;
};

// The rows of a convex quadrilateral under the polygon rule (rows at their
// integer y, columns from ceil of the left crossing to ceil of the right),
// those the coverage keeps. Each edge is walked row by row with an exact
// incremental ceil(k·dx / dy), started at the first kept row.
void ConvexQuadSpans(RowCoverage& out, const POINT (&corners)[4]) {
    int minY = corners[0].y, maxY = corners[0].y;
    for (const POINT& p : corners) {
        minY = std::min<int>(minY, p.y);
        maxY = std::max<int>(maxY, p.y);
    }
    minY = std::max(minY, out.Top());
    maxY = std::min(maxY, out.Bottom());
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
        const int firstRow = std::max<int>(upper.y, minY), endRow = std::min<int>(lower.y, maxY);
        if (endRow <= firstRow) continue;
        const int64_t dx = lower.x - upper.x, dy = lower.y - upper.y;
        // floor(k·dx / dy) and its remainder, stepped by k from the first row.
        int64_t step = dx / dy, remainderStep = dx % dy;
        if (remainderStep < 0) {
            remainderStep += dy;
            --step;
        }
        const int64_t start = (firstRow - upper.y) * dx;
        int64_t whole = start / dy, remainder = start % dy;
        if (remainder < 0) {
            remainder += dy;
            --whole;
        }
        for (int y = firstRow; y < endRow; ++y) {
            const int column = static_cast<int>(upper.x + whole + (remainder > 0 ? 1 : 0));
            const int row = y - minY;
            low[row] = std::min(low[row], column);
            high[row] = std::max(high[row], column);
            // Selected, not branched on: whether it carries follows the
            // slope, not a pattern the branch predictor learns.
            remainder += remainderStep;
            const bool carry = remainder >= dy;
            remainder -= carry ? dy : 0;
            whole += step + (carry ? 1 : 0);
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

bool Adjacent(const POINT& a, const POINT& b) {
    // Both differences in -1 .. 1, tested together.
    return (static_cast<unsigned>(a.x - b.x + 1) <= 2u) & (static_cast<unsigned>(a.y - b.y + 1) <= 2u);
}

// The rows of a piece's points: on path row yMin + i, columns runLeft[i]
// to runRight[i].
struct PieceRows {
    int yMin, yMax, xMin, xMax;
    std::vector<int> runLeft, runRight;
};

PieceRows RowsOfPiece(std::span<const POINT> piece) {
    // y never turns back along the piece: it spans the rows between its
    // ends, and each row's points come one after another, so a row's run is
    // gathered in registers and stored once.
    PieceRows out;
    out.yMin = std::min<int>(piece.front().y, piece.back().y);
    out.yMax = std::max<int>(piece.front().y, piece.back().y);
    out.runLeft.assign(static_cast<size_t>(out.yMax - out.yMin + 1), INT_MAX);
    out.runRight.assign(out.runLeft.size(), INT_MIN);
    int rowY = piece[0].y, low = piece[0].x, high = piece[0].x;
    out.xMin = low;
    out.xMax = high;
    auto storeRun = [&] {
        out.runLeft[static_cast<size_t>(rowY - out.yMin)] = low;
        out.runRight[static_cast<size_t>(rowY - out.yMin)] = high;
        out.xMin = std::min(out.xMin, low);
        out.xMax = std::max(out.xMax, high);
    };
    for (const POINT& p : piece.subspan(1)) {
        if (p.y != rowY) {
            storeRun();
            rowY = p.y;
            low = high = p.x;
            continue;
        }
        low = std::min<int>(low, p.x);
        high = std::max<int>(high, p.x);
    }
    storeRun();
    return out;
}

// One band of the footprint swept along the piece's rows.
void SweepBand(RowCoverage& coverage, const PieceRows& piece, const FootprintBand& band,
               std::optional<BlockExtremes>& blocks) {
    const int yMin = piece.yMin, yMax = piece.yMax;
    const int firstDy = band.firstDy, rows = band.rows;
    const int outTop = std::max(yMin + firstDy, coverage.Top());
    const int outBottom = std::min(yMax + firstDy + rows, coverage.Bottom());
    if (outBottom <= outTop) return;
    const std::vector<int>& runLeft = piece.runLeft;
    const std::vector<int>& runRight = piece.runRight;
    // Bands of many rows: blocks whose bounds cannot hold a row's ends are
    // passed over.
    const bool bounded = rows >= kBoundedRows;
    if (bounded && !blocks) blocks.emplace(runLeft, runRight);
    for (int y = outTop; y < outBottom; ++y) {
        // Path rows py with 0 <= y - firstDy - py < rows; path row py meets
        // band row y - firstDy - py, at index py - (y - firstDy - (rows - 1)).
        const int pyFirst = y - firstDy - (rows - 1);
        const int pyLow = std::max(yMin, pyFirst);
        const int pyHigh = std::min(yMax, y - firstDy);
        const int count = pyHigh - pyLow + 1;
        int low = INT_MAX, high = INT_MIN;
        if (bounded && count >= kBoundedRows) {
            const SummedEnds ends{runLeft.data(),    runRight.data(),    &*blocks,       band.leftUp.data(),
                                  band.rightUp.data(), &band.leftUpRanges, &band.rightUpRanges, yMin - pyFirst};
            const int guess = std::clamp(band.widestUp + pyFirst, pyLow, pyHigh) - yMin;
            BoundedSpanEnds(ends, pyLow - yMin, pyHigh + 1 - yMin, guess, coverage.Left(), coverage.Right(), low, high);
            coverage.Add(y, low, high);
            continue;
        }
        const int* runLefts = runLeft.data() + (pyLow - yMin);
        const int* runRights = runRight.data() + (pyLow - yMin);
        const int* lefts = band.leftUp.data() + (pyLow - pyFirst);
        const int* rights = band.rightUp.data() + (pyLow - pyFirst);
        // In blocks, stopping once the row spans the whole window: the
        // coverage clamps it there anyway (huge pens).
        constexpr int kBlock = 256;
        for (int start = 0; start < count; start += kBlock) {
            int blockLow, blockHigh;
            SpanEnds(runLefts + start, lefts + start, runRights + start, rights + start,
                     std::min(kBlock, count - start), blockLow, blockHigh);
            low = std::min(low, blockLow);
            high = std::max(high, blockHigh);
            if (low <= coverage.Left() && high >= coverage.Right()) break;
        }
        coverage.Add(y, low, high);
    }
}

// The footprints of a piece of path whose points step to a neighbouring
// pixel and whose y never turns back, band by band. On each path row its
// points form one run of columns; on an output row the footprints of the
// points within a band's height of it are consecutive along the piece, so
// each touches the next (both hold their point's column, a column apart at
// most) and their union is the one interval from the least left end to
// the greatest right end.
void SweepPiece(RowCoverage& coverage, std::span<const POINT> piece, const Footprint& footprint) {
    const int yMin = std::min<int>(piece.front().y, piece.back().y);
    const int yMax = std::max<int>(piece.front().y, piece.back().y);
    if (std::max(yMin + footprint.FirstDy(), coverage.Top()) >=
        std::min(yMax + footprint.FirstDy() + footprint.Rows(), coverage.Bottom()))
        return;
    const PieceRows rows = RowsOfPiece(piece);
    if (rows.xMin - footprint.Width() >= coverage.Right() || rows.xMax + footprint.Width() <= coverage.Left()) return;
    std::optional<BlockExtremes> blocks;
    for (const FootprintBand& band : footprint.Bands()) SweepBand(coverage, rows, band, blocks);
}

// A footprint on its own, row by row (footprints the sweep cannot merge).
void AddFootprint(RowCoverage& coverage, const Footprint& footprint, int x, int y) {
    if (!footprint.CanReach(coverage.Top(), coverage.Bottom(), coverage.Left(), coverage.Right(), x, y)) return;
    const int firstRow = std::max(0, coverage.Top() - (y + footprint.FirstDy()));
    const int endRow = std::min(footprint.Rows(), coverage.Bottom() - (y + footprint.FirstDy()));
    for (int r = firstRow; r < endRow; ++r)
        if (footprint.Present(r))
            coverage.Add(y + footprint.FirstDy() + r, x + footprint.Left(r), x + footprint.Right(r));
}

// What the body of a diagonal one-pixel step adds to the footprints at its
// two ends (a pixel or so at the sides), relative to its start, for the four
// directions of one pen width; worked out the first time a direction is met.
class DiagonalBodies {
public:
    explicit DiagonalBodies(int width) : width_(width) {}
    int Width() const { return width_; }
    // `footprint` is the pen's, of Width().
    void Add(RowCoverage& coverage, const Footprint& footprint, const POINT& from, const POINT& to) {
        const int d = (to.x > from.x ? 1 : 0) | (to.y > from.y ? 2 : 0);
        if (!known_[d]) Work(footprint, d);
        // Only the rows the coverage keeps: a huge pen's footprint can
        // leave thousands of rows empty, and the body fills every one.
        const std::vector<Span>& extra = extra_[d];
        const int firstRow = coverage.Top() - from.y, endRow = coverage.Bottom() - from.y;
        auto span = std::lower_bound(extra.begin(), extra.end(), firstRow,
                                     [](const Span& s, int row) { return s.y < row; });
        for (; span != extra.end() && span->y < endRow; ++span)
            coverage.Add(from.y + span->y, from.x + span->x0, from.x + span->x1);
    }

private:
    void Work(const Footprint& footprint, int d) {
        const int dx = (d & 1) ? 1 : -1, dy = (d & 2) ? 1 : -1;
        const int reach = width_ + 2;
        const ClipWindow everywhere;
        RowCoverage body(-reach, reach, everywhere), ends(-reach, reach, everywhere);
        SegmentBody(body, 0, 0, dx, dy, width_);
        AddFootprint(ends, footprint, 0, 0);
        AddFootprint(ends, footprint, dx, dy);
        SpanSet bodySpans, endSpans;
        body.AppendTo(bodySpans);
        ends.AppendTo(endSpans);
        Region extra = RegionFromSpans(bodySpans);
        extra.Subtract(RegionFromSpans(endSpans));
        for (const pixman_box32_t& box : extra.Boxes())
            for (int y = box.y1; y < box.y2; ++y) extra_[d].push_back(Span{y, box.x1, box.x2});
        // By row, so that a stroke can pick the rows it keeps (the union
        // does not depend on the order the pieces are added in).
        std::stable_sort(extra_[d].begin(), extra_[d].end(),
                         [](const Span& a, const Span& b) { return a.y < b.y; });
        known_[d] = true;
    }
    int width_;
    bool known_[4] = {};
    std::vector<Span> extra_[4];
};

// A pen width's footprint and diagonal bodies.
struct PenShape {
    explicit PenShape(int width) : footprint(width), diagonals(width) {}
    Footprint footprint;
    DiagonalBodies diagonals;
};

// The shapes of the last few pen widths asked for, the latest first: a
// frame's figures are drawn with a few pens over and over, and working a
// shape out costs more than stroking a whole curve with it.
PenShape& PenShapeFor(int width) {
    constexpr size_t kMostKept = 4;
    thread_local std::vector<std::unique_ptr<PenShape>> kept;
    auto found = std::find_if(kept.begin(), kept.end(),
                              [&](const auto& shape) { return shape->footprint.Width() == width; });
    if (found == kept.end()) {
        if (kept.size() == kMostKept) kept.pop_back();
        kept.insert(kept.begin(), std::make_unique<PenShape>(width));
    } else {
        std::rotate(kept.begin(), found, found + 1);
    }
    return *kept.front();
}

// The path without repeated points, and its rows [minY, maxY].
std::vector<POINT> Deduplicated(std::span<const POINT> points, int& minY, int& maxY) {
    // Each point is written after the last one kept and kept by moving on
    // when it differs from the point before it, without a branch.
    std::vector<POINT> path(points.size());
    POINT* out = path.data();
    out[0] = points[0];
    size_t kept = 1;
    int low = points[0].y, high = points[0].y;
    for (size_t i = 1; i < points.size(); ++i) {
        const POINT p = points[i], before = points[i - 1];
        low = std::min<int>(low, p.y);
        high = std::max<int>(high, p.y);
        out[kept] = p;
        kept += static_cast<size_t>((p.x != before.x) | (p.y != before.y));
    }
    path.resize(kept);
    minY = low;
    maxY = high;
    return path;
}

// Where the piece of path starting at `begin` ends (exclusive): as long as
// points step to a neighbour and y keeps its direction.
size_t PieceEnd(std::span<const POINT> path, size_t begin) {
    // Without branches on each step's direction, which varies along a
    // curve as the predictor cannot follow: a step against the direction so
    // far gives a negative product, and the first step off the row sets it.
    int direction = 0;
    size_t end = begin + 1;
    while (end < path.size() && Adjacent(path[end - 1], path[end])) {
        const int dy = path[end].y - path[end - 1].y;
        if (dy * direction < 0) break;
        direction = direction != 0 ? direction : dy;
        ++end;
    }
    return end;
}

// Footprints at the points of `path` and bodies between them.
void StrokeStretch(RowCoverage& coverage, PenShape& shape, std::span<const POINT> path, int width) {
    const Footprint& footprint = shape.footprint;
    // Round ends and joins: the pen's footprint at every point.
    if (footprint.Sweepable()) {
        size_t begin = 0;
        while (begin < path.size()) {
            const size_t end = PieceEnd(path, begin);
            SweepPiece(coverage, path.subspan(begin, end - begin), footprint);
            // A piece that stopped at a turn of y shares its last point with
            // the next; one that stopped at a jump does not.
            begin = (end < path.size() && Adjacent(path[end - 1], path[end])) ? end - 1 : end;
        }
    } else {
        for (const POINT& p : path) AddFootprint(coverage, footprint, p.x, p.y);
    }
    // The bodies between points; a one-pixel step along an axis lies within
    // its two footprints (every footprint row holds the point's column).
    DiagonalBodies& diagonals = shape.diagonals;
    for (size_t k = 0; k + 1 < path.size(); ++k) {
        const POINT& a = path[k];
        const POINT& b = path[k + 1];
        const int dx = b.x - a.x, dy = b.y - a.y;
        if ((dx == 0 && std::abs(dy) == 1) || (dy == 0 && std::abs(dx) == 1)) continue;
        if (std::abs(dx) == 1 && std::abs(dy) == 1) {
            diagonals.Add(coverage, footprint, a, b);
            continue;
        }
        const int reach = width + 1;
        if (std::max<int>(a.y, b.y) + reach < coverage.Top() ||
            std::min<int>(a.y, b.y) - reach >= coverage.Bottom() ||
            std::max<int>(a.x, b.x) + reach < coverage.Left() ||
            std::min<int>(a.x, b.x) - reach >= coverage.Right())
            continue;
        SegmentBody(coverage, a.x, a.y, b.x, b.y, width);
    }
}

// Points [begin, end) of a path.
struct Stretch {
    size_t begin, end;
};

// The stretches of `path` holding every segment (and, for a path of one
// point, the point) whose box grown by `reach` meets the coverage's window,
// each with both its ends: footprints and bodies reach no further than that
// from their points, so elsewhere they add nothing inside the window.
std::vector<Stretch> StretchesNear(const std::vector<POINT>& path, int reach, const RowCoverage& coverage) {
    const int top = coverage.Top() - reach, bottom = coverage.Bottom() + reach;
    const int left = coverage.Left() - reach, right = coverage.Right() + reach;
    const auto near = [&](const POINT& a, const POINT& b) {
        return std::max<int>(a.y, b.y) >= top && std::min<int>(a.y, b.y) < bottom && std::max<int>(a.x, b.x) >= left &&
               std::min<int>(a.x, b.x) < right;
    };
    std::vector<Stretch> stretches;
    if (path.size() == 1) {
        if (near(path[0], path[0])) stretches.push_back(Stretch{0, 1});
        return stretches;
    }
    for (size_t k = 0; k + 1 < path.size(); ++k) {
        if (!near(path[k], path[k + 1])) continue;
        if (!stretches.empty() && stretches.back().end == k + 1) {
            stretches.back().end = k + 2;
        } else {
            stretches.push_back(Stretch{k, k + 2});
        }
    }
    return stretches;
}

// The stroke of the paths (each without repeated points) on rows within
// the pen's reach of [minY, maxY].
void StrokePaths(SpanSet& out, std::span<const std::vector<POINT>> paths, int minY, int maxY, int width,
                 const ClipWindow& window) {
    RowCoverage coverage(minY - width - 1, maxY + width + 1, window);
    if (coverage.Bottom() <= coverage.Top() || coverage.Right() <= coverage.Left()) return;
    PenShape& shape = PenShapeFor(width);
    // The stroke is the union of footprints and bodies, each within
    // width + 1 pixels of its points: only the stretches that come that
    // near the window are stroked, so a figure far larger than the window
    // costs one pass over its points.
    for (const std::vector<POINT>& path : paths)
        for (const Stretch& stretch : StretchesNear(path, width + 1, coverage))
            StrokeStretch(coverage, shape,
                          std::span<const POINT>(path).subspan(stretch.begin, stretch.end - stretch.begin), width);
    coverage.AppendTo(out);
}

}  // namespace

void WidePathSpans(SpanSet& out, std::span<const POINT> points, int width,
                   const ClipWindow& window) {
    if (points.empty()) return;
    int minY, maxY;
    const std::vector<POINT> path = Deduplicated(points, minY, maxY);
    StrokePaths(out, std::span<const std::vector<POINT>>(&path, 1), minY, maxY, width, window);
}

void WideStretchesSpans(SpanSet& out, std::span<const std::vector<POINT>> stretches, int width,
                        const ClipWindow& window) {
    std::vector<std::vector<POINT>> paths;
    int minY = INT_MAX, maxY = INT_MIN;
    for (const std::vector<POINT>& stretch : stretches) {
        if (stretch.empty()) continue;
        int low, high;
        paths.push_back(Deduplicated(stretch, low, high));
        minY = std::min(minY, low);
        maxY = std::max(maxY, high);
    }
    if (paths.empty()) return;
    StrokePaths(out, paths, minY, maxY, width, window);
}

}  // namespace gdi
