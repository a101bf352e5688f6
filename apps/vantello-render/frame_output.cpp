// Frame output. A FrameRecord holds its bounds at 4, row bytes in the low 14
// bits of the short at 12 and bottom-up rows from 16.
#include "frame_output.h"

#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/frames.h"

void CopyFramePixels(const uint8_t* frameRecord, FramePixels* out) {
    const RECT bounds = FrameBounds(frameRecord);
    out->width = bounds.right - bounds.left;
    out->height = bounds.bottom - bounds.top;
    const int32_t rowBytes = FrameRowBytes(frameRecord);
    const auto rowSize = static_cast<size_t>(out->width) * 4;
    out->bytes.resize(rowSize * static_cast<size_t>(out->height));
    const uint8_t* pixels = frameRecord + kFramePixelsOffset;
    for (int32_t y = 0; y < out->height; ++y)
        std::memcpy(out->bytes.data() + rowSize * static_cast<size_t>(y),
                    pixels + static_cast<size_t>(out->height - 1 - y) * rowBytes, rowSize);
}

namespace {

// libpng's error and write callbacks: errors jump back with the message kept.
struct PngSink {
    std::vector<uint8_t>* bytes;
    std::string message;
};

void AppendPngBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    sink->bytes->insert(sink->bytes->end(), data, data + size);
}

void FlushNothing(png_structp) {}

void KeepPngError(png_structp png, png_const_charp message) {
    static_cast<PngSink*>(png_get_error_ptr(png))->message = message;
    png_longjmp(png, 1);
}

void IgnorePngWarning(png_structp, png_const_charp) {}

constexpr int kLastUnfilteredLevel = 3;

// B, G, R, A in to R, G, B (A) out, one row.
void ToPngRow(const uint8_t* from, int32_t width, int channels, uint8_t* to) {
    for (int32_t x = 0; x < width; ++x, from += 4) {
        *to++ = from[2];
        *to++ = from[1];
        *to++ = from[0];
        if (channels == 4) *to++ = from[3];
    }
}

}  // namespace

bool EncodePng(const FramePixels& pixels, AlphaUse alpha, int level, std::vector<uint8_t>* out,
               std::string* error) {
    const int channels = alpha == AlphaUse::kStraightAlpha ? 4 : 3;
    std::vector<uint8_t> row(static_cast<size_t>(pixels.width) * channels);
    out->clear();
    PngSink sink{out, {}};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, KeepPngError, IgnorePngWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        *error = "not enough memory to encode a PNG image";
        return false;
    }
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        *error = sink.message.empty() ? "the PNG image could not be encoded" : sink.message;
        return false;
    }
    png_set_write_fn(png, &sink, AppendPngBytes, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.width), static_cast<png_uint_32>(pixels.height), 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, level);
    // At the fast levels the adaptive filter choice costs more than it saves:
    // titles are wide runs of one colour, which deflate finds unfiltered
    // (1080p examples at level 1, one core: no filter 14-17 ms a frame and
    // the smallest files but for the adaptive choice's, which takes 35-47 ms).
    png_set_filter(png, PNG_FILTER_TYPE_BASE, level <= kLastUnfilteredLevel ? PNG_FILTER_NONE : PNG_ALL_FILTERS);
    png_write_info(png, info);
    const auto rowSize = static_cast<size_t>(pixels.width) * 4;
    for (int32_t y = 0; y < pixels.height; ++y) {
        ToPngRow(pixels.bytes.data() + rowSize * static_cast<size_t>(y), pixels.width, channels, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool WriteWhole(FILE* out, const uint8_t* bytes, size_t size) {
    if (std::fflush(out) != 0) return false;
    const int fd = fileno(out);
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}
