// Decoding the picture files of still items (PNG, JPEG) to B, G, R, A rows.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;   // top-down rows of width × 4 bytes B, G, R, A
};

// Null when the file is missing or is not a PNG or JPEG picture it can read.
std::unique_ptr<DecodedPicture> DecodePictureFile(const char* path);
