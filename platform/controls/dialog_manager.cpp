// Dialog windows: making one from a template (its font and dialog units,
// its controls, WM_INITDIALOG), the modal loop with the owner disabled,
// EndDialog, and DefDlgProc's defaults (background, Close as Cancel, the
// default button, the focus kept across activation).
#include <algorithm>
#include <map>

#include "controls/controls_internal.h"
#include "controls/dialog_internal.h"
#include "controls/resource_bytes.h"
#include "user/window_internal.h"

namespace controls {
namespace {

// Creates dialog windows from parsed templates, runs them modally and supplies their default
// message handling. A map from window to DialogState ties it together: CreateDialogFromTemplate
// fills the entry, DefDlgProc offers messages to the procedure stored there before falling back to
// DialogDefaults, and WM_NCDESTROY erases it. EndDialog only marks the state, and RunModal notices
// the mark and destroys the window. Since any message can destroy a dialog, code that has sent one
// should look the state up again with FindDialog instead of keeping an old pointer.
std::map<HWND, DialogState>& Dialogs() {
    static std::map<HWND, DialogState> dialogs;
    return dialogs;
}

// The application's dialog procedure: the calls it makes answer for themselves.
BOOL CallDialogProcedure(DLGPROC procedure, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    const gdi::OutsideGuardedCalls called;
    return procedure(dialog, message, wParam, lParam);
}

int ScreenDpi() {
    const HDC dc = GetDC(0);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(0, dc);
    return dpi > 0 ? dpi : 96;
}

// The template's font: 16-bit Windows makes dialog fonts bold.
HFONT MakeDialogFont(const DialogTemplate& dialog) {
    // Returning 0 makes the caller fall back to the system font, which it must not delete.
    if (!(dialog.style & DS_SETFONT) || dialog.faceName.empty()) return 0;
    LOGFONT font{};
    // A negative height asks for character height without internal leading. The 36 rounds the
    // division by 72: 8 points at 96 dpi give 804 / 72, so the height is -11.
    font.lfHeight = static_cast<int16_t>(-(dialog.pointSize * ScreenDpi() + 36) / 72);
    font.lfWeight = FW_BOLD;
    font.lfCharSet = ANSI_CHARSET;
    // One byte is kept back for the terminator, which the zeroed LOGFONT already provides.
    const size_t count = std::min<size_t>(dialog.faceName.size(), LF_FACESIZE - 1);
    dialog.faceName.copy(font.lfFaceName, count);
    return CreateFontIndirect(&font);
}

// Average width of the letters (rounded) and the height of the font.
void MeasureBaseUnits(HFONT font, int* baseX, int* baseY) {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const HDC dc = GetDC(0);
    const HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRIC metrics{};
    const bool measured = GetTextMetrics(dc, &metrics) != FALSE;
    // The string holds 52 letters. Dividing by 26 gives twice the average, and adding 1 before
    // halving rounds it: a width of 390 gives 15, then 16 / 2 = 8.
    const int width = LOWORD(GetTextExtent(dc, kLetters, 52));
    SelectObject(dc, previous);
    ReleaseDC(0, dc);
    // The outputs stay untouched on failure, so callers have to set defaults first, as DialogState
    // does with 8 and 16.
    if (!measured || width == 0) return;
    *baseX = (width / 26 + 1) / 2;
    *baseY = metrics.tmHeight;
}

// A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
// height. With a base of 8 by 16, 50 units across make 100 pixels and 14 units down make 28.
int ToPixelsX(const DialogState& state, int units) { return units * state.baseX / 4; }
int ToPixelsY(const DialogState& state, int units) { return units * state.baseY / 8; }

POINT DialogOrigin(const DialogTemplate& dialog, const DialogState& state, HWND owner) {
    POINT origin{static_cast<int16_t>(ToPixelsX(state, dialog.x)),
                 static_cast<int16_t>(ToPixelsY(state, dialog.y))};
    // Positions are relative to the owner's client area unless DS_ABSALIGN.
    if (owner && !(dialog.style & DS_ABSALIGN)) ClientToScreen(owner, &origin);
    return origin;
}

// False when a control of a class that exists could not be made (its
// WM_CREATE failed, as when memory ran out): the dialog is not made either.
// A control of an unknown class is left out.
bool CreateItems(HWND dialog, HINSTANCE instance, const DialogTemplate& layout, DialogState& state) {
    for (const DialogItemTemplate& item : layout.items) {
        const HWND control = CreateWindow(
            item.className.c_str(), item.text.c_str(), (item.style | WS_CHILD) & ~WS_POPUP,
            ToPixelsX(state, item.x), ToPixelsY(state, item.y), ToPixelsX(state, item.cx),
            ToPixelsY(state, item.cy), dialog, item.id, instance, nullptr);
        if (!control) {
            WNDCLASS known{};
            if (GetClassInfo(instance, item.className.c_str(), &known)) return false;
            continue;
        }
        SendMessage(control, WM_SETFONT, state.font, 0);
        Dialogs()[dialog].controls.push_back(control);
    }
    return true;
}

// A dialog that failed part way goes with its controls and its font.
// (A registered dialog's font goes with its WM_NCDESTROY.)
void DiscardDialog(HWND dialog, const DialogState& made) {
    const bool registered = FindDialog(dialog) != nullptr;
    DestroyWindow(dialog);
    if (DialogState* left = FindDialog(dialog)) {   // destroyed without WM_NCDESTROY
        if (left->ownsFont) DeleteObject(left->font);
        Dialogs().erase(dialog);
    } else if (!registered && made.ownsFont) {
        DeleteObject(made.font);
    }
}

// Tests the control's own style bits, because the dialog is still hidden when this runs and
// IsWindowVisible would then be false for all its controls.
HWND FirstTabStop(HWND dialog) {
    for (HWND control : ControlsInOrder(dialog))
        if ((GetWindowLong(control, GWL_STYLE) & (WS_TABSTOP | WS_VISIBLE | WS_DISABLED)) ==
            (WS_TABSTOP | WS_VISIBLE))
            return control;
    return 0;
}

}  // namespace

DialogState* FindDialog(HWND dialog) {
    auto it = Dialogs().find(dialog);
    return it == Dialogs().end() ? nullptr : &it->second;
}

// The template's controls in their order, then the children made since,
// oldest first (the newest child is on top of the z-order).
std::vector<HWND> ControlsInOrder(HWND dialog) {
    std::vector<HWND> order;
    // Recorded handles are checked again because a control may have been destroyed or given
    // another parent since. A window without dialog state simply yields its children.
    if (const DialogState* state = FindDialog(dialog))
        for (HWND control : state->controls)
            if (IsWindow(control) && GetParent(control) == dialog) order.push_back(control);
    std::vector<HWND> others;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (std::find(order.begin(), order.end(), child) == order.end()) others.push_back(child);
    order.insert(order.end(), others.rbegin(), others.rend());
    return order;
}

void FocusControl(HWND dialog, HWND control) {
    if (!control) return;
    SetFocus(control);
    // The range 0 to 0xFFFF covers the whole text, so typing replaces it. Only controls that
    // report DLGC_HASSETSEL are sent the message.
    if (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessage(control, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
    // Looked up only now, as the messages above may have destroyed the dialog.
    if (DialogState* state = FindDialog(dialog)) state->lastFocus = control;
}

namespace {

HWND MakeDialog(HINSTANCE instance, const DialogTemplate& layout, HWND owner, DLGPROC procedure,
                LPARAM param) {
    DialogState state;
    state.procedure = procedure;
    state.font = MakeDialogFont(layout);
    state.ownsFont = state.font != 0;
    if (!state.font) state.font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    MeasureBaseUnits(state.font, &state.baseX, &state.baseY);

    const char* className = layout.className.empty() ? kDialogClassName : layout.className.c_str();
    DWORD style = layout.style & ~(WS_VISIBLE | WS_CHILD);
    style |= WS_POPUP;
    if (style & DS_MODALFRAME) style |= WS_DLGFRAME;
    const POINT origin = DialogOrigin(layout, state, owner);
    // The template gives the client area; the frame comes around it.
    const DWORD frameStyle = style;
    HWND dialog = CreateWindow(className, layout.caption.c_str(), frameStyle, origin.x, origin.y,
                               ToPixelsX(state, layout.cx), ToPixelsY(state, layout.cy), owner, 0,
                               instance, nullptr);
    if (!dialog) {
        if (state.ownsFont) DeleteObject(state.font);
        return 0;
    }
    try {
        // A modal frame goes round a captioned dialog too; the size below takes it in.
        if (user::Window* record = user::Find(dialog)) record->modalFrame = (style & DS_MODALFRAME) != 0;
        RECT window, client;
        GetWindowRect(dialog, &window);
        GetClientRect(dialog, &client);
        const int width = ToPixelsX(state, layout.cx) + (window.right - window.left - client.right);
        const int height = ToPixelsY(state, layout.cy) + (window.bottom - window.top - client.bottom);
        SetWindowPos(dialog, 0, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Dialogs()[dialog] = state;
        if (!CreateItems(dialog, instance, layout, Dialogs()[dialog])) {
            DiscardDialog(dialog, state);
            return 0;
        }
        const HWND first = FirstTabStop(dialog);
        if (procedure && CallDialogProcedure(procedure, dialog, WM_INITDIALOG, first, param))
            FocusControl(dialog, first);
        else if (DialogState* s = FindDialog(dialog); s && !s->lastFocus)
            s->lastFocus = IsChild(dialog, GetFocus()) ? GetFocus() : first;   // where the procedure put it
        if (IsWindow(dialog) && (layout.style & WS_VISIBLE)) ShowWindow(dialog, SW_SHOW);
    } catch (...) {
        if (IsWindow(dialog)) DiscardDialog(dialog, state);
        throw;
    }
    return IsWindow(dialog) ? dialog : 0;
}

}  // namespace

// Memory running out while the dialog is made answers 0 and leaves no part
// of it behind.
HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogTemplate& layout, HWND owner,
                              DLGPROC procedure, LPARAM param) {
    return gdi::AnswerOrOnNoMemory<HWND>(HWND{0},
                                         [&] { return MakeDialog(instance, layout, owner, procedure, param); });
}

namespace {

// The loop's calls answer for themselves, so a message that could not be
// taken or handled for want of memory does not end the dialog.
int LoopUntilEnded(HWND dialog) {
    const gdi::OutsideGuardedCalls loop;
    while (DialogState* state = FindDialog(dialog)) {
        if (state->ended) break;
        MSG msg;
        if (!GetMessage(&msg, 0, 0, 0)) {
            // No more input will come (or the application quits): the dialog
            // is cancelled and the quit left for the application's loop.
            PostQuitMessage(static_cast<int>(msg.wParam));
            state->result = IDCANCEL;
            break;
        }
        if (!IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    const DialogState* state = FindDialog(dialog);
    return state ? state->result : IDCANCEL;
}

}  // namespace

// However the loop ends (memory running out too), the owner comes back
// before the dialog goes, so it takes the activation.
int RunModal(HWND dialog, HWND owner) {
    const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    int result = IDCANCEL;
    try {
        if (ownerWasEnabled) EnableWindow(owner, FALSE);
        ShowWindow(dialog, SW_SHOW);
        if (DialogState* state = FindDialog(dialog); state && state->lastFocus) SetFocus(state->lastFocus);
        UpdateWindow(dialog);
        result = LoopUntilEnded(dialog);
    } catch (...) {
        if (ownerWasEnabled) EnableWindow(owner, TRUE);
        if (IsWindow(dialog)) DestroyWindow(dialog);
        throw;
    }
    if (ownerWasEnabled) EnableWindow(owner, TRUE);
    if (owner && IsWindow(owner)) SetActiveWindow(owner);
    if (IsWindow(dialog)) DestroyWindow(dialog);
    return result;
}

LRESULT DialogDefaults(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogState* state = FindDialog(dialog);
    switch (message) {
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(dialog, &client);
        FillColor(static_cast<HDC>(wParam), 0, 0, client.right, client.bottom, GetSysColor(COLOR_WINDOW));
        return 1;
    }
    case WM_CLOSE: {
        const HWND cancel = GetDlgItem(dialog, IDCANCEL);
        // Closing is ignored while the Cancel button is disabled. Without such a button the
        // command is still posted, with a control handle of 0.
        if (!cancel || IsWindowEnabled(cancel))
            PostMessage(dialog, WM_COMMAND, IDCANCEL, MAKELONG(cancel, BN_CLICKED));
        return 0;
    }
    case WM_SETFOCUS:
        // The dialog window doesn't keep the focus itself but hands it to the control that had it
        // last.
        if (state && state->lastFocus && IsWindow(state->lastFocus)) SetFocus(state->lastFocus);
        return 0;
    case WM_ACTIVATE:
        // Remembers the focused control as the dialog loses activation, so that WM_SETFOCUS can
        // give the focus back to it.
        if (wParam == WA_INACTIVE && state && IsChild(dialog, GetFocus())) state->lastFocus = GetFocus();
        return DefWindowProc(dialog, message, wParam, lParam);
    // The nonzero high word lets a caller tell a default id of 0 from no answer at all.
    case DM_GETDEFID: return state ? MAKELONG(state->defaultId, 0x534B) : 0;   // high word: "has one"
    case DM_SETDEFID:
        if (state) state->defaultId = wParam;
        return TRUE;
    case WM_GETFONT: return state ? state->font : 0;
    case WM_NCDESTROY:
        // The font is freed only if it was made for this dialog, and before the erase, after which
        // state no longer points at anything valid.
        if (state && state->ownsFont) DeleteObject(state->font);
        Dialogs().erase(dialog);
        return DefWindowProc(dialog, message, wParam, lParam);
    default: return DefWindowProc(dialog, message, wParam, lParam);
    }
}

LRESULT DialogClassProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefDlgProc(dialog, message, wParam, lParam);
}

}  // namespace controls

using namespace controls;

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (DialogState* state = FindDialog(dialog); state && state->procedure && message != WM_NCDESTROY) {
        if (const BOOL handled = CallDialogProcedure(state->procedure, dialog, message, wParam, lParam))
            return handled;
    }
    return DialogDefaults(dialog, message, wParam, lParam);
}

HWND CreateDialogIndirectParam(HINSTANCE instance, const void* dialogTemplate, DWORD size,
                               HWND owner, DLGPROC procedure, LPARAM param) {
    return gdi::AnswerOrOnNoMemory<HWND>(HWND{0}, [&]() -> HWND {
        const std::optional<DialogTemplate> layout = ParseDialogTemplate(dialogTemplate, size);
        if (!layout) return 0;
        return CreateDialogFromTemplate(instance, *layout, owner, procedure, param);
    });
}

int DialogBoxIndirectParam(HINSTANCE instance, const void* dialogTemplate, DWORD size, HWND owner,
                           DLGPROC procedure, LPARAM param) {
    // -1 when the dialog could not be made, memory running out included.
    return gdi::AnswerOrOnNoMemory<int>(-1, [&] {
        std::optional<DialogTemplate> layout = ParseDialogTemplate(dialogTemplate, size);
        if (!layout) return -1;
        layout->style &= ~WS_VISIBLE;
        const HWND dialog = CreateDialogFromTemplate(instance, *layout, owner, procedure, param);
        if (!dialog) return -1;
        return RunModal(dialog, owner);
    });
}

int DialogBoxParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure,
                   LPARAM param) {
    const void* bytes = nullptr;
    DWORD size = 0;
    if (!FindResourceBytes(instance, templateName, ResourceKind::Dialog, &bytes, &size)) return -1;
    return DialogBoxIndirectParam(instance, bytes, size, owner, procedure, param);
}

int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure) {
    return DialogBoxParam(instance, templateName, owner, procedure, 0);
}

void EndDialog(HWND dialog, int result) {
    DialogState* state = FindDialog(dialog);
    if (!state) return;
    // The window lives on until RunModal sees the flag, so the procedure can still use the dialog
    // after this call.
    state->ended = true;
    state->result = result;
}

void MapDialogRect(HWND dialog, RECT* rect) {
    const DialogState* state = FindDialog(dialog);
    if (!state || !rect) return;
    // Each edge is converted on its own as a position, so the rectangle's width is the difference
    // of two rounded values.
    rect->left = static_cast<int16_t>(ToPixelsX(*state, rect->left));
    rect->right = static_cast<int16_t>(ToPixelsX(*state, rect->right));
    rect->top = static_cast<int16_t>(ToPixelsY(*state, rect->top));
    rect->bottom = static_cast<int16_t>(ToPixelsY(*state, rect->bottom));
}

LONG GetDialogBaseUnits() { return GetFontDialogBaseUnits(static_cast<HFONT>(GetStockObject(SYSTEM_FONT))); }

LONG GetFontDialogBaseUnits(HFONT font) {
    // These defaults are returned if the font can't be measured.
    int x = 8, y = 16;
    MeasureBaseUnits(font, &x, &y);
    return MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y));
}
