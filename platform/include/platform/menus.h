// Menus of the platform layer: menu bars and popups built in memory or loaded
// from MENU resources, addressed by command or by position, drawn in a
// window's frame and tracked with the mouse and the keyboard.
//
// The MENU resource (as the resource compiler writes it): a WORD version 0
// and a WORD header size 0, then the items in order, each a WORD of MF_
// flags, for a plain item a WORD command, and a zero-terminated text
// (Windows-1252); a popup's items follow it directly. MF_END marks the last
// item of each level.
#pragma once

#include "platform/user.h"

constexpr UINT MF_INSERT = 0x0000;
constexpr UINT MF_CHANGE = 0x0080;
constexpr UINT MF_APPEND = 0x0100;
constexpr UINT MF_DELETE = 0x0200;
constexpr UINT MF_REMOVE = 0x1000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_END = 0x0080;   // in MENU resources only

constexpr UINT WM_INITMENU = 0x0116;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
constexpr UINT WM_MENUSELECT = 0x011F;
constexpr UINT WM_MENUCHAR = 0x0120;
constexpr UINT WM_ENTERIDLE = 0x0121;

constexpr WPARAM SC_KEYMENU = 0xF100;
constexpr WPARAM SC_MOUSEMENU = 0xF090;

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and the popups it holds.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// A MENU resource of the module; 0 when there is none or it is damaged.
HMENU LoadMenu(HINSTANCE instance, const char* name);
HMENU LoadMenuIndirect(const void* menuTemplate, DWORD size);

// `item` is a command (MF_BYCOMMAND, searched through the popups too) or a
// position (MF_BYPOSITION); with MF_POPUP, `newItem` is the popup's handle.
BOOL AppendMenu(HMENU menu, UINT flags, UINT newItem, const char* text);
BOOL InsertMenu(HMENU menu, UINT item, UINT flags, UINT newItem, const char* text);
BOOL ModifyMenu(HMENU menu, UINT item, UINT flags, UINT newItem, const char* text);
// DeleteMenu destroys a popup item's popup; RemoveMenu leaves it alive.
BOOL DeleteMenu(HMENU menu, UINT item, UINT flags);
BOOL RemoveMenu(HMENU menu, UINT item, UINT flags);
// Both return the previous state (MF_ENABLED/MF_GRAYED/MF_DISABLED,
// MF_CHECKED/MF_UNCHECKED), -1 when there is no such item.
int EnableMenuItem(HMENU menu, UINT item, UINT flags);
int CheckMenuItem(HMENU menu, UINT item, UINT flags);
// Copies at most size - 1 characters; returns the number copied.
int GetMenuString(HMENU menu, UINT item, char* out, int size, UINT flags);
int GetMenuItemCount(HMENU menu);   // -1 for an invalid menu
// -1 for a popup item or a bad position, 0 for a separator.
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
// The item's flags; for a popup, its item count in the high byte. -1 when
// there is no such item.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);

BOOL SetMenu(HWND window, HMENU menu);
HMENU GetMenu(HWND window);
void DrawMenuBar(HWND window);
// The window's system menu (Restore, Move, Size, Minimize, Close); `revert`
// TRUE puts back the standard one.
HMENU GetSystemMenu(HWND window, BOOL revert);

constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
// Shows a popup at a screen point and tracks it until an item is chosen or
// the menu is left; a chosen item is posted to `owner` as WM_COMMAND.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                    const RECT* rect);
