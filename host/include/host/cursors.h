// The host's own cursors, by the numbers SetHostCursor takes (host/input.h):
//    0 the arrow                  42 busy (the hourglass)
//   10 open hand: over the shadow panel, whose picture can be dragged
//   12 eyedropper                 14 closed hand: dragging a colour or shadow
//   15 four-way arrow: moving     16 cross with a handle: dragging a handle
//   17 I-beam                     57 I-beam for vertical text
//   29 crosshair: drawing         55 crosshair in a ring: closing a polygon
//   56 the handle cross with a text badge: scaling a text object
#pragma once

#include <cstdint>

#include "platform/types.h"

constexpr int16_t kShadowPanelCursor = 10;
constexpr int16_t kEyedropperCursor = 12;
constexpr int16_t kDragCursor = 14;
constexpr int16_t kMoveCursor = 15;
constexpr int16_t kHandleCursor = 16;
constexpr int16_t kTextCursor = 17;
constexpr int16_t kDrawCursor = 29;
constexpr int16_t kClosePolygonCursor = 55;
constexpr int16_t kScaleTextCursor = 56;
constexpr int16_t kVerticalTextCursor = 57;

// Every number the host has a cursor of, 0 and 42 included.
inline constexpr int16_t kHostCursorNumbers[] = {0,  10, 12, 14, 15, 16, 17, 29, 42, 55, 56, 57};

// The platform cursor of a host number, made on first use; 0 for a number
// the host has none of.
HCURSOR HostCursorHandle(int16_t id);

// Draws the cursor's image with its top-left corner at (x, y): black and
// white where it paints, the DC's pixels inverted where it inverts, left
// alone elsewhere; the hot spot is marked nowhere. For the host's own
// cursors only (0 and 42 are the platform's and draw nothing): FALSE then.
BOOL DrawHostCursorImage(HDC dc, int16_t id, int x, int y);
// The size and hot spot of the image; FALSE for a number DrawHostCursorImage
// does not draw.
BOOL GetHostCursorImageSize(int16_t id, SIZE* size, POINT* hotSpot);
