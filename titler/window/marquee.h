// Rubber-band selection: a dotted exclusive-or rectangle followed while the
// button is held, then every object it meets selected in place of the old
// selection.
#pragma once

#include "platform/types.h"
#include "window/title_window_record.h"

namespace title {

// Tracks from the press point (window coordinates) until release. A release
// near the press point changes nothing.
void MarqueeSelect(HWND window, TitleWindowRecord& record, POINT pressPoint);

// Selects every object whose bounds (ordered, a zero width or height
// counted as 1) meet `band` (title coordinates); returns how many. The
// caller has cleared the selection.
int16_t SelectObjectsMeeting(TitleWindowRecord& record, const RECT& band);

}  // namespace title
