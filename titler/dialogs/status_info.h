// The status line of the host's frame window as a Title window writes it:
// field 0 what is selected (or the object a tool is dragging), field 2
// where the pointer is in title coordinates, field 1 only ever cleared;
// and the pointer's shape for the current tool.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "window/title_window_record.h"

namespace title {

// Field 0 from the selection: "No objects selected", "^0 objects selected"
// or the one selected object's type and geometry. Rewritten only when that
// differs from what the status cache says is shown.
void ShowSelectionInfo(TitleWindowRecord& record);
// Field 0 for an object of `type` that a tool is creating, moving or
// resizing, with `bounds` in title coordinates (ordered first, a line's
// too); written whatever is shown, and the cache is reset.
void ShowDragInfo(HWND window, TitleWindowRecord& record, int16_t type, RECT bounds);
// Field 0 for a polygon point being dragged, in title coordinates; the
// cache is reset.
void ShowPointInfo(TitleWindowRecord& record, int16_t x, int16_t y);
// Field 2: "Cursor at: x = ^0, y = ^1" for a point in the window's client
// coordinates, shown in title coordinates.
void ShowCursorPosition(HWND window, POINT point);
// Empties fields 0, 1 and 2 and resets the cache: when a Title window is
// created, activated or closed.
void ClearStatusLine(TitleWindowRecord& record);
// The cache's reset state: kind, count and type 0, every bound 0xF000, so
// that the next ShowSelectionInfo writes.
void ResetStatusCache(TitleWindowRecord& record);

// The pointer-move handler, for pointer moves and for key presses and
// releases (Alt and Ctrl change the shape at once): refreshes field 0,
// shows the pointer's position in field 2 (or empties it outside the title
// area) and sets the host cursor of the current tool. True when it set a
// cursor; the window leaves the pointer alone otherwise.
bool UpdatePointer(HWND window, TitleWindowRecord& record, bool editingText);

}  // namespace title
