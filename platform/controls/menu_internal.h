// Private to the controls part: menus in memory (items, popups, handles),
// the menu bars of windows and the modal loop that tracks an open menu.
#pragma once

#include <string>
#include <vector>

#include "platform/menus.h"
#include "user/window_internal.h"

namespace controls {

struct MenuItem {
    UINT flags = 0;     // MF_ state and type bits (no MF_BYPOSITION)
    UINT id = 0;        // command; 0 for separators
    HMENU popup = 0;    // MF_POPUP items
    std::string text;   // with & mnemonics and \t before accelerator text
    bool IsSeparator() const { return (flags & MF_SEPARATOR) != 0; }
    bool IsPopup() const { return (flags & MF_POPUP) != 0; }
    bool IsGrayed() const { return (flags & (MF_GRAYED | MF_DISABLED)) != 0; }
};

struct Menu {
    std::vector<MenuItem> items;
    bool popup = false;   // made by CreatePopupMenu or as a popup of a resource
};

Menu* FindMenu(HMENU handle);
// Drops one menu's record, leaving the popups it holds.
void RemoveMenuRecord(HMENU handle);

// An item found by command (in the menu or any popup below it) or position.
struct ItemRef {
    Menu* menu = nullptr;
    HMENU handle = 0;
    size_t index = 0;
    MenuItem* Item() const { return menu ? &menu->items[index] : nullptr; }
};
ItemRef FindItem(HMENU menu, UINT item, UINT flags);

// The text before the tab, and the accelerator text after it.
std::string LabelPart(const std::string& text);
std::string AcceleratorPart(const std::string& text);

// ---- Menu bars ----

// The height the menu bar adds to a window's frame (its bottom line
// included), 0 without a menu bar.
int MenuBarHeight(const user::Window& window);
// The bar in window coordinates, empty without one.
user::Rect MenuBarRect(const user::Window& window);
// The bar's items laid out from left to right, in window coordinates.
std::vector<user::Rect> MenuBarItemRects(const user::Window& window);
// Draws the bar into a window DC, `highlighted` item inverted (-1: none).
void DrawMenuBarItems(const user::Window& window, HDC windowDc, int highlighted);
void RedrawMenuBar(HWND window, int highlighted);

// ---- Tracking ----

enum class MenuStart : uint8_t { Mouse, Keyboard };
// Tracks the window's menu bar from a press at a screen point, or from the
// keyboard with `key` (0: the first item; a character: the item with that
// mnemonic).
void TrackMenuBar(HWND window, MenuStart start, int screenX, int screenY, char key);
void TrackSystemMenu(HWND window);
// The popup's position and its items' rows, in the popup window's client area.
struct PopupLayout {
    int width = 0;
    int height = 0;
    std::vector<user::Rect> rows;
};
PopupLayout LayoutPopup(HMENU menu);
void PaintPopup(HDC dc, HMENU menu, const PopupLayout& layout, int highlighted);
inline const char* const kPopupMenuClass = "#32768";
LRESULT PopupMenuProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Shows `menu` in a popup window with one row highlighted (-1: none), painted at once.
void ShowPopupView(HWND window, HMENU menu, int highlighted);

}  // namespace controls
