// What the standard controls share: their fonts, notifying the parent, and
// the faces, frames and labels they draw.
#include <cctype>
#include <vector>

#include "controls/controls_internal.h"
#include "gdi/dc_internal.h"

namespace controls {
namespace {

// Keeps a font for each window and draws the simple shapes and text of the controls. A static map
// holds the fonts; FontOf reads it, and ControlDc selects the result into a DC for as long as the
// object lives. Frames and button faces are built from FillColor strips, while the text helpers
// select a font and put the DC's earlier one back. A map entry lasts until ForgetFontOf, so a
// reused window handle would otherwise pick up the old font.
std::map<HWND, HFONT>& Fonts() {
    static std::map<HWND, HFONT> fonts;
    return fonts;
}

}  // namespace

HFONT FontOf(HWND window) {
    auto it = Fonts().find(window);
    // A null font may be stored for a window; it counts as none and falls through to the system
    // font.
    if (it != Fonts().end() && it->second) return it->second;
    return static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

void SetFontOf(HWND window, HFONT font) { Fonts()[window] = font; }
void ForgetFontOf(HWND window) { Fonts().erase(window); }

LRESULT NoMemoryAnswer(HWND, UINT message) { return message == WM_CREATE ? -1 : 0; }

void NotifyParent(HWND control, WORD code) {
    const HWND parent = GetParent(control);
    if (!parent) return;
    SendMessage(parent, WM_COMMAND, GetWindowWord(control, GWW_ID),
                MAKELONG(control, code));
}

void FillColor(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
    // Right and bottom are exclusive, so an empty or inverted strip draws nothing; tiny buttons
    // rely on this when their inner edges cross.
    if (right <= left || bottom <= top) return;
    RECT r{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
           static_cast<int16_t>(bottom)};
    gdi::FillRectWithColor(dc, r, color);
}

void FrameColor(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
    FillColor(dc, left, top, right, top + 1, color);
    FillColor(dc, left, bottom - 1, right, bottom, color);
    FillColor(dc, left, top, left + 1, bottom, color);
    FillColor(dc, right - 1, top, right, bottom, color);
}

void DrawButtonFace(HDC dc, const RECT& rect, FaceState state, int outline) {
    const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    // The outline leaves the corner pixels out, so the button looks rounded.
    for (int i = 0; i < outline; ++i) {
        FillColor(dc, l + 1, t + i, r - 1, t + i + 1, frame);
        FillColor(dc, l + 1, b - 1 - i, r - 1, b - i, frame);
        FillColor(dc, l + i, t + 1, l + i + 1, b - 1, frame);
        FillColor(dc, r - 1 - i, t + 1, r - i, b - 1, frame);
    }
    const int il = l + outline, it = t + outline, ir = r - outline, ib = b - outline;
    FillColor(dc, il, it, ir, ib, face);
    if (state == FaceState::Pressed) {
        FillColor(dc, il, it, ir, it + 1, shadow);
        FillColor(dc, il, it, il + 1, ib, shadow);
        return;
    }
    // Two pixels of highlight on the top and left, two of shadow on the
    // bottom and right.
    for (int i = 0; i < 2; ++i) {
        // Each pass shortens the strips by a pixel so that light and shadow meet on a diagonal.
        // With il 0 and ir 10, the top highlight covers x 0 to 8, then 0 to 7, leaving the corner
        // diagonal in the face colour.
        FillColor(dc, il, it + i, ir - 1 - i, it + i + 1, light);
        FillColor(dc, il + i, it, il + i + 1, ib - 1 - i, light);
        FillColor(dc, il + 1 + i, ib - 1 - i, ir, ib - i, shadow);
        FillColor(dc, ir - 1 - i, it + 1 + i, ir - i, ib, shadow);
    }
}

void DrawFocusRect(HDC dc, const RECT& rect) {
    // Every other pixel along the edges, inverted.
    const auto invert = [dc](int x, int y) {
        const COLORREF c = GetPixel(dc, x, y);
        SetPixel(dc, x, y, c ^ 0x00FFFFFF);
    };
    for (int x = rect.left; x < rect.right; x += 2) {
        invert(x, rect.top);
        if (rect.bottom - 1 > rect.top) invert(x, rect.bottom - 1);
    }
    // Starts two below the top and stops short of the bottom row, since those rows are already
    // done and inverting a pixel twice would restore it.
    for (int y = rect.top + 2; y < rect.bottom - 1; y += 2) {
        invert(rect.left, y);
        if (rect.right - 1 > rect.left) invert(rect.right - 1, y);
    }
}

void DrawLabel(HDC dc, HFONT font, const std::string& text, RECT rect, UINT format,
               COLORREF color) {
    if (text.empty()) return;
    // Saving the DC lets the font, background mode and text colour all be undone in one call.
    const int saved = SaveDC(dc);
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
    RestoreDC(dc, saved);
}

int LineHeightOf(HFONT font) {
    const HDC dc = GetDC(0);
    const HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(0, dc);
    return metrics.tmHeight;
}

int TextWidthOf(HFONT font, const std::string& text) {
    if (text.empty()) return 0;
    const HDC dc = GetDC(0);
    const HGDIOBJ previous = SelectObject(dc, font);
    const DWORD extent = GetTextExtent(dc, text.c_str(), static_cast<int>(text.size()));
    SelectObject(dc, previous);
    ReleaseDC(0, dc);
    // The extent packs the width in the low word and the height in the high word.
    return LOWORD(extent);
}

ControlDc::ControlDc(HWND window) : window_(window), dc_(GetDC(window)) {
    previous_ = SelectObject(dc_, FontOf(window));
}

ControlDc::~ControlDc() {
    // The earlier font goes back before the release, so the DC no longer holds the control's font.
    SelectObject(dc_, previous_);
    ReleaseDC(window_, dc_);
}

std::string TextOf(HWND window) {
    const int length = GetWindowTextLength(window);
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    GetWindowText(window, buffer.data(), length + 1);
    return std::string(buffer.data());
}

char MnemonicOf(const std::string& text) {
    // Stopping one short of the end ignores a trailing '&'. In "A&&B &Cut" the doubled pair is
    // skipped whole, and the next '&' gives 'c'.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

}  // namespace controls
