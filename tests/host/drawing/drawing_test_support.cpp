// Test support for the host's drawing services: memory pictures and PNGs.
#include "drawing_test_support.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace drawtest {

// Keeps a 32-bit bitmap selected in a memory device context, for tests to draw into, read back and
// save as a PNG. The constructor fills the bitmap last, as it is created without pixel data and
// needs to be selected before it can be painted. The object that was selected before is kept,
// because the destructor must put it back before it can delete the bitmap and then the context.
MemoryPicture::MemoryPicture(int width, int height, COLORREF background) : width_(width), height_(height) {
    dc_ = CreateCompatibleDC(0);
    bitmap_ = CreateBitmap(width, height, 1, 32, nullptr);
    previous_ = SelectObject(dc_, bitmap_);
    Fill(background);
}

MemoryPicture::~MemoryPicture() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

void MemoryPicture::Fill(COLORREF colour) {
    Fill(RECT{0, 0, static_cast<int16_t>(width_), static_cast<int16_t>(height_)}, colour);
}

void MemoryPicture::Fill(const RECT& rect, COLORREF colour) {
    const HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc_, &rect, brush);
    DeleteObject(brush);
}

bool MemoryPicture::SavePng(const std::string& path) const {
    // The file closes itself on every return below, including the error paths; a failed open
    // leaves a null pointer and nothing to close.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Info is also null when png could not be made, so one test covers both failures.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // A libpng error in the calls below jumps back to this point with a non-zero result, and the
    // save then returns false.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width_), static_cast<png_uint_32>(height_), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(width_) * 3);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const COLORREF c = At(x, y);
            // A COLORREF holds red in its lowest byte and PNG wants red first: RGB(1, 2, 3) is
            // 0x030201 and is written as 1, 2, 3.
            row[static_cast<size_t>(x) * 3 + 0] = static_cast<png_byte>(c & 0xFF);
            row[static_cast<size_t>(x) * 3 + 1] = static_cast<png_byte>((c >> 8) & 0xFF);
            row[static_cast<size_t>(x) * 3 + 2] = static_cast<png_byte>((c >> 16) & 0xFF);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// VT_BINARY_DIR is a macro that has to be defined when compiling. The path is only put together
// here; no folder is created.
std::string OutputPath(const std::string& name) { return std::string(VT_BINARY_DIR) + "/" + name; }

}  // namespace drawtest
