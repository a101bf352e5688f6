// Character codes of a Windows character set to Unicode: Windows-1252 for
// ANSI fonts, CP932 for Shift-JIS fonts (through iconv), private-use codes
// for symbol fonts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace vt::font {

constexpr BYTE kCharsetAnsi = 0;
constexpr BYTE kCharsetDefault = 1;
constexpr BYTE kCharsetSymbol = 2;
constexpr BYTE kCharsetShiftJis = 128;

// A character of a byte string: its Unicode value (0 when the code has none,
// which draws the font's default glyph) and whether it took two bytes.
enum class CharWidthKind { SingleByte, DoubleByte };
struct TextChar {
    uint32_t codepoint = 0;
    CharWidthKind kind = CharWidthKind::SingleByte;
};

bool IsShiftJisLeadByte(BYTE byte);

// The Unicode value of a one-byte code in the character set.
uint32_t SingleByteToUnicode(BYTE charset, BYTE code);

// The Unicode value of a Shift-JIS lead and trail byte, 0 when the pair is
// not a character.
uint32_t ShiftJisToUnicode(BYTE lead, BYTE trail);

// Splits a byte string into characters: in a Shift-JIS font a lead byte and
// the byte after it make one character (a lead byte at the end stands for
// nothing and draws the default glyph).
std::vector<TextChar> DecodeText(BYTE charset, const char* text, size_t count);

}  // namespace vt::font
