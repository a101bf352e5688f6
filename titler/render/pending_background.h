// A frame's background written one row at a time, just before the first
// composite reaches the row: the row is then still in the nearest cache when
// the objects blend over it, instead of being filled first and read back
// from memory later. Rows no object reaches are written by Finish; the frame
// ends byte for byte as if it had been filled before the first object.
#pragma once

#include <cstdint>
#include <memory>

#include "host/memory.h"

namespace render {

// `words` 32-bit words from `at`, each `word` (as its bytes lie in memory).
void FillPixelWords(uint8_t* at, int64_t words, uint32_t word);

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

private:
    void Write(int32_t top, int32_t bottom);

    Handle frame_;
    uint32_t pixel_;
    int32_t rows_ = 0;
    std::unique_ptr<uint8_t[]> written_;
};

}  // namespace render
