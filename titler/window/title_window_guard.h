// The Title window's procedure as its class calls it: TITLWNDPROC, with
// anything thrown below it (an allocation the system refuses deep in the
// drawing) ending as the window's out-of-memory report instead of crossing
// the platform's message dispatch.
#pragma once

#include "platform/types.h"

namespace title {

LRESULT GuardedTitleWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace title
