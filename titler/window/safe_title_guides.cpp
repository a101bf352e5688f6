// The safe-title guides: two inverted dotted frames at a tenth and a
// twentieth of the picture's size inside its edges.
#include "host/drawing.h"
#include "platform/gdi.h"
#include "window/preview.h"
#include "window/title_window.h"

namespace title {
namespace {

// Insets a rectangle by a fraction of its own size and inverts a patterned band along the edges of
// the result. One pattern brush serves both frames of a call: it is realigned before each frame
// and deleted at the end. The bands are drawn in exclusive-or, so a second call with the same
// rectangle and scroll position restores the pixels.
constexpr int kGuideThickness = 2;
constexpr int kTitleSafeDivisor = 10;
constexpr int kActionSafeDivisor = 20;

constexpr int16_t kGuidePattern = 10;   // a fine dither of the host's pattern list

HBRUSH NewGuideBrush() {
    HostPattern pattern{};
    GetIndexedPattern(&pattern, kHostPatternList, kGuidePattern);
    return NewPatternBrush(&pattern);
}

// For a 640 by 480 rectangle at the origin, divisor 10 gives dx 64 and dy 48, so the result is
// (64, 48, 576, 432).
RECT Inset(const RECT& rect, int divisor) {
    const int dx = (rect.right - rect.left) / divisor;
    const int dy = (rect.bottom - rect.top) / divisor;
    return RECT{static_cast<int16_t>(rect.left + dx), static_cast<int16_t>(rect.top + dy),
                static_cast<int16_t>(rect.right - dx), static_cast<int16_t>(rect.bottom - dy)};
}

}  // namespace

void AlignBrush(HWND window, HDC dc, int16_t x, int16_t y) {
    const POINT offset = TitleToWindowOffset(window);
    SetBrushOrg(dc, offset.x + x, offset.y + y);
}

void DrawGuideFrame(HWND window, HDC dc, const RECT& rect, HBRUSH brush) {
    // Must come before SelectObject, as must the new origin: a realized brush would keep its old
    // alignment.
    UnrealizeObject(brush);
    AlignBrush(window, dc, 0, 0);
    const HGDIOBJ previous = SelectObject(dc, brush);
    const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    const int t2 = kGuideThickness;
    PatBlt(dc, l, t, r - l, t2, PATINVERT);
    PatBlt(dc, l, b - t2, r - l, t2, PATINVERT);
    // The side bands leave out the corners, which a second inversion would turn back.
    PatBlt(dc, l, t + t2, t2, b - t - 2 * t2, PATINVERT);
    PatBlt(dc, r - t2, t + t2, t2, b - t - 2 * t2, PATINVERT);
    SelectObject(dc, previous);
}

void DrawSafeTitleGuides(HWND window, HDC dc, const RECT* rect) {
    const HBRUSH brush = NewGuideBrush();
    if (brush == 0) return;
    DrawGuideFrame(window, dc, Inset(*rect, kTitleSafeDivisor), brush);
    DrawGuideFrame(window, dc, Inset(*rect, kActionSafeDivisor), brush);
    DeleteObject(brush);
}

}  // namespace title
