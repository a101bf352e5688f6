// The import mask: made in the order DC, bitmap, selection, bits buffer, and
// released in reverse, whatever was made.
#include "plugin/import_mask.h"

#include <cstdint>

#include "platform/gdi.h"

ImportMask::ImportMask(int32_t width, int32_t height) {
    // The mask's sides are shorts, like every GDI extent.
    if (width < 0 || height < 0 || width > kMaxImportSide || height > kMaxImportSide) return;
    const int32_t maskWidth = kMaskScale * width + kMaskMargin;
    const int32_t maskHeight = kMaskScale * height + kMaskMargin;
    dc_ = CreateCompatibleDC(0);
    if (dc_ == 0) return;
    bitmap_ = CreateBitmap(maskWidth, maskHeight, 1, 1, nullptr);
    if (bitmap_ == 0) return;
    previous_ = SelectObject(dc_, bitmap_);
    if (previous_ == 0) return;
    BITMAP info{};
    if (GetObject(bitmap_, sizeof info, &info) == 0) return;
    rowBytes_ = info.bmWidthBytes;
    bits_ = NewBlock(rowBytes_ * maskHeight);
    rect_ = RECT{0, 0, static_cast<int16_t>(maskWidth), static_cast<int16_t>(maskHeight)};
}

ImportMask::~ImportMask() {
    if (bits_ != nullptr) DisposeBlock(bits_);
    if (previous_ != 0) SelectObject(dc_, previous_);
    if (bitmap_ != 0) DeleteObject(bitmap_);
    if (dc_ != 0) DeleteDC(dc_);
}
