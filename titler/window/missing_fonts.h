// The warning shown when a title opened in a window names fonts that are
// not installed.
#pragma once

#include <string>

#include "host/memory.h"
#include "platform/types.h"

namespace title {

// The list of the text objects' faces that no installed family matches,
// joined and cut short as the warning shows it; empty when none is missing.
std::string MissingFontsText(Handle title);
// Shows the warning in a message box owned by the window when any font is
// missing; the title is not changed.
void CheckMissingFonts(HWND window, Handle title);

}  // namespace title
