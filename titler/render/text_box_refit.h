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
// scale: no line for an empty text, none after a final line break;
// kNoScratchBitmap when the scratch bitmap or its DC cannot be made.
constexpr int16_t kNoScratchBitmap = -1;
int16_t CountStoredTextLines(const uint8_t* object, HDC dc, const CountingMask& mask);

enum class RefitOutcome {
    kRefitted,
    kNoScratchBitmap,   // out of memory: the caller reports it
    kNoFont,
    kNoWidthTable,
};

// Counts the lines and rewrites the record's bounds. Whenever it cannot (no
// scratch bitmap to count in, no font, no width table) the box is left as it was.
[[nodiscard]] RefitOutcome RefitStoredTextBox(uint8_t* object, HDC dc, const CountingMask& mask);

} // namespace text_render
