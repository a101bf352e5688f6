// Line tables and the editor's per-line measures.
#include "text/line_table.h"

#include "text/char_classes.h"
#include "text/line_breaking.h"

namespace text {

// Walks the text once, each line starting where FitLine ended the one before. FitLine takes at
// least one character, so the loop ends even at a tiny extent. If the table fills up, the
// remaining text counts as part of the last line, because LineLength runs that line to the end.
std::vector<int32_t> BreakAllLines(const MeasureContext& context, TextChars chars, int16_t extent,
                                   LineTableKind kind) {
    std::vector<int32_t> starts;
    const int32_t count = chars.Count();
    int32_t first = 0;
    while (first < count && static_cast<int32_t>(starts.size()) < kMaxLineStarts) {
        starts.push_back(first);
        first += FitLine(context, chars, first, extent);
    }
    // With room to spare, "ab" plus a line break gives {0, 3} for the editor and {0} for the
    // rasteriser.
    if (kind == LineTableKind::kEditor && static_cast<int32_t>(starts.size()) < kMaxLineStarts) {
        // The caret needs a line after a final line break, and an empty text one line.
        if (count == 0 || chars.Code(count - 1) == kLineBreakCode)
            starts.push_back(count);
    }
    return starts;
}

// `line` must index an entry of `starts`, which is not checked here; a rasteriser table of an
// empty text has none.
int32_t LineLength(const std::vector<int32_t>& starts, int32_t count, int32_t line) {
    const auto k = static_cast<size_t>(line);
    if (k + 1 < starts.size())
        return starts[k + 1] - starts[k];
    return count - starts[k];
}

int32_t VisibleLineLength(const std::vector<int32_t>& starts, TextChars chars, int32_t line) {
    int32_t length = LineLength(starts, chars.Count(), line);
    const bool last = static_cast<size_t>(line) + 1 >= starts.size();
    const int32_t start = starts[static_cast<size_t>(line)];
    if (!last && length > 0 && IsBreakChar(chars.Code(start + length - 1)))
        --length;
    return length;
}

Fixed LineWidth(const MeasureContext& context, const std::vector<int32_t>& starts, TextChars chars,
                int32_t line) {
    const int32_t start = starts[static_cast<size_t>(line)];
    const int32_t n = VisibleLineLength(starts, chars, line);
    return RunAdvance(context, chars.Slice(start, n), n);
}

// Leaves out the same ending break character as LineWidth, so a space at a wrap does not shift the
// line.
Fixed LineStart(const MeasureContext& context, const std::vector<int32_t>& starts, TextChars chars,
                int32_t line, const RECT& box, int16_t justification) {
    const int32_t start = starts[static_cast<size_t>(line)];
    const int32_t n = VisibleLineLength(starts, chars, line);
    return LineStartPosition(context, chars.Slice(start, n), n, box, justification);
}

} // namespace text
