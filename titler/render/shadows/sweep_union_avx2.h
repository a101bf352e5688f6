// Private to the solid shadow's union: one copy row's end runs joined into
// the union's rows and checked against the copy row before it, two mask rows
// per AVX2 vector. Only called when CurrentVectorPath() is VectorPath::Avx2.
//
// Each row holds four int32 lanes: the first run's start and minus its end,
// the last run's start and minus its end. Joining runs is then a minimum in
// every lane, and two runs a = (x0, -x1), b meet when a.x0 + (-b.x1) <= 0
// and b.x0 + (-a.x1) <= 0.
#pragma once

#include <cstdint>

namespace render::avx2 {

struct EndLanes {
    int32_t lane[4];
};

// For rows k in [0, rows): w = ends[k] + add, lane by lane; acc[k] =
// min(acc[k], w); and for k < checked, broken[k] |= some pair of w and
// before[k] + beforeAdd does not meet (non-zero then).
void JoinCopyRowEnds(EndLanes* acc, int32_t* broken, const EndLanes* ends, EndLanes add, const EndLanes* before,
                     EndLanes beforeAdd, int32_t checked, int32_t rows);

// For rows k in [0, rows): out[k] = min(a[k], b[k] + add), lane by lane.
void JoinMovedLanes(EndLanes* out, const EndLanes* a, const EndLanes* b, EndLanes add, int32_t rows);

}  // namespace render::avx2
