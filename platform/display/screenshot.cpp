// Screenshots: the screen surface written as an 8-bit RGB PNG through libpng,
// with the cursor laid over it when asked for.
#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "display/backend.h"
#include "gdi/dc_internal.h"
#include "platform/display.h"
#include "platform/user.h"

namespace {

// Lets unique_ptr close the file on every return path of SaveScreenshot.
struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

ScreenshotCursor& CursorMode() {
    static ScreenshotCursor mode = ScreenshotCursor::Hidden;
    return mode;
}

// Lays the cursor over RGB row y of the picture: its pixels paint, its
// inverting pixels invert, the rest leaves the screen.
void OverlayCursor(const display::CursorShape& cursor, POINT at, int y, int width, std::vector<png_byte>& row) {
    // The hot spot sits on the cursor position, so the image starts hotY rows above it. With at.y
    // 100 and hotY 4 the image starts at row 96, and screen row 98 uses cursor row 2.
    const int cy = y - (at.y - cursor.hotY);
    if (cy < 0 || cy >= cursor.height) return;
    for (int cx = 0; cx < cursor.width; ++cx) {
        const int x = at.x - cursor.hotX + cx;
        // Clips columns that hang over the left or right edge, which would otherwise index outside
        // the row.
        if (x < 0 || x >= width) continue;
        const size_t i = static_cast<size_t>(cy * cursor.width + cx);
        png_byte* px = &row[static_cast<size_t>(x) * 3];
        // Inversion is tested first and wins over the pixel's colour. Otherwise a nonzero top byte
        // paints the pixel at full strength, without blending.
        if (cursor.inverts[i]) {
            for (int c = 0; c < 3; ++c) px[c] = static_cast<png_byte>(~px[c]);
        } else if (cursor.pixels[i] >> 24) {
            px[0] = static_cast<png_byte>(cursor.pixels[i] >> 16);
            px[1] = static_cast<png_byte>(cursor.pixels[i] >> 8);
            px[2] = static_cast<png_byte>(cursor.pixels[i]);
        }
    }
}

}  // namespace

void SetScreenshotCursor(ScreenshotCursor mode) { CursorMode() = mode; }

bool SaveScreenshot(const char* path) {
    if (!path || !*path) return false;
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path, "wb"));
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    const gdi::Surface& screen = gdi::ScreenSurface();
    const int width = screen.Width();
    const int height = screen.Height();
    // Built before setjmp so that an error jump does not skip its construction, and the return
    // there destroys it normally. The one buffer serves all rows.
    std::vector<png_byte> row(static_cast<size_t>(width) * 3);
    // libpng reports errors by jumping back here with a nonzero result, so this must come before
    // the write calls below.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const display::CursorShape* cursor =
        CursorMode() == ScreenshotCursor::Shown ? display::CurrentBackend().ShownCursor() : nullptr;
    POINT cursorAt{};
    // Read once, so that all rows agree on where the cursor is.
    if (cursor) GetCursorPos(&cursorAt);
    for (int y = 0; y < height; ++y) {
        const uint8_t* source = screen.Row(y);   // bytes B, G, R, 0 per pixel
        for (int x = 0; x < width; ++x) {
            row[static_cast<size_t>(x) * 3 + 0] = source[x * 4 + 2];
            row[static_cast<size_t>(x) * 3 + 1] = source[x * 4 + 1];
            row[static_cast<size_t>(x) * 3 + 2] = source[x * 4 + 0];
        }
        // The cursor goes into the row buffer, leaving the screen surface unchanged.
        if (cursor) OverlayCursor(*cursor, cursorAt, y, width, row);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Flushing here brings a late write error, such as a full disk, into the result; the closer
    // ignores what fclose returns.
    return std::fflush(file.get()) == 0;
}
