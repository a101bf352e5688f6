// Fresh object records in host blocks, with the fields every record of a type
// needs filled in; callers set paints, bounds and the rest.
#pragma once

#include <cstdint>
#include <span>

#include "host/memory.h"
#include "platform/types.h"

namespace title {

// A zeroed record of `type` and `length`: pen 1 × 1 and gradient kind 1 in
// both paints. 0 when there is no memory.
Handle NewRecordBlock(int16_t type, int32_t length);

// An 80-byte shape or line record with its bounds.
Handle NewShapeRecord(int16_t type, const RECT& bounds);

// A polygon record of the points (at least one) with bounds enclosing them.
Handle NewPolygonRecord(int16_t type, std::span<const POINT> points);

// One character of a text record.
struct TextCharacter {
    int16_t code;       // 0-255 single byte, lead + 256 × trail double byte, 13 line break
    int32_t tracking;   // 16.16 units of the width of "m"
};

// The text part as the text engine would fill it.
struct TextContent {
    int16_t justification;   // 0 left, -1 right, 1 centre
    int16_t fontSize;        // points
    uint8_t style;           // kStyleBold | kStyleItalic | ...
    uint8_t charSet;
    const char* fontName;    // at most 63 characters are kept
    int16_t orientation;     // 0 horizontal, 1 vertical
    int16_t leading;         // percent of the ascent
    std::span<const TextCharacter> characters;
};

// A text record (type 1 or 2) with the given bounds, scales 1.0 and no
// trailing entries.
Handle NewTextRecord(int16_t type, const RECT& bounds, const TextContent& content);

}  // namespace title
