// Test support for the host's drawing services: a 32-bit memory picture to
// draw into and read back, and writing it as a PNG.
#pragma once

#include <string>

#include "platform/gdi.h"

namespace drawtest {

// A memory DC with a width × height colour bitmap selected, filled with
// `background`; freed with the object.
class MemoryPicture {
public:
    MemoryPicture(int width, int height, COLORREF background = RGB(255, 255, 255));
    ~MemoryPicture();
    MemoryPicture(const MemoryPicture&) = delete;
    MemoryPicture& operator=(const MemoryPicture&) = delete;
    HDC Dc() const { return dc_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }
    void Fill(COLORREF colour);
    void Fill(const RECT& rect, COLORREF colour);
    // Writes the picture as an RGB PNG; false when it cannot.
    bool SavePng(const std::string& path) const;

private:
    int width_;
    int height_;
    HDC dc_ = 0;
    HBITMAP bitmap_ = 0;
    HGDIOBJ previous_ = 0;
};

// Where a test writes the pictures a person looks at: the build tree.
std::string OutputPath(const std::string& name);

}  // namespace drawtest
