// The host's colour picker: a modal dialog with a hue and saturation field,
// a value strip, basic swatches, red, green and blue fields, the new and
// the original colour side by side, and OK and Cancel. The plug-in reaches
// it through HostDispatch:
//
//   "HIDE" 159 (0, prompt*, initial colour stop*, colour* out, 0, 0)
//
// The stop's first four bytes are its colour (0x00BBGGRR). The result is 1
// when the user chose OK, and the colour was then written to *out (its top
// byte 0); 0 when the user cancelled or the picker could not open, and
// *out is left as it was.
#pragma once

#include <cstdint>

#include "platform/types.h"

constexpr int32_t kChooseColorCommand = 159;

// Control ids of the picker, for whoever drives it (scripts, tests).
constexpr int kPickerPrompt = 100;
constexpr int kPickerField = 101;      // hue across, saturation down (full at the top)
constexpr int kPickerValueStrip = 102; // value down the strip (full at the top)
constexpr int kPickerNewSample = 103;
constexpr int kPickerOldSample = 104;  // a click here goes back to the original colour
constexpr int kPickerSwatches = 105;   // kPickerSwatchCount basic colours in a row
constexpr int kPickerRed = 110;
constexpr int kPickerGreen = 111;
constexpr int kPickerBlue = 112;
constexpr int kPickerSwatchCount = 16;

// Runs the picker owned by `owner` (0: the active window) with the prompt
// (null: none) and the initial colour. TRUE with *chosen set when the user
// chose OK; FALSE with *chosen untouched otherwise. Input comes from the
// display's event queue, so a script can answer it with keys and clicks.
BOOL RunColorPicker(HWND owner, const char* prompt, COLORREF initial, COLORREF* chosen);

// Called with the dialog once it is laid out and placed, before it takes
// input: a script can then find its controls. Null: none.
using ColorPickerOpenedHook = void (*)(HWND dialog);
void SetColorPickerOpenedHook(ColorPickerOpenedHook hook);

// The picker's colour model: hue 0 to 360 (degrees), saturation and value
// 0 to 1.
struct HsvColor {
    double hue = 0;
    double saturation = 0;
    double value = 0;
};
HsvColor HsvFromColor(COLORREF color);
// Channels rounded to the nearest 0 to 255.
COLORREF ColorFromHsv(const HsvColor& hsv);
// The picker's basic colours, left to right.
COLORREF PickerSwatchColor(int index);

// HostDispatch "HIDE" 159: the prompt, the initial stop (its colour is read
// from its first four bytes; null: black) and the out colour (null: the
// picker does not open). 1 when a colour was chosen and written, else 0.
int32_t HostChooseColor(const char* prompt, const void* initialStop, int32_t* out);
