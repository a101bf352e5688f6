// A mask and frame set up as an import call makes them.
#include "mask_surface_support.h"

#include "platform/gdi.h"

#include <algorithm>
#include <cstring>

namespace text_render_test {

// Builds the drawing targets that a text rendering needs, a host frame and a 1-bit memory bitmap,
// and releases them when destroyed. A context lends these to the renderer by handle and pointer,
// so the surface must outlive every context taken from it. The bits buffer shares the bitmap's row
// size but has the opposite sense, 1 for covered, and the coverage queries read that buffer rather
// than the bitmap.
MaskSurface::MaskSurface(int16_t width, int16_t height, int16_t frameWidth, int16_t frameHeight) {
    const RECT frameRect{0, 0, frameWidth > 0 ? frameWidth : width,
                         frameHeight > 0 ? frameHeight : height};
    NewFrame(&frame_, &frameRect);
    // Four mask pixels per output pixel plus 64: 640 × 480 gives 2624 × 1984. The cast holds for
    // sides up to 8175, which give 32764.
    maskRect_ =
        RECT{0, 0, static_cast<int16_t>(4 * width + 64), static_cast<int16_t>(4 * height + 64)};
    dc_ = CreateCompatibleDC(0);
    bitmap_ = CreateBitmap(maskRect_.right, maskRect_.bottom, 1, 1, nullptr);
    previous_ = SelectObject(dc_, bitmap_);
    // Start white (nothing covered), so that the covered box of the bits
    // buffer shows only what a rendering drew.
    PatBlt(dc_, 0, 0, maskRect_.right, maskRect_.bottom, WHITENESS);
    BITMAP info{};
    GetObject(bitmap_, sizeof(info), &info);
    rowBytes_ = info.bmWidthBytes;
    bits_ = NewClearBlock(rowBytes_ * maskRect_.bottom);
}

MaskSurface::~MaskSurface() {
    DisposeBlock(bits_);
    // GDI cannot delete a bitmap that is still selected, so the old one goes back first.
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
    DisposeFrame(frame_);
}

RenderContext MaskSurface::Context(const uint8_t* record) const {
    return RenderContext{
        record, GetFrameBuffer(frame_), nullptr, nullptr, bits_,  rowBytes_, &maskRect_,
        0,      &background_,           0,       dc_,     bitmap_, nullptr};
}

RECT MaskSurface::frameRect() const {
    RECT r{};
    GetFrameRect(frame_, &r);
    return r;
}

bool MaskSurface::Covered(int x, int y) const {
    if (x < 0 || y < 0 || x >= maskRect_.right || y >= maskRect_.bottom)
        return false;
    // The leftmost pixel is the high bit: x = 10 is byte 1, shifted right by 5.
    const uint8_t byte = (*bits_)[y * rowBytes_ + x / 8];
    return (byte >> (7 - x % 8)) & 1;
}

RECT MaskSurface::CoveredBox() const {
    int left = maskRect_.right, top = maskRect_.bottom, right = 0, bottom = 0;
    for (int y = 0; y < maskRect_.bottom; ++y) {
        const uint8_t* row = *bits_ + y * rowBytes_;
        for (int xb = 0; xb < rowBytes_; ++xb) {
            if (row[xb] == 0)
                continue;
            for (int bit = 0; bit < 8; ++bit) {
                if (!((row[xb] >> (7 - bit)) & 1))
                    continue;
                const int x = xb * 8 + bit;
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
        }
    }
    // Any covered pixel makes right at least 1, so 0 means none was found and left and top still
    // hold their starting values.
    if (right == 0)
        return RECT{0, 0, 0, 0};
    return RECT{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
                static_cast<int16_t>(bottom)};
}

void MaskSurface::ClearBits() {
    std::memset(*bits_, 0, static_cast<size_t>(GetBlockSize(bits_)));
}

std::vector<uint8_t> MaskSurface::Bits() const {
    return std::vector<uint8_t>(*bits_, *bits_ + GetBlockSize(bits_));
}

std::vector<uint8_t> MaskSurface::FramePixels() const {
    const Handle frame = GetFrameBuffer(frame_);
    return std::vector<uint8_t>(*frame, *frame + GetBlockSize(frame));
}

} // namespace text_render_test
