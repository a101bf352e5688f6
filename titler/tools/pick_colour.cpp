// The eyedropper: an object's paint, or the screen pixel under the point
// made into the current paint (Ctrl: the shadow paint; Shift: inverted),
// applied to the selection and made the window's current paint.
#include <cstring>

#include "color/colour_area.h"
#include "color/paint_ops.h"
#include "color/safe_color.h"
#include "document/title_format.h"
#include "document/title_records.h"
#include "host/input.h"
#include "tools/object_tools.h"
#include "tools/property_setter.h"
#include "tools/tool_feedback.h"
#include "window/selection.h"
#include "window/title_window.h"

namespace title {

namespace {

COLORREF ScreenPixel(HWND window, POINT point) {
    ClientToScreen(window, &point);
    const HDC screen = GetDC(0);
    if (screen == 0) return 0;
    const COLORREF pixel = GetPixel(screen, point.x, point.y);
    ReleaseDC(0, screen);
    return pixel;
}

// Both stops take the colour, its safe form and no transparency.
void SetBothStops(uint8_t* paint, int32_t colour) {
    int32_t safe = colour;
    SafeColor(&safe);
    for (const int stop : {kPaintStart, kPaintEnd}) {
        WriteLong(paint + stop + kStopColor, colour);
        WriteLong(paint + stop + kStopSafeColor, safe);
        WriteShort(paint + stop + kStopTransparency, 0);
    }
}

}  // namespace

void PickColour(HWND window, POINT point) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr || record->title == nullptr) return;
    const bool ctrl = IsKeyDown(kCtrlKey) != 0;
    const bool shift = IsKeyDown(kShiftKey) != 0;
    uint8_t paint[kPaintSize] = {};
    const int16_t hit = ObjectAt(window, *record, point);
    if (hit != kNoObject) {
        std::memcpy(paint, RecordAt(record->title, hit) + kObjPaint, kPaintSize);
    } else {
        const int32_t pixel = static_cast<int32_t>(ScreenPixel(window, point) & 0x00FFFFFF);
        if (ctrl) {
            GetShadowPaint(window, paint);
        } else {
            GetObjectPaint(window, paint);
        }
        SetBothStops(paint, pixel);
    }
    if (shift) InvertPaint(paint);
    if (HasSelection(*record) != 0) ApplyToSelection(window, ctrl ? kPropShadowPaint : kPropObjectPaint, PropertyPointer(paint));
    if (ctrl) {
        SetShadowPaint(window, paint);
    } else {
        SetObjectPaint(window, paint);
    }
    PaintColourArea(window);
}

}  // namespace title
