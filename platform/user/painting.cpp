// Painting: update regions, invalidation and validation, BeginPaint and
// EndPaint, and the DCs of windows, which draw straight onto the screen
// clipped to what the window shows (and, while painting, to its update region).
#include <algorithm>
#include <optional>

#include "gdi/dc_internal.h"
#include "gdi/no_memory_guard.h"
#include "user/window_internal.h"

namespace user {
namespace {

// Collects the parts of windows that need repainting and hands out DCs clipped to what may be
// drawn. Invalidation converts an area to window coordinates and adds it to the window's update
// region; UpdateWindow sends WM_NCPAINT for the frame and WM_PAINT for what remains, and
// BeginPaint empties the region and returns a DC limited to it. The DCs handed out are recorded in
// one shared list, so their origins and clips can be recomputed when windows move. Sent messages
// can destroy a window, so its pointer is looked up again from the handle before further use.
struct WindowDc {
    HDC dc = 0;
    HWND window = 0;
    VisibleArea area = VisibleArea::Client;
    std::optional<gdi::Region> paintClip;   // screen pixels, while painting
};

// Adding or erasing a record can invalidate references and iterators into this list, so none may
// be held across GetDC, BeginPaint or ReleaseDC.
std::vector<WindowDc>& LiveDcs() {
    static std::vector<WindowDc> dcs;
    return dcs;
}

POINT OriginOf(const Window& window, VisibleArea area) {
    const Rect r = area == VisibleArea::Client ? ClientScreenRectOf(window) : ScreenRectOf(window);
    return {static_cast<int16_t>(r.left), static_cast<int16_t>(r.top)};
}

// Works from the window's present state each time, so calling it again after a move or restack
// gives the new clip. A window that no longer exists gives an empty region, which lets nothing be
// drawn.
gdi::Region ClipOf(const WindowDc& entry) {
    const Window* window = Find(entry.window);
    if (!window) return {};
    // A screen DC gets the full screen rectangle, not reduced by the windows lying on it.
    if (entry.area == VisibleArea::Screen) {
        const gdi::Surface& screen = gdi::ScreenSurface();
        return gdi::Region(0, 0, screen.Width(), screen.Height());
    }
    gdi::Region clip = VisibleRegionOf(*window, entry.area);
    if (entry.paintClip) clip.Intersect(*entry.paintClip);
    return clip;
}

HDC MakeWindowDc(HWND handle, VisibleArea area, std::optional<gdi::Region> paintClip) {
    Window* window = Find(handle);
    if (!window) return 0;
    WindowDc entry{0, handle, area, std::move(paintClip)};
    // The clip depends on the window, area and paintClip of the entry, not on its dc, so it can be
    // computed while dc is still 0.
    entry.dc = gdi::CreateSurfaceDC(&gdi::ScreenSurface(), OriginOf(*window, area), ClipOf(entry));
    const HDC dc = entry.dc;
    if (!dc) return 0;
    try {
        LiveDcs().push_back(std::move(entry));
    } catch (...) {   // no DC is left that nothing would release
        DeleteDC(dc);
        throw;
    }
    return dc;
}

// The client rectangle in window coordinates, as a region.
gdi::Region ClientRegionInWindow(const Window& window) {
    const Rect client = ClientRectInWindow(window);
    return gdi::Region(client.left, client.top, client.right, client.bottom);
}

// A region in client coordinates moved into window coordinates, clipped
// to the client area.
gdi::Region ClientToWindowRegion(const Window& window, gdi::Region region) {
    // The region arrives by value, so the shift does not touch the caller's copy, such as the one
    // inside an HRGN. With the client area at (4, 24) in the window, a client point (6, 6) becomes
    // (10, 30).
    const Rect client = ClientRectInWindow(window);
    region.Offset(client.left, client.top);
    region.IntersectRect(client.left, client.top, client.right, client.bottom);
    return region;
}

// The result is in client coordinates, starting at (0, 0); a null rect stands for the whole client
// area. Callers pass it on to ClientToWindowRegion, which does the clipping.
gdi::Region ClientRegionFromRect(const Window& window, const RECT* rect) {
    const Rect client = ClientRectInWindow(window);
    if (!rect) return gdi::Region(0, 0, client.Width(), client.Height());
    return gdi::Region(rect->left, rect->top, rect->right, rect->bottom);
}

const gdi::Region* RegionOfHandle(HRGN region) {
    auto* object = gdi::LookupAs<gdi::RegionObject>(region, gdi::ObjectKind::Region);
    return object ? &object->region : nullptr;
}

void AddToUpdate(HWND handle, const gdi::Region& windowRegion, BOOL erase) {
    Window* window = Find(handle);
    if (!window || windowRegion.IsEmpty()) return;
    window->update.Union(windowRegion);
    // The flag is only ever raised here: a later invalidation without erase does not cancel an
    // erase that is already due.
    if (erase) window->eraseNeeded = true;
}

void SubtractFromUpdate(HWND handle, const gdi::Region& windowRegion) {
    Window* window = Find(handle);
    if (!window) return;
    window->update.Subtract(windowRegion);
    // An erase concerns the client area alone, so it is dropped once no client part is left to
    // paint, even if some of the frame is still pending.
    gdi::Region clientPart = window->update;
    clientPart.Intersect(ClientRegionInWindow(*window));
    if (clientPart.IsEmpty()) window->eraseNeeded = false;
}

// Reverses the shift of ClientToWindowRegion for the bounding box: with the client area at (4,
// 24), a box from (10, 30) to (50, 60) becomes (6, 6) to (46, 36).
RECT ClientBoxOf(const Window& window, const gdi::Region& windowRegion) {
    if (windowRegion.IsEmpty()) return RECT{0, 0, 0, 0};
    const pixman_box32_t box = windowRegion.Extents();
    const Rect client = ClientRectInWindow(window);
    return Rect{box.x1 - client.left, box.y1 - client.top, box.x2 - client.left, box.y2 - client.top}
        .ToRECT();
}

}  // namespace

void InvalidateScreenArea(const gdi::Region& screenArea) {
    if (screenArea.IsEmpty()) return;
    for (HWND handle : WindowsInPaintOrder()) {
        Window* window = Find(handle);
        if (!window || !IsShown(*window)) continue;
        // Only the visible part is marked, so a window covered in this area by others gets no
        // paint for the covered pixels.
        gdi::Region part = VisibleRegionOf(*window, VisibleArea::WholeWindow);
        part.Intersect(screenArea);
        if (part.IsEmpty()) continue;
        const Rect screen = ScreenRectOf(*window);
        // Update regions are kept in window coordinates, so a pending region stays valid when its
        // window moves.
        part.Offset(-screen.left, -screen.top);
        AddToUpdate(handle, part, TRUE);
    }
}

void PaintAllPending() {
    for (HWND handle : WindowsInPaintOrder()) UpdateWindow(handle);
}

// Gives the DCs that are still held a new origin and clip, so drawing through them follows a
// window that was moved, resized or covered. PlaceWindow calls it as soon as the new state is set.
void RefreshWindowDcs() {
    for (const WindowDc& entry : LiveDcs()) {
        const Window* window = Find(entry.window);
        if (!window) continue;
        gdi::SetSurfaceDcVisibleRegion(entry.dc, OriginOf(*window, entry.area), ClipOf(entry));
    }
}

void ForgetWindowDcs(HWND window) {
    auto& dcs = LiveDcs();
    for (auto it = dcs.begin(); it != dcs.end();) {
        if (it->window == window) {
            DeleteDC(it->dc);
            it = dcs.erase(it);
        } else {
            ++it;
        }
    }
}

// Has the frame painted if any of it is in the update region, and tells whether client area is
// left to paint. UpdateWindow uses the answer to decide on WM_PAINT; StartPaint calls it so that
// the frame is done before the client area.
bool PaintFrameIfNeeded(Window& window) {
    const HWND handle = window.handle;
    gdi::Region frame(0, 0, window.rect.Width(), window.rect.Height());
    frame.Subtract(ClientRegionInWindow(window));
    gdi::Region dirtyFrame = window.update;
    dirtyFrame.Intersect(frame);
    if (!dirtyFrame.IsEmpty()) {
        // The whole frame leaves the region before the message goes out, so an UpdateWindow call
        // inside the handler does not send WM_NCPAINT for it again.
        window.update.Subtract(frame);
        SendMessage(handle, WM_NCPAINT, 1, 0);
    }
    const Window* after = Find(handle);
    return after && !after->update.IsEmpty();
}

}  // namespace user

using namespace user;

void InvalidateRect(HWND handle, const RECT* rect, BOOL erase) {
    gdi::StopOnNoMemory([&] {
        // Without a window, rect and erase play no part: the whole screen is invalidated, and the
        // shown windows are marked with an erase.
        if (!handle) {
            const gdi::Surface& screen = gdi::ScreenSurface();
            InvalidateScreenArea(gdi::Region(0, 0, screen.Width(), screen.Height()));
            return;
        }
        const Window* window = Find(handle);
        if (!window) return;
        AddToUpdate(handle, ClientToWindowRegion(*window, ClientRegionFromRect(*window, rect)), erase);
    });
}

void InvalidateRgn(HWND handle, HRGN region, BOOL erase) {
    gdi::StopOnNoMemory([&] {
        const Window* window = Find(handle);
        if (!window) return;
        if (!region) {
            InvalidateRect(handle, nullptr, erase);
            return;
        }
        // A handle that is not a region leaves the update region as it was.
        if (const gdi::Region* r = RegionOfHandle(region))
            AddToUpdate(handle, ClientToWindowRegion(*window, *r), erase);
    });
}

void ValidateRect(HWND handle, const RECT* rect) {
    gdi::StopOnNoMemory([&] {
        const Window* window = Find(handle);
        if (!window) return;
        SubtractFromUpdate(handle, ClientToWindowRegion(*window, ClientRegionFromRect(*window, rect)));
    });
}

void ValidateRgn(HWND handle, HRGN region) {
    gdi::StopOnNoMemory([&] {
        const Window* window = Find(handle);
        if (!window) return;
        if (!region) {
            ValidateRect(handle, nullptr);
            return;
        }
        if (const gdi::Region* r = RegionOfHandle(region))
            SubtractFromUpdate(handle, ClientToWindowRegion(*window, *r));
    });
}

void UpdateWindow(HWND handle) {
    gdi::StopOnNoMemory([&] {
        Window* window = Find(handle);
        // A hidden window keeps its update region.
        if (!window || window->update.IsEmpty() || !IsShown(*window)) return;
        if (PaintFrameIfNeeded(*window)) SendMessage(handle, WM_PAINT, 0, 0);
    });
}

BOOL GetUpdateRect(HWND handle, RECT* out, BOOL erase) {
    return gdi::AnswerOrOnNoMemory<BOOL>(FALSE, [&]() -> BOOL {
        Window* window = Find(handle);
        if (!window) return FALSE;
        gdi::Region clientPart = window->update;
        clientPart.Intersect(ClientRegionInWindow(*window));
        if (out) *out = ClientBoxOf(*window, clientPart);
        if (erase && window->eraseNeeded && !clientPart.IsEmpty()) {
            // Cleared before the message, so a handler that asks for the update rectangle again
            // does not start a second erase.
            window->eraseNeeded = false;
            if (HDC dc = GetDC(handle)) {
                SendMessage(handle, WM_ERASEBKGND, dc, 0);
                ReleaseDC(handle, dc);
            }
        }
        return clientPart.IsEmpty() ? FALSE : TRUE;
    });
}

namespace {

// Everything that can run out of memory comes before the update region is
// taken: a paint that fails leaves it for the next WM_PAINT.
HDC StartPaint(HWND handle, PAINTSTRUCT& paint) {
    Window* window = Find(handle);
    PaintFrameIfNeeded(*window);
    window = Find(handle);
    if (!window) return 0;
    gdi::Region clientUpdate = window->update;
    clientUpdate.Intersect(ClientRegionInWindow(*window));
    const RECT box = ClientBoxOf(*window, clientUpdate);
    const Rect screen = ScreenRectOf(*window);
    // The clip of a DC is in screen pixels. For a window at (100, 50), an update part starting at
    // (10, 30) in the window starts at (110, 80) here.
    clientUpdate.Offset(screen.left, screen.top);
    const HDC dc = MakeWindowDc(handle, VisibleArea::Client, std::move(clientUpdate));
    window = Find(handle);
    if (!window) return dc;
    const bool erase = window->eraseNeeded;
    // Emptied before WM_ERASEBKGND is sent, so whatever the handler invalidates is kept for the
    // next paint instead of being lost.
    window->update.SetEmpty();
    window->eraseNeeded = false;
    paint.rcPaint = box;
    paint.hdc = dc;
    // A handler that returns 0 has not erased, and fErase then tells the painter to do it.
    if (erase && dc) paint.fErase = SendMessage(handle, WM_ERASEBKGND, dc, 0) ? FALSE : TRUE;
    return dc;
}

}  // namespace

// The caret is hidden first, whatever happens: EndPaint shows it again.
HDC BeginPaint(HWND handle, PAINTSTRUCT* paint) {
    if (!Find(handle) || !paint) return 0;
    *paint = PAINTSTRUCT{};
    HideCaret(handle);
    return gdi::AnswerOrOnNoMemory<HDC>(HDC{0}, [&] { return StartPaint(handle, *paint); });
}

void EndPaint(HWND handle, const PAINTSTRUCT* paint) {
    if (paint && paint->hdc) ReleaseDC(handle, paint->hdc);
    // Runs even when hdc is 0, to balance the HideCaret that BeginPaint has already done.
    ShowCaret(handle);
}

HDC GetDC(HWND handle) {
    return gdi::AnswerOrOnNoMemory<HDC>(HDC{0}, [&]() -> HDC {
        if (!handle) return MakeWindowDc(Desktop(), VisibleArea::Screen, std::nullopt);
        return MakeWindowDc(handle, VisibleArea::Client, std::nullopt);
    });
}

HDC GetWindowDC(HWND handle) {
    return gdi::AnswerOrOnNoMemory<HDC>(
        HDC{0}, [&] { return MakeWindowDc(handle, VisibleArea::WholeWindow, std::nullopt); });
}

// The DC alone identifies the record; the window argument is not looked at. A DC that is not in
// the list is left alone and gives 0, so releasing one twice does not delete it twice.
int ReleaseDC(HWND, HDC dc) {
    auto& dcs = LiveDcs();
    auto it = std::find_if(dcs.begin(), dcs.end(), [dc](const WindowDc& e) { return e.dc == dc; });
    if (it == dcs.end()) return 0;
    dcs.erase(it);
    DeleteDC(dc);
    return 1;
}
