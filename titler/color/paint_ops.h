// The window's two current paints and the edited paint: reading and storing
// them (with the normalisation every stored paint gets), the active paint
// and its stops, and loading them, with the rest of the palette, from a
// selected object. Paints and stops are the title's byte layouts (22 and 10
// bytes, document/title_format.h).
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "tools/palette_ops.h"
#include "window/title_window_record.h"

namespace title {

// A transparency passed to SetActiveStartColour / SetActiveEndColour that
// keeps the stop's own.
constexpr int16_t kKeepTransparency = -1;

int16_t GetEditedPaint(const TitleWindowRecord& record);
// Stores the edited paint when it differs; with redraw the colour area is
// painted again.
void SetEditedPaint(HWND window, int16_t edited, Redraw redraw);

// Copies out (22 bytes each).
void GetShadowPaint(HWND window, uint8_t* paint);
void GetObjectPaint(HWND window, uint8_t* paint);
void GetPaints(HWND window, uint8_t* objectPaint, uint8_t* shadowPaint);
// Store and normalise; no redraw.
void SetShadowPaint(HWND window, const uint8_t* paint);
void SetObjectPaint(HWND window, const uint8_t* paint);
// Stores both paints and normalises them.
void SetPaints(HWND window, const uint8_t* objectPaint, const uint8_t* shadowPaint, Redraw redraw);

// The active paint is the one the edited paint names.
void GetActivePaint(HWND window, uint8_t* paint);
void SetActivePaint(HWND window, const uint8_t* paint, Redraw redraw);
// Copies of the active paint's start or end stop (10 bytes).
void GetActiveStartStop(HWND window, uint8_t* stop);
void GetActiveEndStop(HWND window, uint8_t* stop);
// Stop colour := *colour, its safe colour the safe form of it, its
// transparency := `transparency` unless kKeepTransparency.
void SetActiveStartColour(HWND window, const int32_t* colour, int16_t transparency, Redraw redraw);
void SetActiveEndColour(HWND window, const int32_t* colour, int16_t transparency, Redraw redraw);
int16_t GetActiveGradientKind(HWND window);
// Stored without checking.
void SetActiveGradientKind(HWND window, int16_t kind, Redraw redraw);
void GetActiveTransparencies(HWND window, int16_t* start, int16_t* end);
void SetActiveTransparencies(HWND window, int16_t start, int16_t end, Redraw redraw);

// A start-stop transparency outside 0..100 becomes 0; a gradient kind that
// is not exactly one set bit becomes 1. End stops are not checked.
void NormalisePaints(TitleWindowRecord& record);
// Each stop's colour becomes its complement, its safe colour the safe form
// of that; transparencies and kind stay.
void InvertPaint(uint8_t* paint);
// The palette shows the object's paints, pen size (or for text its text
// attributes) and shadow setting; nothing for a null record.
void LoadPaletteFromObject(HWND window, const uint8_t* object);

}  // namespace title
