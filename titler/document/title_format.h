// Byte layout of the title document: the 40-byte header, the common part of
// every object record, paint styles, colour stops and the text record. The
// block and the title file hold exactly these bytes, little-endian.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/types.h"

namespace title {

// ---- Little-endian field access (records are byte arrays, not structs) ----
inline int16_t ReadShort(const uint8_t* p) {
    // Assembled byte by byte, so odd offsets such as kTextLeading (341) need no alignment. The
    // unsigned value is cast last to bring back the sign: bytes FF FF give 0xFFFF, then -1.
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}
inline int32_t ReadLong(const uint8_t* p) {
    // Each byte is widened to unsigned before its shift; p[3] << 24 as a plain int would run into
    // the sign bit from 0x80 up.
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) |
                                (static_cast<uint32_t>(p[3]) << 24));
}
inline void WriteShort(uint8_t* p, int16_t v) {
    const auto u = static_cast<uint16_t>(v);
    p[0] = static_cast<uint8_t>(u);
    p[1] = static_cast<uint8_t>(u >> 8);
}
inline void WriteLong(uint8_t* p, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
}
// Four shorts in the order left, top, right, bottom, 8 bytes in all. WriteRect must keep the same
// order.
inline RECT ReadRect(const uint8_t* p) {
    return RECT{ReadShort(p), ReadShort(p + 2), ReadShort(p + 4), ReadShort(p + 6)};
}
inline void WriteRect(uint8_t* p, const RECT& r) {
    WriteShort(p, r.left);
    WriteShort(p + 2, r.top);
    WriteShort(p + 4, r.right);
    WriteShort(p + 6, r.bottom);
}
inline POINT ReadPoint(const uint8_t* p) { return POINT{ReadShort(p), ReadShort(p + 2)}; }
inline void WritePoint(uint8_t* p, POINT pt) {
    WriteShort(p, pt.x);
    WriteShort(p + 2, pt.y);
}

// ---- Title header ----
constexpr int32_t kTitleTag = 0x54746C31;   // "Ttl1": bytes 31 6C 74 54
constexpr int32_t kHeaderSize = 40;
constexpr int kHdrTag = 0;
constexpr int kHdrTotalSize = 4;
constexpr int kHdrObjectCount = 8;
constexpr int kHdrFrame = 10;
// Colour index 1 lands on 18 + 4 = 22, which is kHdrSafeBackground, so the two longs must stay
// adjacent.
constexpr int kHdrBackground = 18;        // + 4 × colour index
constexpr int kHdrSafeBackground = 22;
constexpr int kHdrTransparent = 26;
constexpr int kHdrShowSafeTitles = 27;
constexpr int kHdrSafeColors = 28;
// Takes bytes 29 and 30, an odd offset. ReadTitleFile zeroes it after the checks, so a value
// stored in the file does not survive loading.
constexpr int kHdrReservedWord = 29;
constexpr int kHdrReservedByte = 31;
constexpr int kHdrVersion = 32;
constexpr int kHdrSelectedCount = 34;
constexpr int kHdrReservedLong = 36;
constexpr int16_t kFormatVersion = 1;
constexpr int16_t kMaxAppendedObjects = 100;   // AppendRecord refuses the 101st

// ---- Object record, common part (80 bytes) ----
constexpr int32_t kCommonSize = 80;
constexpr int kObjType = 0;
// A long at bytes 2 to 5 counting the whole record, common part included. RecordOffset adds it to
// reach the next record, so a wrong length misplaces every later record.
constexpr int kObjLength = 2;
constexpr int kObjShadowPaint = 6;
// Each paint fills kPaintSize bytes: 6 + 22 = 28 here, and 28 + 22 = 50 is where the bounds begin.
constexpr int kObjPaint = 28;
constexpr int kObjBounds = 50;
constexpr int kObjPenWidth = 58;
constexpr int kObjPenHeight = 60;
constexpr int kObjShadowOffset = 62;
constexpr int kObjShadowStyle = 66;
constexpr int kObjFlags = 68;
constexpr int kObjState = 69;
constexpr uint8_t kFlagSmooth = 0x01;
constexpr uint8_t kStateSelected = 0x40;

// Object types.
constexpr int16_t kTypeText = 1;
constexpr int16_t kTypeAnimatedText = 2;
constexpr int16_t kTypeLine = 3;
constexpr int16_t kTypeFramedRect = 4;
constexpr int16_t kTypeFilledRect = 5;
constexpr int16_t kTypeFramedRoundRect = 6;
constexpr int16_t kTypeFilledRoundRect = 7;
constexpr int16_t kTypeFramedOval = 8;
constexpr int16_t kTypeFilledOval = 9;
constexpr int16_t kTypeFramedPolygon = 10;
constexpr int16_t kTypeFilledPolygon = 11;

constexpr bool IsFilledType(int type) {
    return type == 5 || type == 7 || type == 9 || type == 11;
}
// Lines (3) count as framed, so they are the one odd type here; from 4 up, even types are framed
// and odd ones filled.
constexpr bool IsFramedType(int type) {
    return type == 3 || type == 4 || type == 6 || type == 8 || type == 10;
}
constexpr bool IsTextType(int type) { return type == 1 || type == 2; }
constexpr bool IsPolygonType(int type) { return type == 10 || type == 11; }
// Relies on types 4 to 9 being consecutive. Polygons are left out because their points follow the
// common part.
constexpr bool IsBoundsShapeType(int type) { return type >= 4 && type <= 9; }

// Shadow styles.
constexpr int16_t kShadowSingle = 0;
constexpr int16_t kShadowSolid = 1;
constexpr int16_t kShadowSoft = 2;

// ---- Paint style (22 bytes) and colour stop (10 bytes) ----
constexpr int kPaintSize = 22;
constexpr int kPaintStart = 0;
// The end stop follows the 10-byte start stop, and the kind takes the last two bytes, 20 and 21.
constexpr int kPaintEnd = 10;
constexpr int kPaintKind = 20;
constexpr int kStopSize = 10;
constexpr int kStopColor = 0;       // + 4 × colour index
constexpr int kStopSafeColor = 4;
constexpr int kStopTransparency = 8;

// ---- Polygon part ----
constexpr int kPolyPoints = 80;
// Inverse of PolygonRecordLength: length 92 gives (92 - 80) / 4 = 3 points. Leftover bytes are
// dropped by the division, and a length of 76 would give -1, so check the length first.
inline int32_t PolygonPointCount(int32_t length) { return (length - kPolyPoints) / 4; }

// ---- Text record ----
constexpr int32_t kTextFixedSize = 440;
constexpr int kTextJustification = 80;
constexpr int kTextFontSize = 82;
constexpr int kTextStyle = 84;
constexpr int kTextCharSet = 85;
constexpr int kTextFontName = 87;
constexpr int kTextFontNameSize = 64;
constexpr int kTextOrientation = 339;
constexpr int kTextLeading = 341;
constexpr int kTextCharCount = 343;
constexpr int kTextReservedBlock = 345;
// Lies inside the reserved block, which runs from 345 to 431 (87 bytes, up to the horizontal
// scale). Clearing or copying that block as a whole takes this count with it.
constexpr int kTextTrailingCount = 345 + 4;
constexpr int kTextHorizontalScale = 432;
constexpr int kTextVerticalScale = 436;
constexpr int kTextChars = 440;
constexpr int kTextCharEntrySize = 6;
constexpr int kTextTrailingEntrySize = 28;
constexpr int kTextReservedBlockSize = 87;

// Length a text record must have for its character and trailing counts.
constexpr int32_t TextRecordLength(int32_t characters, int32_t trailingEntries) {
    return kTextFixedSize + kTextCharEntrySize * characters +
           kTextTrailingEntrySize * trailingEntries;
}
// ClosePolygon uses the one-point length, 84, as the least that holds a first point to copy.
constexpr int32_t PolygonRecordLength(int32_t points) { return kPolyPoints + 4 * points; }

// Style values are separate bits, so one style byte can combine them: bold and italic make 0x03.
constexpr uint8_t kStyleBold = 0x01;
constexpr uint8_t kStyleItalic = 0x02;
constexpr uint8_t kStyleUnderline = 0x04;
constexpr uint8_t kStyleEmboss = 0x80;

}  // namespace title
