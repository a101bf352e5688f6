// The colour area: painting, press routing and colour carries.
#include "color/colour_area.h"

#include "platform/gdi.h"
#include "platform/user.h"
#include "window/title_window.h"

namespace title {

void PaintColourArea(HWND window) {
    const RECT top = PartRect(window, kColourAreaTopItem);
    const RECT bottom = PartRect(window, kColourAreaBottomItem);
    const RECT area{top.left, top.bottom, top.right, bottom.top};
    if (!IsRectEmpty(&area)) InvalidateRect(window, &area, FALSE);
}

bool ColourAreaPress(HWND, int16_t, POINT, ClickKind) { return false; }

void ApplyColour(HWND, ColourSource, int16_t, const int32_t*) {}

void PaletteFocusChanged(HWND window, bool focused) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr) return;
    const uint8_t focus = focused ? 1 : 0;
    if (record->paletteFocus == focus) return;
    record->paletteFocus = focus;
    PaintColourArea(window);
}

void MakeColourAreaRegions(HWND, TitleWindowRecord& record) { record.paletteFocus = 1; }

}  // namespace title
