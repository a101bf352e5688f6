// Private to the platform layer: for each row of a 1-bit surface, the columns
// that may hold 1 bits, so that clearing costs what was drawn there rather
// than the rectangle asked for.
#pragma once

#include <algorithm>
#include <vector>

namespace gdi {

// Whether a 1-bit surface keeps the record (clears skip what is known to be
// 0) or clears every pixel asked for; the latter is the literal behaviour the
// record is checked against.
enum class ClearTracking : bool { Kept, Off };

// Row y holds no 1 bit outside [Left(y), Right(y)). Every write that may set a
// bit widens its row's extent; a clear narrows it where it takes one end off.
class MonoRowExtents {
public:
    // rowBits: the pixels of a row with its padding bits, which only direct
    // writes reach.
    MonoRowExtents(int rowBits, int height, ClearTracking tracking)
        : rowBits_(rowBits), tracking_(tracking), rows_(static_cast<size_t>(height)) {
        if (tracking_ == ClearTracking::Off) MayHoldOnesEverywhere();
    }

    ClearTracking Tracking() const { return tracking_; }

    // Pixels [x0, x1) of row y may have become 1.
    void MayHoldOnes(int y, int x0, int x1) {
        Extent& row = rows_[static_cast<size_t>(y)];
        if (row.left >= row.right) {
            row = Extent{x0, x1};
            return;
        }
        row.left = std::min(row.left, x0);
        row.right = std::max(row.right, x1);
    }
    void MayHoldOnes(int y0, int y1, int x0, int x1) {
        for (int y = y0; y < y1; ++y) MayHoldOnes(y, x0, x1);
    }
    void MayHoldOnesEverywhere() {
        std::fill(rows_.begin(), rows_.end(), Extent{0, rowBits_});
    }

    // The part of [x0, x1) of row y that may hold 1 bits, written back into
    // x0 and x1; false when there is none.
    bool Narrow(int y, int& x0, int& x1) const {
        const Extent& row = rows_[static_cast<size_t>(y)];
        x0 = std::max(x0, row.left);
        x1 = std::min(x1, row.right);
        return x0 < x1;
    }

    // The bytes [first, end) of row y outside which it holds no 1 bit.
    void Bytes(int y, int& first, int& end) const {
        const Extent& row = rows_[static_cast<size_t>(y)];
        first = row.left >= row.right ? 0 : row.left >> 3;
        end = row.left >= row.right ? 0 : (row.right + 7) >> 3;
    }

    // Pixels [x0, x1) of row y are now all 0.
    void Cleared(int y, int x0, int x1) {
        if (tracking_ == ClearTracking::Off) return;
        Extent& row = rows_[static_cast<size_t>(y)];
        if (x0 <= row.left && x1 >= row.right) {
            row = Extent{};
        } else if (x0 <= row.left && x1 > row.left) {
            row.left = x1;
        } else if (x1 >= row.right && x0 < row.right) {
            row.right = x0;
        }
        // A clear strictly inside the extent leaves both ends as they were.
    }

private:
    struct Extent {
        int left = 0;
        int right = 0;   // left >= right: the row is all 0
    };
    int rowBits_;
    ClearTracking tracking_;
    std::vector<Extent> rows_;
};

// The tracking given to 1-bit surfaces made from now on (tests compare both).
void SetMonoClearTracking(ClearTracking tracking);
ClearTracking MonoClearTracking();

}  // namespace gdi
