// Text records built in memory for the text rendering tests.
#include "text_record_support.h"

#include "document/title_format.h"

#include <algorithm>
#include <cstring>

namespace text_render_test {

namespace {

// Builds text records byte by byte in the stored layout, so that tests can render or refit a text
// without a title file. MakeTextRecord sizes a zeroed buffer from the number of characters, writes
// the paints through the two helpers here, and then fills in the remaining fields from the spec.
// AsciiCodes supplies the character codes, and the formatters turn rectangles and points into text
// for comparisons.
void WriteStop(uint8_t* stop, uint32_t color, int16_t transparency) {
    title::WriteLong(stop + title::kStopColor, static_cast<int32_t>(color));
    title::WriteLong(stop + title::kStopSafeColor, static_cast<int32_t>(color));
    title::WriteShort(stop + title::kStopTransparency, transparency);
}

// Both ends get the same colour and transparency, so the paint has no gradient.
void WriteSolidPaint(uint8_t* paint, uint32_t color, int16_t transparency) {
    WriteStop(paint + title::kPaintStart, color, transparency);
    WriteStop(paint + title::kPaintEnd, color, transparency);
    title::WriteShort(paint + title::kPaintKind, 1);
}

} // namespace

std::vector<uint8_t> MakeTextRecord(const TextRecordSpec& spec) {
    const int32_t length =
        title::kTextFixedSize + title::kTextCharEntrySize * static_cast<int32_t>(spec.chars.size());
    // Zero filling matters: fields not written below, and the rest of each character entry, stay
    // 0.
    std::vector<uint8_t> r(static_cast<size_t>(length), 0);
    uint8_t* p = r.data();
    title::WriteShort(p + title::kObjType, title::kTypeText);
    title::WriteLong(p + title::kObjLength, length);
    WriteSolidPaint(p + title::kObjShadowPaint, spec.shadowColor, 50);
    WriteSolidPaint(p + title::kObjPaint, spec.color, spec.transparency);
    title::WriteRect(p + title::kObjBounds, spec.bounds);
    title::WriteShort(p + title::kObjPenWidth, 1);
    title::WriteShort(p + title::kObjPenHeight, 1);
    title::WritePoint(p + title::kObjShadowOffset, spec.shadowOffset);
    title::WriteShort(p + title::kObjShadowStyle, spec.shadowStyle);
    title::WriteShort(p + title::kTextJustification, spec.justification);
    title::WriteShort(p + title::kTextFontSize, spec.pointSize);
    p[title::kTextStyle] = spec.style;
    p[title::kTextCharSet] = spec.charSet;
    // At most one byte less than the field is copied, so a long face name is cut and still ends in
    // a zero.
    std::memcpy(p + title::kTextFontName, spec.face.c_str(),
                std::min<size_t>(spec.face.size(), title::kTextFontNameSize - 1));
    title::WriteShort(p + title::kTextOrientation, spec.orientation);
    title::WriteShort(p + title::kTextLeading, spec.leading);
    // The count is a 16-bit field, so a spec must stay within 32767 characters.
    title::WriteShort(p + title::kTextCharCount, static_cast<int16_t>(spec.chars.size()));
    title::WriteLong(p + title::kTextHorizontalScale, 0x10000);
    title::WriteLong(p + title::kTextVerticalScale, 0x10000);
    for (size_t i = 0; i < spec.chars.size(); ++i) {
        // The stride of 6 must match kTextCharEntrySize, which sized the buffer. The cast keeps
        // the bits of codes above 0x7FFF, such as 0x9F88.
        title::WriteShort(p + title::kTextChars + 6 * i, static_cast<int16_t>(spec.chars[i]));
    }
    return r;
}

std::vector<uint16_t> AsciiCodes(const std::string& text) {
    std::vector<uint16_t> codes;
    // Read as unsigned, since a signed 0x81 would widen to 0xFF81. Line breaks are stored as 13.
    for (unsigned char c : text)
        codes.push_back(c == '\n' ? 13 : c);
    return codes;
}

std::string RectText(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

std::string PointText(const POINT& p) {
    return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}

} // namespace text_render_test
