// Drawing and hit-testing the frame of a window: a black outline, the thick
// frame in the border colour with notches at the corner zones, the caption
// in the active or inactive colours with its text centred, the system-menu
// box on the left and the minimise and maximise boxes on the right.
#include <algorithm>
#include <string>

#include "controls/frame_menu_hooks.h"
#include "gdi/dc_internal.h"
#include "platform/font.h"
#include "user/nonclient.h"
#include "user/scroll_bars.h"

namespace user {
namespace {

// The frame is computed once, in LayoutFrame, and both drawing and hit testing use that layout, so
// what is painted and what reacts to the mouse agree. Coordinates are relative to the window's
// top-left corner, not to its client area. DrawNonClient paints from the border inwards through a
// window DC with the client area clipped out, then adds the menu bar and scroll bars.
// DrawCaptionButton redraws a single button, for example when it is pressed. FramePainter builds
// its shapes from filled rectangles.
class FramePainter {
public:
    explicit FramePainter(HDC dc) : dc_(dc) {}
    void Fill(const Rect& r, COLORREF color) const {
        // Empty rectangles are skipped, so callers may pass degenerate strips from very small
        // windows. Right and bottom are exclusive.
        if (!r.Empty()) gdi::FillRectWithColor(dc_, r.ToRECT(), color);
    }
    // Draws four one-pixel strips just inside r, so nesting outlines by one pixel builds a thicker
    // border without gaps.
    void Outline(const Rect& r, COLORREF color) const {
        Fill({r.left, r.top, r.right, r.top + 1}, color);
        Fill({r.left, r.bottom - 1, r.right, r.bottom}, color);
        Fill({r.left, r.top, r.left + 1, r.bottom}, color);
        Fill({r.right - 1, r.top, r.right, r.bottom}, color);
    }
    // A raised button face: white top and left, grey bottom and right.
    void Raised(const Rect& r, ButtonState state) const {
        Fill(r, GetSysColor(COLOR_BTNFACE));
        const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
        const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
        // A pressed face has a shadow on the top and left only, which makes it look sunken.
        if (state == ButtonState::Down) {
            Fill({r.left, r.top, r.right, r.top + 1}, dark);
            Fill({r.left, r.top, r.left + 1, r.bottom}, dark);
            return;
        }
        Fill({r.left, r.top, r.right - 1, r.top + 1}, light);
        Fill({r.left, r.top, r.left + 1, r.bottom - 1}, light);
        Fill({r.left + 1, r.bottom - 1, r.right, r.bottom}, dark);
        Fill({r.right - 1, r.top + 1, r.right, r.bottom}, dark);
        // A second dark line inside the first makes the shadow two pixels wide, against one pixel
        // of light.
        Fill({r.left + 2, r.bottom - 2, r.right - 1, r.bottom - 1}, dark);
        Fill({r.right - 2, r.top + 2, r.right - 1, r.bottom - 1}, dark);
    }
    // A triangle of `rows` rows, pointing down (or up) from its widest row at y.
    enum class Direction : uint8_t { Down, Up };
    void Triangle(int centerX, int y, int rows, Direction direction, COLORREF color) const {
        for (int i = 0; i < rows; ++i) {
            // Each row loses one pixel on either side: 4 rows are 7, 5, 3 and 1 pixels wide.
            // Upward triangles also start at their widest row, so y is their bottom.
            const int half = rows - 1 - i;
            const int row = direction == Direction::Down ? y + i : y - i;
            Fill({centerX - half, row, centerX + half + 1, row + 1}, color);
        }
    }
    HDC Dc() const { return dc_; }

private:
    HDC dc_;
};

void DrawThickFrame(const FramePainter& paint, const Window& window, const FrameLayout& layout) {
    const int w = window.rect.Width();
    const int h = window.rect.Height();
    const int b = layout.insets.border;
    const COLORREF line = GetSysColor(COLOR_WINDOWFRAME);
    const COLORREF fill = GetSysColor(window.ncActive ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
    paint.Outline({0, 0, w, h}, line);
    // Fills the rings between the two black lines; a border of 4 has black at 0 and 3 and the
    // border colour at 1 and 2.
    for (int i = 1; i < b - 1; ++i) paint.Outline({i, i, w - i, h - i}, fill);
    paint.Outline({b - 1, b - 1, w - b + 1, h - b + 1}, line);
    // An iconic window cannot be sized, so it has no corner zones to mark.
    if (window.iconic) return;
    // Notches across the frame mark where the corner zones end.
    const int k = layout.cornerSize;
    // Each notch lies on the first pixel past a corner zone of NonClientHitTest. With a corner
    // size of 23 and a width of 200, the left zone covers x 0 to 22 with its notch at 23, and the
    // right zone starts at 177 with its notch at 176.
    paint.Fill({0, k, b, k + 1}, line);
    paint.Fill({w - b, k, w, k + 1}, line);
    paint.Fill({0, h - k - 1, b, h - k}, line);
    paint.Fill({w - b, h - k - 1, w, h - k}, line);
    paint.Fill({k, 0, k + 1, b}, line);
    paint.Fill({k, h - b, k + 1, h}, line);
    paint.Fill({w - k - 1, 0, w - k, b}, line);
    paint.Fill({w - k - 1, h - b, w - k, h}, line);
}

// The dialog frame (WS_DLGFRAME, DS_MODALFRAME): a double border, black
// lines outside and inside with a band in the caption colour between.
void DrawDialogFrame(const FramePainter& paint, const Window& window, int border) {
    const int w = window.rect.Width();
    const int h = window.rect.Height();
    const COLORREF line = GetSysColor(COLOR_WINDOWFRAME);
    const COLORREF band = GetSysColor(window.ncActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    paint.Outline({0, 0, w, h}, line);
    // With a border of 4 the band is two pixels wide, at offsets 1 and 2.
    for (int i = 1; i < border - 1; ++i) paint.Outline({i, i, w - i, h - i}, band);
    paint.Outline({border - 1, border - 1, w - border + 1, h - border + 1}, line);
}

void DrawSystemMenuBox(const FramePainter& paint, const Window& window, const Rect& box) {
    paint.Fill(box, GetSysColor(COLOR_BTNFACE));
    // The dividing line is the column just right of the box, which is why LayoutFrame starts the
    // text one pixel further on.
    paint.Fill({box.right, box.top, box.right + 1, box.bottom}, GetSysColor(COLOR_WINDOWFRAME));
    // A bar: long for top-level windows, short for child windows.
    const int barWidth = (window.style & WS_CHILD) ? box.Width() / 2 : box.Width() - 6;
    // Centres the bar: in a box 20 wide it is 14 wide with 3 pixels on each side, or 10 wide with
    // 5 for a child window.
    const int left = box.left + (box.Width() - barWidth) / 2;
    const int top = box.top + box.Height() / 2 - 2;
    // The shadow is painted first, one pixel down and right, so the bar then covers all of it but
    // the right and bottom edges.
    paint.Fill({left + 1, top + 1, left + barWidth + 1, top + 4}, GetSysColor(COLOR_BTNSHADOW));
    paint.Fill({left, top, left + barWidth, top + 3}, GetSysColor(COLOR_BTNHIGHLIGHT));
    paint.Outline({left, top, left + barWidth, top + 3}, GetSysColor(COLOR_WINDOWFRAME));
}

void DrawButtonGlyphs(const FramePainter& paint, const Window& window, const Rect& box, CaptionButton button,
                      ButtonState state) {
    paint.Raised(box, state);
    // A pressed button's glyph moves one pixel right and down with the face.
    const int shift = state == ButtonState::Down ? 1 : 0;
    const int cx = box.left + box.Width() / 2 + shift - 1;
    const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    // Each button shows the restore glyph for its own state only: the minimise box when iconic,
    // the maximise box when maximised.
    const bool restores = button == CaptionButton::Minimize ? window.iconic : window.maximized;
    if (restores) {
        // Restore: a triangle up above a triangle down.
        paint.Triangle(cx, box.top + 7 + shift, 4, FramePainter::Direction::Up, ink);
        // The widest rows are at top + 7 and top + 9, which leaves one empty row between the two
        // triangles.
        paint.Triangle(cx, box.top + 9 + shift, 4, FramePainter::Direction::Down, ink);
    } else if (button == CaptionButton::Minimize) {
        paint.Triangle(cx, box.top + box.Height() / 2 - 2 + shift, 4, FramePainter::Direction::Down, ink);
    } else {
        // Starts three rows lower than the minimise glyph because it is drawn upwards; in a box 20
        // high both fill rows 8 to 11.
        paint.Triangle(cx, box.top + box.Height() / 2 + 1 + shift, 4, FramePainter::Direction::Up, ink);
    }
}

void DrawCaptionText(const FramePainter& paint, const Window& window, const Rect& area) {
    if (window.text.empty() || area.Empty()) return;
    const HDC dc = paint.Dc();
    // Saving the DC keeps the font, background mode and text colour set here from leaking into the
    // menu bar and scroll bars drawn later with the same DC.
    const int saved = SaveDC(dc);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(window.ncActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    RECT clip = area.ToRECT();
    // DT_NOPREFIX shows an ampersand in the title as it is instead of underlining the next letter.
    DrawText(dc, window.text.c_str(), static_cast<int>(window.text.size()), &clip,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    RestoreDC(dc, saved);
}

}  // namespace

// Without a caption only the insets and the corner size are set, and the remaining rectangles keep
// their initial values.
FrameLayout LayoutFrame(const Window& window) {
    FrameLayout layout;
    layout.insets = InsetsOf(window);
    const int b = layout.insets.border;
    const int w = window.rect.Width();
    layout.cornerSize = GetSystemMetrics(SM_CYCAPTION) + b - 1;
    if (!layout.insets.caption) return layout;
    // The top inset also covers the menu bar and the one-pixel line under the caption, so both are
    // taken off to find the caption's bottom.
    layout.caption = {b, b, w - b, layout.insets.top - 1 - controls::MenuBarHeight(window)};
    // The caption boxes are square, with the caption's height as their side.
    const int box = layout.caption.Height();
    layout.text = layout.caption;
    if (window.style & WS_SYSMENU) {
        layout.systemMenuBox = {b, b, b + box, layout.caption.bottom};
        layout.text.left = layout.systemMenuBox.right + 1;
    }
    // Buttons from the right: maximise, then minimise, a line before each.
    int right = w - b;
    // Subtracting one after each box reserves its dividing line. With a width of 200, a border of
    // 4 and boxes of 19, the maximise box spans 177 to 196 and the minimise box 157 to 176, with
    // lines at 176 and 156.
    if (window.style & WS_MAXIMIZEBOX) {
        layout.maximizeBox = {right - box, b, right, layout.caption.bottom};
        right = layout.maximizeBox.left - 1;
    }
    if (window.style & WS_MINIMIZEBOX) {
        layout.minimizeBox = {right - box, b, right, layout.caption.bottom};
        right = layout.minimizeBox.left - 1;
    }
    // Ends the text before the leftmost button and its line.
    layout.text.right = std::min(layout.text.right, right);
    return layout;
}

void DrawNonClient(Window& window) {
    if (!IsShown(window) || window.handle == Desktop()) return;
    const FrameLayout layout = LayoutFrame(window);
    const ScrollBarRects bars = LayoutScrollBars(window);
    // A window with no frame, caption or scroll bars is left before a DC is taken.
    if (layout.insets.border == 0 && !layout.insets.caption && bars.horizontal.Empty() && bars.vertical.Empty())
        return;
    const HDC dc = GetWindowDC(window.handle);
    if (!dc) return;
    // The frame only: the client area is the window's own to draw.
    const Rect client = ClientRectInWindow(window);
    // Without this clip, painting the frame could overwrite what the window has drawn in its
    // client area.
    if (!client.Empty()) ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    const FramePainter paint(dc);
    const COLORREF line = GetSysColor(COLOR_WINDOWFRAME);
    // The order decides the style: a sizing frame first, then a border as wide as SM_CXDLGFRAME,
    // which is how a dialog frame is recognised, and last a plain border.
    if (window.style & WS_THICKFRAME)
        DrawThickFrame(paint, window, layout);
    else if (layout.insets.border == GetSystemMetrics(SM_CXDLGFRAME))
        DrawDialogFrame(paint, window, layout.insets.border);
    else if (layout.insets.border > 0)
        for (int i = 0; i < layout.insets.border; ++i)
            paint.Outline({i, i, window.rect.Width() - i, window.rect.Height() - i},
                          i == 0 ? line : GetSysColor(COLOR_ACTIVEBORDER));
    if (layout.insets.caption) {
        paint.Fill(layout.caption,
                   GetSysColor(window.ncActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
        const Rect& c = layout.caption;
        // Fills the row that LayoutFrame kept free between the caption and whatever lies below it.
        paint.Fill({c.left, c.bottom, c.right, c.bottom + 1}, line);
        if (!layout.systemMenuBox.Empty()) DrawSystemMenuBox(paint, window, layout.systemMenuBox);
        for (CaptionButton button : {CaptionButton::Minimize, CaptionButton::Maximize}) {
            const Rect box = CaptionButtonRect(layout, button);
            if (box.Empty()) continue;
            // The line falls in the column reserved to the left of each box.
            paint.Fill({box.left - 1, c.top, box.left, c.bottom}, line);
            DrawButtonGlyphs(paint, window, box, button, ButtonState::Up);
        }
        DrawCaptionText(paint, window, layout.text);
    }
    controls::DrawMenuBarItems(window, dc, -1);
    DrawScrollBars(window, dc);
    ReleaseDC(window.handle, dc);
}

Rect CaptionButtonRect(const FrameLayout& layout, CaptionButton button) {
    return button == CaptionButton::Minimize ? layout.minimizeBox : layout.maximizeBox;
}

void DrawCaptionButton(Window& window, CaptionButton button, ButtonState state) {
    const Rect box = CaptionButtonRect(LayoutFrame(window), button);
    // An empty box means the window has no such button, so nothing is drawn.
    if (box.Empty() || !IsShown(window)) return;
    const HDC dc = GetWindowDC(window.handle);
    if (!dc) return;
    DrawButtonGlyphs(FramePainter(dc), window, box, button, state);
    ReleaseDC(window.handle, dc);
}

// The order of the tests matters, and the first match wins: client area, scroll bars, sizing
// frame, menu bar, then the caption with its boxes ahead of the bare caption.
int NonClientHitTest(const Window& window, int screenX, int screenY) {
    const Rect screen = ScreenRectOf(window);
    if (!screen.Contains(screenX, screenY)) return HTNOWHERE;
    // From here on the point is relative to the window, as the layout rectangles are.
    const int x = screenX - screen.left;
    const int y = screenY - screen.top;
    if (ClientRectInWindow(window).Contains(x, y)) return HTCLIENT;
    if (const int bar = ScrollBarHitTest(window, x, y); bar != HTNOWHERE) return bar;
    const FrameLayout layout = LayoutFrame(window);
    const int w = window.rect.Width();
    const int h = window.rect.Height();
    const int b = layout.insets.border;
    // Iconic and maximised windows cannot be sized by dragging, so a point on their border goes on
    // to the later tests.
    if ((window.style & WS_THICKFRAME) && !window.iconic && !window.maximized &&
        (x < b || x >= w - b || y < b || y >= h - b)) {
        const int k = layout.cornerSize;
        const bool left = x < k, right = x >= w - k, top = y < k, bottom = y >= h - k;
        // Corner zones run along both edges that meet there. In a window 200 by 100 with border 4
        // and corner size 23, (10, 2) and (2, 10) both give HTTOPLEFT, while (2, 50) gives HTLEFT.
        if (y < b || y >= h - b) {
            const bool atTop = y < b;
            if (left) return atTop ? HTTOPLEFT : HTBOTTOMLEFT;
            if (right) return atTop ? HTTOPRIGHT : HTBOTTOMRIGHT;
            return atTop ? HTTOP : HTBOTTOM;
        }
        const bool atLeft = x < b;
        if (top) return atLeft ? HTTOPLEFT : HTTOPRIGHT;
        if (bottom) return atLeft ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
        return atLeft ? HTLEFT : HTRIGHT;
    }
    if (controls::MenuBarRect(window).Contains(x, y)) return HTMENU;
    if (layout.insets.caption && layout.caption.Contains(x, y)) {
        if (layout.systemMenuBox.Contains(x, y)) return HTSYSMENU;
        if (layout.minimizeBox.Contains(x, y)) return HTREDUCE;
        if (layout.maximizeBox.Contains(x, y)) return HTZOOM;
        return HTCAPTION;
    }
    // Whatever is left of an iconic window with a caption counts as caption, so it can be dragged
    // from there.
    if (layout.insets.caption && window.iconic) return HTCAPTION;
    // The fallback for points inside the window that no test claimed, such as a border that cannot
    // be sized.
    return HTBORDER;
}

}  // namespace user
