// Private to the platform layer: scan conversion of the GDI's figures into
// spans of pixels (logical coordinates; the caller moves them to the device).
#pragma once

#include <span>
#include <vector>

#include "gdi/dc_internal.h"

namespace gdi {

// The pixels of the rectangle [left, right) × [top, bottom).
void RectangleSpans(SpanSet& out, int left, int top, int right, int bottom);
// Figures of width or height 2 or less are drawn as rectangles (without a
// pen: one pixel smaller), as the reference GDI draws them.
bool IsDegenerateFigure(int width, int height);
// The pixels of the ellipse inscribed in [left, right) × [top, bottom).
void EllipseSpans(SpanSet& out, int left, int top, int right, int bottom);
// A one-pixel outline of that ellipse, and the pixels inside the outline.
void EllipseOutlineSpans(SpanSet& outline, SpanSet& inside, int left, int top, int right,
                         int bottom);
// The rectangle with each corner rounded by a quarter of an ellipse
// cornerWidth × cornerHeight (clamped to the rectangle).
void RoundRectSpans(SpanSet& out, int left, int top, int right, int bottom, int cornerWidth,
                    int cornerHeight);
// A polygon's interior under ALTERNATE (even-odd) or WINDING (non-zero).
void PolygonSpans(SpanSet& out, std::span<const POINT> points, int fillMode);
// A one-pixel line from (x0, y0) to (x1, y1), the end point left out.
// Pixels are reported in order along the line (for styled pens).
template <typename Visit>
void ThinLinePixels(int x0, int y0, int x1, int y1, Visit visit);
// The footprint of a pen of the given width: a width × width ellipse.
class PenFootprint {
public:
    explicit PenFootprint(int width);
    void AddAt(SpanSet& out, int x, int y) const;

private:
    int width_;
    std::vector<Span> spans_;
};
// A rectangle of logical pixels [left, right) × [top, bottom) outside which
// a scan conversion may leave pixels out (the clip box); all of them unless
// narrowed.
struct ClipWindow {
    int left = -(1 << 30);
    int top = -(1 << 30);
    int right = 1 << 30;
    int bottom = 1 << 30;
};
// RoundRectSpans only on the rows that meet the window's rows.
void RoundRectSpans(SpanSet& out, int left, int top, int right, int bottom, int cornerWidth, int cornerHeight,
                    const ClipWindow& window);
// EllipseOutlineSpans only on the rows that meet the window's rows.
void EllipseOutlineSpans(SpanSet& outline, SpanSet& inside, int left, int top, int right, int bottom,
                         const ClipWindow& window);
// The rows of EllipseSpans that meet the window's rows, the same spans: a
// figure far taller than the window costs the rows it can touch.
void EllipseSpans(SpanSet& out, int left, int top, int right, int bottom, const ClipWindow& window);
// A wide stroke along a path: footprints at the points, bodies between;
// exact inside the window.
void WidePathSpans(SpanSet& out, std::span<const POINT> points, int width,
                   const ClipWindow& window = ClipWindow{});
// The same stroke along several stretches of one path, each a run of the
// path's consecutive points: the path's segments that no stretch holds are
// left out (those that cannot reach the window change nothing).
void WideStretchesSpans(SpanSet& out, std::span<const std::vector<POINT>> stretches, int width,
                        const ClipWindow& window);
// A point of a path relative to its box, before it is cut to 16 bits.
struct PathOffset {
    int x, y;
};
// The points of EllipsePath's path as offsets from the box's top left
// corner: the path of the box at (left, top) is each offset plus
// (left, top), cut to 16 bits.
std::vector<PathOffset> EllipsePathOffsets(int width, int height);
// The points of an ellipse's or a rounded rectangle's one-pixel outline in
// the box [left, right) × [top, bottom), in order round it, closed.
std::vector<POINT> EllipsePath(int left, int top, int right, int bottom);
std::vector<POINT> RoundRectPath(int left, int top, int right, int bottom, int cornerWidth,
                                 int cornerHeight);
// The walked quarter of an ellipse in a width × height box (its lower right),
// from (width - 1, height / 2) round to the bottom, relative to the box.
std::vector<POINT> EllipseQuadrantPoints(int width, int height);

// ---- template definitions ----

template <typename Visit>
void ThinLinePixels(int x0, int y0, int x1, int y1, Visit visit) {
    // Bresenham along the major axis; the end point is not drawn. When the
    // line passes exactly halfway between two pixels, it takes the one
    // towards the minor axis's negative direction (the one it reaches first
    // when that direction is negative), as the reference does.
    const int dx = x1 > x0 ? x1 - x0 : x0 - x1;
    const int dy = y1 > y0 ? y1 - y0 : y0 - y1;
    const int sx = x1 > x0 ? 1 : -1;
    const int sy = y1 > y0 ? 1 : -1;
    int x = x0, y = y0;
    if (dx >= dy) {
        int error = 2 * dy - dx;
        for (int i = 0; i < dx; ++i) {
            visit(x, y);
            if (error > 0 || (error == 0 && sy < 0)) {
                y += sy;
                error -= 2 * dx;
            }
            error += 2 * dy;
            x += sx;
        }
    } else {
        int error = 2 * dx - dy;
        for (int i = 0; i < dy; ++i) {
            visit(x, y);
            if (error > 0 || (error == 0 && sx < 0)) {
                x += sx;
                error -= 2 * dy;
            }
            error += 2 * dx;
            y += sy;
        }
    }
}

}  // namespace gdi
