// The new, empty title: a 40-byte block made from the preferences' values.
#pragma once

#include <cstdint>

#include "host/memory.h"

namespace title {

struct NewTitleSettings {
    int16_t width;
    int16_t height;
    int32_t background;       // colour 0x00BBGGRR
    int32_t safeBackground;   // its NTSC-safe form
    uint8_t transparent;      // header bytes 26 to 28, as the preferences hold them
    uint8_t showSafeTitles;
    uint8_t safeColors;
};

// A new title holding no objects, or 0 when there is no memory.
Handle NewTitle(const NewTitleSettings& settings);

}  // namespace title
