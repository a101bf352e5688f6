// The box of a mask's 0 pixels, found again inside the last one.
#include "render/masks/unfilled_box.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/gdi.h"

namespace render {
namespace {

// The pixels [x0, x1) of byte `index` of a row (the first pixel in its top bit).
uint8_t BitsWithin(int32_t index, int32_t x0, int32_t x1) {
    const int32_t from = std::max(x0 - 8 * index, 0), to = std::min(x1 - 8 * index, 8);
    return static_cast<uint8_t>((0xFFu >> from) & (0xFFu << (8 - to)));
}

// The first 0 pixel of row[x0, x1), or x1.
int32_t FirstZero(const uint8_t* row, int32_t x0, int32_t x1) {
    int32_t index = x0 / 8;
    const int32_t last = (x1 - 1) / 8;
    while (index <= last) {
        const uint8_t within = BitsWithin(index, x0, x1);
        const auto zeros = static_cast<uint8_t>(~row[index] & within);
        if (zeros != 0) return 8 * index + std::countl_zero(zeros);
        ++index;
        // Eight whole bytes at a time while they are all white.
        for (uint64_t word; index + 8 <= last; index += 8) {
            std::memcpy(&word, row + index, sizeof word);
            if (word != ~uint64_t{0}) break;
        }
    }
    return x1;
}

// One past the last 0 pixel of row[x0, x1), or x0.
int32_t LastZeroEnd(const uint8_t* row, int32_t x0, int32_t x1) {
    for (int32_t index = (x1 - 1) / 8; index >= x0 / 8; --index) {
        const auto zeros = static_cast<uint8_t>(~row[index] & BitsWithin(index, x0, x1));
        if (zeros != 0) return 8 * index + 8 - std::countr_zero(zeros);
    }
    return x0;
}

}  // namespace

UnfilledBox::UnfilledBox(HDC dc, HBITMAP bitmap) {
    BITMAP info{};
    if (GetROP2(dc) != R2_COPYPEN || GetObject(bitmap, sizeof info, &info) == 0 || info.bmBitsPixel != 1 ||
        info.bmPlanes != 1 || info.bmWidth <= 0 || info.bmHeight <= 0)
        return;
    bits_ = GetBitmapBitsAddress(bitmap);
    rowBytes_ = info.bmWidthBytes;
    box_ = MaskRect{0, 0, info.bmWidth, info.bmHeight};
}

MaskRect UnfilledBox::Look() {
    MaskRect found{box_.right, box_.bottom, box_.left, box_.top};
    for (int32_t y = box_.top; y < box_.bottom; ++y) {
        const uint8_t* row = bits_ + static_cast<size_t>(y) * rowBytes_;
        const int32_t first = FirstZero(row, box_.left, box_.right);
        if (first == box_.right) continue;
        found.top = std::min(found.top, y);
        found.bottom = y + 1;
        found.left = std::min(found.left, first);
        // Only a 0 past the right edge found so far moves it.
        const int32_t from = std::max(first, found.right);
        found.right = std::max(found.right, LastZeroEnd(row, from, box_.right));
        found.right = std::max(found.right, first + 1);
    }
    box_ = IsEmpty(found) ? MaskRect{0, 0, 0, 0} : found;
    return box_;
}

}  // namespace render
