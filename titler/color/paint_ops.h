// The window's two current paints and the edited paint: storing them (with
// the normalisation every stored paint gets) and loading them, with the
// rest of the palette, from a selected object.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "tools/palette_ops.h"
#include "window/title_window_record.h"

namespace title {

int16_t GetEditedPaint(const TitleWindowRecord& record);
// Stores the edited paint when it differs; with redraw the colour area is
// painted again.
void SetEditedPaint(HWND window, int16_t edited, Redraw redraw);
// Stores both paints (22 bytes each) and normalises them.
void SetPaints(HWND window, const uint8_t* objectPaint, const uint8_t* shadowPaint, Redraw redraw);
// A start-stop transparency outside 0..100 becomes 0; a gradient kind that
// is not exactly one set bit becomes 1. End stops are not checked.
void NormalisePaints(TitleWindowRecord& record);
// The palette shows the object's paints, pen size (or for text its text
// attributes) and shadow setting; nothing for a null record.
void LoadPaletteFromObject(HWND window, const uint8_t* object);
// Marks the colour area of the palette to be painted again.
void PaintColourArea(HWND window);

}  // namespace title
