// Spline weight table and polygon smoothing.
#include "render/objects/spline.h"

#include "host/memory.h"

namespace {

// 65536 ÷ 6 and two thirds of 65536, rounded down.
constexpr Fixed kOneSixth = 0x2AAA;
constexpr Fixed kOneHalf = 0x8000;
constexpr Fixed kTwoThirds = 0xAAAA;

Fixed Cube(Fixed t) { return FixMul(t, FixMul(t, t)); }

// Working points are shorts, as the point arrays they come from.
struct ShortPoint {
    int16_t x;
    int16_t y;
};

// With p = 10 between 0 and 4, 16 >> 3 gives 2 and the result is 12. Rounding down shows on
// negative values: p = 0 between 1 and 0 becomes −1.
int16_t Pushed(int16_t p, int16_t prev, int16_t next) {
    // floor((2p − prev − next) ÷ 8): an arithmetic shift rounds down.
    return static_cast<int16_t>(p + ((2 * p - prev - next) >> 3));
}

// c × 65536 in 32 bits.
Fixed ToFixed(int16_t c) { return static_cast<Fixed>(static_cast<uint32_t>(static_cast<int32_t>(c)) << 16); }

// Blends four neighbouring control points for a place between `at` and `next`. At the start of
// that span the weights are about 1/6, 2/3, 1/6 and 0; at its end they are 0, 1/6, 2/3 and 1/6.
int16_t CurveCoordinate(int16_t before, int16_t at, int16_t next, int16_t after, const SplineWeights& e,
                        const SplineWeights& mirrored) {
    // Added in 32 bits, wrapping as the fixed-point sums do.
    uint32_t sum = static_cast<uint32_t>(FixMul(ToFixed(after), mirrored.first));
    sum += static_cast<uint32_t>(FixMul(ToFixed(before), e.first));
    sum += static_cast<uint32_t>(FixMul(ToFixed(next), mirrored.second));
    sum += static_cast<uint32_t>(FixMul(ToFixed(at), e.second));
    return static_cast<int16_t>(static_cast<int32_t>(sum) >> 16);
}

}  // namespace

SplineWeights* BuildSplineTable(int32_t steps) {
    // Both ends count, entries 0 to steps, so that the mirrored entry steps − j exists for each j.
    auto* table = reinterpret_cast<SplineWeights*>(NewPointer((steps + 1) * static_cast<int32_t>(sizeof(SplineWeights))));
    if (table == nullptr) return nullptr;
    // steps must be at least 1, as it divides here. With 64 steps, t(16) is 16384, a quarter in
    // 16.16.
    auto t = [steps](int32_t k) { return static_cast<Fixed>((static_cast<int64_t>(k) * 65536) / steps); };
    for (int32_t j = 0; j <= steps; ++j) {
        table[j].first = FixMul(Cube(t(steps - j)), kOneSixth);
        table[j].second = FixMul(Cube(t(j)), kOneHalf) - FixMul(t(j), t(j)) + kTwoThirds;
    }
    return table;
}

int32_t SmoothPolygon(const render::MaskPoint* points, render::MaskPoint* out, int32_t n, int32_t steps,
                      uint8_t closed) {
    if (n < 2) return 0;
    SplineWeights* e = BuildSplineTable(steps);
    if (e == nullptr) return 0;
    // Two extra entries hold a neighbour before the first point and one after the last.
    auto* block = reinterpret_cast<ShortPoint*>(NewPointer((n + 2) * static_cast<int32_t>(sizeof(ShortPoint))));
    if (block == nullptr) {
        DisposePointer(e);
        return 0;
    }
    ShortPoint* q = block + 1;   // q[-1] .. q[n]
    auto p = [points](int32_t i) {
        return ShortPoint{static_cast<int16_t>(points[i].x), static_cast<int16_t>(points[i].y)};
    };
    for (int32_t i = 0; i < n; ++i) q[i] = p(i);

    // Push each control point away from the mean of its neighbours by a
    // quarter of its distance from it, the previous neighbour already moved.
    ShortPoint prev = closed ? p(n - 2)
                             : ShortPoint{static_cast<int16_t>(2 * p(0).x - p(1).x),
                                          static_cast<int16_t>(2 * p(0).y - p(1).y)};
    q[-1] = p(0);
    for (int32_t i = 0; i < n; ++i) {
        ShortPoint next;
        if (i < n - 1) {
            next = q[i + 1];
        } else if (closed) {
            // The last point repeats the first, so the one that follows it is q[1], which has
            // already been moved.
            next = q[1];
        } else {
            // Mirroring the previous point through the end point makes the push zero, so an open
            // polygon's last point stays put. The starting value of prev does the same for the
            // first.
            next = ShortPoint{static_cast<int16_t>(2 * q[n - 1].x - q[n - 2].x),
                              static_cast<int16_t>(2 * q[n - 1].y - q[n - 2].y)};
        }
        const ShortPoint original = p(i);
        q[i] = ShortPoint{Pushed(original.x, prev.x, next.x), Pushed(original.y, prev.y, next.y)};
        prev = q[i];
    }
    if (closed) {
        // The two ends were pushed with different neighbours and may have parted. They are made
        // equal again before the neighbours wrap round.
        q[n - 1] = q[0];
        q[n] = q[1];
        q[-1] = q[n - 2];
    } else {
        // Mirrored again, now from the moved points, so that the curve runs out to the end points
        // instead of stopping short.
        q[n] = ShortPoint{static_cast<int16_t>(2 * q[n - 1].x - q[n - 2].x),
                          static_cast<int16_t>(2 * q[n - 1].y - q[n - 2].y)};
        q[-1] = ShortPoint{static_cast<int16_t>(2 * q[0].x - q[1].x), static_cast<int16_t>(2 * q[0].y - q[1].y)};
    }

    int32_t emitted = 0;
    for (int32_t i = 0; i <= n - 2; ++i) {
        // Step 0 is left out because it is the previous span's last point. Five points at 64 steps
        // give 4 × 64 = 256.
        for (int32_t j = 1; j <= steps; ++j) {
            const SplineWeights& w = e[j];
            const SplineWeights& m = e[steps - j];
            out[emitted++] = render::MaskPoint{CurveCoordinate(q[i - 1].x, q[i].x, q[i + 1].x, q[i + 2].x, w, m),
                                               CurveCoordinate(q[i - 1].y, q[i].y, q[i + 1].y, q[i + 2].y, w, m)};
        }
    }
    DisposePointer(block);
    DisposePointer(e);
    return emitted;
}

void OffsetPoints(render::MaskPoint* points, int32_t count, int32_t dx, int32_t dy) {
    for (int32_t i = 0; i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
}
