// Support for the GDI reference tests: reads the Wine reference bitmaps and
// draws the same cases with our GDI.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace gdireftest {

// A monochrome bitmap as rows of 0/1 bytes.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;   // row-major, 1 = white
    int At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// name → bitmap, from the fixture written by tools/gdiref/run.sh.
std::map<std::string, Bitmap> ReadReferenceBitmaps(const std::string& path);

struct OurCase {
    std::string name;
    std::string ops;
    Bitmap bitmap;
    std::string error;
};
// Runs every case of the case table with our GDI.
std::vector<OurCase> RunCaseTable(const std::string& path);

// Where two bitmaps first differ and how many pixels differ, for messages.
struct Difference {
    int count = 0;
    int firstX = -1;
    int firstY = -1;
    int expected = 0;
};
Difference Compare(const Bitmap& expected, const Bitmap& actual);
// A small text picture around (x, y): '#' white in both, '.' black in both,
// '+' white only in ours, '-' white only in the reference.
std::string DiffPicture(const Bitmap& expected, const Bitmap& actual, int x, int y, int radius);

}  // namespace gdireftest
