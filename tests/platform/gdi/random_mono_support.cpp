// Random monochrome bitmaps drawn through random clips.
#include "random_mono_support.h"

namespace gdi_test {

// Random bitmaps and the model for checking what is drawn on them. The constructor fills start_
// with random bytes, builds the bitmap from them, and keeps in boxes_ the same rectangles that it
// joins into the DC's clip. After drawing through dc(), a caller can predict a pixel from start()
// and Rop2 where Clipped holds, and compare it with bits().
bool Rop2(int rop2, bool p, bool d) {
    // R2_COPYPEN is 13, so code is 12, binary 1100: p = 1 selects bit 2 or 3, both set, and the
    // result equals p.
    const int code = rop2 - 1;   // bit 2p + d of the truth table
    return (code >> (2 * (p ? 1 : 0) + (d ? 1 : 0))) & 1;
}

RandomMonoTarget::RandomMonoTarget(int width, int height, std::mt19937& rng)
    : stride_(((width + 15) / 16) * 2), start_(static_cast<size_t>(stride_) * height) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    dc_ = CreateCompatibleDC(0);
    for (uint8_t& byte : start_) byte = static_cast<uint8_t>(pick(0, 255));
    bitmap_ = CreateBitmap(width, height, 1, 1, start_.data());
    oldBitmap_ = SelectObject(dc_, bitmap_);

    const int boxCount = pick(0, 3);
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    for (int i = 0; i < boxCount; ++i) {
        const int left = pick(-8, width), top = pick(-8, height);
        const ClipBox box{left, top, left + pick(1, width), top + pick(1, height)};
        boxes_.push_back(box);
        HRGN piece = CreateRectRgn(box.left, box.top, box.right, box.bottom);
        CombineRgn(clip, clip, piece, RGN_OR);
        DeleteObject(piece);
    }
    if (boxCount > 0) SelectClipRgn(dc_, clip);
    DeleteObject(clip);
}

RandomMonoTarget::~RandomMonoTarget() {
    SelectObject(dc_, oldBitmap_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

std::vector<uint8_t> RandomMonoTarget::bits() const {
    std::vector<uint8_t> drawn(start_.size());
    GetBitmapBits(bitmap_, static_cast<LONG>(drawn.size()), drawn.data());
    return drawn;
}

bool RandomMonoTarget::Clipped(int x, int y) const {
    // Without boxes the constructor selects no clip, so every point counts as reachable.
    bool clipped = boxes_.empty();
    for (const ClipBox& box : boxes_) clipped = clipped || box.Holds(x, y);
    return clipped;
}

}  // namespace gdi_test
