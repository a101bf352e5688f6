// Break characters, lead bytes and the kinsoku sets.
#include "text/char_classes.h"
#include "text_fixture_support.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using text_test::Sjis;

namespace {

// Runs the character predicates over whole ranges of values and compares them with lists written
// out here, so a wrongly accepted code fails just as a missing one does. The predicates take
// double-byte codes with the lead byte in the low half, which is why Shift-JIS numbers pass
// through Sjis first: 0x8175 is stored as 0x7581.
const std::vector<uint16_t> kExpectedCannotEnd = {
    '(',          '[',          '{',          0xA2,         Sjis(0x8165),
    Sjis(0x8167), Sjis(0x8169), Sjis(0x816B), Sjis(0x816D), Sjis(0x816F),
    Sjis(0x8171), Sjis(0x8173), Sjis(0x8175), Sjis(0x8177), Sjis(0x8179)};

std::vector<uint16_t> ExpectedCannotBegin() {
    std::vector<uint16_t> codes = {'!', ')',  ',',  '.',  ':',  ';',  '?', ']',
                                   '}', 0xA1, 0xA3, 0xA4, 0xA5, 0xDE, 0xDF};
    // The loops count in the usual notation, where neighbouring trail bytes are neighbouring
    // numbers, and convert each code afterwards; stored codes would not be consecutive.
    for (uint16_t c = 0x8141; c <= 0x8149; ++c)
        codes.push_back(Sjis(c));
    for (uint16_t c = 0x8152; c <= 0x8155; ++c)
        codes.push_back(Sjis(c));
    // From 0x8166 on, these are the closing partners of the opening brackets in
    // kExpectedCannotEnd, each one higher: 0x8165 opens and 0x8166 closes.
    for (uint16_t c : {0x8158, 0x8166, 0x8168, 0x816A, 0x816C, 0x816E, 0x8170, 0x8172, 0x8174,
                       0x8176, 0x8178, 0x817A}) {
        codes.push_back(Sjis(c));
    }
    return codes;
}

// Every one of the 65536 codes: in the set exactly when listed.
void ExpectExactSet(bool (*predicate)(uint16_t), const std::vector<uint16_t>& expected) {
    // The counter is wider than the codes, since a 16-bit one would wrap from 0xFFFF to 0 and
    // never end.
    for (uint32_t code = 0; code <= 0xFFFF; ++code) {
        const bool listed = std::find(expected.begin(), expected.end(),
                                      static_cast<uint16_t>(code)) != expected.end();
        ASSERT_EQ(predicate(static_cast<uint16_t>(code)), listed)
            << "stored code 0x" << std::hex << code;
    }
}

TEST(KinsokuTest, CannotEndLineHoldsExactlyTheOpeningBrackets) {
    ExpectExactSet(text::CannotEndLine, kExpectedCannotEnd);
}

TEST(KinsokuTest, CannotBeginLineHoldsExactlyThePunctuationAndClosingBrackets) {
    ExpectExactSet(text::CannotBeginLine, ExpectedCannotBegin());
}

TEST(KinsokuTest, DoubleByteCodesAreComparedByLeadAndTrailByte) {
    // 0x8175 written with the lead byte low; the same number read the other
    // way round is not a bracket.
    EXPECT_TRUE(text::CannotEndLine(0x7581));
    EXPECT_FALSE(text::CannotEndLine(0x8175));
    EXPECT_TRUE(text::CannotBeginLine(0x4281));
    EXPECT_FALSE(text::CannotBeginLine(0x8142));
}

TEST(CharClassTest, BreakCharsAreLineBreakAndSpaceOnly) {
    for (uint32_t code = 0; code < 0x10000; ++code) {
        EXPECT_EQ(text::IsBreakChar(static_cast<uint16_t>(code)), code == 13 || code == 32) << code;
    }
}

// A stored double-byte code has its trail byte in the high half, so it is at least 256, while a
// single byte ends at 255.
TEST(CharClassTest, DoubleByteFrom256) {
    EXPECT_FALSE(text::IsDoubleByteChar(255));
    EXPECT_TRUE(text::IsDoubleByteChar(256));
    EXPECT_TRUE(text::IsDoubleByteChar(0xFFFF));
}

// Bytes 0xA1 to 0xDF between the ranges are single-byte katakana in Shift-JIS, so they must not
// start a pair.
TEST(CharClassTest, LeadBytesAreTheTwoShiftJisRanges) {
    for (int byte = 0; byte < 256; ++byte) {
        const bool expected = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        EXPECT_EQ(text::IsLeadByte(static_cast<uint8_t>(byte)), expected) << "byte " << byte;
    }
}

} // namespace
