// Read-only view of a text's characters as the text record stores them: 6
// bytes each, a 16-bit code (single byte, or lead + 256 × trail) and a 16.16
// tracking value in units of the width of "m".
#pragma once

#include "document/fixed_point.h"
#include "document/title_format.h"

#include <cstdint>

namespace text {

constexpr uint16_t kLineBreakCode = 13;
constexpr uint16_t kSpaceCode = 32;
constexpr uint16_t kFirstDoubleByteCode = 256;

struct TextChar {
    uint16_t code;
    Fixed tracking;
};

class TextChars {
  public:
    TextChars() = default;
    TextChars(const uint8_t* entries, int32_t count) : entries_(entries), count_(count) {}

    int32_t Count() const { return count_; }
    uint16_t Code(int32_t i) const { return static_cast<uint16_t>(title::ReadShort(Entry(i))); }
    Fixed Tracking(int32_t i) const { return title::ReadLong(Entry(i) + 2); }
    TextChar At(int32_t i) const { return TextChar{Code(i), Tracking(i)}; }
    // The characters from `start` on, `count` of them.
    TextChars Slice(int32_t start, int32_t count) const { return TextChars(Entry(start), count); }
    const uint8_t* Bytes() const { return entries_; }

  private:
    const uint8_t* Entry(int32_t i) const { return entries_ + i * title::kTextCharEntrySize; }

    const uint8_t* entries_ = nullptr;
    int32_t count_ = 0;
};

// The characters of a text record (type 1 or 2), no more than its length
// holds, whatever its count says.
inline TextChars RecordChars(const uint8_t* record) {
    const int32_t count = title::ReadShort(record + title::kTextCharCount);
    const int32_t room = (title::ReadLong(record + title::kObjLength) - title::kTextFixedSize) /
                         title::kTextCharEntrySize;
    const int32_t held = count < room ? count : room;
    return TextChars(record + title::kTextChars, held > 0 ? held : 0);
}

} // namespace text
