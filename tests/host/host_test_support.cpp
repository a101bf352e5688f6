// Test support for the host services: scratch folders and fixture files.
#include "host_test_support.h"

#include <png.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace hosttest {

// Makes the files that host tests read: a folder per test process, raw bytes, PNG and JPEG
// pictures, title stubs and compiled resources. Both picture writers get their pixels from
// RgbRows, while JPEG and title data reach the disk through WriteBytes. OpenCompiledResources
// compiles in memory, saves the image and leaves the file open, so the caller has to close it
// before the folder goes.
ScratchFolder::ScratchFolder(const std::string& name) {
    path_ = std::string(VT_BINARY_DIR) + "/host-test-scratch/" + name + "-" + std::to_string(getpid());
    // Process ids are reused, so a folder left by an earlier run may have this very name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code error;
    // The overload with an error_code reports failure without throwing, as an exception leaving a
    // destructor would end the process.
    std::filesystem::remove_all(path_, error);
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The file is closed even after a short write, and the result of fclose counts because
    // buffered bytes may be written only then.
    return std::fclose(f) == 0 && ok;
}

namespace {

// Packed rows, top row first, three bytes a pixel with red first: 0x00FF8000 becomes FF 80 00.
std::vector<uint8_t> RgbRows(int width, int height, ColorAt colorAt) {
    std::vector<uint8_t> rows;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t c = colorAt(x, y);
            rows.push_back(static_cast<uint8_t>(c >> 16));
            rows.push_back(static_cast<uint8_t>(c >> 8));
            rows.push_back(static_cast<uint8_t>(c));
        }
    }
    return rows;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, ColorAt colorAt) {
    const std::vector<uint8_t> rows = RgbRows(width, height, colorAt);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 tells libpng that the rows follow each other without padding.
    return png_image_write_to_file(&image, path.c_str(), 0, rows.data(), 0, nullptr) != 0;
}

bool WriteJpeg(const std::string& path, int width, int height, ColorAt colorAt) {
    const std::vector<uint8_t> rows = RgbRows(width, height, colorAt);
    tjhandle encoder = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    const bool ok = tjCompress2(encoder, rows.data(), width, width * 3, height, TJPF_RGB, &jpeg, &size, TJSAMP_444,
                                100, 0) == 0;
    std::vector<uint8_t> bytes;
    if (ok) bytes.assign(jpeg, jpeg + size);
    // TurboJPEG allocated this buffer, so tjFree must release it, after the bytes were copied.
    tjFree(jpeg);
    tjDestroy(encoder);
    return ok && WriteBytes(path, bytes);
}

bool WriteTitleStub(const std::string& path) {
    std::vector<uint8_t> bytes(40, 0);
    std::memcpy(bytes.data(), "1ltT", 4);
    return WriteBytes(path, bytes);
}

}  // namespace hosttest

#include <fstream>

#include "host/resource_files.h"
#include "image_writer.h"

namespace hosttest {

int16_t OpenCompiledResources(const std::string& folder, const std::string& source) {
    std::vector<uint8_t> image;
    vtrc::SourceError error;
    if (!vtrc::CompileToImage(source, "test.vrc", &image, &error)) {
        ADD_FAILURE() << error.Describe();
        return -1;
    }
    // Counts across calls, so several files opened in one folder get different names.
    static int serial = 0;
    const std::string path = folder + "/resources-" + std::to_string(++serial) + ".vtres";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before OpenResFile reads it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    return OpenResFile(path.c_str());
}

}  // namespace hosttest
