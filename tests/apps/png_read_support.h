// Reading PNG output of the tools (screenshots, rendered frames) in tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tool_test {

struct PngImage {
    bool read = false;
    uint32_t width = 0, height = 0;
    bool hasAlpha = false;
    std::vector<uint8_t> rgba;   // 4 bytes a pixel, rows top to bottom
};

PngImage ReadPng(const std::string& bytes);

}  // namespace tool_test
