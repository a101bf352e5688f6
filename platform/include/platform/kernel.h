// KERNEL of the platform layer: time, and modules with their resources.
#pragma once

#include "platform/types.h"

// Milliseconds since the platform started (wraps after 49 days, as there).
DWORD GetTickCount();
