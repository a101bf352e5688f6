// Where the edited text's characters are: the line of an index, the caret
// point of an index, and the index a window point hits.
#include "platform/gdi.h"
#include "text/editing/edit_layout.h"
#include "text/editing/text_editing.h"

namespace text {
namespace {

// The near and far edges of the box along the lines.
struct AlongEdges {
    int16_t nearEdge;
    int16_t farEdge;
};

// Lines of vertical text run down the box, so its top and bottom bound them; otherwise left and
// right do.
AlongEdges EdgesOf(const RECT& box, bool vertical) {
    return vertical ? AlongEdges{box.top, box.bottom} : AlongEdges{box.left, box.right};
}

}  // namespace

LineAndOffset LineOfIndex(const TextEditRecord& edit, int16_t index) {
    const int16_t last = static_cast<int16_t>(EditLineCount(edit) - 1);
    int16_t line = 0;
    while (line < last && index >= edit.lineStarts[line + 1]) ++line;
    return LineAndOffset{line, static_cast<int16_t>(index - edit.lineStarts[line])};
}

POINT CaretPoint(HWND window, const TextEditRecord& edit, int16_t index) {
    const RECT box = EditBoxInWindow(window, edit);
    const bool vertical = IsVertical(edit);
    const LineAndOffset at = LineOfIndex(edit, index);
    const int16_t width = FixRound(EditLineWidth(edit, at.line));
    const Fixed before = RunAdvance(EditMeasure(edit), EditChars(edit).Slice(edit.lineStarts[at.line], at.offset),
                                    at.offset);
    const AlongEdges edges = EdgesOf(box, vertical);
    const int32_t extent = edges.farEdge - edges.nearEdge;
    int32_t along;
    if (edit.justification == kJustifyRight) {
        // An empty line has no width to offset by, so its caret sits on the edge itself. With far
        // edge 200, width 60 and 25 before the caret, the result is 200 + 25 - 60 = 165.
        along = width == 0 ? edges.farEdge : edges.farEdge + FixRound(before) - width;
    } else if (edit.justification == kJustifyCenter) {
        along = width == 0 ? edges.nearEdge + (extent >> 1)
                           : edges.nearEdge + ((extent - width) >> 1) + FixRound(before);
    } else {
        along = edges.nearEdge + (before >> 16);
    }
    if (vertical) {
        const int32_t x = box.right - edit.linePitch * at.line - edit.linePitch / 2;
        return POINT{static_cast<int16_t>(x), static_cast<int16_t>(along)};
    }
    // Horizontal text puts the caret point on the line's baseline, one ascent below the line's
    // top.
    const int32_t y = box.top + edit.linePitch * at.line + edit.ascent;
    return POINT{static_cast<int16_t>(along), static_cast<int16_t>(y)};
}

void UpdateCaretPoint(HWND window, TextEditRecord& edit) { edit.caretPoint = CaretPoint(window, edit, edit.selStart); }

// Picks the line from the distance across the box, then adds up character advances along that line
// until they pass the point.
int16_t HitTestText(HWND window, const TextEditRecord& edit, POINT point) {
    const RECT box = EditBoxInWindow(window, edit);
    const bool vertical = IsVertical(edit);
    if (!PtInRect(&box, point)) {
        // Points outside the box do not reach the line search: those before the text in reading
        // order give 0, the others the end of the text.
        const bool before = vertical ? (point.y < box.top || point.x >= box.right)
                                     : (point.x < box.left || point.y < box.top);
        return before ? 0 : edit.charCount;
    }
    const AlongEdges edges = EdgesOf(box, vertical);
    // Keeps the division below valid when the pitch is zero or negative.
    const int32_t pitch = edit.linePitch > 0 ? edit.linePitch : 1;
    int32_t line = (vertical ? box.right - point.x : point.y - box.top) / pitch;
    int32_t along = (vertical ? point.y : point.x) - edges.nearEdge;
    const int32_t last = EditLineCount(edit) - 1;
    // Below the last line, the full extent is used as the position, so the search heads for that
    // line's far end.
    if (line > last) {
        line = last;
        along = edges.farEdge - edges.nearEdge;
    }
    const int16_t first = edit.lineStarts[line];
    // Made relative to the near edge, as the point's position is, so the two can be compared
    // directly.
    const Fixed start = EditLineStart(edit, line, box) - IntToFixed(edges.nearEdge);
    const Fixed at = IntToFixed(static_cast<int16_t>(along));
    if (at < start) return first;
    const MeasureContext context = EditMeasure(edit);
    const TextChars chars = EditChars(edit);
    const int32_t visible = EditVisibleLineLength(edit, line);
    Fixed sum = start;
    for (int32_t i = 0; i < visible; ++i) {
        const Fixed w = CharAdvance(context, chars.At(first + i), Tracking::kWith);
        // The nearer side of a character wins. For one spanning 0 to 10, position 4 gives its own
        // index and position 7 the index after it.
        if (at < sum + w / 2) return static_cast<int16_t>(first + i);
        if (at < sum + w) return static_cast<int16_t>(first + i + 1);
        sum += w;
    }
    return static_cast<int16_t>(first + visible);
}

}  // namespace text
