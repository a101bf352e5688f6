// The drawing mask of one import call: a 1-bit bitmap of 4 × the output size
// plus 64 pixels each way, selected into a memory DC, and the host block the
// renderer uses as its bits buffer. Released when it goes out of scope.
#pragma once

#include <climits>
#include <cstdint>

#include "host/memory.h"
#include "platform/types.h"

constexpr int kMaskScale = 4;      // mask pixels per output pixel, each way
constexpr int kMaskMargin = 64;    // spare mask pixels right and below
// The largest output side the mask can serve: its sides are shorts (8175).
constexpr int kMaxImportSide = (INT16_MAX - kMaskMargin) / kMaskScale;

class ImportMask {
public:
    // An output of width × height pixels; check made() before use.
    ImportMask(int32_t width, int32_t height);
    ~ImportMask();
    ImportMask(const ImportMask&) = delete;
    ImportMask& operator=(const ImportMask&) = delete;

    bool made() const { return bits_ != nullptr; }
    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    Handle bits() const { return bits_; }
    int32_t rowBytes() const { return rowBytes_; }
    const RECT& rect() const { return rect_; }

private:
    HDC dc_ = 0;
    HBITMAP bitmap_ = 0;
    HGDIOBJ previous_ = 0;
    Handle bits_ = nullptr;
    int32_t rowBytes_ = 0;
    RECT rect_{0, 0, 0, 0};
};
