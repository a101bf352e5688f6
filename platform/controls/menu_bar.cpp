// Menu bars: the menu a window shows below its caption (SetMenu, GetMenu,
// DrawMenuBar), its layout and drawing in the frame, and the window's
// system menu. The handles live in window properties, so they go with the
// window.
#include <set>

#include "controls/controls_internal.h"
#include "controls/frame_menu_hooks.h"
#include "controls/menu_internal.h"
#include "gdi/no_memory_guard.h"

namespace controls {
namespace {

// Stores menu handles as window properties and derives everything else from them on demand. BarOf
// turns the property into a live handle, and height, bar rectangle, item rectangles and drawing
// build on it in that order, so nothing about the layout is cached. SetMenu changes the property
// and then has the frame laid out again. When a window goes, DestroyWindowMenus frees its menus
// but spares those that bars of other windows still reach. The system menu is built the first time
// GetSystemMenu is asked for it.
inline const char* const kMenuProperty = "#menubar";
inline const char* const kSystemMenuProperty = "#sysmenu";
constexpr int kBarItemPadding = 8;

HFONT MenuFont() { return static_cast<HFONT>(GetStockObject(SYSTEM_FONT)); }

// The label as drawn: without the & marks.
std::string VisibleText(const std::string& label) {
    std::string out;
    for (size_t i = 0; i < label.size(); ++i) {
        if (label[i] == '&' && i + 1 < label.size()) ++i;
        out += label[i];
    }
    return out;
}

// The property holds only a number, and the menu may have been destroyed since it was set, so the
// handle is checked against the menu table before it is returned. A child window never has a bar.
HMENU BarOf(const user::Window& window) {
    if (window.style & WS_CHILD) return 0;
    for (const auto& [name, value] : window.properties)
        if (name == kMenuProperty) return FindMenu(value) ? value : 0;
    return 0;
}

}  // namespace

int MenuBarHeight(const user::Window& window) {
    // The extra pixel is the line under the bar, which DrawMenuBarItems paints in the window frame
    // colour.
    return BarOf(window) ? GetSystemMetrics(SM_CYMENU) + 1 : 0;
}

user::Rect MenuBarRect(const user::Window& window) {
    const int height = MenuBarHeight(window);
    if (height == 0 || window.iconic) return {};
    const user::FrameInsets insets = user::InsetsOf(window);
    // The top inset already includes the bar, which is its lowest part. With insets.top 40 and
    // height 20 the bar runs from 20 to 39, the line takes row 39, and the client area starts at
    // 40.
    const int top = insets.top - height;
    return {insets.left, top, window.rect.Width() - insets.right, top + height - 1};
}

// Gives one rectangle per item, in item order, so an index into the result is also an index into
// the menu's items. Items run on in a single row and are not wrapped at the bar's right edge.
std::vector<user::Rect> MenuBarItemRects(const user::Window& window) {
    std::vector<user::Rect> rects;
    const Menu* menu = FindMenu(BarOf(window));
    const user::Rect bar = MenuBarRect(window);
    if (!menu || bar.Empty()) return rects;
    int x = bar.left;
    for (const MenuItem& item : menu->items) {
        // Measures what is seen, without the & marks and the accelerator text, then pads both
        // sides: a label 30 pixels wide gets 30 + 2 * 8 = 46.
        const int width = TextWidthOf(MenuFont(), VisibleText(LabelPart(item.text))) + 2 * kBarItemPadding;
        rects.push_back({x, bar.top, x + width, bar.bottom});
        x += width;
    }
    return rects;
}

void DrawMenuBarItems(const user::Window& window, HDC dc, int highlighted) {
    const user::Rect bar = MenuBarRect(window);
    const Menu* menu = FindMenu(BarOf(window));
    if (bar.Empty() || !menu) return;
    FillColor(dc, bar.left, bar.top, bar.right, bar.bottom, GetSysColor(COLOR_MENU));
    // The rectangle from MenuBarRect stops one pixel short of the bar's height, so the line fits
    // here without covering an item.
    FillColor(dc, bar.left, bar.bottom, bar.right, bar.bottom + 1, GetSysColor(COLOR_WINDOWFRAME));
    const std::vector<user::Rect> rects = MenuBarItemRects(window);
    for (size_t i = 0; i < rects.size(); ++i) {
        const MenuItem& item = menu->items[i];
        const user::Rect& r = rects[i];
        const bool lit = static_cast<int>(i) == highlighted;
        if (lit) FillColor(dc, r.left, r.top, r.right, r.bottom, GetSysColor(COLOR_HIGHLIGHT));
        // Highlight wins over gray: a grayed item under the highlight is drawn in the highlight
        // text colour.
        const COLORREF ink = lit ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                             : item.IsGrayed() ? GetSysColor(COLOR_GRAYTEXT)
                                               : GetSysColor(COLOR_MENUTEXT);
        DrawLabel(dc, MenuFont(), LabelPart(item.text), r.ToRECT(),
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE, ink);
    }
}

namespace {

void AddMenuTree(HMENU handle, std::set<HMENU>& into) {
    const Menu* menu = FindMenu(handle);
    // A handle already in the set ends the descent, so shared popups are walked once and a menu
    // that contains itself cannot recurse for ever.
    if (!menu || !into.insert(handle).second) return;
    for (const MenuItem& item : menu->items)
        if (item.IsPopup()) AddMenuTree(item.popup, into);
}

// Every menu the bars of the other windows hold.
std::set<HMENU> MenusHeldByOthers(HWND leaving) {
    std::set<HMENU> held;
    for (HWND other : user::WindowsInPaintOrder()) {
        const user::Window* window = user::Find(other);
        // A window that is itself being destroyed does not count as a holder, or its menus would
        // be kept for a window about to vanish.
        if (other == leaving || !window || window->destroying) continue;
        AddMenuTree(BarOf(*window), held);
    }
    return held;
}

// Stops at a kept menu without looking below it. That is enough, because the keep set was filled
// with whole trees, so the popups under a kept menu are in it too.
void DestroyMenuTreeExcept(HMENU handle, const std::set<HMENU>& keep) {
    Menu* menu = FindMenu(handle);
    if (!menu || keep.count(handle)) return;
    // The handles are copied out because `menu` dangles once its record is removed.
    std::vector<HMENU> popups;
    for (const MenuItem& item : menu->items)
        if (item.IsPopup()) popups.push_back(item.popup);
    // The menu goes first, so a popup held twice in it is not visited twice.
    RemoveMenuRecord(handle);
    for (HMENU popup : popups) DestroyMenuTreeExcept(popup, keep);
}

}  // namespace

void DestroyWindowMenus(HWND handle) {
    const user::Window* window = user::Find(handle);
    if (!window) return;
    // Both handles are read before the properties are removed, since afterwards nothing else here
    // leads to them.
    const HMENU bar = BarOf(*window);
    const HMENU system = GetProp(handle, kSystemMenuProperty);
    RemoveProp(handle, kMenuProperty);
    RemoveProp(handle, kSystemMenuProperty);
    const std::set<HMENU> keep = MenusHeldByOthers(handle);
    if (bar) DestroyMenuTreeExcept(bar, keep);
    if (system) DestroyMenuTreeExcept(system, keep);
}

void RedrawMenuBar(HWND handle, int highlighted) {
    const user::Window* window = user::Find(handle);
    if (!window || !user::IsShown(*window)) return;
    // The bar lies outside the client area, so it needs a DC for the whole window, which also
    // matches the window coordinates of the rectangles.
    const HDC dc = GetWindowDC(handle);
    DrawMenuBarItems(*window, dc, highlighted);
    ReleaseDC(handle, dc);
}

}  // namespace controls

using namespace controls;

BOOL SetMenu(HWND window, HMENU menu) {
    return gdi::AnswerOrOnNoMemory<BOOL>(FALSE, [&]() -> BOOL {
        const user::Window* record = user::Find(window);
        if (!record || (record->style & WS_CHILD)) return FALSE;
        if (menu && !FindMenu(menu)) return FALSE;
        // Measured before the property changes, because the bar's height feeds the frame; taken
        // later, it would already be the new size and FrameChanged would have no old one to work
        // from.
        const user::Rect clientBefore = user::ClientRectInWindow(*record);
        if (menu && !SetProp(window, kMenuProperty, menu)) return FALSE;
        // Only the link is dropped. The menu that was shown stays in the table and remains the
        // caller's to reuse or destroy.
        if (!menu) RemoveProp(window, kMenuProperty);
        // The client area changes with the bar: the frame is laid out again and
        // the window hears of its new client size.
        user::FrameChanged(window, clientBefore);
        return TRUE;
    });
}

HMENU GetMenu(HWND window) {
    const user::Window* record = user::Find(window);
    return record ? BarOf(*record) : 0;
}

void DrawMenuBar(HWND window) {
    gdi::StopOnNoMemory([&] { RedrawMenuBar(window, -1); });
}

HMENU GetSystemMenu(HWND window, BOOL revert) {
    return gdi::AnswerOrOnNoMemory<HMENU>(HMENU{0}, [&]() -> HMENU {
        const user::Window* record = user::Find(window);
        if (!record || !(record->style & WS_SYSMENU)) return 0;
        HMENU menu = GetProp(window, kSystemMenuProperty);
        // A menu destroyed behind the property's back counts as none, so a new one is built below.
        if (menu && !FindMenu(menu)) menu = 0;
        // Without `revert` the existing menu is returned with whatever changes were made to it.
        // With `revert` it is destroyed and a fresh standard menu is built and returned.
        if (menu && !revert) return menu;
        if (menu) DestroyMenu(menu);
        menu = CreatePopupMenu();
        if (!menu) return 0;
        const bool child = (record->style & WS_CHILD) != 0;
        try {   // a menu half made when memory ran out goes
            AppendMenu(menu, MF_STRING, SC_RESTORE, "&Restore");
            AppendMenu(menu, MF_STRING, SC_MOVE, "&Move");
            AppendMenu(menu, MF_STRING, SC_SIZE, "&Size");
            AppendMenu(menu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
            AppendMenu(menu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
            AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
            AppendMenu(menu, MF_STRING, SC_CLOSE, child ? "&Close\tCtrl+F4" : "&Close\tAlt+F4");
            SetProp(window, kSystemMenuProperty, menu);
        } catch (...) {
            DestroyMenu(menu);
            throw;
        }
        return menu;
    });
}
