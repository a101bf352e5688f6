// The host's drawing services for the plug-in's palette and dialogs: the
// host UI font, text in a rectangle, erasing, the display depth, and the
// 8 × 8 patterns of the host's pattern lists made into brushes.
#pragma once

#include <cstdint>

#include "platform/types.h"

// ---- Fonts ----
// The host UI font, whose text height (tmHeight) is the UI text height of
// the host's global record (GetHostGlobals, offset 74). Numbers 0 (drawing
// in the palette), 1 (layout-template items) and 5 (dialog bodies) all name
// it; so does any other number. The host owns the font: never delete it.
// A change of the stored text height gives a font of the new height.
HFONT GetHostFont(int16_t number);

// ---- Text ----
// Justification codes of DrawTextInRect.
constexpr int16_t kJustifyLeft = 0;
constexpr int16_t kJustifyCentre = 1;
constexpr int16_t kJustifyRight = 2;
// Draws `length` bytes of text (up to its zero when length is negative)
// word-wrapped into the rectangle with the DC's font and colours, each line
// placed by the justification code (an unknown code reads as left), clipped
// to the rectangle.
void DrawTextInRect(HDC dc, const char* text, int32_t length, const RECT* rect, int16_t justification);

// Fills the rectangle with white, the background of the host's windows.
void EraseRect(HDC dc, const RECT* rect);

// Bits per pixel of the display (its planes counted in).
int16_t GetDisplayBits();

// ---- Patterns ----
// An 8 × 8 pattern: one byte a row, top row first, most significant bit
// leftmost; a set bit is a dot of ink (black), a clear one paper (white).
struct HostPattern {
    uint8_t rows[8];
};
// The host's pattern list 1000 holds these, from entry 1.
constexpr int16_t kHostPatternList = 1000;
constexpr int16_t kPatternCount = 12;
// Entry `index` of pattern list `list`. FALSE for an unknown list or entry,
// and *pattern is then all paper, so a brush made from it draws white.
BOOL GetIndexedPattern(HostPattern* pattern, int16_t list, int16_t index);
// A brush that paints the pattern, ink in the DC's text colour and paper in
// its background colour (black and white by default), aligned to the brush
// origin. The caller deletes it (DeleteObject). 0 for no pattern.
HBRUSH NewPatternBrush(const HostPattern* pattern);
