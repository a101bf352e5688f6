// Byte strings of the Windows character sets decoded to Unicode characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "font/char_mapping.h"

namespace vt::font {
namespace {

struct DecodeCase {
    BYTE charset;
    std::string bytes;
    std::vector<uint32_t> codepoints;
    std::vector<CharWidthKind> kinds;
};

std::string Hex(const std::string& bytes) {
    std::string out;
    char buffer[4];
    for (unsigned char b : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02X ", b);
        out += buffer;
    }
    return out;
}

constexpr auto S = CharWidthKind::SingleByte;
constexpr auto D = CharWidthKind::DoubleByte;

const DecodeCase kCases[] = {
    // Windows-1252: the euro sign, curly quotes, Y with diaeresis, e acute;
    // an undefined code keeps its value (no glyph, so the default glyph).
    {kCharsetAnsi, "\x80\x93\x9F\xE9", {0x20AC, 0x201C, 0x0178, 0x00E9}, {S, S, S, S}},
    {kCharsetAnsi, "\x81" "A", {0x81, 'A'}, {S, S}},
    // Shift-JIS: hiragana a, the ideographic full stop and comma, a kanji,
    // the opening corner bracket, half-width katakana, ASCII.
    {kCharsetShiftJis, "\x82\xA0\x81\x42\x81\x41", {0x3042, 0x3002, 0x3001}, {D, D, D}},
    {kCharsetShiftJis, "\x88\x9F\x81\x75", {0x4E9C, 0x300C}, {D, D}},
    {kCharsetShiftJis, "\xB1" "A\xDF", {0xFF71, 'A', 0xFF9F}, {S, S, S}},
    // A lead byte with nothing after it is no character.
    {kCharsetShiftJis, "A\x82", {'A', 0}, {S, S}},
    // The same bytes in an ANSI font are two Windows-1252 characters.
    {kCharsetAnsi, "\x82\xA0", {0x201A, 0x00A0}, {S, S}},
    // Symbol fonts address their private-use glyphs.
    {kCharsetSymbol, "\x41", {0xF041}, {S}},
};

TEST(CharMapping, DecodesEachCharacterSet) {
    for (const DecodeCase& c : kCases) {
        std::vector<TextChar> chars = DecodeText(c.charset, c.bytes.data(), c.bytes.size());
        ASSERT_EQ(chars.size(), c.codepoints.size()) << "charset " << int(c.charset) << ": " << Hex(c.bytes);
        for (size_t i = 0; i < chars.size(); ++i) {
            EXPECT_EQ(chars[i].codepoint, c.codepoints[i])
                << "char " << i << " of " << Hex(c.bytes) << " in charset " << int(c.charset);
            EXPECT_EQ(chars[i].kind, c.kinds[i]) << "char " << i << " of " << Hex(c.bytes);
        }
    }
}

TEST(CharMapping, LeadBytesAreThoseOfShiftJis) {
    for (int b = 0; b < 256; ++b) {
        bool expected = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        EXPECT_EQ(IsShiftJisLeadByte(static_cast<BYTE>(b)), expected) << "byte " << b;
    }
}

}  // namespace
}  // namespace vt::font
