// Frame output. A FrameRecord holds its bounds at 4, row bytes in the low 14
// bits of the short at 12 and bottom-up rows from 16.
#include "frame_output.h"

#include <png.h>

#include <vector>

#include "host/frames.h"

namespace {

// Turns a host frame record into a top-down image, either as raw rows or as a PNG. Both writers
// look at the record through this view, which copies nothing, so the record must stay in place
// while they run. Row does the flip: with height 3, row 0 is found 2 * rowBytes past the first
// stored row.
struct FrameView {
    int32_t width;
    int32_t height;
    int32_t rowBytes;
    const uint8_t* pixels;

    explicit FrameView(const uint8_t* record)
        : width(FrameBounds(record).right - FrameBounds(record).left),
          height(FrameBounds(record).bottom - FrameBounds(record).top),
          rowBytes(FrameRowBytes(record)),
          pixels(record + kFramePixelsOffset) {}

    // Row y counted from the top.
    const uint8_t* Row(int32_t y) const { return pixels + (height - 1 - y) * rowBytes; }
};

}  // namespace

bool WriteRawFrame(FILE* out, const uint8_t* frameRecord) {
    const FrameView frame(frameRecord);
    // Only the visible pixels are written: the step between rows is rowBytes, which may be larger,
    // so any padding stays out of the output.
    const auto rowSize = static_cast<size_t>(frame.width) * 4;
    for (int32_t y = 0; y < frame.height; ++y)
        if (std::fwrite(frame.Row(y), 1, rowSize, out) != rowSize) return false;
    return true;
}

bool WritePngFrame(FILE* out, const uint8_t* frameRecord, AlphaUse alpha, std::string* error) {
    const FrameView frame(frameRecord);
    const int channels = alpha == AlphaUse::kStraightAlpha ? 4 : 3;
    // Sized for tightly packed rows: 320 x 240 takes 230400 bytes as RGB and 307200 as RGBA.
    std::vector<uint8_t> image(static_cast<size_t>(frame.width) * frame.height * channels);
    uint8_t* to = image.data();
    for (int32_t y = 0; y < frame.height; ++y) {
        const uint8_t* from = frame.Row(y);
        for (int32_t x = 0; x < frame.width; ++x, from += 4) {
            *to++ = from[2];   // red
            *to++ = from[1];   // green
            *to++ = from[0];   // blue
            if (channels == 4) *to++ = from[3];
        }
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(frame.width);
    png.height = static_cast<png_uint_32>(frame.height);
    png.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // The first 0 asks for no conversion to 8 bits, the second for the default stride, which
    // matches the packed rows in image.
    if (png_image_write_to_stdio(&png, out, 0, image.data(), 0, nullptr) == 0) {
        *error = png.message;
        png_image_free(&png);
        return false;
    }
    return true;
}
