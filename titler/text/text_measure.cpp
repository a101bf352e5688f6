// Character and run advances, line starts and line metrics.
#include "text/text_measure.h"

#include "text/char_classes.h"

namespace text {

// Turns characters into distances along a line, in 16.16 fixed point. CharAdvance gives one
// character's step, RunAdvance adds these up with tracking, and LineStartPosition takes that sum
// from the box's extent to find where a justified line begins. ComputeLineMetrics stands apart and
// works from the font's metrics alone. Nothing is kept between calls.
Fixed CharAdvance(const MeasureContext& context, TextChar c, Tracking tracking) {
    Fixed advance;
    if (context.orientation == kOrientVertical) {
        advance = IntToFixed(context.cellHeight); // every character takes one cell
    } else if (IsDoubleByteChar(c.code)) {
        advance = ScaledWidth(*context.widths, kFullWidthEntry);
    } else {
        advance = ScaledWidth(*context.widths, c.code);
    }
    // Applies to vertical text too, on top of the cell height: a tracking of 0.5 with an "m" 20
    // pixels wide adds 10.
    if (tracking == Tracking::kWith && c.tracking != 0) {
        advance = FixAdd(advance, FixMul(ScaledWidth(*context.widths, kEmWidthEntry), c.tracking));
    }
    return advance;
}

Fixed RunAdvance(const MeasureContext& context, TextChars chars, int32_t n) {
    Fixed sum = 0;
    for (int32_t i = 0; i < n; ++i) {
        const TextChar c = chars.At(i);
        if (c.code == kLineBreakCode)
            continue;
        sum = FixAdd(sum, CharAdvance(context, c, Tracking::kWith));
    }
    return sum;
}

Fixed LineStartPosition(const MeasureContext& context, TextChars chars, int32_t n, const RECT& box,
                        int16_t justification) {
    const Fixed width = RunAdvance(context, chars, n);
    const bool vertical = context.orientation == kOrientVertical;
    const Fixed nearEdge = IntToFixed(vertical ? box.top : box.left);
    const Fixed farEdge = IntToFixed(vertical ? box.bottom : box.right);
    // Negative when the text is wider than the box, hence 64 bits until the result is saturated.
    // In a box from 0 to 100 a run of 60 starts at 40 (right) or 20 (centre); a run of 140 starts
    // at -40 or -20.
    const int64_t room = (int64_t{farEdge} - nearEdge) - width;
    if (justification == kJustifyRight)
        return SaturateFixed(nearEdge + room);
    if (justification == kJustifyCenter)
        return SaturateFixed(nearEdge + room / 2);
    return nearEdge;
}

LineMetrics ComputeLineMetrics(const TEXTMETRIC& metrics, int16_t leadingPercent) {
    LineMetrics m{};
    m.ascent = metrics.tmAscent;
    m.descent = metrics.tmDescent;
    // The share is taken of the ascent, not of the cell. Ascent 20, descent 5, external leading 1
    // and 10 percent give a share of 2 and a pitch of 28; -10 percent gives a pitch of 24 and an
    // allowance of 2.
    const int32_t leadingShare = PercentOf(metrics.tmAscent, leadingPercent);
    m.extraLeading = static_cast<int16_t>(leadingShare + metrics.tmExternalLeading);
    m.cellHeight = static_cast<int16_t>(metrics.tmAscent + metrics.tmDescent);
    m.pitch = static_cast<int16_t>(m.cellHeight + m.extraLeading);
    m.negativeAllowance = static_cast<int16_t>(leadingPercent < 0 ? -leadingShare : 0);
    return m;
}

} // namespace text
