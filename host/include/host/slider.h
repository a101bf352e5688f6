// The host's "Slider" control: a horizontal track with a thumb the user drags
// between a minimum and a maximum; the thumb is a child window drawn by a
// callback the owner installs. And the control-value calls, which read and
// set a slider's or a scroll-bar control's position.
//
// While the thumb is dragged the slider sends its parent WM_COMMAND (wParam
// the control id, lParam MAKELONG(slider, code)) with kSliderTracking at each
// change of position and kSliderReleased once the button is up. With the
// focus (a press does not give it), the arrow keys move it by one, Page Up
// and Page Down by a tenth of the range, Home and End to its ends, each move
// told as kSliderReleased. Positions set by message notify nothing.
#pragma once

#include "platform/types.h"
#include "platform/user.h"

inline const char* const kSliderClassName = "Slider";

// lParam MAKELONG(minimum, maximum), signed; the position is kept inside.
constexpr UINT kSliderSetRange = WM_USER + 214;
// Returns MAKELONG(minimum, maximum).
constexpr UINT kSliderGetRange = WM_USER + 215;
// Returns the position (signed, in the low word).
constexpr UINT kSliderGetPosition = WM_USER + 216;
// wParam the position (signed); kept inside the range. Returns the old one.
constexpr UINT kSliderSetPosition = WM_USER + 218;
// lParam SliderThumbProcParam(callback), or 0 for the plain thumb.
constexpr UINT kSliderSetThumbProc = WM_USER + 222;

constexpr WORD kSliderTracking = 1;
constexpr WORD kSliderReleased = 2;

// The default range is 0 to 100.
constexpr int16_t kSliderDefaultMinimum = 0;
constexpr int16_t kSliderDefaultMaximum = 100;
// Width of the thumb window; it is as high as the slider.
constexpr int kSliderThumbWidth = 15;

// Draws the thumb into `dc`, a DC of the thumb window; its whole client
// rectangle is the thumb's.
using SliderThumbProc = void (*)(HWND thumb, HDC dc);
// The lParam of kSliderSetThumbProc for `callback` (the same value every time
// for the same callback, valid for the life of the program).
LPARAM SliderThumbProcParam(SliderThumbProc callback);

// Registers the class for every instance; TRUE when it is registered now.
BOOL RegisterSliderClass();

// The slider's position, or a "scrollbar" control's; 0 for other windows.
int16_t GetControlValue(HWND control);
// Sets it, kept inside the control's range, and redraws.
void SetControlValue(HWND control, int16_t value);
