// Private to the platform layer: what the window manager's frame asks of
// the menus (room for the menu bar, drawing it, hit-testing it) and what its
// default procedure hands to them (presses on the bar and the system-menu
// box, the Alt key, Alt with a mnemonic, SC_KEYMENU and SC_MOUSEMENU).
#pragma once

#include "user/window_internal.h"

namespace controls {

int MenuBarHeight(const user::Window& window);
user::Rect MenuBarRect(const user::Window& window);
void DrawMenuBarItems(const user::Window& window, HDC windowDc, int highlighted);
// WM_NCLBUTTONDOWN on HTMENU or HTSYSMENU; lParam holds the screen point.
void TrackMenuFromFrame(HWND window, int hit, LPARAM lParam);
// DefWindowProc's WM_SYSKEYDOWN, WM_SYSKEYUP and WM_SYSCHAR.
LRESULT DefaultMenuKey(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// DefWindowProc's WM_SYSCOMMAND with SC_KEYMENU or SC_MOUSEMENU.
LRESULT MenuSysCommand(HWND window, WPARAM wParam, LPARAM lParam);
// DestroyWindow, after WM_NCDESTROY: destroys the window's system menu and
// its menu bar with the popups in it, except a menu that another window's
// bar also holds (directly or as a popup), which stays for that window.
void DestroyWindowMenus(HWND window);

}  // namespace controls
