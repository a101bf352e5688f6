// Palette settings stored in the Title window record: the pen row's mode
// and its windows, the pen size kept in step with the slider, the text
// attributes.
#include "tools/palette_ops.h"

#include <algorithm>
#include <cstring>

#include "host/slider.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "tools/palette.h"
#include "tools/palette_items.h"
#include "tools/property_setter.h"
#include "window/title_window.h"
#include "window/window_constants.h"

namespace title {

namespace {

// Keeps three things in agreement when a palette setting changes: the values in the window's
// record, the child windows of the pen row, and what is drawn there. The functions given only a
// window look up its record first and do nothing when there is none. A change is stored in the
// record before anything is drawn, because the drawing code reads it from there.
void ShowItem(HWND window, int item, bool shown) {
    const HWND part = GetDlgItem(window, item);
    if (part != 0) ShowWindow(part, shown ? SW_SHOW : SW_HIDE);
}

// Only the windows of the old mode are hidden and those of the new one shown.
void ShowModeItems(HWND window, int16_t mode, bool shown) {
    // The tracking mode matches neither test, so entering or leaving it switches no child window
    // here.
    if (mode == kPenRowCover) ShowItem(window, kPenCoverItem, shown);
    if (mode == kPenRowSlider) {
        ShowItem(window, kPenSliderItem, shown);
        ShowItem(window, kPenNumberItem, shown);
    }
}

}  // namespace

void SetPenRowMode(HWND window, int16_t mode) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr || record->penRowMode == mode) return;
    ShowModeItems(window, record->penRowMode, false);
    ShowModeItems(window, mode, true);
    // Stored before the redraw, since RedrawPenRow reads the mode from the record.
    record->penRowMode = mode;
    RedrawPenRow(window);
}

void StartPenRow(HWND window, TitleWindowRecord& record) {
    // Both switches are made without comparing modes: SetPenRowMode would return early if the
    // record already held the slider mode.
    ShowModeItems(window, kPenRowCover, false);
    ShowModeItems(window, kPenRowSlider, true);
    record.penRowMode = kPenRowSlider;
}

void SetPenSize(HWND window, int32_t size, Redraw redraw) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr) return;
    // The low half is the width and the high half the height, each read as signed: 0x00050003
    // gives x 3, y 5.
    record->penSize = POINT{static_cast<int16_t>(size & 0xFFFF), static_cast<int16_t>((size >> 16) & 0xFFFF)};
    bool moved = false;
    const HWND slider = GetDlgItem(window, kPenSliderItem);
    if (slider != 0) {
        const int16_t position = static_cast<int16_t>(SendMessage(slider, kSliderGetPosition, 0, 0));
        moved = position != record->penSize.x;
        if (moved) SendMessage(slider, kSliderSetPosition, static_cast<WPARAM>(record->penSize.x), 0);
    }
    // Even with kNo the number is redrawn when the slider had to move, or it would disagree with
    // the slider.
    if (redraw == Redraw::kNo && !moved) return;
    if (record->penRowMode != kPenRowSlider) return;
    const WindowDC dc(window);
    if (dc.dc() != 0) DrawPenWidth(window, dc.dc(), *record);
}

void SetTextSettings(TitleWindowRecord& record, const TextAttributes& attributes) {
    TextSettings& settings = record.textSettings;
    // At most kFontNameBytes - 1 characters are taken, which leaves room for the terminator; a
    // null face gives length 0 and so an empty name.
    const size_t length = attributes.face != nullptr ? strnlen(attributes.face, kFontNameBytes - 1) : 0;
    if (length > 0) std::memcpy(settings.fontName, attributes.face, length);
    settings.fontName[length] = '\0';
    settings.style = attributes.style;
    settings.size = std::clamp(attributes.size, kMinFontSize, kMaxFontSize);
    settings.justification = attributes.justification;
    settings.charSet = attributes.charSet;
    record.textOrientation = attributes.orientation;
}

void SetTextSettings(HWND window, const TextAttributes& attributes) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record != nullptr) SetTextSettings(*record, attributes);
}

}  // namespace title
