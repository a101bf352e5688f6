// Private to the compositors: a corner gradient's tables row by row, the left
// edge's fixed-point values and the per-pixel step (right − left) ÷ width,
// moved on one row in one pass without dividing.
#pragma once

#include <cstdint>

#include "render/compositing/composite_vectors.h"
#include "render/coverage/coverage_tables.h"

namespace render {

// The row's difference d = right − left of each value changes by the same
// amount every row (the difference of the two edges' row steps), so its
// quotient by the width is kept in floor form, d = q × width + r with
// 0 ≤ r < width, and stepped by that amount's own floor quotient and
// remainder, carrying one when the remainders reach the width. The step is
// d ÷ width truncated towards 0, as the integer division gives it: q, plus
// one where d is negative (q < 0) and not a whole multiple (r ≠ 0).
// Every entry of the tables is stepped, also those past the scale's count,
// which stay 0.
struct CornerRowState {
    FixedTable left;
    FixedTable leftStep;
    FixedTable quotient;
    FixedTable quotientStep;
    FixedTable remainder;
    FixedTable remainderStep;
    FixedTable pixelStep;
    int32_t width;
};

class CornerRowSteps {
public:
    // The top corners' values, the edges' per-row steps and the row's width
    // in pixels (at least 1).
    CornerRowSteps(CoverageScale scale, const FixedTable& topLeft, const FixedTable& topRight,
                   const FixedTable& leftStep, const FixedTable& rightStep, int32_t width, VectorPath path);

    // Row 0's tables until the first call; each call moves both edges on one
    // row and makes that row's pixel step.
    void NextRow();

    const FixedTable& left() const { return state_.left; }
    const FixedTable& pixelStep() const { return state_.pixelStep; }

private:
    CornerRowState state_;
    VectorPath path_;
};

namespace avx2 {
// CornerRowSteps::NextRow 32 bytes at a time. Only called when
// CurrentVectorPath() is VectorPath::Avx2.
void NextCornerRow(CornerRowState& state);
}  // namespace avx2

}  // namespace render
