// The literal polygon scan conversion the GDI's incremental one is checked
// against.
#include "slow_polygon_support.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace gdireftest {
namespace {

// ceil(numerator / denominator) for a positive denominator.
int64_t CeilDiv(int64_t numerator, int64_t denominator) {
    const int64_t quotient = numerator / denominator;
    return quotient + ((numerator % denominator) > 0 ? 1 : 0);
}

}  // namespace

void SlowPolygonSpans(gdi::SpanSet& out, std::span<const POINT> points, int fillMode) {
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

}  // namespace gdireftest
