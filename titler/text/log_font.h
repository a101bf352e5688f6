// The LOGFONT that a text object's attributes ask for, before the probe
// font sets its em height and width.
#pragma once

#include "platform/font.h"

#include <cstdint>

namespace text {

constexpr int16_t kMinPointSize = 4;
constexpr int16_t kMaxPointSize = 400;
constexpr int16_t kPointsPerInch = 72;
constexpr int16_t kVerticalEscapement = 2700; // tenths of a degree
constexpr char kVerticalFacePrefix = '@';

// The Text attributes that go into a font.
struct FontAttributes {
    const char* face;
    int16_t pointSize;
    uint8_t style;
    uint8_t charSet;
    int16_t orientation;
};

// The LOGFONT of the attributes at `pixelsPerInch` (the DC's horizontal
// resolution), with the em height asked for as a negative height.
LOGFONT LogFontFor(const FontAttributes& attributes, int pixelsPerInch);

} // namespace text
