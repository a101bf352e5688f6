// Drawing a text object's glyphs into the 1-bit mask: the layout of the
// stored text, one ExtTextOut per character, and the read-back of the mask
// into the bits buffer.
#pragma once

#include "host/memory.h"
#include "platform/font.h"
#include "platform/types.h"

#include <cstdint>

namespace text_render {

enum class TextMaskMode : uint8_t { kCount = 0, kDraw = 1 };

struct TextMaskRequest {
    const uint8_t* object; // the text record
    const RECT* bounds;    // title space
    const RECT* clearRect; // mask space, filled white first; null: none
    Handle bits;           // refreshed from the mask after drawing; null: not
    int32_t rowBytes;
    const RECT* maskRect;
    int16_t justification;
    int16_t xNum, yNum, xDen, yDen; // mask-scale font ratios
    const RECT* source;             // positions are mapped from it to dest; null: not mapped
    const RECT* dest;
    TextMaskMode mode;
    HDC maskDC;
    HBITMAP maskBitmap;
    // Rows of the mask, from the top, that the caller's composite can read
    // (the rows of its cleared rectangle); 0: every row of the mask rectangle.
    int32_t refreshRows = 0;
};

struct TextMaskResult {
    int16_t lines;
    bool drawn; // false: a font or the width table could not be made
};

// Lays the text out (and in draw mode draws it black on white).
TextMaskResult RunTextMask(const TextMaskRequest& request);

// The number of lines of RunTextMask; 1 when the width table or a font
// cannot be made.
int16_t DrawTextMask(const TextMaskRequest& request);

// Draws one character with its cell's top-left at (x, y); nothing for a line break.
void DrawChar(HDC dc, const uint8_t* character, int16_t x, int16_t y);

// The bytes ExtTextOut is given for a character code in a font of the
// character set: the stored double-byte code in a Shift-JIS font, "?" for
// a double-byte code in any other font and for a lone lead byte in a
// Shift-JIS font, else the byte itself. Returns the number of bytes (0 for
// a line break).
int CharBytesToDraw(uint16_t code, BYTE fontCharSet, char out[2]);

} // namespace text_render
