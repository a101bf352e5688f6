// Reading PNG output of the tools through libpng's simplified API.
#include "png_read_support.h"

#include <png.h>

namespace tool_test {

// Decodes a PNG held in memory to RGBA in two steps, header and then pixels; read becomes true
// only when both succeed.
PngImage ReadPng(const std::string& bytes) {
    PngImage result;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) return result;
    // Must come before format is overwritten, since the requested RGBA always has alpha.
    result.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    result.rgba.resize(PNG_IMAGE_SIZE(image));
    result.width = image.width;
    result.height = image.height;
    result.read = png_image_finish_read(&image, nullptr, result.rgba.data(), 0, nullptr) != 0;
    return result;
}

}  // namespace tool_test
