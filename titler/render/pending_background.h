// A frame's background written one row at a time, just before the first
// composite reaches the row: the row is then still in the nearest cache when
// the objects blend over it, instead of being filled first and read back
// from memory later. Rows no object reaches are written by Finish; the frame
// ends byte for byte as if it had been filled before the first object.
// It also keeps, row by row, the columns the composites may have changed:
// outside them a row still holds the background word, so a translucent run
// there blends to one known word.
#pragma once

#include <cstdint>
#include <memory>

#include "host/memory.h"

namespace render {

// `words` 32-bit words from `at`, each `word` (as its bytes lie in memory).
void FillPixelWords(uint8_t* at, int64_t words, uint32_t word);

// Columns [left, right) of a frame row; none when left >= right.
struct RowColumns {
    int32_t left = 0, right = 0;
};

class PendingBackground {
public:
    // pixel: the word for every 32-bit word of the frame's pixel data, as its
    // bytes lie in memory. Writes everything at once where rows cannot be
    // told apart (row bytes not a whole number of words), with no memory for
    // the row list, or with the renderers' shortcuts off.
    PendingBackground(Handle frame, uint32_t pixel);

    // Writes frame rows [top, bottom) (0: the top) not written already.
    void Prepare(int32_t top, int32_t bottom) {
        top = top < 0 ? 0 : top;
        bottom = bottom > rows_ ? rows_ : bottom;
        if (top < bottom) Write(top, bottom);
    }
    void Finish();

    // The word every background pixel holds.
    uint32_t pixel() const { return pixel_; }
    // Whether Changed knows row `row` (0: the top): rows of the frame, when
    // they are written one at a time.
    bool Tracks(int32_t row) const { return row >= 0 && row < rows_; }
    // The columns of a tracked row that composites may have changed so far.
    RowColumns Changed(int32_t row) const { return changed_[row]; }
    // Call for a tracked row after compositing over its columns [left, right).
    void MarkChanged(int32_t row, int32_t left, int32_t right) {
        RowColumns& columns = changed_[row];
        if (columns.left >= columns.right) {
            columns = RowColumns{left, right};
            return;
        }
        columns.left = left < columns.left ? left : columns.left;
        columns.right = right > columns.right ? right : columns.right;
    }

private:
    void Write(int32_t top, int32_t bottom);

    Handle frame_;
    uint32_t pixel_;
    int32_t rows_ = 0;
    std::unique_ptr<uint8_t[]> written_;
    std::unique_ptr<RowColumns[]> changed_;
};

}  // namespace render
