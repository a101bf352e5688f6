// Wholly covered cells of filled figures, with a cell of margin inside every
// edge the rasteriser draws.
#include "render/masks/shape_inside.h"

#include <algorithm>

#include "document/title_format.h"
#include "render/objects/mask_geometry.h"

namespace render {
namespace {

// Figures smaller than this many cells either way are not looked into.
constexpr int32_t kSmallestCells = 8;

std::optional<RECT> CellsOf(const RECT& output, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (left >= right || top >= bottom) return std::nullopt;
    return RECT{static_cast<int16_t>(output.left + left), static_cast<int16_t>(output.top + top),
                static_cast<int16_t>(output.left + right), static_cast<int16_t>(output.top + bottom)};
}

// Cells from the first whole one past `maskPixels` from an edge, plus one.
int32_t CellsPast(int32_t maskPixels) { return (maskPixels + kMaskScale - 1) / kMaskScale + 1; }

// The band between the corner arcs spans the whole width, and the band
// between their sides the whole height: the larger of the two.
std::optional<RECT> RoundRectCells(const RECT& output, int32_t w, int32_t h, POINT corner) {
    const int32_t arcX = std::min<int32_t>(kMaskScale * std::max<int32_t>(corner.x, 0), kMaskScale * w) / 2;
    const int32_t arcY = std::min<int32_t>(kMaskScale * std::max<int32_t>(corner.y, 0), kMaskScale * h) / 2;
    const int32_t qx = CellsPast(arcX), qy = CellsPast(arcY);
    const int64_t wide = int64_t{std::max(0, w - 2)} * std::max(0, h - 2 * qy);
    const int64_t tall = int64_t{std::max(0, w - 2 * qx)} * std::max(0, h - 2);
    return wide >= tall ? CellsOf(output, 1, qy, w - 1, h - qy) : CellsOf(output, qx, 1, w - qx, h - 1);
}

// The centred rectangle at 68 % of the half axes lies inside the ellipse
// (0.68² + 0.68² < 0.93), with a cell more inside.
std::optional<RECT> OvalCells(const RECT& output, int32_t w, int32_t h) {
    const int32_t halfX = kMaskScale * w / 2, halfY = kMaskScale * h / 2;
    const int32_t insetX = halfX - halfX * 68 / 100, insetY = halfY - halfY * 68 / 100;
    const int32_t left = CellsPast(insetX), top = CellsPast(insetY);
    return CellsOf(output, left, top, w - left, h - top);
}

// Inside the frame: the inner band below and above the corners, or beside
// them, whichever is larger. A corner's stroke stays within its corner
// ellipse's box, however wide the pen.
std::optional<RECT> InsideRoundFrame(const RECT& output, int32_t w, int32_t h, POINT corner, int32_t pen) {
    const int32_t boxX = std::min<int32_t>(kMaskScale * std::max<int32_t>(corner.x, 0), kMaskScale * w);
    const int32_t boxY = std::min<int32_t>(kMaskScale * std::max<int32_t>(corner.y, 0), kMaskScale * h);
    const int32_t px = CellsPast(pen), qx = CellsPast(std::max(boxX, pen)), qy = CellsPast(std::max(boxY, pen));
    const int64_t wide = int64_t{std::max(0, w - 2 * px)} * std::max(0, h - 2 * qy);
    const int64_t tall = int64_t{std::max(0, w - 2 * qx)} * std::max(0, h - 2 * px);
    return wide >= tall ? CellsOf(output, px, qy, w - px, h - qy) : CellsOf(output, qx, px, w - qx, h - px);
}

// Inside the hole of an oval frame. The pen's disc, w/2 across each way,
// runs round the path ellipse (half axes A, B: the box less the pen); the
// hole is that ellipse eroded by the disc, which for a pen wide beside the
// ellipse's curvature is much smaller than the ellipse of half axes A - w/2,
// B - w/2. The ellipse k × (A, B) with k = 1 - d / min(A, B) lies in it (it
// plus (1 - k) × the path ellipse, which holds a disc of radius d, is the
// path ellipse), and the centred rectangle at 68 % of its half axes lies in
// that (0.68² + 0.68² < 0.93), with a cell more inside.
std::optional<RECT> InsideOvalFrame(const RECT& output, int32_t w, int32_t h, int32_t pen) {
    const int64_t pathX = (int64_t{kMaskScale} * w - pen) / 2, pathY = (int64_t{kMaskScale} * h - pen) / 2;
    // The disc's reach, with a pixel for the outline path's own steps and
    // one for the disc's rasterising.
    const int64_t reach = pen / 2 + 2;
    const int64_t smaller = std::min(pathX, pathY);
    if (smaller <= reach) return std::nullopt;
    const int64_t holeX = pathX * (smaller - reach) / smaller, holeY = pathY * (smaller - reach) / smaller;
    const int32_t left = CellsPast(static_cast<int32_t>(int64_t{kMaskScale} * w / 2 - holeX * 68 / 100));
    const int32_t top = CellsPast(static_cast<int32_t>(int64_t{kMaskScale} * h / 2 - holeY * 68 / 100));
    return CellsOf(output, left, top, w - left, h - top);
}

}  // namespace

std::optional<RECT> SurelyEmptyCells(int16_t type, const RECT& output, POINT corner, int32_t penWidth) {
    const int32_t w = output.right - output.left, h = output.bottom - output.top;
    if (w < kSmallestCells || h < kSmallestCells) return std::nullopt;
    const int32_t pen = std::max<int32_t>(penWidth, 1);
    switch (type) {
        case title::kTypeFramedRect: {
            const int32_t p = CellsPast(pen);
            return CellsOf(output, p, p, w - p, h - p);
        }
        case title::kTypeFramedRoundRect: return InsideRoundFrame(output, w, h, corner, pen);
        case title::kTypeFramedOval: return InsideOvalFrame(output, w, h, pen);
        default: return std::nullopt;
    }
}

std::optional<RECT> SurelyCoveredCells(int16_t type, const RECT& output, POINT corner) {
    const int32_t w = output.right - output.left, h = output.bottom - output.top;
    if (w < kSmallestCells || h < kSmallestCells) return std::nullopt;
    switch (type) {
        case title::kTypeFilledRect: return CellsOf(output, 1, 1, w - 1, h - 1);
        case title::kTypeFilledRoundRect: return RoundRectCells(output, w, h, corner);
        case title::kTypeFilledOval: return OvalCells(output, w, h);
        default: return std::nullopt;
    }
}

}  // namespace render
