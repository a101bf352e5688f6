// The demonstration's windows: a frame window holding two captioned
// document windows that can be moved, sized, minimised, activated and drawn
// in (a rubber band in exclusive-or while the mouse is held).
#pragma once

#include "platform/user.h"

namespace demo {

constexpr HINSTANCE kInstance = 0x0D30;

bool RegisterDemoClasses();
// The frame window and its two documents; 0 on failure.
HWND CreateDemoWindows(int screenWidth, int screenHeight);

}  // namespace demo
