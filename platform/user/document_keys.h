// Private to the window manager: moving between document windows
// (DefWindowProc's SC_NEXTWINDOW and SC_PREVWINDOW on a captioned child).
#pragma once

#include "user/window_internal.h"

namespace user {

// SC_NEXTWINDOW activates the document below `window` and sends `window` to
// the bottom; SC_PREVWINDOW activates the bottom one.
void ActivateNeighbourDocument(HWND window, WPARAM command);

}  // namespace user
