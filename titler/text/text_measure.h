// Measuring text with a width table: character and run advances, the start
// of a justified line, and the line metrics of a realised font.
#pragma once

#include "document/fixed_point.h"
#include "platform/font.h"
#include "platform/types.h"
#include "text/char_width_table.h"
#include "text/text_chars.h"

#include <cstdint>

namespace text {

constexpr int16_t kOrientHorizontal = 0;
constexpr int16_t kOrientVertical = 1;
constexpr int16_t kJustifyLeft = 0;
constexpr int16_t kJustifyRight = -1;
constexpr int16_t kJustifyCenter = 1;

enum class Tracking { kWithout, kWith };

// What every measure needs of the font and the direction of the lines.
struct MeasureContext {
    const CharWidthTable* widths;
    int16_t cellHeight; // advance of every character of vertical text
    int16_t orientation;
};

Fixed CharAdvance(const MeasureContext& context, TextChar c, Tracking tracking);
// Sum of the advances with tracking; line breaks add nothing.
Fixed RunAdvance(const MeasureContext& context, TextChars chars, int32_t n);
// Position along the line of its first character, for the n visible
// characters of the line inside `box`.
Fixed LineStartPosition(const MeasureContext& context, TextChars chars, int32_t n, const RECT& box,
                        int16_t justification);

struct LineMetrics {
    int16_t ascent;
    int16_t descent;
    int16_t extraLeading;      // share of the leading percentage plus external leading
    int16_t pitch;             // distance from one line to the next
    int16_t cellHeight;        // ascent + descent
    int16_t negativeAllowance; // added to the box when the leading is negative
};

LineMetrics ComputeLineMetrics(const TEXTMETRIC& metrics, int16_t leadingPercent);

} // namespace text
