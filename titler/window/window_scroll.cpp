// Scrolling the title in its window with the two scroll bars.
#include <algorithm>

#include "host/slider.h"
#include "platform/controls.h"
#include "platform/user.h"
#include "window/title_window.h"
#include "window/window_constants.h"
#include "window/window_routing.h"

namespace title {
namespace {

// The bar's position after `code`, before the bar keeps it in its range.
int NewScrollPosition(WPARAM code, int position, int page, int thumbPosition, int bottom) {
    // The line and page codes work from the current position, while the thumb code replaces it.
    // With position 50 and page 200, SB_PAGEUP gives -150, which is returned as it is.
    switch (code) {
        case SB_LINEUP: return position - kScrollLine;
        case SB_LINEDOWN: return position + kScrollLine;
        case SB_PAGEUP: return position - page;
        case SB_PAGEDOWN: return position + page;
        case SB_THUMBPOSITION: return thumbPosition;
        case SB_TOP: return 0;
        case SB_BOTTOM: return bottom;
        default: return position;   // thumb tracking and the end of scrolling move nothing
    }
}

}  // namespace

// Works out the wanted position, stores it in the control, then copies what the control reports
// back into the record, so the two agree even where the control kept another value.
void ScrollTitle(HWND window, TitleWindowRecord& record, int bar, WPARAM code, int thumbPosition) {
    const bool horizontal = bar == kHorizontalBarId;
    const HWND control = horizontal ? record.horizontalScrollBar : record.verticalScrollBar;
    if (control == 0) return;
    const int position = GetControlValue(control);
    RECT visible{};
    VisibleTitle(window, &visible);
    const int page = horizontal ? visible.right - visible.left : visible.bottom - visible.top;
    CommitTextEdit(window, record);

    RECT area{};
    TitleArea(window, &area);
    const RECT frame = TitleFrameRect(record);
    // This is how much of the title lies beyond the area: a frame 600 wide in an area of 400 gives
    // 200. A frame smaller than the area gives a negative number.
    const int bottom = horizontal ? (frame.right - frame.left) - (area.right - area.left)
                                  : (frame.bottom - frame.top) - (area.bottom - area.top);
    const int wanted = NewScrollPosition(code, position, page, thumbPosition, bottom);
    // Clamping first keeps the cast from wrapping: 40000 becomes 32767 instead of -25536.
    SetControlValue(control, static_cast<int16_t>(std::clamp(wanted, -32768, 32767)));
    const int now = GetControlValue(control);
    (horizontal ? record.horizontalScroll : record.verticalScroll) = static_cast<int16_t>(now);
    // A bar already at its end reports the old position, so nothing is redrawn.
    if (now != position) {
        SetScrollPos(control, SB_CTL, now, TRUE);
        InvalidateRect(window, &visible, FALSE);
    }
}

}  // namespace title
