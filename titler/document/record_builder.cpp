// Record construction for tools, tests and the example generator.
#include "document/record_builder.h"

#include <algorithm>
#include <cstring>

#include "document/fixed_point.h"
#include "document/title_format.h"

namespace title {

// The length has to cover the paint and pen fields written below. It is also stored in the record,
// because walks step from record to record by that field.
Handle NewRecordBlock(int16_t type, int32_t length) {
    Handle record = NewClearBlock(length);
    if (record == nullptr) return nullptr;
    uint8_t* r = *record;
    WriteShort(r + kObjType, type);
    WriteLong(r + kObjLength, length);
    // A cleared kind of 0 has no bit set, which is not a valid gradient kind; 1 is also the value
    // NormalisePaints falls back to.
    WriteShort(r + kObjShadowPaint + kPaintKind, 1);
    WriteShort(r + kObjPaint + kPaintKind, 1);
    WriteShort(r + kObjPenWidth, 1);
    WriteShort(r + kObjPenHeight, 1);
    return record;
}

Handle NewShapeRecord(int16_t type, const RECT& bounds) {
    Handle record = NewRecordBlock(type, kCommonSize);
    if (record != nullptr) WriteRect(*record + kObjBounds, bounds);
    return record;
}

Handle NewPolygonRecord(int16_t type, std::span<const POINT> points) {
    if (points.empty()) return nullptr;
    const auto count = static_cast<int32_t>(points.size());
    Handle record = NewRecordBlock(type, PolygonRecordLength(count));
    if (record == nullptr) return nullptr;
    // The box starts at the first point, not at zeros, which would pull the origin into it. Points
    // (10, 20) and (4, 30) give left 4, top 20, right 10, bottom 30.
    RECT bounds{points[0].x, points[0].y, points[0].x, points[0].y};
    for (int32_t i = 0; i < count; ++i) {
        const POINT p = points[static_cast<size_t>(i)];
        WritePoint(*record + kPolyPoints + 4 * i, p);
        bounds.left = std::min(bounds.left, p.x);
        bounds.top = std::min(bounds.top, p.y);
        bounds.right = std::max(bounds.right, p.x);
        bounds.bottom = std::max(bounds.bottom, p.y);
    }
    // Right and bottom are the largest coordinates themselves, so a single point or a straight
    // horizontal or vertical run gives a box with no width or height.
    WriteRect(*record + kObjBounds, bounds);
    return record;
}

Handle NewTextRecord(int16_t type, const RECT& bounds, const TextContent& content) {
    const auto count = static_cast<int32_t>(content.characters.size());
    // The length is worked out from the same two counts that CheckRecord later reads back, here
    // with 0 trailing entries; the cleared block already holds that 0.
    Handle record = NewRecordBlock(type, TextRecordLength(count, 0));
    if (record == nullptr) return nullptr;
    uint8_t* r = *record;
    WriteRect(r + kObjBounds, bounds);
    WriteShort(r + kTextJustification, content.justification);
    WriteShort(r + kTextFontSize, content.fontSize);
    r[kTextStyle] = content.style;
    r[kTextCharSet] = content.charSet;
    if (content.fontName != nullptr) {
        // Stops one byte short of the field, so the zero left by the cleared block ends even a cut
        // name. Without a font name the field stays empty.
        const size_t n = std::min(std::strlen(content.fontName), size_t{kTextFontNameSize - 1});
        std::memcpy(r + kTextFontName, content.fontName, n);
    }
    WriteShort(r + kTextOrientation, content.orientation);
    WriteShort(r + kTextLeading, content.leading);
    WriteShort(r + kTextCharCount, static_cast<int16_t>(count));
    // The scales are 16.16 values, so 1.0 has to be written; the cleared block would otherwise
    // hold a scale of 0.
    WriteLong(r + kTextHorizontalScale, kFixedOne);
    WriteLong(r + kTextVerticalScale, kFixedOne);
    for (int32_t i = 0; i < count; ++i) {
        const TextCharacter& c = content.characters[static_cast<size_t>(i)];
        // An entry is the 2-byte code followed directly by the 4-byte tracking.
        uint8_t* entry = r + kTextChars + kTextCharEntrySize * i;
        WriteShort(entry, c.code);
        WriteLong(entry + 2, c.tracking);
    }
    return record;
}

}  // namespace title
