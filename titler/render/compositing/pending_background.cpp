// Row-by-row background writes of an import frame.
#include "render/pending_background.h"

#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "host/frames.h"
#include "render/render_shortcuts.h"

namespace render {

void FillPixelWords(uint8_t* at, int64_t words, uint32_t word) {
    int64_t i = 0;
#if defined(__SSE2__)
    // Four 16-byte stores a step: one word a store is several times slower
    // than memory takes them.
    const __m128i four = _mm_set1_epi32(static_cast<int>(word));
    for (; i + 16 <= words; i += 16) {
        __m128i* to = reinterpret_cast<__m128i*>(at + 4 * i);
        _mm_storeu_si128(to, four);
        _mm_storeu_si128(to + 1, four);
        _mm_storeu_si128(to + 2, four);
        _mm_storeu_si128(to + 3, four);
    }
#endif
    for (; i < words; ++i) std::memcpy(at + 4 * i, &word, 4);
}

PendingBackground::PendingBackground(Handle frame, uint32_t pixel) : frame_(frame), pixel_(pixel) {
    const uint8_t* record = *frame_;
    const RECT bounds = FrameBounds(record);
    const int32_t rows = bounds.bottom - bounds.top;
    if (rows <= 0) return;
    if (FrameRowBytes(record) % 4 == 0 && CurrentRenderShortcuts() == RenderShortcuts::Taken) {
        written_.reset(new (std::nothrow) uint8_t[rows]());
        changed_.reset(new (std::nothrow) RowColumns[rows]());
    }
    if (written_ == nullptr || changed_ == nullptr) {
        written_.reset();
        changed_.reset();
        FillPixelWords(*frame_ + kFramePixelsOffset, int64_t{rows} * FrameRowBytes(record) / 4, pixel_);
        return;
    }
    rows_ = rows;
}

void PendingBackground::Write(int32_t top, int32_t bottom) {
    // Runs of unwritten rows at once, from the lowest row up: the way memory
    // goes, so the hardware fetches ahead as it does for a whole-frame fill.
    uint8_t* record = *frame_;
    const int32_t rowBytes = FrameRowBytes(record);
    int32_t row = bottom - 1;
    while (row >= top) {
        if (written_[row] != 0) {
            --row;
            continue;
        }
        const int32_t last = row;
        while (row >= top && written_[row] == 0) written_[row--] = 1;
        const int32_t count = last - row;   // rows row + 1 .. last
        FillPixelWords(record + kFramePixelsOffset + int64_t{rows_ - 1 - last} * rowBytes,
                       int64_t{count} * rowBytes / 4, pixel_);
    }
}

void PendingBackground::Finish() { Write(0, rows_); }

}  // namespace render
