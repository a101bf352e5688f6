// The status line: the three fields the Title windows write ("STAT" 147),
// side by side at the bottom of the frame window.
#include <string>

#include "host/dispatch.h"
#include "platform/font.h"
#include "platform/gdi.h"
#include "shell_windows.h"

namespace shellwindows {
namespace {

// Field 0 is the widest: it holds the selection's several lines (an
// object's type, place and size), shown side by side on the one row.
// Field 1 is only ever cleared; field 2 holds the pointer's position.
constexpr int kFieldShares[kStatusFieldCount] = {5, 1, 2};
constexpr int kFieldGap = 4;
// Between two lines of a field on screen: a middle dot (Windows-1252 0xB7)
// with room either side, so each line reads as one part.
constexpr const char kLineSeparator[] = "  \xB7  ";

}  // namespace

std::string StatusFieldOnScreen(const std::string& text) {
    std::string row;
    bool pendingBreak = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            pendingBreak = true;
            continue;
        }
        if (pendingBreak && !row.empty()) row += kLineSeparator;
        pendingBreak = false;
        row += c;
    }
    return row;
}

namespace {

// One continuous path: up the left side and along the top in shadow, then down the right side and
// back along the bottom in highlight. The current position survives the change of pen.
void DrawSunkenBox(HDC dc, const RECT& box) {
    HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    HGDIOBJ old = SelectObject(dc, shadow);
    MoveTo(dc, box.left, box.bottom - 1);
    LineTo(dc, box.left, box.top);
    LineTo(dc, box.right - 1, box.top);
    SelectObject(dc, light);
    LineTo(dc, box.right - 1, box.bottom - 1);
    LineTo(dc, box.left, box.bottom - 1);
    // The pens must be out of the device context before they are deleted.
    SelectObject(dc, old);
    DeleteObject(shadow);
    DeleteObject(light);
}

void PaintFields(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    const int totalShares = kFieldShares[0] + kFieldShares[1] + kFieldShares[2];
    const int usable = client.right - kFieldGap * (kStatusFieldCount + 1);
    int left = kFieldGap;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    for (int field = 0; field < kStatusFieldCount; ++field) {
        const int width = usable * kFieldShares[field] / totalShares;
        RECT box{static_cast<int16_t>(left), 3, static_cast<int16_t>(left + width),
                 static_cast<int16_t>(client.bottom - 2)};
        DrawSunkenBox(dc, box);
        RECT text{static_cast<int16_t>(box.left + 4), static_cast<int16_t>(box.top + 1),
                  static_cast<int16_t>(box.right - 4), static_cast<int16_t>(box.bottom - 1)};
        const std::string line = StatusFieldOnScreen(GetStatusField(field));
        DrawText(dc, line.c_str(), static_cast<int>(line.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        left += width + kFieldGap;
    }
    EndPaint(window, &paint);
}

}  // namespace

// Field texts are read afresh at each paint, so a changed field appears only once the window is
// invalidated.
LRESULT StatusLine(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PaintFields(window);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace shellwindows
