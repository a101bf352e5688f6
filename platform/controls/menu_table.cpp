// Menus in memory: handles, items by command or by position, and the calls
// that build, change, query and destroy menus.
#include <algorithm>
#include <cstring>
#include <map>

#include "controls/menu_internal.h"
#include "gdi/no_memory_guard.h"

namespace controls {
namespace {

// Keeps all menus in one table keyed by handle, with popups linked by handle and not by pointer.
// Calls that address an item go through FindItem, which yields the menu actually holding it,
// possibly a nested popup, and the index there. Building calls make an item with MakeItem, store
// it, then let MarkPopup flag the menu it refers to. A handle can outlive its record, so each use
// looks it up again and treats a miss as no menu.
constexpr HMENU kFirstMenuHandle = 0x0100;
// Flags outside these two masks are dropped when an item is made, so MF_BYPOSITION, which only
// says how to find an item, never ends up stored in one.
constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE;
constexpr UINT kTypeBits = MF_SEPARATOR | MF_POPUP | MF_MENUBARBREAK | MF_MENUBREAK;

std::map<HMENU, Menu>& Menus() {
    static std::map<HMENU, Menu> menus;
    return menus;
}

HMENU AddMenu(bool popup) {
    static HMENU next = kFirstMenuHandle;
    // Handles are given out in turn from 0x0100 to 0xFFFF and then wrap, so a freed one is not
    // handed out again at once. The range holds fewer values than there are tries, so a result of
    // 0 means all are taken. As 0 lies below the range, it can stand for "no menu".
    for (int tries = 0; tries < 0xFFFF; ++tries) {
        const HMENU handle = next;
        next = static_cast<HMENU>(next == 0xFFFF ? kFirstMenuHandle : next + 1);
        if (!Menus().count(handle)) {
            Menus()[handle].popup = popup;
            return handle;
        }
    }
    return 0;
}

// Searches depth first in item order, so the first match wins when a command occurs twice. The
// result names the menu that directly holds the item, not the one the search began in.
ItemRef FindByCommand(HMENU handle, UINT command, int depth) {
    Menu* menu = FindMenu(handle);
    // The depth limit ends the search when menus contain each other in a loop.
    if (!menu || depth > 16) return {};
    for (size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        // A popup item is searched but never matched itself; it can be addressed only by position.
        // Separators are passed over because their id of 0 would answer a search for command 0.
        if (item.IsPopup()) {
            if (ItemRef inner = FindByCommand(item.popup, command, depth + 1); inner.menu) return inner;
        } else if (!item.IsSeparator() && item.id == command) {
            return {menu, handle, i};
        }
    }
    return {};
}

// Fills an item from the flags and arguments of AppendMenu and friends.
bool MakeItem(UINT flags, UINT newItem, const char* text, MenuItem* out) {
    MenuItem item;
    item.flags = flags & (kStateBits | kTypeBits);
    if (flags & MF_POPUP) {
        if (!FindMenu(static_cast<HMENU>(newItem))) return false;
        item.popup = static_cast<HMENU>(newItem);
    } else if (!(flags & MF_SEPARATOR)) {
        item.id = newItem;
    }
    if (!(flags & MF_SEPARATOR)) item.text = text ? text : "";
    *out = std::move(item);
    return true;
}

// Once the item is in its menu: a menu held as a popup draws as one.
void MarkPopup(const MenuItem& item) {
    // The lookup is used unchecked because MakeItem has just found this menu and the callers
    // destroy nothing in between.
    if (item.IsPopup()) FindMenu(item.popup)->popup = true;
}

}  // namespace

// The pointer stays good while other menus are added or removed, as map nodes do not move, but it
// dangles once this menu's own record is erased.
Menu* FindMenu(HMENU handle) {
    auto it = Menus().find(handle);
    return it == Menus().end() ? nullptr : &it->second;
}

void RemoveMenuRecord(HMENU handle) { Menus().erase(handle); }

// By position only the given menu is looked at; by command the search goes down into its popups as
// well.
ItemRef FindItem(HMENU handle, UINT item, UINT flags) {
    if (flags & MF_BYPOSITION) {
        Menu* menu = FindMenu(handle);
        if (!menu || item >= menu->items.size()) return {};
        return {menu, handle, item};
    }
    return FindByCommand(handle, item, 0);
}

// Without a tab, find gives npos and the whole text is the label. "&Close\tAlt+F4" splits into
// "&Close" here and "Alt+F4" in AcceleratorPart.
std::string LabelPart(const std::string& text) { return text.substr(0, text.find('\t')); }

std::string AcceleratorPart(const std::string& text) {
    const size_t tab = text.find('\t');
    return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

}  // namespace controls

using namespace controls;

HMENU CreateMenu() {
    return gdi::AnswerOrOnNoMemory<HMENU>(HMENU{0}, [] { return AddMenu(false); });
}
HMENU CreatePopupMenu() {
    return gdi::AnswerOrOnNoMemory<HMENU>(HMENU{0}, [] { return AddMenu(true); });
}
BOOL IsMenu(HMENU menu) { return FindMenu(menu) ? TRUE : FALSE; }

BOOL DestroyMenu(HMENU handle) {
    Menu* menu = FindMenu(handle);
    if (!menu) return FALSE;
    // The items are moved out and the record erased before the popups are destroyed. A popup held
    // twice, or one that leads back here, then finds no record and returns FALSE instead of
    // recursing without end.
    const std::vector<MenuItem> items = std::move(menu->items);
    Menus().erase(handle);
    for (const MenuItem& item : items)
        if (item.IsPopup()) DestroyMenu(item.popup);
    return TRUE;
}

// Each of the three makes its item whole before it goes in: running out of
// memory answers FALSE and leaves the menu as it was.
BOOL AppendMenu(HMENU handle, UINT flags, UINT newItem, const char* text) {
    return gdi::AnswerOrOnNoMemory<BOOL>(FALSE, [&] {
        Menu* menu = FindMenu(handle);
        MenuItem item;
        if (!menu || !MakeItem(flags, newItem, text, &item)) return FALSE;
        menu->items.push_back(std::move(item));
        // Marks through the stored item, since `item` has been moved from.
        MarkPopup(menu->items.back());
        return TRUE;
    });
}

BOOL InsertMenu(HMENU handle, UINT position, UINT flags, UINT newItem, const char* text) {
    return gdi::AnswerOrOnNoMemory<BOOL>(FALSE, [&] {
        Menu* menu = FindMenu(handle);
        MenuItem item;
        if (!menu || !MakeItem(flags, newItem, text, &item)) return FALSE;
        // A position past the end, or -1, appends.
        if ((flags & MF_BYPOSITION) && (position == 0xFFFF || position >= menu->items.size())) {
            menu->items.push_back(std::move(item));
            MarkPopup(menu->items.back());
            return TRUE;
        }
        // By command the place may be inside a nested popup, so the insertion below goes into
        // where.menu and not into the menu passed in. The new item lands before the one found:
        // position 1 in A, B gives A, new, B.
        const ItemRef where = FindItem(handle, position, flags);
        if (!where.menu) return FALSE;
        const auto at = where.menu->items.insert(where.menu->items.begin() + static_cast<long>(where.index),
                                                 std::move(item));
        MarkPopup(*at);
        return TRUE;
    });
}

// The item is replaced whole, so state bits absent from `flags`, such as a check mark, are
// cleared. `flags` serves both to find the old item and to describe the new one.
BOOL ModifyMenu(HMENU handle, UINT position, UINT flags, UINT newItem, const char* text) {
    return gdi::AnswerOrOnNoMemory<BOOL>(FALSE, [&] {
        const ItemRef where = FindItem(handle, position, flags);
        MenuItem item;
        if (!where.menu || !MakeItem(flags, newItem, text, &item)) return FALSE;
        *where.Item() = std::move(item);
        MarkPopup(*where.Item());
        return TRUE;
    });
}

// Takes out the item but leaves a popup it held alive, so the caller can put it in another menu.
// DeleteMenu destroys the popup as well.
BOOL RemoveMenu(HMENU handle, UINT position, UINT flags) {
    const ItemRef where = FindItem(handle, position, flags);
    if (!where.menu) return FALSE;
    where.menu->items.erase(where.menu->items.begin() + static_cast<long>(where.index));
    return TRUE;
}

BOOL DeleteMenu(HMENU handle, UINT position, UINT flags) {
    const ItemRef where = FindItem(handle, position, flags);
    if (!where.menu) return FALSE;
    // The popup's handle is saved because the item is gone after the erase. Destroying it comes
    // last, as that could free the very menu `where` points into if the popup leads back to it.
    const HMENU popup = where.Item()->IsPopup() ? where.Item()->popup : 0;
    where.menu->items.erase(where.menu->items.begin() + static_cast<long>(where.index));
    if (popup) DestroyMenu(popup);
    return TRUE;
}

int EnableMenuItem(HMENU handle, UINT position, UINT flags) {
    const ItemRef where = FindItem(handle, position, flags);
    if (!where.menu) return -1;
    MenuItem& item = *where.Item();
    const int previous = static_cast<int>(item.flags & (MF_GRAYED | MF_DISABLED));
    // Clears both bits and then sets those asked for, so flags with neither enable the item. A
    // grayed item (1) given 0 returns 1 and is enabled; a return of 0 means it was enabled before,
    // and -1 that there is no such item.
    item.flags = (item.flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return previous;
}

int CheckMenuItem(HMENU handle, UINT position, UINT flags) {
    const ItemRef where = FindItem(handle, position, flags);
    if (!where.menu) return -1;
    MenuItem& item = *where.Item();
    const int previous = static_cast<int>(item.flags & MF_CHECKED);
    // Only the check bit is replaced: an unchecked item given MF_CHECKED returns 0, and the next
    // call returns 8.
    item.flags = (item.flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return previous;
}

int GetMenuString(HMENU handle, UINT position, char* out, int size, UINT flags) {
    const ItemRef where = FindItem(handle, position, flags);
    if (!where.menu) return 0;
    const std::string& text = where.Item()->text;
    // With no buffer the full length is returned, without the terminator, so a caller can size
    // one.
    if (!out || size <= 0) return static_cast<int>(text.size());
    // One byte is reserved for the terminator. "&Open\tCtrl+O" with size 5 copies "&Ope", ends it
    // at out[4] and returns 4; the text is the raw one, with & and tab.
    const int count = std::min(static_cast<int>(text.size()), size - 1);
    std::memcpy(out, text.data(), static_cast<size_t>(count));
    out[count] = '\0';
    return count;
}

int GetMenuItemCount(HMENU handle) {
    const Menu* menu = FindMenu(handle);
    return menu ? static_cast<int>(menu->items.size()) : -1;
}

UINT GetMenuItemID(HMENU handle, int position) {
    const Menu* menu = FindMenu(handle);
    if (!menu || position < 0 || static_cast<size_t>(position) >= menu->items.size()) return 0xFFFF;
    const MenuItem& item = menu->items[static_cast<size_t>(position)];
    // A popup item has no command and answers 0xFFFF, the same as a bad position; a separator
    // answers 0.
    return item.IsPopup() ? 0xFFFF : item.id;
}

HMENU GetSubMenu(HMENU handle, int position) {
    const Menu* menu = FindMenu(handle);
    if (!menu || position < 0 || static_cast<size_t>(position) >= menu->items.size()) return 0;
    const MenuItem& item = menu->items[static_cast<size_t>(position)];
    return item.IsPopup() ? item.popup : 0;
}

UINT GetMenuState(HMENU handle, UINT position, UINT flags) {
    const ItemRef where = FindItem(handle, position, flags);
    if (!where.menu) return 0xFFFF;
    const MenuItem& item = *where.Item();
    if (item.IsPopup()) {
        // A popup already destroyed gives a count of -1, which is raised to 0 so that it does not
        // spill into the high bits.
        const UINT count = static_cast<UINT>(std::max(0, GetMenuItemCount(item.popup)));
        // The item count goes above the low byte of flags: a popup with 3 items and only MF_POPUP
        // (0x10) set gives 0x0310.
        return static_cast<UINT>((count << 8) | (item.flags & 0xFF));
    }
    return item.flags;
}
