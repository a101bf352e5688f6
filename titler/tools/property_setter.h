// The object property setter: the one path by which controls, keys and
// commands change existing objects, a property code and a 32-bit value
// applied to one object or to every selected object.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "window/title_window_record.h"

namespace title {

// A property value: a pointer to the data for some codes, a number (of which
// the low 16 bits or the low byte count) for the others.
using PropertyValue = intptr_t;
inline PropertyValue PropertyPointer(const void* data) { return reinterpret_cast<PropertyValue>(data); }
inline PropertyValue PropertyNumber(int32_t number) { return static_cast<PropertyValue>(number); }
// Two shorts as one long, low half first (pen sizes, offsets).
inline int32_t PackHalves(int16_t low, int16_t high) {
    return static_cast<int32_t>(static_cast<uint16_t>(low) | (static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16));
}

enum PropertyCode : int16_t {
    kPropPenSize = 0,              // long*: width low, height high
    kPropShadowOffset = 1,         // long*
    kPropShadowStyle = 2,          // short
    kPropFontName = 3,             // zero-terminated face name*
    kPropTextStyle = 4,            // byte
    kPropFontSize = 5,             // short; scales back to 1.0
    kPropJustification = 6,        // short
    kPropOrientation = 7,          // short
    kPropCharSet = 8,              // byte
    kPropFontSizeStep = 9,         // short step, clamped to 4..400
    kPropLeadingStep = 10,         // short step, clamped to -50..100
    kPropSmooth = 11,              // byte, polygons only
    kPropMove = 12,                // long*: dx low, dy high
    kPropBothPaints = 13,          // two paints*: object paint, then shadow paint
    kPropObjectPaint = 14,         // paint*
    kPropObjectStartStop = 15,     // colour stop*
    kPropObjectEndStop = 16,
    kPropObjectStartColour = 17,   // long colour*
    kPropObjectEndColour = 18,
    kPropObjectColours = 19,
    kPropObjectStartTransparency = 20,   // short
    kPropObjectEndTransparency = 21,
    kPropObjectTransparencies = 22,
    kPropObjectGradientKind = 23,
    kPropShadowPaint = 24,         // paint*
    kPropShadowStartStop = 25,
    kPropShadowEndStop = 26,
    kPropShadowStartColour = 27,
    kPropShadowEndColour = 28,
    kPropShadowStartTransparency = 29,
    kPropShadowEndTransparency = 30,
    kPropShadowColours = 31,
    kPropShadowTransparencies = 32,
    kPropShadowGradientKind = 33,
};

constexpr int16_t kMinFontSize = 4;
constexpr int16_t kMaxFontSize = 400;
constexpr int16_t kMinLeading = -50;
constexpr int16_t kMaxLeading = 100;

// What applying a code did to the record.
enum class PropertyEffect : uint8_t {
    kOther,                  // any non-text change, or nothing
    kTextAttributes,         // a text code reached a text object: its box must be refitted
    kTextOrientationTurned,  // likewise, and the orientation changed
};

// Applies one code to the record alone (no drawing). The record must be
// whole: a text record at least its fixed part, a polygon its points.
PropertyEffect ApplyPropertyToRecord(uint8_t* object, int16_t code, PropertyValue value);

// Shifts the bounds, a polygon's points and an animated text's motion point.
void MoveObject(uint8_t* object, int32_t offset);

// One code on one object: invalidates its area before and after, and
// refits a text object's box after a text code.
void SetObjectProperty(HWND window, uint8_t* object, int16_t code, PropertyValue value);

// Undo snapshot, the code on every selected object in record order, then
// the window is told the title changed.
void ApplyToSelection(HWND window, int16_t code, PropertyValue value);

// Invalidates (without erasing) the object's screen area and marks the
// preview for re-rendering: a text object's is the whole visible frame.
void InvalidateObject(HWND window, const uint8_t* object);
// Lays a stored text out again in its box (the record must stay put:
// the title locked, or nothing moving memory meanwhile).
void RefitTextObject(HWND window, uint8_t* object);
// The window rectangle InvalidateObject invalidates for a non-text object.
RECT ObjectInvalidArea(HWND window, const uint8_t* object);

}  // namespace title
