// Helpers shared by the colour, opacity and shadow controls.
#include "color/colour_controls_support.h"

#include "color/colour_constants.h"

#include "document/title_format.h"
#include "host/color_picker.h"
#include "host/dispatch.h"
#include "host/input.h"
#include "host/strings.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "window/resource_scope.h"
#include "window/selection.h"
#include "window/title_window.h"
#include "window/window_constants.h"

namespace title {

// Turns layout items and the cursor into client coordinates for the colour controls, and carries
// the user's choice to the selected objects. The window's record is looked up afresh by the
// helpers that take just a window and need it, and a window without one makes them do nothing or
// return false.
RECT ItemRect(HWND window, int16_t item) { return PartRect(window, item); }

RECT ShrunkBy(RECT rect, int pixels) {
    InflateRect(&rect, -pixels, -pixels);
    return rect;
}

bool RectHolds(const RECT& rect, POINT point) { return PtInRect(&rect, point) != 0; }

POINT CursorInClient(HWND window) {
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(window, &cursor);
    return cursor;
}

int16_t ColourIndexOf(const TitleWindowRecord& record) {
    // The size is tested before the header byte is read, so a missing or short title counts as 0.
    if (record.title == nullptr || GetBlockSize(record.title) < kHeaderSize) return 0;
    return (*record.title)[kHdrSafeColors] != 0 ? 1 : 0;
}

int16_t CodeForEditedPaint(const TitleWindowRecord& record, int16_t objectCode, int16_t shadowCode) {
    return record.editedPaint == kEditShadowPaint ? shadowCode : objectCode;
}

void ApplyToSelectionIfAny(HWND window, int16_t code, PropertyValue value) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr || HasSelection(*record) == 0) return;
    ApplyToSelection(window, code, value);
}

PressGesture WaitForClickOrDrag(HWND window, POINT press) {
    // The cursor is read after each poll, so the move that starts a drag ends
    // the wait at once, before further input (or a readout after it) is taken.
    while (MouseStillDown()) {
        if (!IsNearPoint(CursorInClient(window), press)) return PressGesture::kDrag;
    }
    // The button is up here. The distance is measured once more, so a release that came together
    // with a far move still counts as a drag.
    return IsNearPoint(CursorInClient(window), press) ? PressGesture::kClick : PressGesture::kDrag;
}

bool PickColour(HWND window, int16_t promptString, const uint8_t* stop, int32_t* chosen) {
    const TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr) return false;
    char prompt[kStringBufferSize] = {};
    {
        // The scope covers just the prompt's lookup and ends before the picker opens.
        ResourceScope resources(record->resourceFile);
        GetIndexedString(prompt, kStringList, promptString);
    }
    int32_t colour = 0;
    const int32_t result =
        HostDispatch(FourCharCode("HIDE"), kChooseColorCommand,
                     {0, HostPointerArg(prompt), HostPointerArg(stop), HostPointerArg(&colour), 0, 0});
    // A zero result leaves *chosen as it was.
    if (result == 0) return false;
    *chosen = colour;
    return true;
}

}  // namespace title
