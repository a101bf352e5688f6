// Soft-shadow sample blocks: runs of 64 output pixels whose 17-sample counts
// are all 17 or all 0, found from the sample rows' bytes without counting.
// Each mask row is judged once and its judgement kept for the output rows
// that sample it again.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "render/compositing/composite_vectors.h"

namespace render {

// The mask rows that hold a soft row's samples (dy = −4, −2, −1, 0, 1, 2, 4).
constexpr int kSampleRows = 7;
constexpr int kSampleBlockPixels = 64;
// The two samples of a mask byte: the top-left pixels of its two cells.
constexpr uint8_t kSampleBits = 0x88;
// Block b covers output pixels 64b .. 64b + 63, whose samples (cells
// 64b .. 64b + 71) lie in bytes 32b .. 32b + 35 of each sample row.
constexpr int kSampleBlockStride = kSampleBlockPixels / 2;
constexpr int kSampleBlockBytes = kSampleBlockStride + 4;
constexpr int kBlocksPerWord = 64;

// Bit b of full[b / 64]: every sample byte of block b has both sample bits;
// of any: one of them has one. row: the byte of cell 0 (mask column 0); all
// bytes of the blocks must be readable.
void MaskRowBlocks(const uint8_t* row, int blocks, uint64_t* full, uint64_t* any, VectorPath path);

// The judged blocks of the mask rows that output rows one after another
// sample, each row judged once. A row is kept in the slot of its number
// (any number; consecutive rows in consecutive slots) and known by its
// address, so a slot holding another row is simply judged again.
class SampleBlockCache {
public:
    struct Row {
        const uint8_t* bits = nullptr;
        std::vector<uint64_t> full;
        std::vector<uint64_t> any;
    };
    // More slots than the rows that one output row's samples span (mask
    // rows 0 .. 32 at a stride of 4: nine), so they never share one.
    static constexpr int kSlots = 16;

    explicit SampleBlockCache(int blocks);
    int words() const { return words_; }
    const Row& Of(const uint8_t* row, int number, VectorPath path);

private:
    int blocks_;
    int words_;
    std::array<Row, kSlots> rows_;
};

}  // namespace render
