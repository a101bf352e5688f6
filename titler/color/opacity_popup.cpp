// The opacity header and the floating opacity popup.
#include "color/opacity_popup.h"

#include "platform/user.h"

namespace title {

void DrawOpacityHeader(HWND, HDC, TitleWindowRecord&) {}

void OpacityHeaderPress(HWND, TitleWindowRecord&, int16_t) {}

void OpacityPopupResult(HWND, TitleWindowRecord&, int16_t, int16_t) {}

int16_t OpenOpacityPopup(HWND, int16_t, int16_t) { return 0; }

LRESULT TRANSWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace title
