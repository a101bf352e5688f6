// Private to the host: the state of an open colour picker, shared by its
// dialog procedure and its drawn controls, and the controls' classes.
#pragma once

#include "host/color_picker.h"
#include "platform/types.h"

namespace colorpicker {

struct PickerState {
    COLORREF initial = 0;
    COLORREF current = 0;
    HsvColor hsv;
    bool writingFields = false;   // the red, green and blue fields are being set by the picker
};

// The state of the picker `dialog`, null when it is not an open picker.
PickerState* StateOf(HWND dialog);
void Attach(HWND dialog, PickerState* state);
void Detach(HWND dialog);

// Where a new colour came from: the fields are not written back while the
// user types in them.
enum class ColorSource : uint8_t { Controls, Fields };
void SetPickerColor(HWND dialog, COLORREF color, ColorSource source);
void SetPickerHsv(HWND dialog, const HsvColor& hsv);

inline constexpr const char* kFieldClass = "VTPickerField";
inline constexpr const char* kStripClass = "VTPickerStrip";
inline constexpr const char* kSampleClass = "VTPickerSample";
inline constexpr const char* kSwatchesClass = "VTPickerSwatches";
// Registers the four classes once; false when one cannot be registered.
bool RegisterPickerClasses();

}  // namespace colorpicker
