// Private to the compositors: blending 8 frame pixels by blend entries, one
// entry for all, one per pixel, or a corner gradient's ramp stepped per pixel.
#pragma once

#include <array>
#include <cstdint>

#include "render/coverage/coverage_counts.h"
#include "render/coverage/coverage_tables.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace render {

// Normal paints accumulate coverage in alpha; clear paints remove it.
enum class AlphaRule { Accumulate, Clear };

// C' = (C × w0 + wC) >> 8 for blue, green and red;
// A' = 255 − (((255 − A) × w0) >> 8), or for a clear paint A' = (A × w0) >> 8.
template <AlphaRule rule>
inline void BlendPixel(uint8_t* pixel, const BlendEntry& e) {
    pixel[0] = static_cast<uint8_t>((pixel[0] * e.w0 + e.wb) >> 8);
    pixel[1] = static_cast<uint8_t>((pixel[1] * e.w0 + e.wg) >> 8);
    pixel[2] = static_cast<uint8_t>((pixel[2] * e.w0 + e.wr) >> 8);
    if constexpr (rule == AlphaRule::Clear) {
        pixel[3] = static_cast<uint8_t>((pixel[3] * e.w0) >> 8);
    } else {
        pixel[3] = static_cast<uint8_t>(255 - (((255 - pixel[3]) * e.w0) >> 8));
    }
}

// The pixel that full coverage with w0 = 0 leaves, whatever was there.
template <AlphaRule rule>
inline uint32_t OpaquePixel(const BlendEntry& e) {
    const uint32_t alpha = rule == AlphaRule::Clear ? 0u : 255u;
    return (alpha << 24) | (static_cast<uint32_t>(e.wr >> 8) << 16) | (static_cast<uint32_t>(e.wg >> 8) << 8) |
           static_cast<uint32_t>(e.wb >> 8);
}

// A blend entry as two sets of four 16-bit lanes, in the frame's byte order
// blue, green, red, alpha: multipliers (w0, w0, w0, w0) and addends
// (wB, wG, wR, 0). Count 0 gets the identity (multiplier 256, addend 0), so
// a group is blended with no branch per pixel.
struct alignas(16) LaneEntry {
    uint16_t mul[4];
    uint16_t add[4];
};
using LaneTable = std::array<LaneEntry, kMaxTableEntries>;

inline LaneEntry ToLanes(const BlendEntry& e) {
    return LaneEntry{{e.w0, e.w0, e.w0, e.w0}, {e.wb, e.wg, e.wr, 0}};
}
constexpr LaneEntry kIdentityLanes{{256, 256, 256, 256}, {0, 0, 0, 0}};

inline LaneTable LanesOf(const BlendTable& table) {
    LaneTable lanes{};
    lanes[0] = kIdentityLanes;
    for (int n = 1; n < kMaxTableEntries; ++n) lanes[n] = ToLanes(table[n]);
    return lanes;
}

// Blends 8 pixels, entries[p] for pixel p. The alpha rule works on 255 − A
// for accumulating paints: the same multiply then gives 255 − A'.
// entryOf(p) gives pixel p's entry: an array's element or a table's.
template <AlphaRule rule, class EntryOf>
inline void BlendGroupBy(uint8_t* pixels, EntryOf&& entryOf) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i flip = rule == AlphaRule::Accumulate ? _mm_set1_epi32(static_cast<int>(0xFF000000u)) : zero;
    for (int quad = 0; quad < 2; ++quad) {
        uint8_t* at = pixels + 16 * quad;
        const int e = 4 * quad;
        const __m128i p = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), flip);
        const __m128i e0 = _mm_load_si128(reinterpret_cast<const __m128i*>(&entryOf(e)));
        const __m128i e1 = _mm_load_si128(reinterpret_cast<const __m128i*>(&entryOf(e + 1)));
        const __m128i e2 = _mm_load_si128(reinterpret_cast<const __m128i*>(&entryOf(e + 2)));
        const __m128i e3 = _mm_load_si128(reinterpret_cast<const __m128i*>(&entryOf(e + 3)));
        __m128i low = _mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi64(e0, e1));
        __m128i high = _mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), _mm_unpacklo_epi64(e2, e3));
        low = _mm_srli_epi16(_mm_add_epi16(low, _mm_unpackhi_epi64(e0, e1)), 8);
        high = _mm_srli_epi16(_mm_add_epi16(high, _mm_unpackhi_epi64(e2, e3)), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm_xor_si128(_mm_packus_epi16(low, high), flip));
    }
#else
    for (int p = 0; p < kGroupPixels; ++p) {
        const LaneEntry& e = entryOf(p);
        if (e.mul[0] == 256) continue;
        BlendPixel<rule>(pixels + 4 * p, BlendEntry{e.mul[0], e.add[2], e.add[1], e.add[0]});
    }
#endif
}

template <AlphaRule rule>
inline void BlendGroup(uint8_t* pixels, const LaneEntry* entries) {
    BlendGroupBy<rule>(pixels, [entries](int p) -> const LaneEntry& { return entries[p]; });
}

// Blends 8 pixels with one entry (a fully covered group of a uniform row).
template <AlphaRule rule>
inline void BlendGroupWithEntry(uint8_t* pixels, const LaneEntry& entry) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i flip = rule == AlphaRule::Accumulate ? _mm_set1_epi32(static_cast<int>(0xFF000000u)) : zero;
    const __m128i e = _mm_load_si128(reinterpret_cast<const __m128i*>(&entry));
    const __m128i mul = _mm_unpacklo_epi64(e, e);
    const __m128i add = _mm_unpackhi_epi64(e, e);
    for (int quad = 0; quad < 2; ++quad) {
        uint8_t* at = pixels + 16 * quad;
        const __m128i p = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), flip);
        const __m128i low = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), mul), add), 8);
        const __m128i high = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), mul), add), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm_xor_si128(_mm_packus_epi16(low, high), flip));
    }
#else
    LaneEntry entries[kGroupPixels];
    for (LaneEntry& e : entries) e = entry;
    BlendGroup<rule>(pixels, entries);
#endif
}

#if defined(__SSE2__)
// 8 unsigned 16-bit lanes from two vectors of 4 int32 in 0..65535.
inline __m128i PackUnsigned16(__m128i low, __m128i high) {
    const __m128i bias = _mm_set1_epi32(0x8000);
    return _mm_xor_si128(_mm_packs_epi32(_mm_sub_epi32(low, bias), _mm_sub_epi32(high, bias)),
                         _mm_set1_epi16(static_cast<short>(0x8000)));
}

// The fixed-point entry of the full count at 8 pixels of a row,
// v + p × step for p = 0..7, kept as 32-bit lanes and moved on by 8 pixels
// with one add per vector when the next full group follows at once. Lanes
// wrap as the scalar sums do, so either way gives the same values.
class FullRampCursor {
public:
    FullRampCursor(const FixedEntry& left, const FixedEntry& step) : left_(left), step_(step) {}

    // Lanes for pixels first..first + 7: w0, then the red, green and blue addends.
    void MoveTo(int first) {
        if (first == next_) return;
        w0_ = Component(left_.w0, step_.w0, first);
        red_ = Component(left_.wr, step_.wr, first);
        green_ = Component(left_.wg, step_.wg, first);
        blue_ = Component(left_.wb, step_.wb, first);
        next_ = first;
    }
    __m128i Lanes(int component) const {
        switch (component) {
            case 0: return w0_.Lanes(kFixedW0Shift);
            case 1: return red_.Lanes(kFixedChannelShift);
            case 2: return green_.Lanes(kFixedChannelShift);
            default: return blue_.Lanes(kFixedChannelShift);
        }
    }
    const FixedEntry& left() const { return left_; }
    const FixedEntry& step() const { return step_; }
    void Advance() {
        w0_.Advance();
        red_.Advance();
        green_.Advance();
        blue_.Advance();
        next_ += kGroupPixels;
    }

private:
    // v + n × step in 32-bit arithmetic that wraps, as the vector lanes do.
    static int32_t Wrapped(int32_t v, int n, int32_t step) {
        return static_cast<int32_t>(static_cast<uint32_t>(v) + static_cast<uint32_t>(n) * static_cast<uint32_t>(step));
    }
    // One component at pixels 0..3 and 4..7 of the group. Named members
    // rather than arrays, so a cursor that does not escape stays in registers.
    struct Component {
        Component() = default;
        Component(int32_t left, int32_t step, int first)
            : low(_mm_add_epi32(_mm_set1_epi32(Wrapped(left, first, step)),
                                _mm_setr_epi32(0, step, Wrapped(0, 2, step), Wrapped(0, 3, step)))),
              high(_mm_add_epi32(low, _mm_set1_epi32(Wrapped(0, 4, step)))),
              step8(_mm_set1_epi32(Wrapped(0, 8, step))) {}
        __m128i Lanes(int shift) const {
            const __m128i count = _mm_cvtsi32_si128(shift);
            return PackUnsigned16(_mm_sra_epi32(low, count), _mm_sra_epi32(high, count));
        }
        void Advance() {
            low = _mm_add_epi32(low, step8);
            high = _mm_add_epi32(high, step8);
        }
        __m128i low = _mm_setzero_si128();
        __m128i high = _mm_setzero_si128();
        __m128i step8 = _mm_setzero_si128();
    };
    FixedEntry left_;
    FixedEntry step_;
    Component w0_, red_, green_, blue_;
    int next_ = -1;
};

// A fully covered group of a corner gradient: all 8 pixels use the entry of
// the full count, stepped per pixel, blended channel by channel.
template <AlphaRule rule>
inline void BlendFullRamp(uint8_t* pixels, const FullRampCursor& ramp) {
    const __m128i w0 = ramp.Lanes(0);
    const __m128i wr = ramp.Lanes(1);
    const __m128i wg = ramp.Lanes(2);
    const __m128i wb = ramp.Lanes(3);
    const __m128i flip = rule == AlphaRule::Accumulate ? _mm_set1_epi32(static_cast<int>(0xFF000000u))
                                                       : _mm_setzero_si128();
    const __m128i byte = _mm_set1_epi32(0xFF);
    const __m128i p0 = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels)), flip);
    const __m128i p1 = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + 16)), flip);
    auto channel = [&](int bits) {
        return _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(p0, bits), byte),
                               _mm_and_si128(_mm_srli_epi32(p1, bits), byte));
    };
    const __m128i b = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(channel(0), w0), wb), 8);
    const __m128i g = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(channel(8), w0), wg), 8);
    const __m128i r = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(channel(16), w0), wr), 8);
    const __m128i a = _mm_srli_epi16(_mm_mullo_epi16(channel(24), w0), 8);
    // Interleave back: B | G << 8 per 16 bits, R | A << 8, then the pairs.
    const __m128i bg = _mm_or_si128(b, _mm_slli_epi16(g, 8));
    const __m128i ra = _mm_or_si128(r, _mm_slli_epi16(a, 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), _mm_xor_si128(_mm_unpacklo_epi16(bg, ra), flip));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + 16), _mm_xor_si128(_mm_unpackhi_epi16(bg, ra), flip));
}

// The same group when the full count's w0 is 0 at every pixel (an opaque
// paint): (C × 0 + wC) >> 8 and alpha 255 (0 for a clear paint) whatever the
// frame held, so the ramp's colours are stored with no frame load.
template <AlphaRule rule>
inline void StoreFullRamp(uint8_t* pixels, const FullRampCursor& ramp) {
    const __m128i b = _mm_srli_epi16(ramp.Lanes(3), 8);
    const __m128i g = _mm_srli_epi16(ramp.Lanes(2), 8);
    const __m128i r = _mm_srli_epi16(ramp.Lanes(1), 8);
    const __m128i a = rule == AlphaRule::Accumulate ? _mm_set1_epi16(static_cast<short>(0xFF00)) : _mm_setzero_si128();
    const __m128i bg = _mm_or_si128(b, _mm_slli_epi16(g, 8));
    const __m128i ra = _mm_or_si128(r, a);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), _mm_unpacklo_epi16(bg, ra));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + 16), _mm_unpackhi_epi16(bg, ra));
}
#endif


}  // namespace render
