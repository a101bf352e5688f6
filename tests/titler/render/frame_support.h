// Test frames, masks and paints for the compositor and renderer tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/memory.h"
#include "platform/types.h"

namespace render_test {

// A FrameRecord of W × H pixels in plain memory, reached through a handle.
class TestFrame {
public:
    TestFrame(int width, int height, uint32_t fill = 0);
    TestFrame(const TestFrame& other);
    TestFrame& operator=(const TestFrame&) = delete;

    Handle handle() { return &data_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int32_t rowBytes() const { return width_ * 4; }
    // Pixel (x, y) as 0xAARRGGBB (bytes B, G, R, A in memory).
    uint32_t Pixel(int x, int y) const;
    void SetPixel(int x, int y, uint32_t value);
    const uint8_t* PixelBytes(int x, int y) const;
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t>& bytes() { return bytes_; }

private:
    int width_;
    int height_;
    std::vector<uint8_t> bytes_;
    uint8_t* data_;
};

// A 1-bit mask laid out as the bits buffer: rows from the top, most
// significant bit leftmost, even bytes per row.
class TestMask {
public:
    TestMask(int width, int height);
    // The mask of an output frame: (4W + 64) × (4H + 64).
    static TestMask ForFrame(int frameWidth, int frameHeight) {
        return TestMask(4 * frameWidth + 64, 4 * frameHeight + 64);
    }
    int width() const { return width_; }
    int height() const { return height_; }
    int32_t rowBytes() const { return rowBytes_; }
    const uint8_t* bits() const { return bits_.data(); }
    uint8_t* bits() { return bits_.data(); }
    bool Get(int x, int y) const;
    void Set(int x, int y, bool on = true);
    // Sets every mask pixel of [left, right) × [top, bottom), clipped.
    void Fill(int left, int top, int right, int bottom);

private:
    int width_;
    int height_;
    int32_t rowBytes_;
    std::vector<uint8_t> bits_;
};

struct Stop {
    uint32_t color = 0;       // 0x00BBGGRR
    uint32_t safeColor = 0;
    int16_t transparency = 0;
};

// The 22 bytes of a paint style.
struct Paint {
    uint8_t bytes[22] = {};
};
Paint MakePaint(const Stop& start, const Stop& end, int16_t kind);
inline Paint SolidPaint(uint32_t color, int16_t transparency = 0) {
    const Stop s{color, color, transparency};
    return MakePaint(s, s, 1);
}
std::string DescribePaint(const Paint& paint);
std::string DescribeRect(const RECT& r);
// "" when equal, else the first differing pixel.
std::string FirstDifference(const TestFrame& got, const TestFrame& want);

}  // namespace render_test
