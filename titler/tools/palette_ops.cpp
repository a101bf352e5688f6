// Palette settings stored in the Title window record; what must be seen
// again is invalidated so the next paint of the palette shows it.
#include "tools/palette_ops.h"

#include <algorithm>
#include <cstring>

#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "tools/property_setter.h"
#include "window/title_window.h"
#include "window/window_constants.h"

namespace title {

namespace {

// The pen row: the slider's and the number's items and the cover between.
constexpr int kPenNumberItem = 3;
constexpr int kPenCoverItem = 28;

void InvalidateItem(HWND window, int item) {
    const RECT rect = PartRect(window, item);
    if (!IsRectEmpty(&rect)) InvalidateRect(window, &rect, FALSE);
}

void ShowItem(HWND window, int item, bool shown) {
    const HWND part = GetDlgItem(window, item);
    if (part != 0) ShowWindow(part, shown ? SW_SHOW : SW_HIDE);
}

}  // namespace

void SetPenRowMode(HWND window, int16_t mode) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr || record->penRowMode == mode) return;
    record->penRowMode = mode;
    ShowItem(window, kPenCoverItem, mode == kPenRowCover);
    ShowItem(window, kPenSliderItem, mode == kPenRowSlider);
    ShowItem(window, kPenNumberItem, mode == kPenRowSlider);
    RedrawPenRow(window);
}

void RedrawPenRow(HWND window) { InvalidateItem(window, kPenCoverItem); }

void SetPenSize(HWND window, int32_t size, Redraw redraw) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr) return;
    const POINT pen{static_cast<int16_t>(size & 0xFFFF), static_cast<int16_t>((size >> 16) & 0xFFFF)};
    const bool changed = pen.x != record->penSize.x || pen.y != record->penSize.y;
    record->penSize = pen;
    if (redraw == Redraw::kYes || changed) InvalidateItem(window, kPenNumberItem);
}

void SetTextSettings(TitleWindowRecord& record, const TextAttributes& attributes) {
    TextSettings& settings = record.textSettings;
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
