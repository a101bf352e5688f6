// The single-line "edit" control: the text with a caret and a selection
// (set with the mouse, Shift with the arrows, Home and End, EM_SETSEL),
// typing that replaces the selection, Backspace and Delete, scrolling to
// keep the caret in view, the clipboard keys, and EN_CHANGE after every
// change of the text.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "controls/controls_internal.h"
#include "platform/clipboard.h"

namespace controls {
namespace {

constexpr UINT WM_CUT = 0x0300;
constexpr UINT WM_COPY = 0x0301;
constexpr UINT WM_PASTE = 0x0302;
constexpr UINT WM_CLEAR = 0x0303;
constexpr int kMargin = 2;
constexpr size_t kDefaultLimit = 30000;
// Ctrl with a letter arrives in WM_CHAR as the letter's place in the alphabet: C is 3, V is 22, X
// is 24.
constexpr char kCtrlC = 3, kCtrlV = 22, kCtrlX = 24;

// Both ends of the selection are byte offsets from 0 to text.size(), and equal ends mean no
// selection. The caret may lie before the anchor, so code that needs the range in order uses
// Start() and End(), where End() is one past the last selected character.
struct EditState {
    std::string text;
    size_t anchor = 0;   // where the selection started
    size_t caret = 0;    // the moving end of the selection
    int scroll = 0;      // pixels of text scrolled out on the left
    size_t limit = kDefaultLimit;
    // True from button down to button up; mouse moves extend the selection only in between.
    bool selecting = false;
    size_t Start() const { return std::min(anchor, caret); }
    size_t End() const { return std::max(anchor, caret); }
};

StateTable<EditState>& States() {
    static StateTable<EditState> table;
    return table;
}

DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)); }

int XOfIndex(HWND window, const EditState& state, size_t index) {
    // The prefix is measured in one piece. With 30 pixels scrolled out and a prefix 50 wide, x is
    // 2 - 30 + 50 = 22; a boundary scrolled out on the left gets a negative x.
    return kMargin - state.scroll + TextWidthOf(FontOf(window), state.text.substr(0, index));
}

// The character boundary nearest to a client x.
size_t IndexAtX(HWND window, const EditState& state, int x) {
    size_t best = 0;
    int bestDistance = 1 << 30;
    // The loop includes the boundary after the last character. The strict comparison gives a tie
    // to the earlier one: with boundaries at 2, 10 and 18, x = 6 picks index 0 and x = 7 picks
    // index 1. Every step measures a prefix again, so the cost grows quickly with long text.
    for (size_t i = 0; i <= state.text.size(); ++i) {
        const int distance = std::abs(XOfIndex(window, state, i) - x);
        if (distance < bestDistance) bestDistance = distance, best = i;
    }
    return best;
}

int TextTop(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    // Centres the line; a font taller than the control starts at 0 instead of above the top edge.
    return std::max(0, (client.bottom - LineHeightOf(FontOf(window))) / 2);
}

void KeepCaretVisible(HWND window, EditState& state) {
    RECT client;
    GetClientRect(window, &client);
    const int visible = client.right - 2 * kMargin;
    const int caretX = TextWidthOf(FontOf(window), state.text.substr(0, state.caret));
    // Scrolls a quarter of the width further than needed, so that typing at the edge does not
    // scroll on every character. With visible = 100 and caretX = 120, scroll becomes 120 - 100 +
    // 25 = 45; moving back to caretX = 40 then gives 40 - 25 = 15.
    if (caretX - state.scroll > visible) state.scroll = caretX - visible + visible / 4;
    if (caretX < state.scroll) state.scroll = std::max(0, caretX - visible / 4);
    if (state.scroll < 0) state.scroll = 0;
}

void PlaceCaret(HWND window, const EditState& state) {
    // The system has one caret, shared by all windows, so a control without the focus must not
    // move it.
    if (GetFocus() != window) return;
    SetCaretPos(XOfIndex(window, state, state.caret), TextTop(window));
}

void Refresh(HWND window) {
    EditState& state = States().Of(window);
    // The scroll has to be settled first, because the caret position and the later painting are
    // both computed from it.
    KeepCaretVisible(window, state);
    InvalidateRect(window, nullptr, FALSE);
    PlaceCaret(window, state);
}

void Paint(HWND window) {
    const EditState& state = States().Of(window);
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    FillColor(dc, client.left, client.top, client.right, client.bottom, GetSysColor(COLOR_WINDOW));
    // The saved state is restored before EndPaint, which undoes the font, colours, background mode
    // and clipping set below.
    const int saved = SaveDC(dc);
    SelectObject(dc, FontOf(window));
    SetBkMode(dc, TRANSPARENT);
    // Keeps scrolled text out of the outermost pixel column on each side.
    IntersectClipRect(dc, 1, 0, client.right - 1, client.bottom);
    const int top = TextTop(window);
    const int height = LineHeightOf(FontOf(window));
    const bool enabled = IsWindowEnabled(window) != FALSE;
    SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    TextOut(dc, XOfIndex(window, state, 0), top, state.text.c_str(),
            static_cast<int>(state.text.size()));
    // The selection shows only while the control has the focus.
    if (GetFocus() == window && state.Start() != state.End()) {
        const int left = XOfIndex(window, state, state.Start());
        const int right = XOfIndex(window, state, state.End());
        // The whole text is already drawn, so the highlight must cover the ordinary glyphs before
        // the selected part is drawn again in its own colour.
        FillColor(dc, left, top, right, top + height, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        const std::string selected = state.text.substr(state.Start(), state.End() - state.Start());
        TextOut(dc, left, top, selected.c_str(), static_cast<int>(selected.size()));
    }
    RestoreDC(dc, saved);
    EndPaint(window, &paint);
}

void Changed(HWND window) {
    // The scroll and caret are brought up to date before the parent hears of the change, since its
    // handler may query this control or set its text. Callers do no further work on the state
    // after this call.
    Refresh(window);
    NotifyParent(window, EN_UPDATE);
    NotifyParent(window, EN_CHANGE);
}

char CaseFor(HWND window, char c) {
    const DWORD style = StyleOf(window);
    // The character functions are undefined for negative values, which a plain char above 127 can
    // have.
    const auto u = static_cast<unsigned char>(c);
    if (style & ES_UPPERCASE) return static_cast<char>(std::toupper(u));
    if (style & ES_LOWERCASE) return static_cast<char>(std::tolower(u));
    return c;
}

// Replaces the selection with `insert` (cut to the text limit).
void ReplaceSelection(HWND window, const std::string& insert) {
    EditState& state = States().Of(window);
    const size_t start = state.Start();
    const size_t kept = state.text.size() - (state.End() - start);
    // The limit may have been lowered below the present length, and the unsigned subtraction would
    // then wrap. Normally, with a limit of 10 and 9 characters of which 2 are selected, kept is 7
    // and room is 3, so a 5-character paste inserts 3 and sends EN_MAXTEXT.
    const size_t room = state.limit > kept ? state.limit - kept : 0;
    std::string piece = insert.substr(0, room);
    for (char& c : piece) c = CaseFor(window, c);
    if (piece.size() < insert.size()) NotifyParent(window, EN_MAXTEXT);
    // With nothing to insert and nothing selected the text is the same, so no change is announced.
    // An empty piece with a selection goes on and deletes it.
    if (piece.empty() && state.Start() == state.End()) return;
    std::string replaced = state.text;   // made whole before the old text goes
    replaced.replace(start, state.End() - start, piece);
    state.text.swap(replaced);
    state.anchor = state.caret = start + piece.size();
    Changed(window);
}

void MoveCaret(HWND window, size_t to, bool extend) {
    EditState& state = States().Of(window);
    // The clamp lets callers ask for one past the end, as the right arrow does.
    state.caret = std::min(to, state.text.size());
    if (!extend) state.anchor = state.caret;
    Refresh(window);
}

bool ReadOnly(HWND window) { return (StyleOf(window) & ES_READONLY) != 0; }

void CopySelection(HWND window) {
    const EditState& state = States().Of(window);
    if (state.Start() == state.End() || !OpenClipboard(window)) return;
    const std::string selected = state.text.substr(state.Start(), state.End() - state.Start());
    EmptyClipboard();
    // GlobalAlloc gets one extra byte for the terminating zero that CF_TEXT needs.
    const HGLOBAL data = GlobalAlloc(GHND, static_cast<DWORD>(selected.size() + 1));
    if (char* bytes = static_cast<char*>(GlobalLock(data))) {
        std::memcpy(bytes, selected.c_str(), selected.size() + 1);
        GlobalUnlock(data);
        // From here the clipboard owns the block, so it is not freed here.
        SetClipboardData(CF_TEXT, data);
    }
    CloseClipboard();
}

void Paste(HWND window) {
    if (ReadOnly(window) || !OpenClipboard(window)) return;
    std::string text;
    if (const HGLOBAL data = GetClipboardData(CF_TEXT)) {
        if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
            // The length is bounded by the block's size in case the data has no terminating zero.
            // The bytes are copied because the handle still belongs to the clipboard.
            text.assign(bytes, strnlen(bytes, GlobalSize(data)));
            GlobalUnlock(data);
        }
    }
    // Closed before the text is replaced, so a parent reacting to EN_CHANGE can open the clipboard
    // itself.
    CloseClipboard();
    // One line only: the text stops at the first line break.
    text = text.substr(0, text.find_first_of("\r\n"));
    // Text that begins with a line break is empty by now and leaves the selection alone.
    if (!text.empty()) ReplaceSelection(window, text);
}

LRESULT OnKeyDown(HWND window, WPARAM key) {
    EditState& state = States().Of(window);
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    switch (key) {
    case VK_LEFT:
        // Without Shift, an arrow first collapses the selection to its edge in that direction:
        // from 3 to 7, Left goes to 3 and Right to 7.
        if (!shift && state.Start() != state.End()) MoveCaret(window, state.Start(), false);
        else MoveCaret(window, state.caret > 0 ? state.caret - 1 : 0, shift);
        return 0;
    case VK_RIGHT:
        if (!shift && state.Start() != state.End()) MoveCaret(window, state.End(), false);
        else MoveCaret(window, state.caret + 1, shift);
        return 0;
    case VK_HOME: MoveCaret(window, 0, shift); return 0;
    case VK_END: MoveCaret(window, state.text.size(), shift); return 0;
    case VK_DELETE:
        if (ReadOnly(window)) return 0;
        if (shift) {
            SendMessage(window, WM_CUT, 0, 0);
            return 0;
        }
        // With no selection, Delete selects the character after the caret by moving the caret over
        // it, then shares the path that removes a selection.
        if (state.Start() == state.End()) {
            if (state.caret >= state.text.size()) return 0;
            state.caret = state.caret + 1;
        }
        ReplaceSelection(window, "");
        return 0;
    case VK_INSERT:
        if (shift) SendMessage(window, WM_PASTE, 0, 0);
        else if (GetKeyState(VK_CONTROL) < 0) SendMessage(window, WM_COPY, 0, 0);
        return 0;
    default: return 0;
    }
}

LRESULT OnChar(HWND window, WPARAM code) {
    EditState& state = States().Of(window);
    const char c = static_cast<char>(code & 0xFF);
    // These come before the read-only test so that copying still works in a read-only control; the
    // cut and paste handlers test for it themselves.
    if (c == kCtrlC) return SendMessage(window, WM_COPY, 0, 0);
    if (c == kCtrlX) return SendMessage(window, WM_CUT, 0, 0);
    if (c == kCtrlV) return SendMessage(window, WM_PASTE, 0, 0);
    if (ReadOnly(window)) return 0;
    if (c == '\b') {
        if (state.Start() == state.End()) {
            if (state.caret == 0) return 0;
            // Selects the character before the caret, so that the same replacement removes it.
            state.anchor = state.caret - 1;
        }
        ReplaceSelection(window, "");
        return 0;
    }
    // Drops the remaining control codes, such as Escape. The unsigned comparison lets characters
    // above 127 through.
    if (static_cast<unsigned char>(c) < 0x20) return 0;
    ReplaceSelection(window, std::string(1, c));
    return 0;
}

// The coordinate is signed: while the mouse is captured it can be left of the window, where 0xFFFB
// means -5.
int ClientX(LPARAM lParam) { return static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))); }

LRESULT OnButtonDown(HWND window, WPARAM keys, LPARAM lParam) {
    // Taking the focus creates the caret, so it must come before MoveCaret places it.
    if (GetFocus() != window) SetFocus(window);
    EditState& state = States().Of(window);
    MoveCaret(window, IndexAtX(window, state, ClientX(lParam)), (keys & MK_SHIFT) != 0);
    state.selecting = true;
    // Capture brings the moves and the button release here even when the mouse leaves the control.
    SetCapture(window);
    return 0;
}

// A double click selects the word under the mouse (letters and digits, or a
// run of anything else) with the spaces after it.
LRESULT OnDoubleClick(HWND window, LPARAM lParam) {
    EditState& state = States().Of(window);
    const size_t at = std::min(IndexAtX(window, state, ClientX(lParam)), state.text.size());
    const auto wordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    size_t start = at, end = at;
    if (at < state.text.size() || at > 0) {
        // A click past the last character examines that last character instead. In "one two",
        // index 1 selects 0 to 4, taking the space along, and index 5 selects 4 to 7. Empty text
        // skips this block and selects nothing.
        const size_t probe = at < state.text.size() ? at : at - 1;
        const bool word = wordChar(state.text[probe]);
        start = probe;
        while (start > 0 && wordChar(state.text[start - 1]) == word && state.text[start - 1] != ' ') --start;
        end = probe;
        while (end < state.text.size() && wordChar(state.text[end]) == word && state.text[end] != ' ') ++end;
        while (end < state.text.size() && state.text[end] == ' ') ++end;
    }
    state.anchor = start;
    state.caret = end;
    Refresh(window);
    return 0;
}

LRESULT OnSetSel(HWND window, LPARAM lParam) {
    EditState& state = States().Of(window);
    // Both ends are signed 16-bit values packed in lParam. A start of 0 with an end of -1 puts the
    // anchor at 0 and the caret at the end, selecting everything.
    const int start = static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam)));
    const int end = static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)));
    const size_t size = state.text.size();
    // An end of -1 selects to the end of the text; a start of -1 removes the selection.
    const size_t to = end < 0 ? size : std::min<size_t>(static_cast<size_t>(end), size);
    const size_t from = start < 0 ? to : std::min<size_t>(static_cast<size_t>(start), size);
    state.anchor = from;
    state.caret = to;
    Refresh(window);
    return TRUE;
}

LRESULT OnSetText(HWND window, LPARAM lParam) {
    EditState& state = States().Of(window);
    const char* text = static_cast<const char*>(LParamToPointer(lParam));
    // Made whole before the old text goes: running out of memory keeps it.
    std::string replacement(text ? text : "", text ? strnlen(text, state.limit) : 0);
    state.text.swap(replacement);
    // The old offsets could lie beyond the new text, so they are reset before Changed measures
    // anything.
    state.anchor = state.caret = 0;
    state.scroll = 0;
    Changed(window);
    return TRUE;
}

LRESULT OnGetText(HWND window, WPARAM size, LPARAM lParam) {
    const EditState& state = States().Of(window);
    char* out = static_cast<char*>(LParamToPointer(lParam));
    if (!out || size == 0) return 0;
    // One byte is kept for the terminator: a buffer of 5 receives "abcd" from "abcdefg", and the
    // answer is 4, without the zero.
    const size_t count = std::min<size_t>(state.text.size(), size - 1u);
    std::memcpy(out, state.text.data(), count);
    out[count] = '\0';
    return static_cast<LRESULT>(count);
}

void OnSetFocus(HWND window) {
    // A new caret starts hidden, so it is put in place before ShowCaret makes it visible.
    CreateCaret(window, 0, 1, LineHeightOf(FontOf(window)));
    PlaceCaret(window, States().Of(window));
    ShowCaret(window);
    InvalidateRect(window, nullptr, FALSE);
    NotifyParent(window, EN_SETFOCUS);
}

void OnKillFocus(HWND window) {
    DestroyCaret();
    // The highlight depends on the focus, so losing it needs a repaint.
    InvalidateRect(window, nullptr, FALSE);
    NotifyParent(window, EN_KILLFOCUS);
}

}  // namespace

LRESULT EditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        const auto* create = static_cast<const CREATESTRUCT*>(LParamToPointer(lParam));
        std::string text = (create && create->lpszName) ? create->lpszName : "";
        // The initial text is stored without telling the parent, and the caret stays at 0.
        States().Of(window).text.swap(text);
        return 0;
    }
    case WM_PAINT: Paint(window); return 0;
    // Paint fills the whole client area itself; erasing first would only flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SETFOCUS: OnSetFocus(window); return 0;
    case WM_KILLFOCUS: OnKillFocus(window); return 0;
    case WM_KEYDOWN: return OnKeyDown(window, wParam);
    case WM_CHAR: return OnChar(window, wParam);
    case WM_LBUTTONDOWN: return OnButtonDown(window, wParam, lParam);
    case WM_LBUTTONDBLCLK: return OnDoubleClick(window, lParam);
    case WM_MOUSEMOVE: {
        EditState& state = States().Of(window);
        // Extending leaves the anchor where the button went down.
        if (state.selecting) MoveCaret(window, IndexAtX(window, state, ClientX(lParam)), true);
        return 0;
    }
    case WM_LBUTTONUP:
        if (States().Of(window).selecting) {
            States().Of(window).selecting = false;
            ReleaseCapture();
        }
        return 0;
    case WM_SETTEXT: return OnSetText(window, lParam);
    case WM_GETTEXT: return OnGetText(window, wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(States().Of(window).text.size());
    case EM_GETSEL: {
        const EditState& state = States().Of(window);
        return MAKELONG(static_cast<WORD>(state.Start()), static_cast<WORD>(state.End()));
    }
    case EM_SETSEL: return OnSetSel(window, lParam);
    case EM_LIMITTEXT:
        // Zero restores the default. Text already longer than the new limit is not cut; it only
        // leaves no room for more.
        States().Of(window).limit = wParam == 0 ? kDefaultLimit : wParam;
        return 0;
    case WM_COPY: CopySelection(window); return 0;
    case WM_CUT:
        CopySelection(window);
        // Cutting from a read-only control still copies, but the text stays.
        if (!ReadOnly(window)) ReplaceSelection(window, "");
        return 0;
    case WM_CLEAR:
        if (!ReadOnly(window)) ReplaceSelection(window, "");
        return 0;
    case WM_PASTE: Paste(window); return 0;
    // These answers steer IsDialogMessage: plain letters are not treated as mnemonics and arrows
    // reach this control, while Tab, Return and Escape stay with the dialog.
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_ENABLE: InvalidateRect(window, nullptr, FALSE); return 0;
    case WM_SETFONT:
        SetFontOf(window, static_cast<HFONT>(wParam));
        // The low word of lParam says whether to redraw at once.
        if (LOWORD(static_cast<DWORD>(lParam))) InvalidateRect(window, nullptr, FALSE);
        return 0;
    case WM_GETFONT: return FontOf(window);
    // This is the last message a window receives, so earlier ones, such as the loss of focus,
    // still find their state.
    case WM_NCDESTROY:
        States().Forget(window);
        ForgetFontOf(window);
        return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

// The text could not be stored: the parent hears EN_ERRSPACE and the text
// stays as it was; WM_CREATE fails the control's making.
LRESULT EditNoMemoryAnswer(HWND window, UINT message) {
    switch (message) {
    case WM_SETTEXT:
    case WM_CHAR:
    case WM_KEYDOWN:
    case WM_PASTE:
    case WM_CUT:
    // The text survives because the replacement is built completely before it is swapped in. FALSE
    // also tells the sender of WM_SETTEXT that it failed, where success gives TRUE.
    case WM_CLEAR: NotifyParent(window, EN_ERRSPACE); return FALSE;
    default: return NoMemoryAnswer(window, message);
    }
}

}  // namespace controls
