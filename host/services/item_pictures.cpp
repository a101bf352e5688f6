// Still pictures: PNG through libpng's simplified reader, JPEG through
// libturbojpeg.
#include "services/item_pictures.h"

#include <png.h>
#include <turbojpeg.h>

#include <cstdio>
#include <cstring>

namespace {

// Reads a whole picture file into memory, picks the decoder by its first bytes and not by its
// name, and returns the pixels in one layout for both formats. Each decoder reads the header first
// and checks the size before it allocates the pixels. Every failure ends as null.
constexpr int kMaxPictureSide = 16384;

// A file that can't be opened gives an empty vector, just as an empty file does; the caller's
// length checks turn both away.
std::vector<uint8_t> ReadWholeFile(const char* path) {
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return bytes;
    uint8_t chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    std::fclose(f);
    return bytes;
}

// The limit also keeps the arithmetic in range: the largest picture takes 16384 × 16384 × 4 bytes,
// which is 1 GiB, and its row length fits easily in an int.
bool SizeIsSane(long width, long height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide;
}

std::unique_ptr<DecodedPicture> DecodePng(const std::vector<uint8_t>& bytes) {
    png_image image;
    // libpng needs the structure cleared and its version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return nullptr;
    if (!SizeIsSane(image.width, image.height)) {
        png_image_free(&image);
        return nullptr;
    }
    // The format must be set before PNG_IMAGE_SIZE, which works out the byte count from it.
    image.format = PNG_FORMAT_BGRA;
    auto picture = std::make_unique<DecodedPicture>();
    picture->width = static_cast<int>(image.width);
    picture->height = static_cast<int>(image.height);
    picture->pixels.resize(PNG_IMAGE_SIZE(image));
    // The row stride of 0 asks for rows packed without gaps. libpng releases its own state when
    // the read finishes, so the good path needs no free.
    if (!png_image_finish_read(&image, nullptr, picture->pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    return picture;
}

std::unique_ptr<DecodedPicture> DecodeJpeg(const std::vector<uint8_t>& bytes) {
    tjhandle decoder = tjInitDecompress();
    if (decoder == nullptr) return nullptr;
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    std::unique_ptr<DecodedPicture> picture;
    // The cast only satisfies the parameter type; the decoder reads the bytes and doesn't write
    // them.
    auto* data = const_cast<unsigned char*>(bytes.data());
    const auto size = static_cast<unsigned long>(bytes.size());
    if (tjDecompressHeader3(decoder, data, size, &width, &height, &subsampling, &colorspace) == 0 &&
        SizeIsSane(width, height)) {
        picture = std::make_unique<DecodedPicture>();
        picture->width = width;
        picture->height = height;
        picture->pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        if (tjDecompress2(decoder, data, size, picture->pixels.data(), width, width * 4, height, TJPF_BGRA,
                          0) != 0) {
            // Any failure drops the whole picture, so no partly filled pixels get out. The decoder
            // is still destroyed below, on the one way out.
            picture.reset();
        }
    }
    tjDestroy(decoder);
    return picture;
}

}  // namespace

std::unique_ptr<DecodedPicture> DecodePictureFile(const char* path) {
    if (path == nullptr) return nullptr;
    const std::vector<uint8_t> bytes = ReadWholeFile(path);
    if (bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0) return DecodePng(bytes);
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8) return DecodeJpeg(bytes);
    return nullptr;
}
