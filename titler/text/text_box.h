// The box of a stored text object from its line count and font.
#pragma once

#include "platform/types.h"
#include "text/char_width_table.h"
#include "text/text_measure.h"

#include <cstdint>

namespace text {

struct StoredTextShape {
    int16_t lines;
    int16_t orientation;
    uint8_t charSet;
    int16_t pointSize;
};

// The box across the lines is lines × pitch plus the negative-leading
// allowance; along the lines a box shorter than one wide character (or one
// cell, vertically) is lengthened to it.
RECT FitStoredTextBox(const RECT& box, const StoredTextShape& shape, const LineMetrics& metrics,
                      const CharWidthTable& widths);

} // namespace text
