// 16.16 fixed-point arithmetic shared by layout, smoothing and rendering
// (signed 32 bits, 1.0 = 0x10000).
#pragma once

#include <cstdint>
#include <limits>

using Fixed = int32_t;
constexpr Fixed kFixedOne = 0x10000;

constexpr Fixed IntToFixed(int16_t n) { return static_cast<Fixed>(n) * kFixedOne; }

// A 64-bit intermediate brought back into the 32-bit range, saturating.
constexpr Fixed SaturateFixed(int64_t v) {
    if (v > std::numeric_limits<Fixed>::max()) return std::numeric_limits<Fixed>::max();
    if (v < std::numeric_limits<Fixed>::min()) return std::numeric_limits<Fixed>::min();
    return static_cast<Fixed>(v);
}

// Saturating sum, for layout sums that extreme tracking values in a record
// could push past the 32-bit range.
constexpr Fixed FixAdd(Fixed a, Fixed b) { return SaturateFixed(static_cast<int64_t>(a) + b); }

// Rounded multiply: the exact product plus 0x8000 (0x7FFF when negative),
// shifted down 16 bits, so halves round away from zero. Results past the
// 32-bit range saturate.
constexpr Fixed FixMul(Fixed a, Fixed b) {
    const int64_t product = static_cast<int64_t>(a) * b;
    return SaturateFixed((product + (product >= 0 ? 0x8000 : 0x7FFF)) >> 16);
}

// a × 65536 ÷ b truncated toward zero; 0 when a or b is 0, and a itself when
// the quotient does not fit in 32 bits (|a| ÷ 65536 >= |b|).
constexpr Fixed FixDiv(Fixed a, Fixed b) {
    if (a == 0 || b == 0) return 0;
    const int64_t magnitudeA = a < 0 ? -static_cast<int64_t>(a) : a;
    const int64_t magnitudeB = b < 0 ? -static_cast<int64_t>(b) : b;
    if (magnitudeA / 65536 >= magnitudeB) return a;
    return static_cast<Fixed>((static_cast<int64_t>(a) * 65536) / b);
}

// Nearest integer, halves up.
constexpr int16_t FixRound(Fixed a) {
    return static_cast<int16_t>((static_cast<int64_t>(a) + 0x8000) >> 16);
}

// a × b ÷ 100 truncated toward zero, without overflow.
constexpr int32_t PercentOf(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<int64_t>(a) * b / 100);
}
