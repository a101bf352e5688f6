// Segments and line fitting. A line takes whole segments while they fit
// (a segment's trailing space or line break is not counted against the
// extent); a first segment that is too wide alone is broken between
// characters.
#include "text/line_breaking.h"

#include "text/char_classes.h"

namespace text {
namespace {

// Scans a word of single-byte characters up to and including its break
// character, or one double-byte character with a break character after it.
int32_t ScanSegmentCore(TextChars chars, int32_t start) {
    const int32_t count = chars.Count();
    int32_t i = start;
    while (i < count) {
        const uint16_t code = chars.Code(i);
        if (IsBreakChar(code))
            return i + 1;
        if (IsDoubleByteChar(code)) {
            if (i != start)
                return i;
            ++i;
            if (i < count && IsBreakChar(chars.Code(i)))
                ++i;
            return i;
        }
        ++i;
    }
    return i;
}

// Takes the characters that may not be separated from the segment: one that
// may not begin a line, or the one after a character that may not end it.
int32_t ExtendForKinsoku(TextChars chars, int32_t i) {
    const int32_t count = chars.Count();
    if (i >= count || IsBreakChar(chars.Code(i - 1)))
        return i;
    while (i < count && (CannotEndLine(chars.Code(i - 1)) || CannotBeginLine(chars.Code(i)))) {
        ++i;
    }
    return i;
}

// Character by character, for a first segment wider than the extent.
int32_t FitCharacters(const MeasureContext& context, TextChars chars, int32_t start, Fixed extent) {
    Fixed width = 0;
    int32_t i = start;
    while (i < chars.Count()) {
        const TextChar c = chars.At(i);
        if (c.code == kLineBreakCode)
            return i + 1 - start;
        const Fixed advance = CharAdvance(context, c, Tracking::kWith);
        if (int64_t{width} + advance > extent) {
            if (IsBreakChar(c.code))
                ++i;
            break;
        }
        width = FixAdd(width, advance);
        ++i;
    }
    return i > start ? i - start : 1;
}

} // namespace

BreakSegment NextBreakSegment(TextChars chars, int32_t start) {
    int32_t end = ScanSegmentCore(chars, start);
    if (end > start)
        end = ExtendForKinsoku(chars, end);
    BreakSegment segment{end - start, false, false};
    if (segment.length > 0) {
        const uint16_t last = chars.Code(end - 1);
        segment.trailingBreak = segment.length >= 2 && IsBreakChar(last);
        segment.endsWithLineBreak = last == kLineBreakCode;
    }
    return segment;
}

int32_t FitLine(const MeasureContext& context, TextChars chars, int32_t start, int16_t extent) {
    const Fixed first = CharAdvance(context, chars.At(start), Tracking::kWith);
    if ((first >> 16) >= extent)
        return 1;

    const Fixed limit = IntToFixed(extent);
    Fixed width = 0;
    int32_t i = start;
    while (i < chars.Count()) {
        const BreakSegment segment = NextBreakSegment(chars, i);
        const TextChars run = chars.Slice(i, segment.length);
        const Fixed segmentWidth = RunAdvance(context, run, segment.length);
        const Fixed trailingWidth =
            segment.trailingBreak ? RunAdvance(context, run.Slice(segment.length - 1, 1), 1) : 0;
        if (int64_t{width} + segmentWidth - trailingWidth > limit)
            break;
        width = FixAdd(width, segmentWidth);
        i += segment.length;
        if (segment.endsWithLineBreak)
            break;
    }
    if (i > start)
        return i - start;
    return FitCharacters(context, chars, start, limit);
}

} // namespace text
