// Bringing the menus up to date before the host shows one (XMESSAGE code
// 12): the host's Edit and File items and the Title menu greyed, enabled,
// checked and retitled from the selection, the text edit and the window's
// current settings.
#pragma once

#include "document/selection_queries.h"
#include "platform/types.h"
#include "window/title_window_record.h"

namespace title {

// The host's window menu, the Options item's text, then UpdateMenus.
void PrepareMenus(HWND window, TitleWindowRecord& record);
void UpdateMenus(HWND window, TitleWindowRecord& record);
// The Shadow menu's and the text menus' check marks.
void UpdateMenuMarks(HWND window, TitleWindowRecord& record, const SelectionCounts& summary);

}  // namespace title
