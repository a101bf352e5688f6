// Recomputing a stored text object's box after its attributes changed: the
// lines are counted as the rasteriser lays the text out, and the box is
// sized across the lines from the font's pitch.
#pragma once

#include "host/memory.h"
#include "platform/types.h"

#include <cstdint>

namespace text_render {

// The window's preview mask, which the counting pass borrows.
struct CountingMask {
    RECT maskRect;
    Handle bits;
    int32_t rowBytes;
};

// Lines of a text record as RenderText lays it out at the title's own
// scale: no line for an empty text, none after a final line break.
int16_t CountStoredTextLines(const uint8_t* object, HDC dc, const CountingMask& mask);

// Counts the lines and rewrites the record's bounds. The box is left as it
// was when the font or its width table cannot be made; returns whether it
// was refitted.
bool RefitStoredTextBox(uint8_t* object, HDC dc, const CountingMask& mask);

} // namespace text_render
