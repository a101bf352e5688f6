// Breaking a whole text into lines: the start of every line, as the editor
// keeps them (an empty last line after a final line break, one line for an
// empty text) or as the rasteriser counts them (neither); and the editor's
// per-line measures over such a table.
#pragma once

#include "document/fixed_point.h"
#include "platform/types.h"
#include "text/text_chars.h"
#include "text/text_measure.h"

#include <cstdint>
#include <vector>

namespace text {

constexpr int32_t kMaxLineStarts = 16000;

enum class LineTableKind { kEditor, kRasteriser };

// Start index of every line; at most kMaxLineStarts entries.
std::vector<int32_t> BreakAllLines(const MeasureContext& context, TextChars chars, int16_t extent,
                                   LineTableKind kind);

// Characters of line k: up to the next line's start, or to the end for the last.
int32_t LineLength(const std::vector<int32_t>& starts, int32_t count, int32_t line);
// Less a break character ending any line but the last (the last keeps a
// trailing space).
int32_t VisibleLineLength(const std::vector<int32_t>& starts, TextChars chars, int32_t line);
Fixed LineWidth(const MeasureContext& context, const std::vector<int32_t>& starts, TextChars chars,
                int32_t line);
Fixed LineStart(const MeasureContext& context, const std::vector<int32_t>& starts, TextChars chars,
                int32_t line, const RECT& box, int16_t justification);

} // namespace text
