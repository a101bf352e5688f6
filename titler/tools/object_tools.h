// The mouse in the title area: the press dispatcher and the tools it runs
// (selecting, moving, handle reshapes, creating objects, the eyedropper),
// the frontmost object under a point, and the handles of a selected object.
// Every tool polls the button in its own loop and draws its feedback in
// exclusive-or, so the feedback removes itself.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "window/title_window_record.h"
#include "window/window_routing.h"

namespace title {

using PressKind = ClickKind;

// A left press or double click at (x, y), window coordinates, in the title
// area. Returns the host's answer when the gesture is handed to it, else 0.
int32_t TitleMouseDown(HWND window, int16_t x, int16_t y, PressKind press);

// The frontmost object under the window point, or -1.
int16_t ObjectAt(HWND window, TitleWindowRecord& record, POINT point);

// Handle drags of the selection: true when the press was on a handle.
bool PressOnHandle(HWND window, TitleWindowRecord& record, POINT point);

// The rubber-band rectangle from `start`, anchored at `anchor`, with the
// outline of an object of `type`; `text` is the text object resized, or
// null. *out is the last rectangle, window coordinates, ordered.
void TrackBox(HWND window, int16_t penWidth, int16_t penHeight, POINT start, POINT anchor, RECT* out,
              int16_t type, const uint8_t* text);
// The rubber-band line from moving end `start` to fixed point `fixed`:
// out->left/top the moving end, right/bottom the fixed one.
void TrackLine(HWND window, int16_t penWidth, int16_t penHeight, POINT start, POINT fixed, RECT* out);

// Moves the selection with the mouse: 1 when a drag took place, 0 when the
// button was already up.
int16_t DragSelection(HWND window, POINT point);

// Creates an object of the current tool from a press at the window point.
void CreateObjectAt(HWND window, POINT point);

// The eyedropper at the window point.
void PickColour(HWND window, POINT point);

// A double click on object `index`: a text object is edited.
void OpenObject(HWND window, TitleWindowRecord& record, int16_t index);

// Half the side of a handle square.
constexpr int kHandleHalf = 4;
// The handles of object `index` in exclusive-or; drawing twice removes them.
void DrawHandles(HWND window, HDC dc, int16_t index);

// ---- Polygon entry: the one gesture that spans several presses ----
// While the record's polygon entry is set the window sends every press,
// move and key here.
void PolygonPress(HWND window, ClickKind click);
void PolygonTrack(HWND window);
// A key down (Escape ends, Shift re-tracks); true when it was taken.
bool PolygonKey(HWND window, UINT virtualKey);
void FinishPolygon(HWND window);

}  // namespace title
