// The dialog keyboard interface: Tab and Shift+Tab through the tab stops,
// the arrows through a group, Return for the default button, Escape for
// Cancel, and mnemonics (with or without Alt) for the control they label.
#include <algorithm>
#include <cctype>

#include "controls/controls_internal.h"
#include "controls/dialog_internal.h"
#include "gdi/no_memory_guard.h"

namespace controls {
namespace {

DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)); }
// By the control's own style: the dialog itself may not be shown yet.
bool Usable(HWND control) {
    const DWORD style = StyleOf(control);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// The control of `dialog` that holds (or is) `window`.
HWND ControlHolding(HWND dialog, HWND window) {
    while (window && GetParent(window) != dialog) window = GetParent(window);
    // Climbs from a nested window, such as a field inside a compound control, to the direct child
    // of the dialog. When the climb runs out of parents, as it does if the dialog itself has the
    // focus, the answer is null, and the callers allow for that.
    return window;
}

bool IsPushButton(HWND control) {
    // The control is asked what it is, so its window class does not matter: a push button answers
    // with one of these two bits, depending on whether it is the default at the moment.
    const LRESULT code = SendMessage(control, WM_GETDLGCODE, 0, 0);
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// Return presses the focused push button, else the default one.
void PressDefault(HWND dialog) {
    const HWND focus = ControlHolding(dialog, GetFocus());
    WORD id;
    if (focus && IsPushButton(focus)) {
        id = static_cast<WORD>(GetDlgCtrlID(focus));
    } else {
        // The low word of the answer is the default id. It is only the starting value: a control
        // that now reports itself as the default button replaces it below, and the first one in
        // order wins.
        id = LOWORD(static_cast<DWORD>(SendMessage(dialog, DM_GETDEFID, 0, 0)));
        for (HWND control : ControlsInOrder(dialog))
            if (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) {
                id = static_cast<WORD>(GetDlgCtrlID(control));
                break;
            }
    }
    const HWND button = GetDlgItem(dialog, id);
    // Only an existing, disabled button stops the command. An id that has no control is still
    // sent, with a null handle in the low word of lParam.
    if (button && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return;
    }
    SendMessage(dialog, WM_COMMAND, id, MAKELONG(button, BN_CLICKED));
}

void PressCancel(HWND dialog) {
    const HWND cancel = GetDlgItem(dialog, IDCANCEL);
    // A disabled Cancel button swallows Escape without a beep. A dialog with no such button still
    // gets IDCANCEL, so it can close on Escape.
    if (cancel && !IsWindowEnabled(cancel)) return;
    SendMessage(dialog, WM_COMMAND, IDCANCEL, MAKELONG(cancel, BN_CLICKED));
}

// A button is pressed as the space bar presses it; another control takes
// the focus; a label gives the focus to the next tab stop after it.
void ActivateMnemonic(HWND dialog, HWND control) {
    const LRESULT code = SendMessage(control, WM_GETDLGCODE, 0, 0);
    if (code & DLGC_STATIC) {
        const std::vector<HWND> order = ControlsInOrder(dialog);
        // The search starts at the label and does not wrap. Other labels and hidden or disabled
        // controls are passed over, and if nothing suitable follows, the focus stays where it is.
        auto it = std::find(order.begin(), order.end(), control);
        for (; it != order.end(); ++it)
            if (*it != control && Usable(*it) && !(SendMessage(*it, WM_GETDLGCODE, 0, 0) & DLGC_STATIC)) {
                FocusControl(dialog, *it);
                return;
            }
        return;
    }
    FocusControl(dialog, control);
    if (code & DLGC_BUTTON) {
        SendMessage(control, WM_KEYDOWN, VK_SPACE, 0);
        SendMessage(control, WM_KEYUP, VK_SPACE, 0);
    }
}

bool OnMnemonic(HWND dialog, char c) {
    const char wanted = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (HWND control : ControlsInOrder(dialog)) {
        // A hidden or disabled label still counts, because it only hands the focus on; any other
        // control must be usable itself.
        if (!Usable(control) && !(SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_STATIC)) continue;
        // The low style bits mean different things in each window class, so SS_NOPREFIX is
        // believed only when the control also says it is static.
        if (StyleOf(control) & SS_NOPREFIX && (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_STATIC))
            continue;
        if (MnemonicOf(TextOf(control)) != wanted) continue;
        ActivateMnemonic(dialog, control);
        return true;
    }
    return false;
}

void MoveInGroup(HWND dialog, HWND focus, bool previous) {
    const HWND next = GetNextDlgGroupItem(dialog, focus, previous ? TRUE : FALSE);
    // The control itself comes back when its group has no other usable item, and null when it is
    // not in the dialog; neither case moves the focus.
    if (!next || next == focus) return;
    FocusControl(dialog, next);
    // An automatic radio button is checked as the focus reaches it.
    const DWORD type = StyleOf(next) & kButtonTypeMask;
    if (type == BS_AUTORADIOBUTTON) {
        SendMessage(next, WM_KEYDOWN, VK_SPACE, 0);
        SendMessage(next, WM_KEYUP, VK_SPACE, 0);
    }
}

bool OnKeyDown(HWND dialog, const MSG& msg) {
    const HWND focus = ControlHolding(dialog, GetFocus());
    // The key goes along in wParam so that a control can answer differently for each key. Without
    // a focused control the code is 0 and the dialog handles the key itself.
    const LRESULT code = focus ? SendMessage(focus, WM_GETDLGCODE, msg.wParam, 0) : 0;
    if (code & DLGC_WANTALLKEYS) return false;
    switch (msg.wParam) {
    case VK_TAB: {
        if (code & DLGC_WANTTAB) return false;
        const HWND next = GetNextDlgTabItem(dialog, focus, GetKeyState(VK_SHIFT) < 0 ? TRUE : FALSE);
        FocusControl(dialog, next);
        return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        // An edit control asks for the arrows to move its caret; returning false lets the caller
        // dispatch the key to it.
        if (code & DLGC_WANTARROWS) return false;
        MoveInGroup(dialog, focus, msg.wParam == VK_LEFT || msg.wParam == VK_UP);
        return true;
    case VK_RETURN: PressDefault(dialog); return true;
    case VK_ESCAPE: PressCancel(dialog); return true;
    default: return false;
    }
}

}  // namespace

}  // namespace controls

using namespace controls;

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    return gdi::AnswerOrOnNoMemory<HWND>(HWND{0}, [&]() -> HWND {
        const std::vector<HWND> order = ControlsInOrder(dialog);
        if (order.empty()) return 0;
        const int count = static_cast<int>(order.size());
        auto at = std::find(order.begin(), order.end(), control);
        // An unknown or null control starts just outside the range. With 3 controls, forward gives
        // (-1 + 1 + 3) % 3 = 0, the first, and backward gives (0 - 1 + 3) % 3 = 2, the last.
        int index = at == order.end() ? (previous ? 0 : -1) : static_cast<int>(at - order.begin());
        // A full round of steps ends on the starting control, so a lone tab stop finds itself.
        for (int step = 0; step < count; ++step) {
            index = (index + (previous ? -1 : 1) + count) % count;
            const HWND candidate = order[static_cast<size_t>(index)];
            if ((StyleOf(candidate) & WS_TABSTOP) && Usable(candidate)) return candidate;
        }
        return control;
    });
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    return gdi::AnswerOrOnNoMemory<HWND>(HWND{0}, [&]() -> HWND {
        const std::vector<HWND> order = ControlsInOrder(dialog);
        auto at = std::find(order.begin(), order.end(), control);
        if (at == order.end()) return 0;
        // The group runs from the item with WS_GROUP before (or at) the control
        // to the item before the next WS_GROUP.
        size_t first = static_cast<size_t>(at - order.begin());
        while (first > 0 && !(StyleOf(order[first]) & WS_GROUP)) --first;
        size_t last = static_cast<size_t>(at - order.begin());
        while (last + 1 < order.size() && !(StyleOf(order[last + 1]) & WS_GROUP)) ++last;
        const int size = static_cast<int>(last - first + 1);
        // The index counts within the group, so the steps wrap there. With WS_GROUP on items 2 and
        // 5 and the control at 4, first is 2, last is 4 and index is 2; one step forward gives (2
        // + 1 + 3) % 3 = 0, which is item 2.
        int index = static_cast<int>(at - order.begin() - static_cast<long>(first));
        for (int step = 0; step < size; ++step) {
            index = (index + (previous ? -1 : 1) + size) % size;
            const HWND candidate = order[first + static_cast<size_t>(index)];
            if (Usable(candidate)) return candidate;
        }
        return control;
    });
}

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
    return gdi::AnswerOrOnNoMemory<BOOL>(FALSE, [&]() -> BOOL {
        if (!msg || !IsWindow(dialog)) return FALSE;
        if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
        switch (msg->message) {
        case WM_KEYDOWN:
            // A key taken here is never translated, so no WM_CHAR follows it.
            if (OnKeyDown(dialog, *msg)) return TRUE;
            break;
        case WM_CHAR: {
            const HWND focus = GetFocus();
            const LRESULT code = focus ? SendMessage(focus, WM_GETDLGCODE, 0, 0) : 0;
            // A plain letter is a mnemonic only if the focused window does not want characters;
            // otherwise typing in an edit control would press buttons.
            if (!(code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) && OnMnemonic(dialog, static_cast<char>(msg->wParam)))
                return TRUE;
            break;
        }
        case WM_SYSCHAR:
            // With Alt held the focused control is not asked, so mnemonics work from inside an
            // edit control too.
            if (OnMnemonic(dialog, static_cast<char>(msg->wParam))) return TRUE;
            break;
        default: break;
        }
        TranslateMessage(msg);
        DispatchMessage(msg);
        // TRUE also covers messages that were merely dispatched here; the caller must not dispatch
        // them a second time.
        return TRUE;
    });
}
