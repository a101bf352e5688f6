// The host's drawing services: text word-wrapped into a rectangle, erasing
// to the window background, and the display's depth.
#include <cstring>

#include "host/drawing.h"
#include "platform/font.h"
#include "platform/gdi.h"
#include "platform/user.h"

namespace {

// Draws wrapped text, erases rectangles to white and reports the colour depth, with each routine
// returning quietly when it gets no device context.
UINT JustificationFormat(int16_t justification) {
    switch (justification) {
        case kJustifyCentre: return DT_CENTER;
        case kJustifyRight: return DT_RIGHT;
        default: return DT_LEFT;
    }
}

}  // namespace

void DrawTextInRect(HDC dc, const char* text, int32_t length, const RECT* rect, int16_t justification) {
    if (dc == 0 || text == nullptr || rect == nullptr) return;
    // A negative length means the text is null-terminated and gets measured here.
    const int count = length < 0 ? static_cast<int>(std::strlen(text)) : static_cast<int>(length);
    // DrawText takes a writable rectangle, so it gets a copy.
    RECT box = *rect;
    DrawText(dc, text, count, &box, JustificationFormat(justification) | DT_WORDBREAK | DT_NOPREFIX);
}

void EraseRect(HDC dc, const RECT* rect) {
    if (dc == 0 || rect == nullptr) return;
    FillRect(dc, rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

int16_t GetDisplayBits() {
    const HDC screen = GetDC(0);
    if (screen == 0) return 0;
    // Depth is bits per plane times planes: 1 bit on 4 planes gives 4.
    const int bits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
    ReleaseDC(0, screen);
    return static_cast<int16_t>(bits);
}
