// The opacity header of the gradient panel and its floating popup, window
// class "VTTitleTrans": a vertical scale that sets the start stop's, the end
// stop's or both transparencies of the active paint. The popup reports its
// value to the Title window by WM_COMMAND (ids 16 to 18, the value in the
// high word of lParam) when it is destroyed.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "window/title_window_record.h"

namespace title {

inline constexpr char kOpacityPopupClassName[] = "VTTitleTrans";

// Items 16 to 18.
void DrawOpacityHeader(HWND window, HDC dc, TitleWindowRecord& record);
// Opens the popup for header item 16, 17 or 18 while the palette has the focus.
void OpacityHeaderPress(HWND window, TitleWindowRecord& record, int16_t item);
// The Title window's WM_COMMAND from the popup: item 16, 17 or 18, the
// transparency `value`.
void OpacityPopupResult(HWND window, TitleWindowRecord& record, int16_t item, int16_t value);
// -1 when the popup opened, 0 when its record could not be made, `value`
// when its window could not be made.
int16_t OpenOpacityPopup(HWND window, int16_t value, int16_t item);
LRESULT TRANSWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace title
