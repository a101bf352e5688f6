// Private to titler/color: the colour area's presses and drags, shared by
// its press routing and its drag tracking.
#pragma once

#include <cstdint>

#include "color/colour_area.h"
#include "platform/types.h"

namespace title {

// A press on a swatch, a stop box or the preview.
void SwatchPress(HWND window, int16_t swatch, POINT press, ClickKind click);
void StopBoxPress(HWND window, int16_t box, POINT press);
void PreviewPress(HWND window, POINT press);
void ExchangePaints(HWND window);
// Tracks a drag of the source from `press` until the release and carries
// it to the target under the cursor then (one the source allows).
void DragColour(HWND window, ColourSource source, POINT press);
// The target under `point` among those allowed for the source, 0 for none.
int16_t DropTargetAt(HWND window, POINT point, ColourSource source);

}  // namespace title
