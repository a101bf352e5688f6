// The palette's colour area: the two overlapping paint swatches, the
// exchange icon and the gradient panel (stop boxes, preview, opacity header,
// direction arrows). Painting it through the renderer's compositor, routing
// presses in it, and carrying colours, stops and paints between its controls.
#pragma once

#include <cstdint>

#include "color/colour_constants.h"
#include "platform/types.h"
#include "window/title_window_record.h"
#include "window/window_routing.h"

namespace title {

// What a colour carry takes from its source.
enum class ColourSource : int16_t {
    kStartStop,     // the active paint's start stop (box 19)
    kEndStop,       // its end stop (box 20)
    kActivePaint,   // the active paint (preview 21)
    kShadowPaint,   // swatch 24
    kObjectPaint,   // swatch 25
    kColour,        // one colour long, from the picker
};
// Targets are the items that take a carry: 19, 20, 21, 24 and 25.

// Paints the whole colour area now.
void PaintColourArea(HWND window);
// A press in the palette at `point` over palette item `area` (0: none);
// true when a colour-area control took it.
bool ColourAreaPress(HWND window, int16_t area, POINT point, ClickKind click);
// Carries a colour (source kColour: *colour), a stop or a paint to the
// target item; selected objects follow; the area is painted again.
void ApplyColour(HWND window, ColourSource source, int16_t target, const int32_t* colour);
// WM_SETFOCUS (true) and WM_KILLFOCUS (false) of the Title window.
void PaletteFocusChanged(HWND window, bool focused);

// Once, when the window is made, from the items as they then stand: the
// three colour-area regions and the swatch overlap; the palette focus 1 and
// no shadow preview type yet.
void SetUpColourControls(HWND window, TitleWindowRecord& record);

}  // namespace title
