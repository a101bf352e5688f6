// The colour picker dialog: its procedure, keeping the colour, the colour
// model and the red, green and blue fields in step, and the HostDispatch
// entry that opens it.
#include "host/color_picker.h"

#include <cstring>
#include <map>

#include "host/globals.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "services/color_picker_state.h"
#include "services/color_picker_template.h"

namespace colorpicker {
namespace {

// Runs the modal colour picker and keeps its colour, its hue model and its three number fields in
// agreement. RunColorPicker holds the state on its stack and passes it through the dialog's init
// parameter; a map from dialog window to state then lets the dialog procedure and the drawn
// controls find it. Changes go through SetPickerColor or SetPickerHsv, which update both forms of
// the colour and repaint. The state must leave the map before RunColorPicker returns, because the
// map holds plain pointers to it.
constexpr int kChannelDigits = 3;
constexpr int kChannelIds[] = {kPickerRed, kPickerGreen, kPickerBlue};

std::map<HWND, PickerState*>& OpenPickers() {
    static std::map<HWND, PickerState*> pickers;
    return pickers;
}

ColorPickerOpenedHook& OpenedHook() {
    static ColorPickerOpenedHook hook = nullptr;
    return hook;
}

void Repaint(HWND dialog, int id) { InvalidateRect(GetDlgItem(dialog, id), nullptr, FALSE); }

void WriteFields(HWND dialog, PickerState& state) {
    // Setting a field's text sends EN_CHANGE at once, which leads back to ReadFields. Without the
    // flag, writing red would read the fields while green and blue still held the old colour, and
    // that mixture would become the current one.
    state.writingFields = true;
    SetDlgItemInt(dialog, kPickerRed, GetRValue(state.current), FALSE);
    SetDlgItemInt(dialog, kPickerGreen, GetGValue(state.current), FALSE);
    SetDlgItemInt(dialog, kPickerBlue, GetBValue(state.current), FALSE);
    state.writingFields = false;
}

void Refresh(HWND dialog, PickerState& state, ColorSource source) {
    // A field being typed in is left alone, since rewriting it would replace the user's text after
    // each keystroke. The original sample and the swatches do not depend on the current colour, so
    // they need no repaint.
    if (source != ColorSource::Fields) WriteFields(dialog, state);
    for (int id : {kPickerField, kPickerValueStrip, kPickerNewSample}) Repaint(dialog, id);
}

// The channel a field holds: its number, limited to 0 to 255; 0 when empty.
BYTE FieldChannel(HWND dialog, int id) {
    BOOL translated = FALSE;
    const UINT value = GetDlgItemInt(dialog, id, &translated, FALSE);
    // Three digits allow up to 999, hence the limit: 300 becomes 255 instead of wrapping to 44 in
    // the byte.
    return static_cast<BYTE>(translated ? (value > 255 ? 255 : value) : 0);
}

void ReadFields(HWND dialog, PickerState& state) {
    if (state.writingFields) return;
    SetPickerColor(dialog, RGB(FieldChannel(dialog, kPickerRed), FieldChannel(dialog, kPickerGreen),
                               FieldChannel(dialog, kPickerBlue)),
                   ColorSource::Fields);
}

// Over the middle of the screen, where a modal question belongs.
void Centre(HWND dialog) {
    RECT r;
    GetWindowRect(dialog, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    SetWindowPos(dialog, 0, (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, w, h,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// Carried to WM_INITDIALOG through the init parameter. It lives on RunColorPicker's stack and is
// valid only while the modal call runs.
struct Opening {
    PickerState* state;
    const char* prompt;
};

BOOL Initialise(HWND dialog, const Opening& opening) {
    // Attached first, because the messages and paints that follow look the state up by the
    // dialog's window. The hook runs last and so sees a filled and placed dialog.
    Attach(dialog, opening.state);
    SetDlgItemText(dialog, kPickerPrompt, opening.prompt ? opening.prompt : "");
    for (int id : kChannelIds) SendDlgItemMessage(dialog, id, EM_LIMITTEXT, kChannelDigits, 0);
    WriteFields(dialog, *opening.state);
    Centre(dialog);
    if (OpenedHook() != nullptr) OpenedHook()(dialog);
    return TRUE;
}

BOOL PickerProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            const auto* opening = static_cast<const Opening*>(LParamToPointer(lParam));
            return opening != nullptr ? Initialise(dialog, *opening) : TRUE;
        }
        case WM_COMMAND: {
            PickerState* state = StateOf(dialog);
            if (wParam == IDOK || wParam == IDCANCEL) {
                EndDialog(dialog, wParam == IDOK ? IDOK : IDCANCEL);
                return TRUE;
            }
            const bool channel = wParam == kPickerRed || wParam == kPickerGreen || wParam == kPickerBlue;
            // The control id is in wParam and the notification code in the high word of lParam.
            if (state != nullptr && channel && HIWORD(static_cast<DWORD>(lParam)) == EN_CHANGE) {
                ReadFields(dialog, *state);
                return TRUE;
            }
            return FALSE;
        }
        case WM_DESTROY: Detach(dialog); return FALSE;
        default: return FALSE;
    }
}

// Forgets the state whatever became of the dialog's window.
void DetachState(const PickerState* state) {
    // Searches by state because the caller never learns the dialog's handle. It does nothing when
    // WM_DESTROY has already removed the entry.
    std::erase_if(OpenPickers(), [state](const auto& entry) { return entry.second == state; });
}

HWND DefaultOwner() {
    const HWND active = GetActiveWindow();
    return active != 0 ? active : GetHostFrameWindow();
}

}  // namespace

PickerState* StateOf(HWND dialog) {
    auto it = OpenPickers().find(dialog);
    return it == OpenPickers().end() ? nullptr : it->second;
}

void Attach(HWND dialog, PickerState* state) { OpenPickers()[dialog] = state; }
void Detach(HWND dialog) { OpenPickers().erase(dialog); }

void SetPickerColor(HWND dialog, COLORREF color, ColorSource source) {
    PickerState* state = StateOf(dialog);
    if (state == nullptr) return;
    // Drops the high byte, which is not part of the colour.
    color &= 0x00FFFFFF;
    HsvColor hsv = HsvFromColor(color);
    // Greys have no hue and black no saturation: keep the ones the field shows.
    if (hsv.saturation == 0) hsv.hue = state->hsv.hue;
    if (hsv.value == 0) hsv.saturation = state->hsv.saturation, hsv.hue = state->hsv.hue;
    state->current = color;
    state->hsv = hsv;
    Refresh(dialog, *state, source);
}

void SetPickerHsv(HWND dialog, const HsvColor& hsv) {
    PickerState* state = StateOf(dialog);
    if (state == nullptr) return;
    // The given hue and saturation are stored as they are, not worked out again from the rounded
    // colour. Dragging the value to 0 makes the colour black, yet dragging it back up restores the
    // same hue.
    state->hsv = hsv;
    state->current = ColorFromHsv(hsv);
    Refresh(dialog, *state, ColorSource::Controls);
}

}  // namespace colorpicker

using namespace colorpicker;

void SetColorPickerOpenedHook(ColorPickerOpenedHook hook) { OpenedHook() = hook; }

BOOL RunColorPicker(HWND owner, const char* prompt, COLORREF initial, COLORREF* chosen) {
    // The drawn controls' classes must exist before the dialog is created, since the template
    // names them.
    if (chosen == nullptr || !RegisterPickerClasses()) return FALSE;
    PickerState state;
    state.initial = state.current = initial & 0x00FFFFFF;
    state.hsv = HsvFromColor(state.initial);
    const Opening opening{&state, prompt};
    const std::vector<uint8_t> bytes = PickerTemplate();
    const LPARAM token = PointerToLParam(&opening);
    // Blocks until the dialog ends, so the state, the opening and the template bytes on this stack
    // outlive their use by it.
    const int result = DialogBoxIndirectParam(0, bytes.data(), static_cast<DWORD>(bytes.size()),
                                              owner != 0 ? owner : DefaultOwner(), PickerProcedure, token);
    ReleaseLParamPointer(token);
    DetachState(&state);
    // Cancel and a dialog that could not be created both end here, leaving *chosen untouched.
    if (result != IDOK) return FALSE;
    *chosen = state.current;
    return TRUE;
}

int32_t HostChooseColor(const char* prompt, const void* initialStop, int32_t* out) {
    if (out == nullptr) return 0;
    int32_t initial = 0;
    // Copied bytewise, so the pointer needs no alignment. With a null pointer the picker starts
    // from black.
    if (initialStop != nullptr) std::memcpy(&initial, initialStop, sizeof initial);
    COLORREF chosen = 0;
    if (!RunColorPicker(0, prompt, static_cast<COLORREF>(initial), &chosen)) return 0;
    *out = static_cast<int32_t>(chosen & 0x00FFFFFF);
    // *out is written only when the user confirms; the other paths return 0 and leave it alone.
    return 1;
}
