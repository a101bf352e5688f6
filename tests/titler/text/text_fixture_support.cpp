// Hand-made width tables and character arrays for the layout tests.
#include "text_fixture_support.h"

#include "document/title_format.h"

namespace text_test {

// Builds the inputs of the layout tests: width tables, and characters packed into six bytes, a
// two-byte code followed by a four-byte tracking value. Exceptions are written after the common
// width, so they replace it, and their codes index the table without a range check.
text::CharWidthTable UniformWidths(int16_t letter,
                                   std::initializer_list<std::pair<int, int16_t>> exceptions) {
    text::CharWidthTable table{};
    for (auto& w : table.widths)
        w = letter;
    for (const auto& [code, width] : exceptions)
        table.widths[code] = width;
    table.widthScale = text::kUnitWidthScale;
    table.reserved = text::kUnitWidthScale;
    return table;
}

CharBuffer::CharBuffer(const std::string& ascii) {
    std::vector<uint16_t> codes;
    for (unsigned char c : ascii)
        codes.push_back(c == '\n' ? 13 : c);
    *this = CharBuffer(codes);
}

// The zero fill gives all characters a tracking of 0 until SetTracking changes it.
CharBuffer::CharBuffer(const std::vector<uint16_t>& codes) : bytes_(codes.size() * 6, 0) {
    for (size_t i = 0; i < codes.size(); ++i) {
        title::WriteShort(&bytes_[i * 6], static_cast<int16_t>(codes[i]));
    }
}

// Character 3 has its tracking at byte 3 × 6 + 2 = 20. The index is not checked and must be below
// the character count.
void CharBuffer::SetTracking(int i, int32_t tracking) {
    title::WriteLong(&bytes_[static_cast<size_t>(i) * 6 + 2], tracking);
}

std::string DescribeLines(const std::vector<int32_t>& lengths) {
    std::string out;
    for (size_t i = 0; i < lengths.size(); ++i) {
        if (i)
            out += "|";
        out += std::to_string(lengths[i]);
    }
    return out;
}

} // namespace text_test
