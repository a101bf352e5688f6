// The "NEDIT" class: the edit control with its characters and pastes
// filtered, so the field only ever holds a signed decimal number.
#include "host/numeric_edit.h"

#include <algorithm>
#include <string>

#include "host/dialog_services.h"
#include "platform/controls.h"
#include "platform/user.h"

namespace {

constexpr UINT kPasteMessage = 0x0302;   // WM_PASTE

WNDPROC EditProcedure() {
    static WNDPROC procedure = [] {
        WNDCLASS edit{};
        return GetClassInfo(0, "edit", &edit) ? edit.lpfnWndProc : nullptr;
    }();
    return procedure;
}

// The whole text: a paste is judged, and put back when refused, by all of it.
std::string TextOf(HWND field) { return WholeWindowText(field); }

// The text the field would hold with `character` typed over its selection.
std::string TextAfterTyping(HWND field, char character) {
    const std::string text = TextOf(field);
    const DWORD selection = static_cast<DWORD>(CallWindowProc(EditProcedure(), field, EM_GETSEL, 0, 0));
    const size_t start = std::min<size_t>(LOWORD(selection), text.size());
    const size_t end = std::max(start, std::min<size_t>(HIWORD(selection), text.size()));
    return text.substr(0, start) + character + text.substr(end);
}

bool TakesCharacter(HWND field, WPARAM character) {
    if (character < 0x20) return true;   // Backspace and the control keys
    if (character > 0xFF) return false;
    return IsNumericFieldText(TextAfterTyping(field, static_cast<char>(character)).c_str());
}

LRESULT Paste(HWND field, WPARAM wParam, LPARAM lParam) {
    const std::string before = TextOf(field);
    const LRESULT result = CallWindowProc(EditProcedure(), field, kPasteMessage, wParam, lParam);
    if (!IsNumericFieldText(TextOf(field).c_str())) {
        SetWindowText(field, before.c_str());
        MessageBeep(0);
    }
    return result;
}

LRESULT NumericEditProcedure(HWND field, UINT message, WPARAM wParam, LPARAM lParam) {
    const WNDPROC edit = EditProcedure();
    if (!edit) return DefWindowProc(field, message, wParam, lParam);
    switch (message) {
    case WM_CHAR:
        if (!TakesCharacter(field, wParam)) {
            MessageBeep(0);
            return 0;
        }
        break;
    case kPasteMessage: return Paste(field, wParam, lParam);
    default: break;
    }
    return CallWindowProc(edit, field, message, wParam, lParam);
}

}  // namespace

bool IsNumericFieldText(const char* text) {
    if (!text) return false;
    if (*text == '-') ++text;
    for (; *text; ++text)
        if (*text < '0' || *text > '9') return false;
    return true;
}

BOOL RegisterNumericEditClass() {
    WNDCLASS info{};
    if (GetClassInfo(0, kNumericEditClassName, &info)) return TRUE;
    if (!GetClassInfo(0, "edit", &info)) return FALSE;
    info.lpfnWndProc = NumericEditProcedure;
    info.hInstance = 0;
    info.lpszClassName = kNumericEditClassName;
    info.lpszMenuName = nullptr;
    return RegisterClass(&info) != 0;
}
