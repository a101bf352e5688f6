// Line breaking: segments (words, single double-byte characters, kept with
// kinsoku neighbours) and the fitting of one line into an extent.
#pragma once

#include "text/text_chars.h"
#include "text/text_measure.h"

#include <cstdint>

namespace text {

struct BreakSegment {
    int32_t length;
    bool trailingBreak; // ends in a break character not counted against the extent
    bool endsWithLineBreak;
};

// The segment of `chars` that begins at `start`.
BreakSegment NextBreakSegment(TextChars chars, int32_t start);

// Number of characters (at least 1) of the line that begins at `start`, in
// an extent of `extent` pixels.
int32_t FitLine(const MeasureContext& context, TextChars chars, int32_t start, int16_t extent);

} // namespace text
