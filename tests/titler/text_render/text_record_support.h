// Text records built in memory for the text rendering tests.
#pragma once

#include "platform/types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace text_render_test {

// Holds the fields of one text object, by default white 36-point Arial in a 200 by 60 box with no
// shadow offset, so a test sets just what it varies before MakeTextRecord turns it into bytes.
struct TextRecordSpec {
    std::vector<uint16_t> chars;
    RECT bounds{100, 50, 300, 110};
    POINT shadowOffset{0, 0};
    int16_t shadowStyle = 0;
    uint8_t style = 0;
    uint8_t charSet = 0;
    int16_t orientation = 0;
    int16_t justification = 0;
    int16_t pointSize = 36;
    int16_t leading = 0;
    std::string face = "Arial";
    // Red is the low byte: 0x00806040 is red 0x40, green 0x60, blue 0x80.
    uint32_t color = 0x00FFFFFF;
    uint32_t shadowColor = 0x00000000;
    int16_t transparency = 0;
};

std::vector<uint8_t> MakeTextRecord(const TextRecordSpec& spec);
std::vector<uint16_t> AsciiCodes(const std::string& text); // '\n' becomes 13

std::string RectText(const RECT& r);
std::string PointText(const POINT& p);

} // namespace text_render_test
