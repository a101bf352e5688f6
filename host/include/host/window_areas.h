// Where a plug-in window shows its document: the plug-in tells the host the
// area of its client it draws the document in (for the Title window, the
// title area beside the palette and inside the scroll bars) whenever its
// layout changes, so the host can report it (the script's dump-windows).
#pragma once

#include <optional>

#include "platform/types.h"

void ReportDocumentArea(HWND window, const RECT& area);
// The area last reported for a window that still exists.
std::optional<RECT> GetDocumentArea(HWND window);
