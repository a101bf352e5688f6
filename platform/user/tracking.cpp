// The modal loops of the frame: moving a window by its caption and sizing it
// by its thick frame (a halftone exclusive-or outline follows the mouse and
// the window changes once, on release; Escape cancels), and pressing the
// minimise box. Each loop holds the capture and reads the mouse and key
// messages itself.
#include <algorithm>

#include "display/backend.h"
#include "gdi/dc_internal.h"
#include "user/nonclient.h"

namespace user {
namespace {

// Released is also the result when Enter ends the loop or input runs out, so the callers then
// apply the last rectangle; only Escape gives Cancelled.
enum class LoopEnd : uint8_t { Released, Cancelled };

// The next mouse or key message for a modal loop; false when input ended.
bool NextLoopMessage(MSG* msg) {
    // This polls without dispatching anything. Mouse messages are taken before key messages,
    // messages of other kinds stay in the queue, and the end of input is asked about only once
    // both kinds have run out.
    for (;;) {
        if (PeekMessage(msg, 0, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) return true;
        if (PeekMessage(msg, 0, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) return true;
        if (display::CurrentBackend().InputEnded()) return false;
    }
}

// A halftone brush: every other pixel, as Windows draws tracking outlines.
class HalftoneBrush {
public:
    HalftoneBrush() {
        // CreateBitmap expects each row padded to a word, so eight rows of 8 pixels take sixteen
        // bytes.
        static constexpr uint8_t kRows[16] = {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0,
                                              0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};
        bitmap_ = CreateBitmap(8, 8, 1, 1, kRows);
        brush_ = CreatePatternBrush(bitmap_);
    }
    ~HalftoneBrush() {
        DeleteObject(brush_);
        DeleteObject(bitmap_);
    }
    // A copy would delete the same two handles a second time.
    HalftoneBrush(const HalftoneBrush&) = delete;
    HalftoneBrush& operator=(const HalftoneBrush&) = delete;
    HBRUSH Get() const { return brush_; }

private:
    HBITMAP bitmap_ = 0;
    HBRUSH brush_ = 0;
};

// An outline drawn in exclusive-or on the screen, clipped to the parent's
// client area for a child window; drawing it again removes it.
class TrackingOutline {
public:
    TrackingOutline(const Window& window, int thickness) : thickness_(thickness) {
        dc_ = GetDC(0);
        if (!IsTopLevel(window)) {
            if (const Window* parent = Find(window.parent)) {
                const Rect clip = ClientScreenRectOf(*parent);
                IntersectClipRect(dc_, clip.left, clip.top, clip.right, clip.bottom);
            }
        }
        previous_ = SelectObject(dc_, brush_.Get());
    }
    ~TrackingOutline() {
        // The brush must leave the DC before it is deleted. That holds because brush_ is a member,
        // destroyed only after this body has run.
        SelectObject(dc_, previous_);
        ReleaseDC(0, dc_);
    }
    TrackingOutline(const TrackingOutline&) = delete;
    TrackingOutline& operator=(const TrackingOutline&) = delete;

    void Toggle(const Rect& r) const {
        // The thickness is held to half the rectangle, so opposite bars can't overlap: 5 pixels
        // wide allows at most 2. Below 2 pixels nothing is drawn, and the matching second call
        // draws nothing either.
        const int t = std::min({thickness_, r.Width() / 2, r.Height() / 2});
        if (t <= 0) return;
        PatBlt(dc_, r.left, r.top, r.Width(), t, PATINVERT);
        PatBlt(dc_, r.left, r.bottom - t, r.Width(), t, PATINVERT);
        // The side bars leave out the corners, since a pixel inverted twice would show no outline.
        // For 100 by 60 with t = 4, the top and bottom bars are 100 by 4 and the sides 4 by 52.
        PatBlt(dc_, r.left, r.top + t, t, r.Height() - 2 * t, PATINVERT);
        PatBlt(dc_, r.right - t, r.top + t, t, r.Height() - 2 * t, PATINVERT);
    }

private:
    HalftoneBrush brush_;
    HDC dc_ = 0;
    HGDIOBJ previous_ = 0;
    int thickness_;
};

// Windows with a thinner border, or none, still get an outline this thick.
constexpr int kMinimumOutline = 3;

// Runs a tracking loop: `place` maps the cursor to the outline's rectangle.
template <typename Place>
LoopEnd TrackOutline(Window& window, Rect& current, Place place) {
    const HWND handle = window.handle;
    PaintAllPending();
    const TrackingOutline outline(window, std::max(InsetsOf(window).border, kMinimumOutline));
    SetCapture(handle);
    // From here to the last Toggle the outline is on screen exactly at `current`. Any change must
    // toggle the old rectangle, store the new one and toggle that, or a stray outline stays
    // behind.
    outline.Toggle(current);
    LoopEnd end = LoopEnd::Released;
    MSG msg;
    bool tracking = true;
    while (tracking && NextLoopMessage(&msg)) {
        switch (msg.message) {
        case WM_MOUSEMOVE: {
            const Rect next = place(msg.pt);
            // An unchanged rectangle is skipped to avoid flicker, for example while the mouse
            // moves on past a size limit.
            if (next.left != current.left || next.top != current.top || next.right != current.right ||
                next.bottom != current.bottom) {
                outline.Toggle(current);
                current = next;
                outline.Toggle(current);
            }
            break;
        }
        case WM_LBUTTONUP: tracking = false; break;
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE) {
                // `current` keeps the last outline, not the starting rectangle, so callers must
                // look at the result before using it.
                end = LoopEnd::Cancelled;
                tracking = false;
            } else if (msg.wParam == VK_RETURN) {
                tracking = false;
            }
            break;
        default: break;
        }
    }
    // Takes the outline off before the caller moves the window; otherwise its inverted pixels
    // would remain on the screen.
    outline.Toggle(current);
    ReleaseCapture();
    return end;
}

// Moves the window to a rectangle given on screen.
void PlaceOnScreen(HWND handle, const Rect& screenRect, UINT flags) {
    const Window* window = Find(handle);
    if (!window) return;
    const Window* parent = Find(window->parent);
    // SetWindowPos takes a child's place relative to its parent's client area. With that area at
    // (100, 50) on screen, an outline at (140, 90) becomes (40, 40).
    const Rect origin = parent ? ClientScreenRectOf(*parent) : Rect{};
    SetWindowPos(handle, 0, screenRect.left - origin.left, screenRect.top - origin.top,
                 screenRect.Width(), screenRect.Height(), flags | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The defaults are filled in before the message goes out, so a window that leaves them alone still
// gets usable limits. On a 640-pixel-wide screen with a 4-pixel frame the largest width is 648.
MINMAXINFO TrackLimits(HWND handle) {
    const int frame = GetSystemMetrics(SM_CXFRAME);
    MINMAXINFO info{};
    info.ptMaxSize = {static_cast<int16_t>(GetSystemMetrics(SM_CXSCREEN) + 2 * frame),
                      static_cast<int16_t>(GetSystemMetrics(SM_CYSCREEN) + 2 * frame)};
    info.ptMinTrackSize = {static_cast<int16_t>(GetSystemMetrics(SM_CXMINTRACK)),
                           static_cast<int16_t>(GetSystemMetrics(SM_CYMINTRACK))};
    info.ptMaxTrackSize = info.ptMaxSize;
    SendPointerMessage(handle, WM_GETMINMAXINFO, 0, &info);
    return info;
}

}  // namespace

void TrackMove(HWND handle) {
    Window* window = Find(handle);
    if (!window) return;
    const Rect start = ScreenRectOf(*window);
    POINT origin;
    GetCursorPos(&origin);
    Rect current = start;
    const LoopEnd end = TrackOutline(*window, current, [&](POINT p) {
        // The offset is taken from the starting rectangle and the first cursor position, not from
        // the last outline, so errors can't add up.
        return start.Offset(p.x - origin.x, p.y - origin.y);
    });
    // A press and release without movement leaves the window untouched.
    if (end == LoopEnd::Released && (current.left != start.left || current.top != start.top))
        PlaceOnScreen(handle, current, SWP_NOSIZE);
}

void TrackSize(HWND handle, int hitCode) {
    Window* window = Find(handle);
    if (!window) return;
    const MINMAXINFO limits = TrackLimits(handle);
    // WM_GETMINMAXINFO ran the window's own code, which may have destroyed the window, so the
    // earlier pointer can't be used.
    window = Find(handle);
    if (!window) return;
    const Rect start = ScreenRectOf(*window);
    POINT origin;
    GetCursorPos(&origin);
    // A corner code sets one horizontal and one vertical flag, so two edges move; edges without a
    // flag keep their starting place.
    const bool left = hitCode == HTLEFT || hitCode == HTTOPLEFT || hitCode == HTBOTTOMLEFT;
    const bool right = hitCode == HTRIGHT || hitCode == HTTOPRIGHT || hitCode == HTBOTTOMRIGHT;
    const bool top = hitCode == HTTOP || hitCode == HTTOPLEFT || hitCode == HTTOPRIGHT;
    const bool bottom = hitCode == HTBOTTOM || hitCode == HTBOTTOMLEFT || hitCode == HTBOTTOMRIGHT;
    // The maximum is raised to the minimum if the window answered with less, because std::clamp
    // needs its bounds in order. A minimum of 100 and a maximum of 80 fix the width at 100.
    const int minW = limits.ptMinTrackSize.x, maxW = std::max<int>(limits.ptMaxTrackSize.x, minW);
    const int minH = limits.ptMinTrackSize.y, maxH = std::max<int>(limits.ptMaxTrackSize.y, minH);
    Rect current = start;
    const LoopEnd end = TrackOutline(*window, current, [&](POINT p) {
        const int dx = p.x - origin.x, dy = p.y - origin.y;
        Rect r = start;
        // The right edge stays put, so the limits on width become limits on the left edge. For 100
        // to 300 with widths 120 to 648, left may run from -348 to 180; a drag of +150 stops at
        // 180, giving width 120.
        if (left) r.left = std::clamp(start.left + dx, start.right - maxW, start.right - minW);
        if (right) r.right = std::clamp(start.right + dx, start.left + minW, start.left + maxW);
        if (top) r.top = std::clamp(start.top + dy, start.bottom - maxH, start.bottom - minH);
        if (bottom) r.bottom = std::clamp(start.bottom + dy, start.top + minH, start.top + maxH);
        return r;
    });
    if (end == LoopEnd::Released &&
        (current.left != start.left || current.top != start.top || current.right != start.right ||
         current.bottom != start.bottom))
        PlaceOnScreen(handle, current, 0);
}

void TrackCaptionButton(HWND handle, CaptionButton button) {
    Window* window = Find(handle);
    if (!window) return;
    const Rect box = CaptionButtonRect(LayoutFrame(*window), button);
    if (box.Empty()) return;
    // The press began on the button, so it starts inside and drawn down.
    bool inside = true;
    DrawCaptionButton(*window, button, ButtonState::Down);
    SetCapture(handle);
    MSG msg;
    bool tracking = true;
    while (tracking && NextLoopMessage(&msg)) {
        if (msg.message == WM_LBUTTONUP) tracking = false;
        // Key messages are taken and dropped, so Escape doesn't cancel here. The release goes on
        // below, because its own position decides whether the press counts.
        if (msg.message != WM_MOUSEMOVE && msg.message != WM_LBUTTONUP) continue;
        window = Find(handle);
        if (!window) return;
        // The box is in window coordinates and the mouse in screen coordinates, so the window's
        // corner is subtracted first.
        const Rect screen = ScreenRectOf(*window);
        const bool now = box.Contains(msg.pt.x - screen.left, msg.pt.y - screen.top);
        // On release this drawing is skipped, as the button is drawn up after the loop anyway.
        if (now != inside && tracking) DrawCaptionButton(*window, button, now ? ButtonState::Down : ButtonState::Up);
        inside = now;
    }
    ReleaseCapture();
    window = Find(handle);
    if (!window) return;
    DrawCaptionButton(*window, button, ButtonState::Up);
    // Letting go away from the button abandons the press.
    if (!inside) return;
    WPARAM command = button == CaptionButton::Minimize ? SC_MINIMIZE : SC_MAXIMIZE;
    // The button of a state the window is already in undoes it: minimise on an icon, or maximise
    // on a maximised window, sends SC_RESTORE.
    if ((button == CaptionButton::Minimize && window->iconic) || (button == CaptionButton::Maximize && window->maximized))
        command = SC_RESTORE;
    SendMessage(handle, WM_SYSCOMMAND, command, 0);
}

}  // namespace user
