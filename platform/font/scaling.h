// Font units to device pixels, rounded once from the exact product as the
// Windows rasteriser reports metrics (no intermediate 26.6 rounding).
#pragma once

#include <cstdint>

namespace vt::font {

// units × ppem26 / (64 × unitsPerEm), rounded to nearest, halves away from
// zero; ppem26 is the pixel size in 26.6 fixed point.
constexpr int ScaleUnits(int64_t units, int64_t ppem26, int64_t unitsPerEm) {
    int64_t numerator = units * ppem26;
    int64_t denominator = 64 * unitsPerEm;
    int64_t half = denominator / 2;
    return static_cast<int>(numerator >= 0 ? (numerator + half) / denominator
                                           : -((-numerator + half) / denominator));
}

static_assert(ScaleUnits(1854, 37 * 64, 2048) == 33);   // 33.49 stays 33
static_assert(ScaleUnits(-152, 12 * 64, 2048) == -1);   // -0.89
static_assert(ScaleUnits(1024, 1 * 64, 2048) == 1);     // a half rounds up

// A pair-kerning amount in font units to device pixels as the reference's
// pair-kerning calls report it: the amount one unit larger in size, scaled
// and rounded to nearest, halves away from zero (so a few amounts are a
// pixel larger than plain rounding gives: -76 units at 67 pixels on a 2048
// em, -2.49 pixels, is -3).
constexpr int KernPixels(int64_t units, int64_t ppem26, int64_t unitsPerEm) {
    if (units == 0) return 0;
    return ScaleUnits(units < 0 ? units - 1 : units + 1, ppem26, unitsPerEm);
}

static_assert(KernPixels(-76, 67 * 64, 2048) == -3);
static_assert(KernPixels(76, 67 * 64, 2048) == 3);
static_assert(KernPixels(0, 67 * 64, 2048) == 0);

}  // namespace vt::font
