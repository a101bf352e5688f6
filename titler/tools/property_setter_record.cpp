// Property codes applied to the bytes of one object record: which field each
// code drives, safe colours kept in step with colours, the two clamped steps.
#include <algorithm>
#include <cstring>

#include "color/safe_color.h"
#include "document/fixed_point.h"
#include "document/title_format.h"
#include "tools/property_setter.h"

namespace title {

namespace {

// Turns a property code and its value into writes to the bytes of one object record.
// ApplyPropertyToRecord sends the text codes to ApplyTextCode, handles the plain fields itself and
// looks up the paint codes in kPaintCodes for ChangePaint. A value is either a pointer or a number
// and only the code tells which, so both sides must agree on it. The record keeps its length
// throughout, and the returned effect tells the caller whether a text's box needs refitting.
template <typename T>
const T* ValuePointer(PropertyValue value) {
    return reinterpret_cast<const T*>(value);
}
// The low half is read as signed, which is how negative steps arrive: 0xFFFE becomes -2.
int16_t ValueShort(PropertyValue value) { return static_cast<int16_t>(value & 0xFFFF); }
uint8_t ValueByte(PropertyValue value) { return static_cast<uint8_t>(value & 0xFF); }
// Copied byte by byte, so the pointer need not be aligned; it must lead to four readable bytes.
int32_t PointedLong(PropertyValue value) {
    int32_t v = 0;
    std::memcpy(&v, ValuePointer<uint8_t>(value), sizeof v);
    return v;
}
void CopyPointed(uint8_t* destination, PropertyValue value, int count) {
    std::memcpy(destination, ValuePointer<uint8_t>(value), static_cast<size_t>(count));
}

int32_t RecordLength(const uint8_t* object) { return ReadLong(object + kObjLength); }

// A text record long enough to hold its text part.
bool HasTextPart(const uint8_t* object) {
    // The type alone is not enough: in a shorter record the text fields would lie beyond its end.
    return IsTextType(ReadShort(object + kObjType)) && RecordLength(object) >= kTextFixedSize;
}

// ---- Paint fields ----
uint8_t* StopAt(uint8_t* paint, int stop) { return paint + stop; }

// Writes both forms of the colour together, so that a caller with only a plain colour cannot leave
// the old safe colour behind.
void SetStopColour(uint8_t* stop, int32_t colour) {
    WriteLong(stop + kStopColor, colour);
    WriteLong(stop + kStopSafeColor, SafeFormOf(colour));
}

// What one code of a paint family changes.
enum class PaintChange : uint8_t {
    kWholePaint, kStartStop, kEndStop, kStartColour, kEndColour, kBothColours,
    kStartTransparency, kEndTransparency, kBothTransparencies, kGradientKind,
};

// The object's and the shadow's paint share one layout, so the caller chooses between them just by
// the address it passes.
void ChangePaint(uint8_t* paint, PaintChange change, PropertyValue value) {
    uint8_t* start = StopAt(paint, kPaintStart);
    uint8_t* end = StopAt(paint, kPaintEnd);
    switch (change) {
        case PaintChange::kWholePaint: CopyPointed(paint, value, kPaintSize); break;
        // Whole stops and whole paints are copied as they are: their safe colour comes from the
        // source and is not worked out again.
        case PaintChange::kStartStop: CopyPointed(start, value, kStopSize); break;
        case PaintChange::kEndStop: CopyPointed(end, value, kStopSize); break;
        case PaintChange::kStartColour: SetStopColour(start, PointedLong(value)); break;
        case PaintChange::kEndColour: SetStopColour(end, PointedLong(value)); break;
        case PaintChange::kBothColours:
            // One colour goes to both ends, so the paint no longer changes colour from start to
            // end.
            SetStopColour(start, PointedLong(value));
            SetStopColour(end, PointedLong(value));
            break;
        // Transparencies are the number itself, whereas the colours above are reached through a
        // pointer.
        case PaintChange::kStartTransparency: WriteShort(start + kStopTransparency, ValueShort(value)); break;
        case PaintChange::kEndTransparency: WriteShort(end + kStopTransparency, ValueShort(value)); break;
        case PaintChange::kBothTransparencies:
            WriteShort(start + kStopTransparency, ValueShort(value));
            WriteShort(end + kStopTransparency, ValueShort(value));
            break;
        case PaintChange::kGradientKind: WriteShort(paint + kPaintKind, ValueShort(value)); break;
    }
}

// The paint codes 14 to 33: which paint, which change. The shadow family
// orders its colour and transparency codes differently from the object's
// (31 is both colours, 29 and 30 the single transparencies).
struct PaintCode {
    int16_t code;
    // Byte offset of the paint within the record, not an index.
    int paint;
    PaintChange change;
};
// A new paint code needs a row here, or it is ignored without notice. Each code may have only one
// row, since the search applies every row that matches.
constexpr PaintCode kPaintCodes[] = {
    {kPropObjectPaint, kObjPaint, PaintChange::kWholePaint},
    {kPropObjectStartStop, kObjPaint, PaintChange::kStartStop},
    {kPropObjectEndStop, kObjPaint, PaintChange::kEndStop},
    {kPropObjectStartColour, kObjPaint, PaintChange::kStartColour},
    {kPropObjectEndColour, kObjPaint, PaintChange::kEndColour},
    {kPropObjectColours, kObjPaint, PaintChange::kBothColours},
    {kPropObjectStartTransparency, kObjPaint, PaintChange::kStartTransparency},
    {kPropObjectEndTransparency, kObjPaint, PaintChange::kEndTransparency},
    {kPropObjectTransparencies, kObjPaint, PaintChange::kBothTransparencies},
    {kPropObjectGradientKind, kObjPaint, PaintChange::kGradientKind},
    {kPropShadowPaint, kObjShadowPaint, PaintChange::kWholePaint},
    {kPropShadowStartStop, kObjShadowPaint, PaintChange::kStartStop},
    {kPropShadowEndStop, kObjShadowPaint, PaintChange::kEndStop},
    {kPropShadowStartColour, kObjShadowPaint, PaintChange::kStartColour},
    {kPropShadowEndColour, kObjShadowPaint, PaintChange::kEndColour},
    {kPropShadowStartTransparency, kObjShadowPaint, PaintChange::kStartTransparency},
    {kPropShadowEndTransparency, kObjShadowPaint, PaintChange::kEndTransparency},
    {kPropShadowColours, kObjShadowPaint, PaintChange::kBothColours},
    {kPropShadowTransparencies, kObjShadowPaint, PaintChange::kBothTransparencies},
    {kPropShadowGradientKind, kObjShadowPaint, PaintChange::kGradientKind},
};

// ---- Text fields (codes 3 to 10) ----

void SetFontName(uint8_t* object, const char* name) {
    // The field holds 64 bytes; a longer name is cut so the terminator stays
    // inside it and nothing after the field is overwritten.
    const size_t length = strnlen(name, kTextFontNameSize - 1);
    // The length leaves out the terminator, which is written separately. Bytes after it keep
    // whatever a longer name left there.
    std::memcpy(object + kTextFontName, name, length);
    object[kTextFontName + length] = 0;
}

int16_t StepClamped(int16_t value, int16_t step, int16_t low, int16_t high) {
    // The sum is formed in int, so it cannot wrap before it is clamped: 12 with a step of -10
    // gives 2, stored as 4 when the low limit is 4.
    return static_cast<int16_t>(std::clamp<int32_t>(value + step, low, high));
}

// Turns the bounds about their top-right corner: the box's width becomes
// its height and the other way round.
bool TurnOrientation(uint8_t* object, int16_t orientation) {
    // Setting the same orientation again must leave the bounds alone, or the box would be swapped
    // back while the text kept its direction.
    if (ReadShort(object + kTextOrientation) == orientation) return false;
    const RECT b = ReadRect(object + kObjBounds);
    const int16_t width = static_cast<int16_t>(b.right - b.left);
    const int16_t height = static_cast<int16_t>(b.bottom - b.top);
    // Bounds with left 100, top 50, right 300, bottom 90 are 200 wide and 40 high; they become
    // left 260, top 50, right 300, bottom 250. A second turn restores them.
    WriteRect(object + kObjBounds, RECT{static_cast<int16_t>(b.right - height), b.top, b.right,
                                        static_cast<int16_t>(b.top + width)});
    WriteShort(object + kTextOrientation, orientation);
    return true;
}

// The caller must have checked HasTextPart. Text codes report a changed attribute even when the
// new value equals the old one, so the box is refitted then too.
PropertyEffect ApplyTextCode(uint8_t* object, int16_t code, PropertyValue value) {
    switch (code) {
        case kPropFontName: SetFontName(object, ValuePointer<char>(value)); break;
        case kPropTextStyle: object[kTextStyle] = ValueByte(value); break;
        case kPropFontSize:
            WriteShort(object + kTextFontSize, ValueShort(value));
            // The new size replaces any stretching of the text, so both scales return to 1.0. The
            // step code below leaves them as they are.
            WriteLong(object + kTextHorizontalScale, kFixedOne);
            WriteLong(object + kTextVerticalScale, kFixedOne);
            break;
        case kPropJustification: WriteShort(object + kTextJustification, ValueShort(value)); break;
        case kPropOrientation:
            if (TurnOrientation(object, ValueShort(value))) return PropertyEffect::kTextOrientationTurned;
            break;
        case kPropCharSet: object[kTextCharSet] = ValueByte(value); break;
        case kPropFontSizeStep:
            WriteShort(object + kTextFontSize,
                       StepClamped(ReadShort(object + kTextFontSize), ValueShort(value), kMinFontSize, kMaxFontSize));
            break;
        case kPropLeadingStep:
            // Here the limits are -50 and 100: a leading of -45 with a step of -10 ends at -50.
            WriteShort(object + kTextLeading,
                       StepClamped(ReadShort(object + kTextLeading), ValueShort(value), kMinLeading, kMaxLeading));
            break;
        default: break;
    }
    return PropertyEffect::kTextAttributes;
}

// Relies on the text codes being consecutive, from 3 to 10; a text code numbered elsewhere would
// not reach ApplyTextCode.
bool IsTextCode(int16_t code) { return code >= kPropFontName && code <= kPropLeadingStep; }

}  // namespace

void MoveObject(uint8_t* object, int32_t offset) {
    // The low half is dx and the high half dy, both signed: 0xFFFB000A moves by 10 across and -5
    // down.
    const auto dx = static_cast<int16_t>(offset & 0xFFFF);
    const auto dy = static_cast<int16_t>((offset >> 16) & 0xFFFF);
    auto shift = [dx, dy](uint8_t* at) {
        const POINT p = ReadPoint(at);
        WritePoint(at, POINT{static_cast<int16_t>(p.x + dx), static_cast<int16_t>(p.y + dy)});
    };
    // The bounds are two points of four bytes each. Both get the same shift, so the size stays the
    // same.
    shift(object + kObjBounds);
    shift(object + kObjBounds + 4);
    const int16_t type = ReadShort(object + kObjType);
    if (IsPolygonType(type)) {
        // The count comes from the record's length, so a closing point moves along with the others
        // and the polygon stays closed.
        const int32_t points = PolygonPointCount(RecordLength(object));
        for (int32_t i = 0; i < points; ++i) shift(object + kPolyPoints + 4 * i);
    } else if (type == kTypeAnimatedText && HasTextPart(object)) {
        shift(object + kTextReservedBlock);
    }
}

PropertyEffect ApplyPropertyToRecord(uint8_t* object, int16_t code, PropertyValue value) {
    const int16_t type = ReadShort(object + kObjType);
    // Tested before all other codes. An object without a text part is left unchanged and reports
    // kOther, so one text code can be applied to a mixed selection.
    if (IsTextCode(code)) {
        return HasTextPart(object) ? ApplyTextCode(object, code, value) : PropertyEffect::kOther;
    }
    switch (code) {
        case kPropPenSize: {
            const int32_t size = PointedLong(value);
            // Packed like the offset in MoveObject: 0x00030002 gives a pen 2 wide and 3 high.
            WriteShort(object + kObjPenWidth, static_cast<int16_t>(size & 0xFFFF));
            WriteShort(object + kObjPenHeight, static_cast<int16_t>((size >> 16) & 0xFFFF));
            return PropertyEffect::kOther;
        }
        case kPropShadowOffset: WriteLong(object + kObjShadowOffset, PointedLong(value)); return PropertyEffect::kOther;
        case kPropShadowStyle: WriteShort(object + kObjShadowStyle, ValueShort(value)); return PropertyEffect::kOther;
        case kPropSmooth:
            if (IsPolygonType(type)) {
                // Only the smooth flag is set or cleared; the other flags in the byte are kept.
                // Any non-zero byte switches it on.
                object[kObjFlags] = static_cast<uint8_t>(ValueByte(value) != 0 ? object[kObjFlags] | kFlagSmooth
                                                                               : object[kObjFlags] & ~kFlagSmooth);
            }
            return PropertyEffect::kOther;
        case kPropMove: MoveObject(object, PointedLong(value)); return PropertyEffect::kOther;
        case kPropBothPaints:
            // The value must point to two paints in a row, the object's first, as the shadow's is
            // read right behind it.
            CopyPointed(object + kObjPaint, value, kPaintSize);
            std::memcpy(object + kObjShadowPaint, ValuePointer<uint8_t>(value) + kPaintSize, kPaintSize);
            return PropertyEffect::kOther;
        default: break;
    }
    // A code without a row matches nothing, and the record stays as it was.
    for (const PaintCode& paintCode : kPaintCodes) {
        if (paintCode.code == code) ChangePaint(object + paintCode.paint, paintCode.change, value);
    }
    return PropertyEffect::kOther;
}

}  // namespace title
