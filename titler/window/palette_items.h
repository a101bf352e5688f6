// The palette strip's child items, built from layout template 100.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace title {

// Builds the items of the template as children of the window; false when
// the template cannot be found or an item cannot be made.
bool BuildPaletteItems(HWND window, int16_t resourceFile);

}  // namespace title
