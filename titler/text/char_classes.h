// Character classes of the line breaker: break characters, double-byte
// characters, Shift-JIS lead bytes and the kinsoku sets of characters that
// may not end or begin a line.
#pragma once

#include <cstdint>

namespace text {

bool IsBreakChar(uint16_t code);      // a line break (13) or a space
bool IsDoubleByteChar(uint16_t code); // 256 and above
bool IsLeadByte(uint8_t byte);        // 0x81..0x9F or 0xE0..0xFC
// Opening brackets and quotation marks, which stay with what follows them.
bool CannotEndLine(uint16_t code);
// Punctuation, iteration marks and closing brackets, which stay with what
// precedes them.
bool CannotBeginLine(uint16_t code);

} // namespace text
