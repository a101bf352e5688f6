// Test support: a 1-bit mask bitmap selected into a memory DC, as the
// renderer's mask surfaces are, with its bits read and written whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi.h"
#include "render/masks/shape_mask.h"

namespace render_test {

// Keeps a 1-bit bitmap selected into its own memory DC, so code drawing through Surface() and a
// test calling Fill or Bits reach the same pixels. The pixels are undefined until written, and a
// Surface() must not outlive the object.
class MaskBitmap {
public:
    MaskBitmap(int width, int height)
        : dc_(CreateCompatibleDC(0)), bitmap_(CreateBitmap(width, height, 1, 1, nullptr)) {
        old_ = SelectObject(dc_, bitmap_);
        BITMAP info{};
        GetObject(bitmap_, sizeof info, &info);
        // GDI pads each row to whole 16-bit words: a width of 17 takes 4 bytes, not 3.
        bytes_ = static_cast<size_t>(info.bmWidthBytes) * info.bmHeight;
    }
    ~MaskBitmap() {
        // The old object goes back first, since GDI does not delete a bitmap that is still
        // selected into a DC.
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    MaskBitmap(const MaskBitmap&) = delete;
    MaskBitmap& operator=(const MaskBitmap&) = delete;
    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    MaskSurfaceRef Surface() const { return MaskSurfaceRef{nullptr, 0, nullptr, dc_, bitmap_}; }
    void Fill(const std::vector<uint8_t>& bits) { SetBitmapBits(bitmap_, static_cast<DWORD>(bits.size()), bits.data()); }
    std::vector<uint8_t> Bits() const {
        std::vector<uint8_t> out(bytes_);
        GetBitmapBits(bitmap_, static_cast<LONG>(out.size()), out.data());
        return out;
    }
    size_t Bytes() const { return bytes_; }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
    size_t bytes_ = 0;
};

}  // namespace render_test
