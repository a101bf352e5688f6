// Hand-made width tables and character arrays for the layout tests.
#pragma once

#include "text/char_width_table.h"
#include "text/text_chars.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace text_test {

// A table in which every code is `letter` wide, with the given exceptions.
text::CharWidthTable UniformWidths(int16_t letter,
                                   std::initializer_list<std::pair<int, int16_t>> exceptions = {});

// Double-byte code of the Shift-JIS character lead × 256 + trail, as a text stores it.
constexpr uint16_t Sjis(uint16_t leadTrail) {
    return static_cast<uint16_t>((leadTrail >> 8) | ((leadTrail & 0xFF) << 8));
}

// Characters stored as a text record stores them (6 bytes each).
class CharBuffer {
  public:
    explicit CharBuffer(const std::string& ascii);
    explicit CharBuffer(const std::vector<uint16_t>& codes);
    void SetTracking(int i, int32_t tracking);
    text::TextChars View() const {
        return text::TextChars(bytes_.data(), static_cast<int32_t>(bytes_.size() / 6));
    }

  private:
    std::vector<uint8_t> bytes_;
};

// "abc|de" style description of line lengths, for readable failures.
std::string DescribeLines(const std::vector<int32_t>& lengths);

} // namespace text_test
