// Private to titler/color: what the colour, opacity and shadow controls
// share — item rectangles, the cursor in client coordinates, the click-or-
// drag wait, the colour picker and handing a change to the selection.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "tools/property_setter.h"
#include "window/title_window_record.h"

namespace title {

RECT ItemRect(HWND window, int16_t item);
RECT ShrunkBy(RECT rect, int pixels);
bool RectHolds(const RECT& rect, POINT point);
// The cursor now, in the window's client coordinates.
POINT CursorInClient(HWND window);

// 1 when the title shows its NTSC-safe colours, else 0.
int16_t ColourIndexOf(const TitleWindowRecord& record);
// The code of a pair by the edited paint: object paint edited first.
int16_t CodeForEditedPaint(const TitleWindowRecord& record, int16_t objectCode, int16_t shadowCode);
// The code applied to every selected object, when there is a selection.
void ApplyToSelectionIfAny(HWND window, int16_t code, PropertyValue value);

// After a press at `press`: waits while the button is held and the cursor
// stays near it. A click when it was released (or is held) still near.
enum class PressGesture : uint8_t { kClick, kDrag };
PressGesture WaitForClickOrDrag(HWND window, POINT press);

// The host's colour picker with string `promptString` (of the plug-in's
// string list) and the stop's colour; true with *chosen set when the user
// chose one.
bool PickColour(HWND window, int16_t promptString, const uint8_t* stop, int32_t* chosen);

}  // namespace title
