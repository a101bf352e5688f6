// The character classes of the line breaker and the kinsoku tables.
#include "text/char_classes.h"

#include "text/text_chars.h"

#include <algorithm>
#include <array>

namespace text {
namespace {

// Double-byte characters are listed as Shift-JIS writes them, lead byte ×
// 256 + trail byte; a stored code holds the lead byte in its low 8 bits.
constexpr uint16_t ShiftJisOf(uint16_t storedCode) {
    return static_cast<uint16_t>(((storedCode & 0xFF) << 8) | (storedCode >> 8));
}

constexpr std::array<uint16_t, 4> kSingleCannotEnd = {'(', '[', '{', 0xA2};
constexpr std::array<uint16_t, 11> kDoubleCannotEnd = {
    0x8165, 0x8167, 0x8169, 0x816B, 0x816D, 0x816F, 0x8171, 0x8173, 0x8175, 0x8177, 0x8179};

constexpr std::array<uint16_t, 15> kSingleCannotBegin = {
    '!', ')', ',', '.', ':', ';', '?', ']', '}', 0xA1, 0xA3, 0xA4, 0xA5, 0xDE, 0xDF};
constexpr std::array<uint16_t, 12> kDoubleCannotBeginSingles = {
    0x8158, 0x8166, 0x8168, 0x816A, 0x816C, 0x816E, 0x8170, 0x8172, 0x8174, 0x8176, 0x8178, 0x817A};

template <size_t N> bool Contains(const std::array<uint16_t, N>& set, uint16_t value) {
    return std::find(set.begin(), set.end(), value) != set.end();
}

} // namespace

bool IsBreakChar(uint16_t code) {
    return code == kLineBreakCode || code == kSpaceCode;
}

bool IsDoubleByteChar(uint16_t code) {
    return code >= kFirstDoubleByteCode;
}

bool IsLeadByte(uint8_t byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool CannotEndLine(uint16_t code) {
    if (!IsDoubleByteChar(code))
        return Contains(kSingleCannotEnd, code);
    return Contains(kDoubleCannotEnd, ShiftJisOf(code));
}

bool CannotBeginLine(uint16_t code) {
    if (!IsDoubleByteChar(code))
        return Contains(kSingleCannotBegin, code);
    const uint16_t sjis = ShiftJisOf(code);
    return (sjis >= 0x8141 && sjis <= 0x8149) || (sjis >= 0x8152 && sjis <= 0x8155) ||
           Contains(kDoubleCannotBeginSingles, sjis);
}

} // namespace text
