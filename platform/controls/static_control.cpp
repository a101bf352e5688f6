// The "static" control: text (left, centred, right, word-wrapped or not),
// filled rectangles, frames (black, grey, white; a black rectangle one pixel
// high is a separator line) and plain areas that only name a rectangle.
// The mouse passes through a static to its parent.
#include "controls/controls_internal.h"

namespace controls {
namespace {

COLORREF FillColorOf(DWORD type) {
    switch (type) {
    case SS_BLACKRECT:
    case SS_BLACKFRAME: return GetSysColor(COLOR_WINDOWFRAME);
    case SS_GRAYRECT:
    case SS_GRAYFRAME: return GetSysColor(COLOR_BTNSHADOW);
    default: return GetSysColor(COLOR_WINDOW);
    }
}

UINT TextFormatOf(DWORD style) {
    UINT format = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
    switch (style & kStaticTypeMask) {
    case SS_CENTER: return format | DT_CENTER | DT_WORDBREAK;
    case SS_RIGHT: return format | DT_RIGHT | DT_WORDBREAK;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP: return format | DT_LEFT | DT_SINGLELINE;
    default: return format | DT_LEFT | DT_WORDBREAK;
    }
}

bool IsPlainArea(DWORD style) { return (style & kStaticPlainArea) != 0; }

void PaintStatic(HWND window, HDC dc) {
    const DWORD style = static_cast<DWORD>(GetWindowLong(window, GWL_STYLE));
    if (IsPlainArea(style)) return;
    RECT client;
    GetClientRect(window, &client);
    const DWORD type = style & kStaticTypeMask;
    switch (type) {
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT:
        FillColor(dc, client.left, client.top, client.right, client.bottom, FillColorOf(type));
        return;
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME:
        FrameColor(dc, client.left, client.top, client.right, client.bottom, FillColorOf(type));
        return;
    case SS_ICON: return;
    default: break;
    }
    FillColor(dc, client.left, client.top, client.right, client.bottom, GetSysColor(COLOR_WINDOW));
    const COLORREF ink =
        IsWindowEnabled(window) ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT);
    DrawLabel(dc, FontOf(window), TextOf(window), client, TextFormatOf(style), ink);
}

}  // namespace

LRESULT StaticProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        PaintStatic(window, dc);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_ERASEBKGND: return 1;   // painted whole in WM_PAINT
    case WM_SETTEXT: {
        const LRESULT result = DefWindowProc(window, message, wParam, lParam);
        InvalidateRect(window, nullptr, FALSE);
        return result;
    }
    case WM_ENABLE: InvalidateRect(window, nullptr, FALSE); return 0;
    case WM_SETFONT:
        SetFontOf(window, static_cast<HFONT>(wParam));
        if (LOWORD(static_cast<DWORD>(lParam))) InvalidateRect(window, nullptr, FALSE);
        return 0;
    case WM_GETFONT: return FontOf(window);
    case WM_GETDLGCODE: return DLGC_STATIC;
    // Statics take no mouse input: presses go to the window beneath.
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_NCDESTROY: ForgetFontOf(window); return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace controls
