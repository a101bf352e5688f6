// Coverage weights and tables of the compositors: the weight of a coverage
// count, and blend tables of four words per count, exact (uniform paints) or
// in 32-bit fixed point (gradients).
#pragma once

#include <array>
#include <cstdint>

namespace render {

// Normal compositing counts 0..16 covered mask pixels of a 4 × 4 cell;
// soft shadows count 0..17 samples of the blur pattern.
enum class CoverageScale { Normal, Soft };
constexpr int kNormalFullCount = 16;
constexpr int kSoftFullCount = 17;
constexpr int kMaxTableEntries = kSoftFullCount + 1;

constexpr int FullCount(CoverageScale scale) {
    return scale == CoverageScale::Normal ? kNormalFullCount : kSoftFullCount;
}
constexpr int EntryCount(CoverageScale scale) { return FullCount(scale) + 1; }

// a(n): floor(255 × n ÷ 16) for normal counts, 15 × n for soft counts.
constexpr int32_t CoverageWeight(CoverageScale scale, int n) {
    return scale == CoverageScale::Normal ? 255 * n / kNormalFullCount : 15 * n;
}
// a_t(n) = trunc((100 − t) × a ÷ 100); a itself for an opaque stop.
constexpr int32_t TransparentWeight(int32_t a, int16_t transparency) {
    return transparency == 0 ? a : (100 - transparency) * a / 100;
}

// One blend entry (255 − a, R × a, G × a, B × a): a frame channel C becomes
// (C × w0 + wC) >> 8.
struct BlendEntry {
    uint16_t w0;
    uint16_t wr;
    uint16_t wg;
    uint16_t wb;
};
using BlendTable = std::array<BlendEntry, kMaxTableEntries>;

// The same in fixed point: w0 × 2^15 and channel × 2^7 × a, for gradients
// that step these values per row or per pixel.
struct FixedEntry {
    int32_t w0;
    int32_t wr;
    int32_t wg;
    int32_t wb;
};
using FixedTable = std::array<FixedEntry, kMaxTableEntries>;
constexpr int kFixedW0Shift = 15;
constexpr int kFixedChannelShift = 7;

// color: title colour bytes (red, green, blue, 0).
BlendTable ColorTable(CoverageScale scale, const uint8_t* color, int16_t transparency);
// A clear paint blends towards the background colour with the untouched weight.
BlendTable ClearTable(CoverageScale scale, const uint8_t* backgroundColor);
FixedTable FixedColorTable(CoverageScale scale, const uint8_t* color, int16_t transparency);
// (to − from) ÷ steps per value, truncated towards 0.
FixedTable FixedStep(CoverageScale scale, const FixedTable& from, const FixedTable& to, int32_t steps);
void AddFixedStep(CoverageScale scale, FixedTable& values, const FixedTable& step);
// The exact entry of the current fixed-point values (w0 >> 15, others >> 7).
inline BlendEntry EntryFromFixed(const FixedEntry& fixed) {
    return BlendEntry{static_cast<uint16_t>(fixed.w0 >> kFixedW0Shift),
                      static_cast<uint16_t>(fixed.wr >> kFixedChannelShift),
                      static_cast<uint16_t>(fixed.wg >> kFixedChannelShift),
                      static_cast<uint16_t>(fixed.wb >> kFixedChannelShift)};
}
BlendTable TableFromFixed(CoverageScale scale, const FixedTable& values);

}  // namespace render
