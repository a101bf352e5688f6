// The palette's pen-width slider: its thumb drawing, range and position.
#include "host/slider.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "window/title_window.h"
#include "window/window_constants.h"

namespace title {
namespace {

constexpr int16_t kThinnestPen = 1;
constexpr int16_t kWidestPen = 16;
constexpr int kWhiteRingCount = 4;
constexpr COLORREF kThumbGrey = 0x00C0C0C0;

void Frame(HDC dc, const RECT& rect, int stockBrush) {
    FrameRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(stockBrush)));
}

// White rings, a black ring on a bottom one pixel higher, a white ring, and
// a grey face framed in black.
void DrawPenThumb(HWND thumb, HDC dc) {
    RECT rect{};
    GetClientRect(thumb, &rect);
    for (int ring = 0; ring < kWhiteRingCount; ++ring) {
        Frame(dc, rect, WHITE_BRUSH);
        if (ring + 1 < kWhiteRingCount) InflateRect(&rect, -1, -1);
    }
    rect.bottom = static_cast<int16_t>(rect.bottom - 1);
    Frame(dc, rect, BLACK_BRUSH);
    InflateRect(&rect, -1, -1);
    Frame(dc, rect, WHITE_BRUSH);
    InflateRect(&rect, -1, -1);
    const HBRUSH grey = CreateSolidBrush(kThumbGrey);
    FillRect(dc, &rect, grey);
    DeleteObject(grey);
    Frame(dc, rect, BLACK_BRUSH);
}

}  // namespace

void SetUpPenSlider(HWND window, const TitleWindowRecord& record) {
    const HWND slider = GetDlgItem(window, kPenSliderItem);
    if (slider == 0) return;
    SendMessage(slider, kSliderSetThumbProc, 0, SliderThumbProcParam(DrawPenThumb));
    SendMessage(slider, kSliderSetRange, 0, MAKELONG(kThinnestPen, kWidestPen));
    SendMessage(slider, kSliderSetPosition, static_cast<WPARAM>(record.penSize.x), 0);
}

}  // namespace title
