// The pen row's behaviour: the pen size and the slider kept in step, the
// slider's change, and the tracking buttons shown while a text is edited.
#include "host/input.h"
#include "host/slider.h"
#include "platform/dialogs.h"
#include "platform/kernel.h"
#include "text/editing/text_editing.h"
#include "tools/palette.h"
#include "tools/palette_items.h"
#include "tools/property_setter.h"
#include "window/selection.h"
#include "window/title_window.h"
#include "window/window_constants.h"

namespace title {

namespace {

constexpr int kAltKey = 18;
constexpr int kCtrlKey = 17;
constexpr DWORD kFirstRepeatDelay = 20;   // milliseconds after the first step
constexpr DWORD kRepeatInterval = 6;

POINT CursorPoint(HWND window) {
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(window, &point);
    return point;
}

}  // namespace

void GetPenSize(HWND window, int32_t* size) {
    const TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr || size == nullptr) return;
    *size = PackPoint(record->penSize);
}

void PenSliderChanged(HWND window, TitleWindowRecord& record) {
    const int16_t value = GetControlValue(GetDlgItem(window, kPenSliderItem));
    int32_t size = PackHalves(value, value);
    // The selection changes once, when the button is up; the number follows
    // the slider meanwhile.
    if (!IsKeyDown(VK_LBUTTON) && HasSelection(record) != 0) ApplyToSelection(window, kPropPenSize, PropertyPointer(&size));
    SetPenSize(window, size, Redraw::kYes);
}

bool TrackingButtonPress(HWND window, TitleWindowRecord& record) {
    if (record.editingText == 0 || !text::CanAdjustTracking(record)) return false;
    const POINT point = CursorPoint(window);
    const RECT tighter = TrackingButtonRect(window, kTighterButtonItem);
    const RECT looser = TrackingButtonRect(window, kLooserButtonItem);
    text::TrackingKind kind{};
    if (PtInRect(&tighter, point)) {
        kind = text::TrackingKind::kTighter;
    } else if (PtInRect(&looser, point)) {
        kind = text::TrackingKind::kLooser;
    } else {
        return false;
    }
    if (IsKeyDown(kAltKey)) text::AdjustTracking(window, record, text::TrackingKind::kClear);
    if (IsKeyDown(kCtrlKey)) {
        text::AdjustTracking(window, record, text::TrackingKind::kAutoKern);
        return true;
    }
    text::AdjustTracking(window, record, kind);
    DWORD due = GetTickCount() + kFirstRepeatDelay;
    while (MouseStillDown()) {
        const DWORD now = GetTickCount();
        if (static_cast<int32_t>(now - due) < 0) continue;
        text::AdjustTracking(window, record, kind);
        due = now + kRepeatInterval;
    }
    return true;
}

}  // namespace title
