// The single-selection "listbox" control: strings (kept sorted with
// LBS_SORT) with item data, one selected item shown highlighted, chosen with
// the mouse or the arrow keys; with LBS_NOTIFY the parent hears
// LBN_SELCHANGE and LBN_DBLCLK.
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "controls/controls_internal.h"

namespace controls {
namespace {

// Keeps one ListState per window in States() and handles its messages in ListBoxProcedure, which
// passes the LB_ range on to ListMessage. Mouse and keyboard input is turned into an item index
// and goes through SelectByUser, the one place that sends LBN_SELCHANGE; selection set by message
// bypasses it and stays silent. Changes to items, selection or top row end in Redraw, which syncs
// the scroll bar before asking for a repaint, and Paint then draws from the state alone. State is
// set up at WM_CREATE and must be dropped at WM_NCDESTROY.
struct Item {
    std::string text;
    DWORD data = 0;
};

struct ListState {
    std::vector<Item> items;
    // Index into items, -1 for none. Inserting and deleting must shift it so that it stays on the
    // same item.
    int selected = -1;
    // Index of the item drawn in the first row.
    int top = 0;
    // True between button down and button up, while mouse moves drag the selection.
    bool tracking = false;
    bool scrolls = false;   // made with WS_VSCROLL: the list's own vertical bar
};


StateTable<ListState>& States() {
    static StateTable<ListState> table;
    return table;
}

DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)); }
int ItemHeight(HWND window) { return LineHeightOf(FontOf(window)); }

// Counts whole rows only: a client 100 high with 16-pixel rows gives 6, though Paint also draws
// the cut-off seventh. Both lower limits of 1 matter: the inner one prevents a division by zero,
// the outer one keeps paging and KeepVisible working in a window lower than one row.
int VisibleRows(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return std::max(1, client.bottom / std::max(1, ItemHeight(window)));
}

// Scrolls by the least amount that shows the selection. With 5 rows and top 0, selecting item 7
// sets top to 3, so rows 3 to 7 show and 7 is the last. Without a selection the top row stays. It
// changes state only, so callers follow it with Redraw.
void KeepVisible(HWND window, ListState& state) {
    if (state.selected < 0) return;
    const int rows = VisibleRows(window);
    if (state.selected < state.top) state.top = state.selected;
    if (state.selected >= state.top + rows) state.top = state.selected - rows + 1;
}

void Paint(HWND window) {
    const ListState& state = States().Of(window);
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    // The whole client is filled here because WM_ERASEBKGND does nothing; rows below the last item
    // would otherwise keep old pixels.
    FillColor(dc, 0, 0, client.right, client.bottom, GetSysColor(COLOR_WINDOW));
    const int height = ItemHeight(window);
    const bool focused = GetFocus() == window;
    for (int i = state.top; i < static_cast<int>(state.items.size()); ++i) {
        const int y = (i - state.top) * height;
        if (y >= client.bottom) break;
        RECT row;
        SetRect(&row, 0, y, client.right, y + height);
        const bool selected = i == state.selected;
        if (selected) FillColor(dc, row.left, row.top, row.right, row.bottom, GetSysColor(COLOR_HIGHLIGHT));
        RECT text = row;
        text.left = 2;
        DrawLabel(dc, FontOf(window), state.items[static_cast<size_t>(i)].text, text,
                  DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER,
                  GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        // The focus frame goes on last, over the highlight and text, and only while this window
        // has the focus; that is why focus changes cause a repaint.
        if (selected && focused) DrawFocusRect(dc, row);
    }
    EndPaint(window, &paint);
}

// The scroll bar's range is the rows that can scroll out of view; when
// every row fits the range is empty and the bar hides.
void SyncScrollBar(HWND window, ListState& state) {
    if (!state.scrolls) return;
    const int hidden = std::max(0, static_cast<int>(state.items.size()) - VisibleRows(window));
    // OnScroll and LB_SETTOPINDEX may leave top too large or negative and count on this clamp.
    // With 10 items and 6 visible rows the limit is 4, so a top of 9 becomes 4.
    state.top = std::clamp(state.top, 0, hidden);
    // Range first without redrawing, then position with redrawing, so the bar is drawn once with
    // both values in place.
    SetScrollRange(window, SB_VERT, 0, hidden, FALSE);
    SetScrollPos(window, SB_VERT, state.top, TRUE);
}

// The scroll bar is synced first because that may change the top row which the repaint uses.
// Nothing is erased, since Paint covers the whole client.
void Redraw(HWND window) {
    SyncScrollBar(window, States().Of(window));
    InvalidateRect(window, nullptr, FALSE);
}

// Moves the top row without touching the selection. The steps here are not limited one by one; for
// a list with a bar, Redraw brings the result into range.
void OnScroll(HWND window, WPARAM code, LPARAM lParam) {
    ListState& state = States().Of(window);
    const int rows = VisibleRows(window);
    switch (code) {
    case SB_LINEUP: --state.top; break;
    case SB_LINEDOWN: ++state.top; break;
    // A page keeps one row in common with the one before: with 6 visible rows it moves by 5.
    case SB_PAGEUP: state.top -= rows - 1; break;
    case SB_PAGEDOWN: state.top += rows - 1; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: state.top = static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))); break;
    case SB_TOP: state.top = 0; break;
    // The item count lies past the last valid top row and is cut down to it by the clamp in
    // SyncScrollBar.
    case SB_BOTTOM: state.top = static_cast<int>(state.items.size()); break;
    default: return;
    }
    Redraw(window);
}

// Selects `index` (clamped) as the user did, telling the parent when it changed.
void SelectByUser(HWND window, int index) {
    ListState& state = States().Of(window);
    if (state.items.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(state.items.size()) - 1);
    // No change means no repaint and no notice, so moving the mouse within a row or pressing an
    // arrow at either end of the list stays silent.
    if (index == state.selected) return;
    state.selected = index;
    KeepVisible(window, state);
    Redraw(window);
    // Sent last, when the state is already updated, so a parent that answers with LB_GETCURSEL
    // reads the new selection.
    if (StyleOf(window) & LBS_NOTIFY) NotifyParent(window, LBN_SELCHANGE);
}

// The row under a mouse point, not limited to existing items; SelectByUser clamps it. With
// 16-pixel rows and top 5, y 40 gives item 7. The coordinate is read as signed because a captured
// mouse can be above the window.
int IndexAt(HWND window, LPARAM lParam) {
    const int y = static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)));
    const ListState& state = States().Of(window);
    // Needs its own case: -3 / 16 truncates to 0 and would give the top row. One above the top
    // makes a drag past the upper edge scroll up one row per mouse move.
    if (y < 0) return state.top - 1;
    return state.top + y / std::max(1, ItemHeight(window));
}

// Returns the index where the item ended up, or LB_ERR. A null text is stored as an empty string.
// Without LBS_SORT a negative index appends, while one beyond the end is refused; an index equal
// to the count is valid and also appends.
LRESULT Insert(HWND window, int index, const char* text) {
    ListState& state = States().Of(window);
    Item item{text ? text : "", 0};
    size_t at;
    if (StyleOf(window) & LBS_SORT) {
        // upper_bound puts a new item after those that compare equal, so duplicates keep the order
        // they were added in. Case is ignored here just as in FindString.
        at = static_cast<size_t>(std::upper_bound(state.items.begin(), state.items.end(), item,
                                                  [](const Item& a, const Item& b) {
                                                      return strcasecmp(a.text.c_str(), b.text.c_str()) < 0;
                                                  }) -
                                 state.items.begin());
    } else if (index < 0 || index > static_cast<int>(state.items.size())) {
        if (index >= 0) return LB_ERR;
        at = state.items.size();
    } else {
        at = static_cast<size_t>(index);
    }
    state.items.insert(state.items.begin() + static_cast<long>(at), item);
    // Keeps the highlight on the same item: with item 2 selected, inserting at 2 or before makes
    // it 3. A selection of -1 is below any position and stays.
    if (state.selected >= static_cast<int>(at)) ++state.selected;
    Redraw(window);
    return static_cast<LRESULT>(at);
}

// The first item from after `start` (wrapping) whose text begins with (or,
// exactly, equals) `text`, case ignored.
enum class Match : uint8_t { Prefix, Exact };
LRESULT FindString(const ListState& state, int start, const char* text, Match match) {
    const int count = static_cast<int>(state.items.size());
    if (!text || count == 0) return LB_ERR;
    const size_t length = std::strlen(text);
    for (int k = 1; k <= count; ++k) {
        // With 3 items and start 2 the order is 0, 1, 2, so the start item itself is tried last. A
        // negative start counts as -1, which makes item 0 the first one tried.
        const int i = ((start < 0 ? -1 : start) + k) % count;
        const std::string& candidate = state.items[static_cast<size_t>(i)].text;
        const bool found = match == Match::Exact
                               ? strcasecmp(candidate.c_str(), text) == 0
                               : strncasecmp(candidate.c_str(), text, length) == 0;
        if (found) return i;
    }
    return LB_ERR;
}

// Reads the index as a signed 16-bit value, the same way ListMessage computes its own index, so a
// case may use that index once this check passes. 0xFFFF becomes -1 and is refused; an empty list
// refuses every index.
bool ValidIndex(const ListState& state, WPARAM index) {
    return static_cast<size_t>(static_cast<int16_t>(index)) < state.items.size() &&
           static_cast<int16_t>(index) >= 0;
}

// Works out a target index and leaves the limits to SelectByUser. With nothing selected, down goes
// from -1 to item 0, and up also picks item 0.
LRESULT OnKeyDown(HWND window, WPARAM key) {
    ListState& state = States().Of(window);
    const int rows = VisibleRows(window);
    switch (key) {
    case VK_UP:
    case VK_LEFT: SelectByUser(window, state.selected < 0 ? 0 : state.selected - 1); return 0;
    case VK_DOWN:
    case VK_RIGHT: SelectByUser(window, state.selected + 1); return 0;
    case VK_PRIOR: SelectByUser(window, state.selected - (rows - 1)); return 0;
    case VK_NEXT: SelectByUser(window, state.selected + (rows - 1)); return 0;
    case VK_HOME: SelectByUser(window, 0); return 0;
    case VK_END: SelectByUser(window, static_cast<int>(state.items.size()) - 1); return 0;
    default: return 0;
    }
}

LRESULT OnChar(HWND window, WPARAM code) {
    // A letter selects the next item that starts with it.
    const char text[2] = {static_cast<char>(code & 0xFF), '\0'};
    // Control codes such as Enter or Tab do not search. The unsigned cast keeps characters from
    // 0x80 up, which would be negative where char is signed and be dropped here.
    if (static_cast<unsigned char>(text[0]) < 0x20) return 0;
    const ListState& state = States().Of(window);
    // The search starts after the selection, so pressing the same letter again steps through the
    // items that begin with it and then wraps.
    const LRESULT found = FindString(state, state.selected, text, Match::Prefix);
    if (found != LB_ERR) SelectByUser(window, static_cast<int>(found));
    return 0;
}

LRESULT ListMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ListState& state = States().Of(window);
    // Taken before any change: LB_DELETESTRING relies on this when it returns count - 1 as the
    // number of items left.
    const int count = static_cast<int>(state.items.size());
    const int index = static_cast<int16_t>(wParam);
    switch (message) {
    case LB_ADDSTRING: return Insert(window, -1, static_cast<const char*>(LParamToPointer(lParam)));
    case LB_INSERTSTRING:
        return Insert(window, index, static_cast<const char*>(LParamToPointer(lParam)));
    case LB_DELETESTRING:
        if (!ValidIndex(state, wParam)) return LB_ERR;
        state.items.erase(state.items.begin() + index);
        // Deleting the selected item leaves no selection. Deleting one before it moves the index
        // down: with 5 selected, deleting item 2 makes it 4.
        if (state.selected == index) state.selected = -1;
        else if (state.selected > index) --state.selected;
        state.top = std::min(state.top, std::max(0, count - 1));
        Redraw(window);
        return count - 1;
    case LB_RESETCONTENT:
        state.items.clear();
        state.selected = -1;
        state.top = 0;
        Redraw(window);
        return 0;
    case LB_SETCURSEL:
        // An invalid index, typically -1, is how a caller clears the selection; the result is
        // LB_ERR even then.
        if (!ValidIndex(state, wParam)) {
            state.selected = -1;
            Redraw(window);
            return LB_ERR;
        }
        state.selected = index;
        KeepVisible(window, state);
        Redraw(window);
        return index;
    case LB_GETCURSEL: return state.selected;
    case LB_GETTEXT: {
        if (!ValidIndex(state, wParam)) return LB_ERR;
        char* out = static_cast<char*>(LParamToPointer(lParam));
        const std::string& text = state.items[static_cast<size_t>(index)].text;
        // Copies the terminating zero too, so the buffer needs one byte more than the length
        // returned here and by LB_GETTEXTLEN. With a null buffer only the length is returned.
        if (out) std::memcpy(out, text.c_str(), text.size() + 1);
        return static_cast<LRESULT>(text.size());
    }
    case LB_GETTEXTLEN:
        if (!ValidIndex(state, wParam)) return LB_ERR;
        return static_cast<LRESULT>(state.items[static_cast<size_t>(index)].text.size());
    case LB_GETCOUNT: return count;
    case LB_FINDSTRING:
        return FindString(state, index, static_cast<const char*>(LParamToPointer(lParam)), Match::Prefix);
    case LB_FINDSTRINGEXACT:
        return FindString(state, index, static_cast<const char*>(LParamToPointer(lParam)), Match::Exact);
    case LB_SELECTSTRING: {
        const LRESULT found =
            FindString(state, index, static_cast<const char*>(LParamToPointer(lParam)), Match::Prefix);
        // Goes through LB_SETCURSEL so that the match is scrolled into view without a notice to
        // the parent. When nothing matches, the current selection stays.
        if (found != LB_ERR) ListMessage(window, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
        return found;
    }
    case LB_GETTOPINDEX: return state.top;
    case LB_SETTOPINDEX:
        if (!ValidIndex(state, wParam)) return LB_ERR;
        state.top = index;
        Redraw(window);
        return 0;
    case LB_GETITEMDATA:
        if (!ValidIndex(state, wParam)) return LB_ERR;
        return static_cast<LRESULT>(state.items[static_cast<size_t>(index)].data);
    case LB_SETITEMDATA:
        if (!ValidIndex(state, wParam)) return LB_ERR;
        state.items[static_cast<size_t>(index)].data = static_cast<DWORD>(lParam);
        return 0;
    default: return LB_ERR;
    }
}

}  // namespace

LRESULT ListBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        // Read once at creation and kept, so later changes to the window's style do not affect
        // scrolling.
        States().Of(window).scrolls = (StyleOf(window) & WS_VSCROLL) != 0;
        SyncScrollBar(window, States().Of(window));
        return 0;
    case WM_VSCROLL: OnScroll(window, wParam, lParam); return 0;
    case WM_PAINT: Paint(window); return 0;
    // Claims the erasing as done, since Paint fills the background itself; erasing first would
    // flicker.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
        SetFocus(window);
        // With the capture, moves and the button release still arrive when the mouse leaves the
        // window during a drag.
        SetCapture(window);
        States().Of(window).tracking = true;
        SelectByUser(window, IndexAt(window, lParam));
        return 0;
    case WM_MOUSEMOVE:
        if (States().Of(window).tracking) SelectByUser(window, IndexAt(window, lParam));
        return 0;
    case WM_LBUTTONUP:
        if (States().Of(window).tracking) {
            States().Of(window).tracking = false;
            ReleaseCapture();
        }
        return 0;
    case WM_LBUTTONDBLCLK:
        // Selects before notifying, so the parent finds the double-clicked item selected. After
        // the first click it usually is already, and then only LBN_DBLCLK is sent.
        SelectByUser(window, IndexAt(window, lParam));
        if (StyleOf(window) & LBS_NOTIFY) NotifyParent(window, LBN_DBLCLK);
        return 0;
    case WM_KEYDOWN: return OnKeyDown(window, wParam);
    case WM_CHAR: return OnChar(window, wParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE: Redraw(window); return 0;
    // Asks a dialog to leave arrow keys and characters to the list instead of using them to move
    // between controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
        SetFontOf(window, static_cast<HFONT>(wParam));
        // The low word of lParam says whether to repaint. Row height is taken from the font on
        // each use, so nothing else needs updating.
        if (LOWORD(static_cast<DWORD>(lParam))) Redraw(window);
        return 0;
    case WM_GETFONT: return FontOf(window);
    case WM_NCDESTROY:
        States().Forget(window);
        ForgetFontOf(window);
        return 0;
    default:
        // LB_ messages in this range without a case get LB_ERR from ListMessage and do not reach
        // DefWindowProc.
        if (message >= LB_ADDSTRING && message <= LB_FINDSTRINGEXACT)
            return ListMessage(window, message, wParam, lParam);
        return DefWindowProc(window, message, wParam, lParam);
    }
}

// A string that could not be stored answers LB_ERRSPACE (the parent hears
// LBN_ERRSPACE with LBS_NOTIFY) and leaves the list as it was.
LRESULT ListBoxNoMemoryAnswer(HWND window, UINT message) {
    if (message == LB_ADDSTRING || message == LB_INSERTSTRING) {
        if (StyleOf(window) & LBS_NOTIFY) NotifyParent(window, LBN_ERRSPACE);
        return LB_ERRSPACE;
    }
    if (message >= LB_ADDSTRING && message <= LB_FINDSTRINGEXACT) return LB_ERR;
    return NoMemoryAnswer(window, message);
}

}  // namespace controls
