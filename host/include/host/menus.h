// The host's menu services for the plug-in: the window whose menu holds a
// command, the host's Window menu brought up to date before it is shown,
// and an item's text.
#pragma once

#include <cstdint>

#include "platform/types.h"

// -1: the host's frame window. A command: the window whose menu bar holds
// it (the frame window for the host's own commands, 579 included); 0 when
// no menu holds it.
constexpr int32_t kFrameCommandWindow = -1;
HWND GetCommandWindow(int32_t command);
// Brings the host's Window menu (the open windows, the active one checked)
// up to date. The plug-in passes the popup it takes for that menu; the host
// updates its own Window menu whatever the popup (0 included).
void PrepareWindowMenu(HMENU menu);
// Gives the item with the command the text, keeping its state (greyed,
// checked). False when the menu holds no such command.
BOOL SetMenuItemText(HMENU menu, UINT command, const char* text);

// The menu service 480 (HostDispatch "HIDE" 480, popup, -1), called before
// a popup of the plug-in is greyed: nothing to do in this host.
constexpr int32_t kMenuService = 480;
