// The mouse in the title area: the press dispatcher (for now the arrow
// tool's selecting), the frontmost object under a point, and the handles
// drawn around a selected object.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "window/title_window_record.h"

namespace title {

enum class PressKind : uint8_t { kSingle, kDouble };

// A left press at (x, y), window coordinates, in the title area: a press on
// an object selects it (Shift flips it in the selection), a press on nothing
// deselects (without Shift) and runs the rubber-band selection. Returns the
// host's answer when a gesture is handed to it, else 0.
int32_t TitleMouseDown(HWND window, int16_t x, int16_t y, PressKind press);

// The frontmost object under the window point, or -1.
int16_t ObjectAt(HWND window, TitleWindowRecord& record, POINT point);

// Half the side of a handle square.
constexpr int kHandleHalf = 4;
// The handles of object `index` in exclusive-or; drawing twice removes them.
void DrawHandles(HWND window, HDC dc, int16_t index);

}  // namespace title
