// The modal loop of an open menu: a menu bar with its popups and cascades,
// or a lone popup (the system menu, TrackPopupMenu), followed with the mouse
// (the owner holds the capture) and the keyboard (arrows, Return, Escape,
// mnemonics, Alt or F10 to leave). The owner hears WM_INITMENU once and
// WM_INITMENUPOPUP before each popup opens; a chosen item is posted as
// WM_COMMAND (WM_SYSCOMMAND for the system menu) after the menu has closed.
#include <algorithm>
#include <cctype>

#include "controls/controls_internal.h"
#include "controls/menu_internal.h"
#include "display/backend.h"
#include "gdi/no_memory_guard.h"
#include "user/input_internal.h"
#include "user/nonclient.h"

namespace controls {
namespace {

// Tracks an open menu as a stack of levels: the root bar or popup at the bottom and each cascade
// above the level that opened it. Run wraps TrackUntilDone, which takes messages and turns them,
// through OnMouse and OnKey, into Select, OpenSelected and Choose calls on that stack. A level's
// window of 0 marks the bar, and much of the code branches on it. Choosing or cancelling only sets
// flags; the loop then ends, CloseAll removes the windows, and Deliver posts the command. One
// process-wide flag, held by TrackingScope, keeps a second menu from being tracked meanwhile.
struct Level {
    HMENU menu = 0;
    HWND window = 0;        // 0 for the menu bar
    int selected = -1;
    PopupLayout layout;     // popups only
    user::Rect screen;      // the popup window on screen
};

// Besides the shape of the root level, the kind decides how the result is reported: SystemMenu
// sets the high word of WM_INITMENUPOPUP to 1, posts WM_SYSCOMMAND, and treats a quick second
// press on the system-menu box as Close.
enum class Kind : uint8_t { Bar, SystemMenu, Popup };

// Grayed items count as selectable: the arrow keys may rest on them, and it is Choose and
// OpenSelected that refuse to act on them.
bool Selectable(const MenuItem& item) { return !item.IsSeparator(); }

class MenuTracker {
public:
    MenuTracker(HWND owner, HMENU menu, Kind kind) : owner_(owner), kind_(kind) {
        // The bar is already on screen, so its level exists from the start with window 0. The
        // other kinds begin with an empty stack, and OpenPopupAt pushes their root popup.
        if (kind == Kind::Bar) levels_.push_back({menu, 0, -1, {}, {}});
        root_ = menu;
    }

    // Runs the loop; returns the chosen command, or 0. However it ends
    // (memory running out included), the popups go and the mouse is let go.
    UINT Run(MenuStart start, int screenX, int screenY, char key, POINT popupAt);

private:
    bool HasBar() const { return kind_ == Kind::Bar; }
    Level& Deepest() { return levels_.back(); }
    // Looks the menu up again on each call and checks the index against its present size, because
    // the owner can change the menu while handling the messages sent during tracking. The pointer
    // refers into the menu's own item list, so it should not be kept across such a change.
    const MenuItem* SelectedItem(const Level& level) const {
        const Menu* menu = FindMenu(level.menu);
        if (!menu || level.selected < 0 || static_cast<size_t>(level.selected) >= menu->items.size())
            return nullptr;
        return &menu->items[static_cast<size_t>(level.selected)];
    }

    void TrackUntilDone(MenuStart start, int screenX, int screenY, char key, POINT popupAt);
    void CloseAll();
    void Select(size_t levelIndex, int item);
    void OpenPopupAt(HMENU popup, int indexInParent, POINT at);
    void OpenSelected(size_t levelIndex, bool selectFirst);
    void ClosePopupsAbove(size_t levelIndex);
    void MoveInPopup(int step);
    void MoveInBar(int step);
    void Choose(const MenuItem& item);
    // Ends the loop without touching the choice, so a command recorded before the call is still
    // returned by Run.
    void Cancel() { done_ = true; }
    bool HitTest(POINT p, size_t* level, int* item) const;
    bool OnSystemMenuBox(POINT p) const;

    void OnMouse(const MSG& msg);
    void OnKey(WPARAM key);
    bool OnMnemonic(char c);
    POINT PopupPlaceForBarItem(int item) const;

    HWND owner_;
    Kind kind_;
    HMENU root_ = 0;
    std::vector<Level> levels_;
    bool done_ = false;
    UINT chosen_ = 0;
    // Kept apart from done_, since tracking also ends by cancelling, by WM_QUIT or by losing the
    // capture, and Run must answer 0 then.
    bool haveChoice_ = false;
    DWORD openedAt = 0;   // the time of the message that opened the menu
};

// The frame layout is relative to the window's top left corner, so the box is shifted by the
// window's screen position before the test.
bool MenuTracker::OnSystemMenuBox(POINT p) const {
    const user::Window* window = user::Find(owner_);
    if (!window) return false;
    const user::Rect screen = user::ScreenRectOf(*window);
    return user::LayoutFrame(*window).systemMenuBox.Offset(screen.left, screen.top).Contains(p.x, p.y);
}

void MenuTracker::Select(size_t levelIndex, int item) {
    Level& level = levels_[levelIndex];
    // Selecting the same item again must do nothing: going on would close the cascade already open
    // from it and repeat WM_MENUSELECT.
    if (level.selected == item) return;
    // Popups above belong to the item being left, so they go before the selection changes.
    ClosePopupsAbove(levelIndex);
    level.selected = item;
    if (level.window) ShowPopupView(level.window, level.menu, item);
    else RedrawMenuBar(owner_, item);
    // With item -1, or an index the menu no longer has, there is nothing to report and no
    // WM_MENUSELECT is sent.
    if (const MenuItem* chosen = SelectedItem(level))
        SendMessage(owner_, WM_MENUSELECT, chosen->IsPopup() ? chosen->popup : chosen->id,
                    MAKELONG(static_cast<WORD>(chosen->flags), level.menu));
}

// Removes levels from the deepest down, leaving levelIndex itself on top. With three levels and
// levelIndex 0, levels 2 and 1 go and level 0 stays.
void MenuTracker::ClosePopupsAbove(size_t levelIndex) {
    while (levels_.size() > levelIndex + 1) {
        if (levels_.back().window) DestroyWindow(levels_.back().window);
        levels_.pop_back();
    }
}

void MenuTracker::OpenPopupAt(HMENU popup, int indexInParent, POINT at) {
    // Must come before LayoutPopup: the owner may add, remove or gray items in answer, and the
    // size and rows have to be measured from the result.
    SendMessage(owner_, WM_INITMENUPOPUP, popup,
                MAKELONG(static_cast<WORD>(indexInParent), kind_ == Kind::SystemMenu ? 1 : 0));
    Level level;
    level.menu = popup;
    level.layout = LayoutPopup(popup);
    const int border = GetSystemMetrics(SM_CXBORDER);
    const int width = level.layout.width + 2 * border;
    const int height = level.layout.height + 2 * border;
    // Kept on the screen: moved left or up when it would run off.
    const int x = std::max(0, std::min<int>(at.x, GetSystemMetrics(SM_CXSCREEN) - width));
    // The outer max wins for a popup taller than the screen, which then starts at 0. On a
    // 480-pixel screen, a 200-pixel popup asked for at 400 is placed at min(400, 280) = 280.
    const int y = std::max(0, std::min<int>(at.y, GetSystemMetrics(SM_CYSCREEN) - height));
    level.window = CreateWindow(kPopupMenuClass, "", WS_POPUP | WS_BORDER, x, y, width, height, owner_,
                                0, 0, nullptr);
    if (!level.window) return;
    // The area inside the border, not the whole window: the layout's rows are measured from its
    // top, and HitTest and the placing of cascades rely on that.
    level.screen = {x + border, y + border, x + width - border, y + height - border};
    const HWND window = level.window;
    try {   // recorded at once, so that the popup goes with the tracking however it ends
        levels_.push_back(std::move(level));
    } catch (...) {
        DestroyWindow(window);
        throw;
    }
    ShowWindow(window, SW_SHOWNOACTIVATE);
    ShowPopupView(window, popup, -1);
}

// Gives the screen point one pixel below the item's rectangle, aligned with its left edge. The
// item rectangles are relative to the window, hence the added screen origin. A vanished window or
// a bad index gives (0, 0).
POINT MenuTracker::PopupPlaceForBarItem(int item) const {
    const user::Window* window = user::Find(owner_);
    if (!window) return {0, 0};
    const std::vector<user::Rect> rects = MenuBarItemRects(*window);
    if (item < 0 || static_cast<size_t>(item) >= rects.size()) return {0, 0};
    const user::Rect screen = user::ScreenRectOf(*window);
    return {static_cast<int16_t>(screen.left + rects[static_cast<size_t>(item)].left),
            static_cast<int16_t>(screen.top + rects[static_cast<size_t>(item)].bottom + 1)};
}

void MenuTracker::OpenSelected(size_t levelIndex, bool selectFirst) {
    Level& level = levels_[levelIndex];
    const MenuItem* item = SelectedItem(level);
    // Callers may pass through here after any selection: an item with no popup, or a grayed one,
    // simply opens nothing.
    if (!item || !item->IsPopup() || item->IsGrayed()) return;
    ClosePopupsAbove(levelIndex);
    POINT at;
    if (!level.window) {
        at = PopupPlaceForBarItem(level.selected);
    } else {
        const user::Rect& row = level.layout.rows[static_cast<size_t>(level.selected)];
        // A cascade overlaps its parent by 4 pixels and starts level with the row that opens it:
        // with the parent's inner right edge at 200, it is placed at 196 before being kept on the
        // screen.
        at = {static_cast<int16_t>(level.screen.right - 4), static_cast<int16_t>(level.screen.top + row.top)};
    }
    // The level is indexed afresh here, and OpenPopupAt then pushes onto levels_, which can move
    // the elements, so the reference taken at the top must not be used after this call.
    OpenPopupAt(item->popup, levels_[levelIndex].selected, at);
    if (selectFirst) MoveInPopup(+1);
}

// Steps from the selected row, wrapping at both ends and skipping separators, and hands the row
// found to Select. At most count rows are tried, so a menu of separators alone ends the search
// with the selection unchanged.
void MenuTracker::MoveInPopup(int step) {
    Level& level = Deepest();
    const Menu* menu = FindMenu(level.menu);
    if (!menu || menu->items.empty() || !level.window) return;
    const int count = static_cast<int>(menu->items.size());
    int index = level.selected;
    for (int tries = 0; tries < count; ++tries) {
        // Adding count keeps the remainder from going negative: with 5 rows, up from row 0 is (0 -
        // 1 + 5) % 5 = 4, and down from row 4 is 10 % 5 = 0. With nothing selected, down starts at
        // the first row and up at the last.
        index = index < 0 ? (step > 0 ? 0 : count - 1) : (index + step + count) % count;
        if (Selectable(menu->items[static_cast<size_t>(index)])) {
            Select(levels_.size() - 1, index);
            return;
        }
    }
}

void MenuTracker::MoveInBar(int step) {
    if (!HasBar()) return;
    const Menu* menu = FindMenu(levels_[0].menu);
    if (!menu || menu->items.empty()) return;
    // Read before Select, which closes the popups and would make this false every time the item
    // changes. An open menu thus stays open as the arrows move along the bar, while a closed bar
    // only moves its highlight.
    const bool wasOpen = levels_.size() > 1;
    const int count = static_cast<int>(menu->items.size());
    const int index = (std::max(levels_[0].selected, 0) + step + count) % count;
    Select(0, index);
    if (wasOpen) OpenSelected(0, true);
}

// Grayed items, separators and items with a popup leave the menu open. Anything else records its
// id and stops the loop; nothing is posted from here, as the popups are still up.
void MenuTracker::Choose(const MenuItem& item) {
    if (item.IsGrayed() || item.IsSeparator()) return;
    if (item.IsPopup()) return;
    chosen_ = item.id;
    haveChoice_ = true;
    done_ = true;
}

bool MenuTracker::HitTest(POINT p, size_t* levelOut, int* itemOut) const {
    // Deepest level first, because a cascade lies over part of its parent and the one on top must
    // get the point.
    for (size_t i = levels_.size(); i-- > 0;) {
        const Level& level = levels_[i];
        if (level.window) {
            if (!level.screen.Contains(p.x, p.y)) continue;
            const int y = p.y - level.screen.top;
            for (size_t row = 0; row < level.layout.rows.size(); ++row)
                if (y >= level.layout.rows[row].top && y < level.layout.rows[row].bottom) {
                    *levelOut = i;
                    *itemOut = static_cast<int>(row);
                    return true;
                }
            *levelOut = i;
            *itemOut = -1;
            // Inside a popup but on no row still counts as a hit, with item -1, so a press there
            // does not cancel the menu as a press outside does.
            return true;
        }
        const user::Window* window = user::Find(owner_);
        if (!window) continue;
        const user::Rect screen = user::ScreenRectOf(*window);
        const std::vector<user::Rect> rects = MenuBarItemRects(*window);
        for (size_t k = 0; k < rects.size(); ++k)
            if (rects[k].Offset(screen.left, screen.top).Contains(p.x, p.y)) {
                *levelOut = i;
                *itemOut = static_cast<int>(k);
                return true;
            }
    }
    return false;
}

void MenuTracker::OnMouse(const MSG& msg) {
    // The coordinates are read as signed 16-bit values, since with the mouse captured they can lie
    // left of or above the client area: 0xFFFB means -5, not 65531.
    POINT p{static_cast<int16_t>(LOWORD(static_cast<DWORD>(msg.lParam))),
            static_cast<int16_t>(HIWORD(static_cast<DWORD>(msg.lParam)))};
    ClientToScreen(msg.hwnd, &p);
    size_t level = 0;
    int item = -1;
    const bool over = HitTest(p, &level, &item);
    switch (msg.message) {
    case WM_MOUSEMOVE:
        // Leaving the menus keeps the selection and the open popups as they are.
        if (!over) return;
        if (!levels_[level].window) {
            // Across the bar the open popup follows the mouse.
            if (item != levels_[level].selected && levels_.size() > 1) {
                Select(level, item);
                OpenSelected(level, false);
            } else if (item != levels_[level].selected) {
                Select(level, item);
            }
            return;
        }
        if (item < 0) return;
        // Resting on the row whose cascade is open changes nothing, so the cascade survives the
        // mouse coming back to its parent row. A different row closes it and opens its own, if it
        // has one.
        if (item != levels_[level].selected) {
            Select(level, item);
            OpenSelected(level, false);
        }
        return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A second press on the system-menu box: a double click, which closes the window.
        if (kind_ == Kind::SystemMenu && OnSystemMenuBox(p)) {
            // The unsigned difference stays right when the millisecond clock wraps. Opened at 1000
            // and pressed again at 1300, with a double-click time of 500, 300 is within the limit
            // and SC_CLOSE is chosen; a later press only closes the menu.
            if (msg.time - openedAt <= GetDoubleClickTime()) {
                chosen_ = SC_CLOSE;
                haveChoice_ = true;
            }
            Cancel();
            return;
        }
        if (!over) {
            Cancel();
            return;
        }
        if (!levels_[level].window) {
            // Pressing the item whose popup is open folds the popup away but keeps the bar in
            // tracking, with the item still highlighted.
            if (item == levels_[level].selected && levels_.size() > 1) {
                ClosePopupsAbove(level);
                return;
            }
            Select(level, item);
            OpenSelected(level, false);
        } else if (item >= 0) {
            Select(level, item);
        }
        return;
    case WM_LBUTTONUP:
        // Releases over the bar or outside the menus are ignored, so the click that opened a popup
        // from the bar does not close it on release. Within a popup, press-drag-release and a
        // separate click both end here.
        if (over && levels_[level].window && item >= 0) {
            const MenuItem* chosen = SelectedItem(levels_[level]);
            if (chosen) Choose(*chosen);
        }
        return;
    case WM_RBUTTONDOWN:
        if (!over) Cancel();
        return;
    default: return;
    }
}

// Searches the deepest level only, and the first match wins. It returns true for a grayed match
// too: nothing happens then, but the caller does not beep as it does for a letter no item has.
bool MenuTracker::OnMnemonic(char c) {
    Level& level = Deepest();
    const Menu* menu = FindMenu(level.menu);
    if (!menu) return false;
    const char wanted = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        if (item.IsSeparator() || MnemonicOf(LabelPart(item.text)) != wanted) continue;
        Select(levels_.size() - 1, static_cast<int>(i));
        if (item.IsPopup()) OpenSelected(levels_.size() - 1, true);
        else Choose(item);
        return true;
    }
    return false;
}

void MenuTracker::OnKey(WPARAM key) {
    const bool inBar = !Deepest().window;
    switch (key) {
    case VK_ESCAPE:
        // Escape steps back one level at a time: from a bar's popup to the bar alone, and from
        // there out of the menu. A lone root popup has no bar beneath it and is cancelled
        // directly.
        if (levels_.size() > 1 || (!HasBar() && !levels_.empty())) {
            if (levels_.size() == 1) {
                Cancel();
                return;
            }
            ClosePopupsAbove(levels_.size() - 2);
            return;
        }
        Cancel();
        return;
    case VK_MENU:
    case VK_F10: Cancel(); return;
    case VK_LEFT:
        // Left closes a cascade only when one is open, which takes more than two levels with a bar
        // (bar, popup, cascade) and more than one without. Otherwise it moves to the neighbouring
        // bar item, which does nothing when there is no bar.
        if (levels_.size() > (HasBar() ? 2u : 1u)) ClosePopupsAbove(levels_.size() - 2);
        else MoveInBar(-1);
        return;
    case VK_RIGHT:
        if (!inBar) {
            const MenuItem* item = SelectedItem(Deepest());
            // A grayed item with a popup also stops here: OpenSelected refuses it, and the key
            // does not go on to the next bar item.
            if (item && item->IsPopup()) {
                OpenSelected(levels_.size() - 1, true);
                return;
            }
        }
        MoveInBar(+1);
        return;
    case VK_UP:
    case VK_DOWN:
        if (inBar) OpenSelected(0, true);
        else MoveInPopup(key == VK_DOWN ? +1 : -1);
        return;
    case VK_RETURN: {
        const MenuItem* item = SelectedItem(Deepest());
        if (!item) return;
        if (item->IsPopup()) OpenSelected(levels_.size() - 1, true);
        else Choose(*item);
        return;
    }
    default:
        // The virtual-key codes of digits and letters equal their ASCII values, so the key can be
        // passed on as a character; OnMnemonic lowers its case.
        if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) {
            if (!OnMnemonic(static_cast<char>(key))) MessageBeep(0);
        }
        return;
    }
}

// Both ways out go through CloseAll before anything leaves this method, so the callers deliver the
// command only once the menu's windows are gone.
UINT MenuTracker::Run(MenuStart start, int screenX, int screenY, char key, POINT popupAt) {
    try {
        TrackUntilDone(start, screenX, screenY, key, popupAt);
    } catch (...) {
        CloseAll();
        throw;
    }
    CloseAll();
    return haveChoice_ ? chosen_ : 0;
}

// The loop's calls answer for themselves: a message that could not be taken
// for want of memory does not end the tracking.
void MenuTracker::TrackUntilDone(MenuStart start, int screenX, int screenY, char key, POINT popupAt) {
    const gdi::OutsideGuardedCalls loop;
    openedAt = GetMessageTime();
    // Sent before any item is selected or popup opened, so the owner can bring the menu up to date
    // first.
    SendMessage(owner_, WM_INITMENU, root_, 0);
    SetCapture(owner_);
    if (HasBar()) {
        if (start == MenuStart::Mouse) {
            size_t level = 0;
            int item = -1;
            // The press that started the tracking is not seen by the loop, so its point is
            // resolved here. A point on no bar item ends the tracking at once.
            if (HitTest({static_cast<int16_t>(screenX), static_cast<int16_t>(screenY)}, &level, &item)) {
                Select(0, item);
                OpenSelected(0, false);
            } else {
                done_ = true;
            }
        } else if (key) {
            if (!OnMnemonic(key)) {
                MessageBeep(0);
                done_ = true;
            }
        } else {
            // Entered from the keyboard with no letter, the bar highlights its first item but
            // opens nothing until an arrow, Return or a mnemonic asks for it.
            Select(0, 0);
        }
    } else {
        OpenPopupAt(root_, 0, popupAt);
        // Only a keyboard start selects a first row; after a mouse start the popup shows with no
        // row selected.
        if (start == MenuStart::Keyboard) MoveInPopup(+1);
    }
    while (!done_) {
        MSG msg;
        if (!PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            // Nothing to do until the next input: wait for it rather than spin.
            display::TimedEvent waited;
            // When input has ended or waiting fails, no message could finish the menu, so tracking
            // stops with no choice.
            if (display::CurrentBackend().InputEnded() || !display::CurrentBackend().WaitIdle(&waited)) break;
            user::AcceptWaitedEvent(waited);
            continue;
        }
        if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) OnMouse(msg);
        else if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) OnKey(msg.wParam);
        else if (msg.message == WM_QUIT) {
            // Posted again because this loop has already taken it off the queue; the application's
            // own loop still has to see it to quit.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        } else if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) {
            // Paints, timers and the like go on while the menu is open. Key releases and
            // characters are dropped, so no window receives typing meant for the menu.
            DispatchMessage(&msg);
        }
        // Checked after each message, since a dispatched one may have moved the capture elsewhere;
        // without it, mouse input would no longer reach the menu. A choice just made is kept.
        if (GetCapture() != owner_ && !done_) break;   // someone took the mouse away
    }
}

// Allocates nothing that can fail it: what cannot be redrawn for want of
// memory is redrawn with the next paint.
void MenuTracker::CloseAll() {
    try {
        ClosePopupsAbove(0);
    } catch (...) {
    }
    // ClosePopupsAbove(0) leaves the root level. Its window is destroyed here for a lone popup,
    // while a bar has window 0 and is only redrawn without a highlight.
    if (!levels_.empty() && levels_[0].window) DestroyWindow(levels_[0].window);
    // Released only if the owner still holds it, so that a window which has taken the capture
    // meanwhile keeps it.
    if (GetCapture() == owner_) ReleaseCapture();
    try {
        if (HasBar()) RedrawMenuBar(owner_, -1);
    } catch (...) {
    }
}

void Deliver(HWND owner, Kind kind, UINT command) {
    // Command 0 stands for no choice, so an item whose id is 0 posts nothing. The owner is checked
    // because it may have been destroyed while its menu was tracked.
    if (!command || !IsWindow(owner)) return;
    PostMessage(owner, kind == Kind::SystemMenu ? WM_SYSCOMMAND : WM_COMMAND, command, 0);
}

bool& Tracking() {
    static bool tracking = false;
    return tracking;
}

// While a menu is tracked, however the tracking ends.
class TrackingScope {
public:
    TrackingScope() { Tracking() = true; }
    ~TrackingScope() { Tracking() = false; }
    TrackingScope(const TrackingScope&) = delete;
    TrackingScope& operator=(const TrackingScope&) = delete;
};

}  // namespace

void TrackMenuBar(HWND window, MenuStart start, int screenX, int screenY, char key) {
    const HMENU bar = GetMenu(window);
    if (!bar || Tracking()) return;
    // Alt+Space asks for the system menu. It is handed over before a TrackingScope is made here,
    // as TrackSystemMenu returns at once when the flag is already set.
    if (start == MenuStart::Keyboard && key == ' ') {
        TrackSystemMenu(window);
        return;
    }
    UINT command = 0;
    {
        const TrackingScope tracking;
        MenuTracker tracker(window, bar, Kind::Bar);
        command = tracker.Run(start, screenX, screenY, key, {0, 0});
    }
    Deliver(window, Kind::Bar, command);
}

void TrackSystemMenu(HWND window) {
    const HMENU menu = GetSystemMenu(window, FALSE);
    const user::Window* record = user::Find(window);
    if (!menu || !record || Tracking()) return;
    // Only what the window can do now is offered.
    const bool iconic = record->iconic;
    // A minimized window can keep its maximized state for later, but counts only as iconic here;
    // so Restore and Move are offered for it, and Size is not.
    const bool maximized = record->maximized && !iconic;
    const auto offer = [menu](WPARAM command, bool can) { EnableMenuItem(menu, command, can ? MF_ENABLED : MF_GRAYED); };
    offer(SC_RESTORE, iconic || maximized);
    offer(SC_MOVE, !maximized);
    offer(SC_SIZE, (record->style & WS_THICKFRAME) && !iconic && !maximized);
    offer(SC_MINIMIZE, (record->style & WS_MINIMIZEBOX) && !iconic);
    offer(SC_MAXIMIZE, (record->style & WS_MAXIMIZEBOX) && !maximized);
    const user::Rect screen = user::ScreenRectOf(*record);
    const user::FrameInsets insets = user::InsetsOf(*record);
    // Just under the caption, overlapping it by one pixel: with the window's top at 100, a border
    // of 4 and a caption height of 20, the popup starts at 100 + 4 + 20 - 1 = 123.
    const POINT at{static_cast<int16_t>(screen.left + insets.border),
                   static_cast<int16_t>(screen.top + insets.border + GetSystemMetrics(SM_CYCAPTION) - 1)};
    UINT command = 0;
    {
        const TrackingScope tracking;
        MenuTracker tracker(window, menu, Kind::SystemMenu);
        command = tracker.Run(MenuStart::Mouse, 0, 0, 0, at);
    }
    Deliver(window, Kind::SystemMenu, command);
}

}  // namespace controls

// The flags, the reserved value and the rectangle are ignored. TRUE means that the menu was
// tracked, even if nothing was chosen; FALSE means an unknown menu, a bad owner, another menu
// being tracked, or memory running out.
BOOL TrackPopupMenu(HMENU menu, UINT, int x, int y, int, HWND owner, const RECT*) {
    return gdi::AnswerOrOnNoMemory<BOOL>(FALSE, [&]() -> BOOL {
        if (!controls::FindMenu(menu) || !IsWindow(owner) || controls::Tracking()) return FALSE;
        UINT command = 0;
        {
            const controls::TrackingScope tracking;
            controls::MenuTracker tracker(owner, menu, controls::Kind::Popup);
            command = tracker.Run(controls::MenuStart::Mouse, 0, 0, 0,
                                  {static_cast<int16_t>(x), static_cast<int16_t>(y)});
        }
        controls::Deliver(owner, controls::Kind::Popup, command);
        return TRUE;
    });
}
