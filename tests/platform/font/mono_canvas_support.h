// A white monochrome bitmap in a memory DC for drawing text in tests, with
// the measures the tests compare: the box and count of black pixels.
#pragma once

#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/gdi.h"

namespace vt::font::testing {

struct InkMeasure {
    bool blank = true;
    int left = 0, top = 0, right = 0, bottom = 0;   // right and bottom exclusive
    int count = 0;
    uint32_t hash = 0;   // FNV-1a over the box's pixels, row by row, 1 = black
    std::string Describe() const;
};

class MonoCanvas {
public:
    MonoCanvas(int width, int height);
    ~MonoCanvas();
    MonoCanvas(const MonoCanvas&) = delete;
    MonoCanvas& operator=(const MonoCanvas&) = delete;

    HDC Dc() const { return dc_; }
    // Selects a new font made from the LOGFONT (deleting the previous one).
    bool UseFont(const LOGFONT& logFont);
    void Clear();                        // all white
    bool Black(int x, int y) const;      // reads the bitmap's bits
    InkMeasure Ink() const;
    std::vector<uint8_t> Bits() const;   // GetBitmapBits of the whole bitmap
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_;
    int height_;
    HDC dc_ = 0;
    HBITMAP bitmap_ = 0;
    HGDIOBJ oldBitmap_ = 0;
    HFONT font_ = 0;
    HGDIOBJ oldFont_ = 0;
};

}  // namespace vt::font::testing
