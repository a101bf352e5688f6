// The caret: one per application, drawn by inverting its rectangle on the
// owner's client area, so drawing it twice removes it. Hidden while the
// owner paints (BeginPaint hides it, EndPaint shows it again).
#include "gdi/dc_internal.h"
#include "user/window_internal.h"

namespace {

struct CaretState {
    HWND owner = 0;
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;
    bool grey = false;
    int hideCount = 1;   // created hidden
    bool onScreen = false;
};

CaretState& Caret() {
    static CaretState caret;
    return caret;
}

constexpr HBITMAP kGreyCaret = 1;
constexpr int kDefaultCaretHeight = 16;

void Toggle(CaretState& caret) {
    if (!caret.owner || !IsWindow(caret.owner)) return;
    HDC dc = GetDC(caret.owner);
    if (!dc) return;
    const RECT r{static_cast<int16_t>(caret.x), static_cast<int16_t>(caret.y),
                 static_cast<int16_t>(caret.x + caret.width), static_cast<int16_t>(caret.y + caret.height)};
    if (caret.grey) {
        // A grey caret inverts every other pixel.
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left + ((y + r.left) & 1); x < r.right; x += 2) {
                const RECT pixel{static_cast<int16_t>(x), static_cast<int16_t>(y),
                                 static_cast<int16_t>(x + 1), static_cast<int16_t>(y + 1)};
                InvertRect(dc, &pixel);
            }
    } else {
        InvertRect(dc, &r);
    }
    ReleaseDC(caret.owner, dc);
    caret.onScreen = !caret.onScreen;
}

void TakeOffScreen(CaretState& caret) {
    if (caret.onScreen) Toggle(caret);
}

}  // namespace

namespace user {

void ForgetCaretOf(HWND window) {
    // The window is gone: its pixels with it, so nothing is to be erased.
    if (Caret().owner == window) Caret() = CaretState{};
}

}  // namespace user

void CreateCaret(HWND window, HBITMAP bitmap, int width, int height) {
    if (!IsWindow(window)) return;
    DestroyCaret();
    CaretState& caret = Caret();
    caret = CaretState{};
    caret.owner = window;
    caret.width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
    caret.height = height > 0 ? height : kDefaultCaretHeight;
    caret.grey = bitmap == kGreyCaret;
}

void DestroyCaret() {
    CaretState& caret = Caret();
    TakeOffScreen(caret);
    caret = CaretState{};
}

void ShowCaret(HWND window) {
    CaretState& caret = Caret();
    if (!caret.owner || (window && window != caret.owner) || caret.hideCount == 0) return;
    if (--caret.hideCount == 0) Toggle(caret);
}

void HideCaret(HWND window) {
    CaretState& caret = Caret();
    if (!caret.owner || (window && window != caret.owner)) return;
    TakeOffScreen(caret);
    ++caret.hideCount;
}

void SetCaretPos(int x, int y) {
    CaretState& caret = Caret();
    if (!caret.owner) return;
    const bool shown = caret.onScreen;
    TakeOffScreen(caret);
    caret.x = x;
    caret.y = y;
    if (shown) Toggle(caret);
}

void GetCaretPos(POINT* out) {
    if (!out) return;
    *out = {static_cast<int16_t>(Caret().x), static_cast<int16_t>(Caret().y)};
}
