// Private to the platform layer: the algebra of the binary (ROP2) and ternary
// (BitBlt) raster operations, on whole words of pixel bits.
#pragma once

#include <cstdint>

namespace gdi {

// A binary raster operation R2_x as D' = (D & and) ^ xor for one pen bit.
// The code minus 1 is a truth table: bit 2p + d is the result for pen bit p
// and destination bit d. With f(d) for a fixed p, f(0) = xor and
// f(0) ^ f(1) = and, since D' = f(0) when D = 0 and f(1) when D = 1.
struct Rop2Terms {
    bool andBit;
    bool xorBit;
};

constexpr Rop2Terms Rop2For(int rop2, bool penBit) {
    const unsigned table = static_cast<unsigned>(rop2 - 1) & 0xF;
    const unsigned shift = penBit ? 2u : 0u;
    const bool whenZero = (table >> shift) & 1u;
    const bool whenOne = (table >> (shift + 1)) & 1u;
    return {whenZero != whenOne, whenZero};
}

// and/xor masks for a pen value of any width: each bit of the pen selects the
// terms of its own bit value.
template <typename Word>
constexpr void Rop2Masks(int rop2, Word pen, Word& andMask, Word& xorMask) {
    const Rop2Terms one = Rop2For(rop2, true);
    const Rop2Terms zero = Rop2For(rop2, false);
    const Word all = static_cast<Word>(~Word{0});
    const Word and1 = one.andBit ? all : Word{0}, and0 = zero.andBit ? all : Word{0};
    const Word xor1 = one.xorBit ? all : Word{0}, xor0 = zero.xorBit ? all : Word{0};
    andMask = static_cast<Word>((pen & and1) | (~pen & and0));
    xorMask = static_cast<Word>((pen & xor1) | (~pen & xor0));
}

// A ternary raster operation by its index byte (bits 16..23 of the rop): bit
// 4p + 2s + d of it is the result for pattern, source and destination bits.
template <typename Word>
constexpr Word Rop3Apply(uint8_t rop3, Word pattern, Word source, Word dest) {
    Word result = 0;
    for (int index = 0; index < 8; ++index) {
        if (!((rop3 >> index) & 1)) continue;
        const Word p = (index & 4) ? pattern : static_cast<Word>(~pattern);
        const Word s = (index & 2) ? source : static_cast<Word>(~source);
        const Word d = (index & 1) ? dest : static_cast<Word>(~dest);
        result = static_cast<Word>(result | (p & s & d));
    }
    return result;
}

constexpr uint8_t Rop3Index(uint32_t rop) { return static_cast<uint8_t>((rop >> 16) & 0xFF); }
// Whether the operation reads the source (the result differs between s = 0 and 1).
constexpr bool Rop3UsesSource(uint8_t rop3) { return ((rop3 >> 2) & 0x33) != (rop3 & 0x33); }
constexpr bool Rop3UsesPattern(uint8_t rop3) { return ((rop3 >> 4) & 0x0F) != (rop3 & 0x0F); }

}  // namespace gdi
