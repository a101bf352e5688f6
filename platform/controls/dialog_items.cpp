// The dialog-item helpers: controls by id, their texts and numbers, and
// check boxes and radio buttons by id.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "controls/controls_internal.h"
#include "controls/dialog_internal.h"
#include "gdi/no_memory_guard.h"

using namespace controls;

// Finds a dialog's controls by id and passes texts, numbers and check states to and from them.
// GetDlgItem is the lookup beneath the other id-based helpers, which turn their work into window
// text calls or messages. A missing control is tolerated: setters do nothing and getters answer 0.
HWND GetDlgItem(HWND dialog, int id) {
    // Walks direct children only, and the first match wins when ids repeat. Ids compare as 16
    // bits, so -1 matches 65535.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetWindowWord(child, GWW_ID) == static_cast<WORD>(id)) return child;
    return 0;
}

int GetDlgCtrlID(HWND control) { return GetWindowWord(control, GWW_ID); }

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND control = GetDlgItem(dialog, id);
    return control ? SendMessage(control, message, wParam, lParam) : 0;
}

void SetDlgItemText(HWND dialog, int id, const char* text) {
    gdi::StopOnNoMemory([&] {
        if (const HWND control = GetDlgItem(dialog, id)) SetWindowText(control, text);
    });
}

int GetDlgItemText(HWND dialog, int id, char* out, int size) {
    const HWND control = GetDlgItem(dialog, id);
    if (!control) {
        if (out && size > 0) out[0] = '\0';
        return 0;
    }
    return GetWindowText(control, out, size);
}

void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    gdi::StopOnNoMemory([&] {
        char text[8];
        // Signed values are read from the low 16 bits: 65535 is shown as -1.
        if (isSigned) std::snprintf(text, sizeof text, "%d", static_cast<int>(static_cast<int16_t>(value)));
        else std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(value));
        SetDlgItemText(dialog, id, text);
    });
}

// The text must be a number (spaces around it allowed) that fits 16 bits.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    return gdi::AnswerOrOnNoMemory<UINT>(0, [&]() -> UINT {
        // Cleared first, so every early return, and running out of memory, reports failure.
        if (translated) *translated = FALSE;
        const HWND control = GetDlgItem(dialog, id);
        if (!control) return 0;
        const std::string text = TextOf(control);
        size_t at = 0;
        while (at < text.size() && text[at] == ' ') ++at;
        bool negative = false;
        if (isSigned && at < text.size() && text[at] == '-') negative = true, ++at;
        long value = 0;
        size_t digits = 0;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits) {
            value = value * 10 + (text[at] - '0');
            // Checking after each digit keeps a long run of digits from overflowing value.
            if (value > 65535) return 0;
        }
        while (at < text.size() && text[at] == ' ') ++at;
        // Rejects text without digits, such as a lone "-", and leftovers, as in "12a".
        if (digits == 0 || at != text.size()) return 0;
        if (negative) value = -value;
        // The sign is applied first, so -32768 passes while a signed 32768 fails.
        if (isSigned ? (value < -32768 || value > 32767) : value > 65535) return 0;
        if (translated) *translated = TRUE;
        return static_cast<UINT>(value);
    });
}

void CheckDlgButton(HWND dialog, int id, UINT check) {
    SendDlgItemMessage(dialog, id, BM_SETCHECK, check, 0);
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    // Both ends are included; a checkId outside the range leaves the whole group unchecked.
    for (int id = firstId; id <= lastId; ++id)
        CheckDlgButton(dialog, id, id == checkId ? BST_CHECKED : BST_UNCHECKED);
}
