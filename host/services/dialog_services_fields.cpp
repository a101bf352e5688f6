// Dialog fields: numbers read from fields, the range check that tells the
// user the range, and check boxes.
#include <string>

#include "host/dialog_services.h"
#include "host/numeric_edit.h"
#include "host/strings.h"
#include "platform/controls.h"

namespace {

constexpr int kMaxCaption = 128;
constexpr LPARAM kSelectAll = MAKELONG(0, 0x7FFF);

// Read whole, so a long entry is judged as it stands.
std::string FieldText(HWND dialog, int16_t id) { return WholeWindowText(GetDlgItem(dialog, id)); }

// A number as the field must hold it: digits after an optional minus sign,
// nothing else (an empty field or a lone sign is no number).
bool HoldsNumber(const std::string& text) {
    const size_t digits = text.size() - (text.rfind('-', 0) == 0 ? 1 : 0);
    return digits > 0 && IsNumericFieldText(text.c_str());
}

}  // namespace

std::string WholeWindowText(HWND window) {
    if (window == 0) return {};
    std::string text(static_cast<size_t>(GetWindowTextLength(window)) + 1, '\0');
    const int length = GetWindowText(window, text.data(), static_cast<int>(text.size()));
    text.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return text;
}

int32_t GetFieldNumber(HWND dialog, int16_t id) { return StringToNum(FieldText(dialog, id).c_str()); }

std::string RangeMessage(int32_t low, int32_t high) {
    char lowText[12], highText[12];
    NumToString(low, lowText);
    NumToString(high, highText);
    return std::string("Please enter a number from ") + lowText + " to " + highText + ".";
}

BOOL CheckNumberRange(HWND dialog, int16_t id, int32_t low, int32_t high) {
    const std::string text = FieldText(dialog, id);
    if (HoldsNumber(text)) {
        const int32_t value = StringToNum(text.c_str());
        if (value >= low && value <= high) return TRUE;
    }
    char caption[kMaxCaption] = {};
    GetWindowText(dialog, caption, sizeof caption);
    MessageBox(dialog, RangeMessage(low, high).c_str(), caption[0] ? caption : nullptr, MB_OK | MB_ICONEXCLAMATION);
    if (const HWND field = GetDlgItem(dialog, id)) {
        SetFocus(field);
        SendMessage(field, EM_SETSEL, 0, kSelectAll);
    }
    return FALSE;
}

void SetButtonCheck(HWND dialog, int16_t id, int16_t check) {
    CheckDlgButton(dialog, id, check != 0 ? BST_CHECKED : BST_UNCHECKED);
}

int16_t GetButtonCheck(HWND dialog, int16_t id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED ? 1 : 0; }
