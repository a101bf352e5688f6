// A memory DC with a 1-bit scratch bitmap selected, released on exit: the
// bitmap cleared, or made from bits in the GetBitmapBits layout.
#pragma once

#include <cstdint>

#include "platform/gdi.h"

namespace render {

class ScratchBand {
public:
    ScratchBand(HDC reference, int32_t width, int32_t height, const void* bits = nullptr) {
        dc_ = CreateCompatibleDC(reference);
        if (dc_ == 0) return;
        bitmap_ = CreateBitmap(width, height, 1, 1, bits);
        if (bitmap_ != 0) old_ = SelectObject(dc_, bitmap_);
    }
    ~ScratchBand() {
        if (old_ != 0) SelectObject(dc_, old_);
        if (bitmap_ != 0) DeleteObject(bitmap_);
        if (dc_ != 0) DeleteDC(dc_);
    }
    ScratchBand(const ScratchBand&) = delete;
    ScratchBand& operator=(const ScratchBand&) = delete;
    bool Ready() const { return old_ != 0; }
    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }

private:
    HDC dc_ = 0;
    HBITMAP bitmap_ = 0;
    HGDIOBJ old_ = 0;
};

}  // namespace render
