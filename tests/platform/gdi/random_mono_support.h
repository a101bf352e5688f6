// Random monochrome bitmaps drawn through random clips, for tests that
// compare a drawing call with a per-pixel model.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "platform/gdi.h"

namespace gdi_test {

// The ROP2 result for source pixel p over destination d.
bool Rop2(int rop2, bool p, bool d);

// A bitmap of random bits selected into a memory DC, clipped to up to three
// random boxes (or not at all); bits() gives its bits after drawing.
class RandomMonoTarget {
public:
    RandomMonoTarget(int width, int height, std::mt19937& rng);
    ~RandomMonoTarget();
    RandomMonoTarget(const RandomMonoTarget&) = delete;
    RandomMonoTarget& operator=(const RandomMonoTarget&) = delete;

    HDC dc() const { return dc_; }
    std::vector<uint8_t> bits() const;
    const std::vector<uint8_t>& start() const { return start_; }
    // Whether drawing may reach (x, y).
    bool Clipped(int x, int y) const;
    size_t clipBoxes() const { return boxes_.size(); }
    bool Pixel(const std::vector<uint8_t>& bits, int x, int y) const {
        return (bits[static_cast<size_t>(y * stride_ + x / 8)] >> (7 - x % 8)) & 1;
    }

private:
    struct ClipBox {
        int left, top, right, bottom;
        bool Holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    };
    int stride_;
    std::vector<uint8_t> start_;
    std::vector<ClipBox> boxes_;
    HDC dc_ = 0;
    HBITMAP bitmap_ = 0;
    HGDIOBJ oldBitmap_ = 0;
};

}  // namespace gdi_test
