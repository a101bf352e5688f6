// Line-by-line placement of a stored text's characters for the rasteriser.
#include "text/text_placement.h"

#include "text/char_classes.h"
#include "text/line_breaking.h"

namespace text {
namespace {

// Breaks a stored text into lines and hands each visible character to the sink with its origin.
// PlaceTextChars works out the geometry once, then asks FitLine how many characters the next line
// takes, passes that slice to PlaceLine and steps to the next line. Counting runs the same
// breaking but does not touch the sink, so both modes return the same number of lines.
struct LineGeometry {
    int16_t cellHeight;
    int16_t pitch;
    int16_t extent;
    int32_t firstLinePosition; // top of line 0, or the axis of column 0
};

LineGeometry GeometryOf(const PlacementInput& input) {
    const TEXTMETRIC& tm = input.metrics;
    LineGeometry g{};
    g.cellHeight = static_cast<int16_t>(tm.tmAscent + tm.tmDescent);
    // The same sum as the pitch of ComputeLineMetrics; the two must change together.
    g.pitch = static_cast<int16_t>(g.cellHeight + PercentOf(tm.tmAscent, input.leadingPercent) +
                                   tm.tmExternalLeading);
    const RECT& b = input.bounds;
    if (input.orientation == kOrientVertical) {
        g.extent = static_cast<int16_t>(b.bottom - b.top);
        // Columns run from right to left, so the first axis lies half a pitch inside the right
        // edge: right 300 and pitch 28 give 286, and the next column 258.
        g.firstLinePosition = b.right - g.pitch / 2;
    } else {
        g.extent = static_cast<int16_t>(b.right - b.left);
        g.firstLinePosition = b.top;
    }
    return g;
}

void PlaceLine(const PlacementInput& input, const MeasureContext& context, const LineGeometry& g,
               TextChars line, int32_t linePosition, CharPlacementSink* sink) {
    // The slice includes the break character that ends the line. It is dropped before measuring,
    // so that it does not shift right-justified or centred text.
    int32_t drawn = line.Count();
    if (drawn > 0 && IsBreakChar(line.Code(drawn - 1)))
        --drawn;
    Fixed pos = LineStartPosition(context, line, drawn, input.bounds, input.justification);
    const bool vertical = input.orientation == kOrientVertical;
    // With the vertical context CharAdvance would return the cell height; centring needs the
    // character's own width, so this copy claims horizontal text.
    const MeasureContext across{context.widths, context.cellHeight, kOrientHorizontal};
    for (int32_t i = 0; i < drawn; ++i) {
        const TextChar c = line.At(i);
        POINT origin;
        if (vertical) {
            // Centred on the column; the rotated Shift-JIS "@" font draws to
            // the other side of its origin, one pitch to the left.
            const Fixed width = CharAdvance(across, c, Tracking::kWithout);
            int32_t x = linePosition - FixRound(width / 2);
            if (input.charSet == SHIFTJIS_CHARSET)
                x += g.pitch;
            origin = POINT{static_cast<int16_t>(x), FixRound(pos)};
        } else {
            origin = POINT{FixRound(pos), static_cast<int16_t>(linePosition)};
        }
        sink->Place(c, origin);
        // The sum stays in fixed point and is rounded only for each origin, so rounding errors do
        // not build up along the line.
        pos = FixAdd(pos, CharAdvance(context, c, Tracking::kWith));
    }
}

} // namespace

int16_t PlaceTextChars(const PlacementInput& input, PlacementMode mode, CharPlacementSink* sink) {
    const LineGeometry g = GeometryOf(input);
    const MeasureContext context{input.widths, g.cellHeight, input.orientation};
    const int32_t step = input.orientation == kOrientVertical ? -g.pitch : g.pitch;
    const int32_t count = input.chars.Count();
    int32_t linePosition = g.firstLinePosition;
    int16_t lines = 0;
    for (int32_t first = 0; first < count;) {
        // FitLine has to take at least one character, or the loop would not end. The extent is the
        // box's height for vertical text and its width otherwise.
        const int32_t n = FitLine(context, input.chars, first, g.extent);
        if (mode == PlacementMode::kPlace) {
            PlaceLine(input, context, g, input.chars.Slice(first, n), linePosition, sink);
        }
        first += n;
        ++lines;
        linePosition += step;
    }
    return lines;
}

} // namespace text
