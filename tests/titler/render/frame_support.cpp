// Test frames, masks and paints.
#include "frame_support.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <tuple>

#include "document/title_format.h"
#include "host/frames.h"

namespace render_test {

// Builds frames, 1-bit masks and paint records in plain byte buffers and reads them back for
// comparison. Frame access goes through PixelBytes, which turns a top-down y into the bottom-up
// row order of the buffer, so the fill, Pixel, SetPixel and FirstDifference share one coordinate
// system. Mask bits go through Get and Set, whose rows run from the top. The describing functions
// turn state into text for failure messages.
TestFrame::TestFrame(int width, int height, uint32_t fill)
    : width_(width), height_(height), bytes_(kFramePixelsOffset + static_cast<size_t>(width) * height * 4) {
    data_ = bytes_.data();
    title::WriteRect(data_ + kFrameBoundsOffset,
                     RECT{0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height)});
    // The row size is stored in 16 bits, so a width of up to 8191 pixels fits (8191 × 4 = 32764).
    title::WriteShort(data_ + kFrameRowBytesOffset, static_cast<int16_t>(width * 4));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) SetPixel(x, y, fill);
}

// data_ is pointed at the copied buffer instead of being copied; otherwise handle() of the copy
// would lead into the pixels of `other`.
TestFrame::TestFrame(const TestFrame& other)
    : width_(other.width_), height_(other.height_), bytes_(other.bytes_), data_(bytes_.data()) {}

const uint8_t* TestFrame::PixelBytes(int x, int y) const {
    // In a frame of 24 rows, y = 0 is the last row in memory (23) and y = 23 the first.
    return bytes_.data() + kFramePixelsOffset + static_cast<size_t>(height_ - 1 - y) * rowBytes() + 4 * x;
}

uint32_t TestFrame::Pixel(int x, int y) const {
    uint32_t v;
    std::memcpy(&v, PixelBytes(x, y), 4);
    return v;
}

void TestFrame::SetPixel(int x, int y, uint32_t value) {
    std::memcpy(const_cast<uint8_t*>(PixelBytes(x, y)), &value, 4);
}

// Rows are rounded up to whole 16-bit words: a width of 17 gives (32 / 16) × 2 = 4 bytes. The
// vector starts out zeroed, so no bit is set.
TestMask::TestMask(int width, int height)
    : width_(width),
      height_(height),
      rowBytes_(((width + 15) / 16) * 2),
      bits_(static_cast<size_t>(rowBytes_) * height) {}

bool TestMask::Get(int x, int y) const {
    // Pixel x = 10 is in byte 1 of its row, shifted down by 5.
    return (bits_[static_cast<size_t>(y) * rowBytes_ + x / 8] >> (7 - x % 8)) & 1;
}

void TestMask::Set(int x, int y, bool on) {
    uint8_t& byte = bits_[static_cast<size_t>(y) * rowBytes_ + x / 8];
    const auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
    byte = on ? static_cast<uint8_t>(byte | bit) : static_cast<uint8_t>(byte & ~bit);
}

void TestMask::Fill(int left, int top, int right, int bottom) {
    for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y)
        for (int x = std::max(left, 0); x < std::min(right, width_); ++x) Set(x, y);
}

Paint MakePaint(const Stop& start, const Stop& end, int16_t kind) {
    Paint p;
    auto put = [&](int offset, const Stop& s) {
        title::WriteLong(p.bytes + offset + title::kStopColor, static_cast<int32_t>(s.color));
        title::WriteLong(p.bytes + offset + title::kStopSafeColor, static_cast<int32_t>(s.safeColor));
        title::WriteShort(p.bytes + offset + title::kStopTransparency, s.transparency);
    };
    put(title::kPaintStart, start);
    put(title::kPaintEnd, end);
    title::WriteShort(p.bytes + title::kPaintKind, kind);
    return p;
}

std::string DescribePaint(const Paint& paint) {
    char text[200];
    auto stop = [&](int offset) {
        return std::make_tuple(title::ReadLong(paint.bytes + offset), title::ReadLong(paint.bytes + offset + 4),
                               title::ReadShort(paint.bytes + offset + 8));
    };
    auto [c0, s0, t0] = stop(0);
    auto [c1, s1, t1] = stop(10);
    std::snprintf(text, sizeof text, "paint{start %06X/%06X t%d, end %06X/%06X t%d, kind %d}", c0, s0, t0, c1, s1,
                  t1, title::ReadShort(paint.bytes + 20));
    return text;
}

std::string DescribeRect(const RECT& r) {
    char text[64];
    std::snprintf(text, sizeof text, "(%d, %d, %d, %d)", r.left, r.top, r.right, r.bottom);
    return text;
}

std::string FirstDifference(const TestFrame& got, const TestFrame& want) {
    // The loops run over the size of `got`, so `want` has to be at least as large.
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            if (got.Pixel(x, y) != want.Pixel(x, y)) {
                char text[96];
                std::snprintf(text, sizeof text, "pixel (%d, %d): got %08X, want %08X", x, y, got.Pixel(x, y),
                              want.Pixel(x, y));
                return text;
            }
    return {};
}

}  // namespace render_test
