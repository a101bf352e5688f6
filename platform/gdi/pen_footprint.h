// Private to the platform layer: a wide pen's round footprint as the wide
// stroke sweeps it, row by row relative to the point it is put at.
#pragma once

#include <vector>

#include "gdi/bounded_span_ends.h"

namespace gdi {

// Output rows that meet at least this many footprint rows are swept by
// block bounds.
constexpr int kBoundedRows = 4 * kBoundBlock;

// Consecutive footprint rows that all have pixels, from row offset
// firstDy on, their ends listed bottom row first (so that walking the path
// rows down walks these up, both arrays forwards).
struct FootprintBand {
    int firstDy = 0;
    int rows = 0;
    std::vector<int> leftUp, rightUp;
    int widestUp = 0;   // the row, in that order, reaching furthest left
    // For bands of kBoundedRows rows or more: the ranges' least lefts and
    // greatest rights.
    RangeExtremes leftUpRanges, rightUpRanges;
};

// The pen's footprint as one interval [left, right) per row offset from
// FirstDy(), from its first row with pixels to its last. A huge pen's
// ellipse can leave rows without pixels, at its ends and even between
// (then it is more than one band). Sweepable() when every row with pixels
// holds the point's own column, so that on each band footprints of
// neighbouring points always touch.
class Footprint {
public:
    explicit Footprint(int width);
    int Width() const { return width_; }
    int Rows() const { return rows_; }
    int FirstDy() const { return firstDy_; }
    bool Present(int r) const { return present_[static_cast<size_t>(r)]; }
    int Left(int r) const { return left_[static_cast<size_t>(r)]; }
    int Right(int r) const { return right_[static_cast<size_t>(r)]; }
    bool Sweepable() const { return sweepable_; }
    const std::vector<FootprintBand>& Bands() const { return bands_; }
    // Whether a footprint at (x, y) can reach into rows [top, bottom) and
    // columns [left, right).
    bool CanReach(int top, int bottom, int left, int right, int x, int y) const {
        return y + firstDy_ + rows_ > top && y + firstDy_ < bottom && x - width_ < right && x + width_ > left;
    }

private:
    void TrimEmptyEnds();
    void FindBands();

    int width_;
    int firstDy_, rows_;
    std::vector<int> left_, right_;
    std::vector<bool> present_;
    bool sweepable_ = false;
    std::vector<FootprintBand> bands_;
};

}  // namespace gdi
