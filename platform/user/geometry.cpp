// Window geometry: frame insets from the style, window and client
// rectangles on screen, visible regions, and finding windows by position.
#include "controls/frame_menu_hooks.h"
#include "gdi/no_memory_guard.h"
#include "user/scroll_bars.h"
#include "user/window_internal.h"

namespace user {

// Goes by the parent alone, so an owned popup whose parent is the desktop is top-level too.
bool IsTopLevel(const Window& window) { return window.parent == Desktop(); }

// WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared; a plain test
// would let a child with just a border pass.
bool IsCaptionedChild(const Window& window) {
    return (window.style & WS_CHILD) && (window.style & WS_CAPTION) == WS_CAPTION;
}

FrameInsets InsetsOf(const Window& window) {
    FrameInsets insets;
    if (window.handle == Desktop()) return insets;
    // The kinds of frame are tried in this order and the first match decides. A plain captioned
    // window falls through to the thin border, since WS_CAPTION contains WS_BORDER.
    if (window.style & WS_THICKFRAME)
        insets.border = GetSystemMetrics(SM_CXFRAME);
    else if (window.modalFrame || (window.style & WS_CAPTION) == WS_DLGFRAME)
        insets.border = GetSystemMetrics(SM_CXDLGFRAME);
    else if (window.style & WS_BORDER)
        insets.border = GetSystemMetrics(SM_CXBORDER);
    insets.left = insets.right = insets.top = insets.bottom = insets.border;
    // With a border of 4 and a caption metric of 20, the top inset becomes 4 - 1 + 20 = 23, the
    // shared line being counted once.
    insets.caption = (window.style & WS_CAPTION) == WS_CAPTION;
    // The caption's top line is the frame's inner line, its bottom line
    // separates it from the client area.
    if (insets.caption) insets.top = insets.border - 1 + GetSystemMetrics(SM_CYCAPTION);
    // Added last, because the caption sum above assigns the top inset and would overwrite the
    // menu's height.
    insets.top += controls::MenuBarHeight(window);   // the menu bar sits below the caption
    return insets;
}

// The result is relative to the window's own top left corner; frame, menu bar and scroll bars are
// taken off.
Rect ClientRectInWindow(const Window& window) {
    const FrameInsets insets = InsetsOf(window);
    const ScrollBarRoom bars = ScrollBarRoomOf(window, insets);
    Rect client{insets.left, insets.top, window.rect.Width() - insets.right - bars.right,
                window.rect.Height() - insets.bottom - bars.bottom};
    // A window too small for its frame would give a right edge left of the left one: width 6 with
    // insets of 4 gives 4 to 2. An empty rectangle at the inset corner is returned instead, so
    // callers get zero sizes, not negative ones.
    if (window.iconic || client.Empty()) return {insets.left, insets.top, insets.left, insets.top};
    return client;
}

// A window's rectangle is kept relative to its parent's client area. This function and
// ClientScreenRectOf call each other up the parents until the desktop, whose rectangle is already
// in screen coordinates.
Rect ScreenRectOf(const Window& window) {
    if (window.handle == Desktop()) return window.rect;
    const Window* parent = Find(window.parent);
    const Rect origin = parent ? ClientScreenRectOf(*parent) : Rect{};
    return window.rect.Offset(origin.left, origin.top);
}

Rect ClientScreenRectOf(const Window& window) {
    const Rect screen = ScreenRectOf(window);
    return ClientRectInWindow(window).Offset(screen.left, screen.top);
}

// The window and its ancestors up to the desktop must all have WS_VISIBLE, so a visible child of a
// hidden parent is not shown.
bool IsShown(const Window& window) {
    for (const Window* w = &window; w; w = (w->handle == Desktop()) ? nullptr : Find(w->parent))
        if (!(w->style & WS_VISIBLE)) return false;
    return true;
}

namespace {

// Subtracts the siblings above `window` that are shown.
void SubtractSiblingsAbove(const Window& window, gdi::Region& region) {
    const Window* parent = Find(window.parent);
    if (!parent) return;
    for (HWND sibling : parent->children) {
        // Children are listed from the top of the z-order down, so whatever comes before the
        // window lies above it.
        if (sibling == window.handle) break;
        const Window* above = Find(sibling);
        if (!above || !(above->style & WS_VISIBLE)) continue;
        const Rect r = ScreenRectOf(*above);
        region.SubtractRect(r.left, r.top, r.right, r.bottom);
    }
}

}  // namespace

namespace {

// Says whether the children of a WS_CLIPCHILDREN window are cut out of its region (Clip) or left
// in (Keep).
enum class OwnChildren : uint8_t { Clip, Keep };

// Starts with the window's own rectangle in screen coordinates and climbs to the desktop, cutting
// at each level to the parent's client area and removing what covers that level. A hidden window
// gives an empty region.
gdi::Region ShownRegion(const Window& window, VisibleArea area, OwnChildren children) {
    if (!IsShown(window)) return {};
    if (area == VisibleArea::Screen) area = VisibleArea::WholeWindow;
    const Rect own = area == VisibleArea::Client ? ClientScreenRectOf(window) : ScreenRectOf(window);
    gdi::Region region(own.left, own.top, own.right, own.bottom);
    for (const Window* w = &window; w->handle != Desktop();) {
        const Window* parent = Find(w->parent);
        if (!parent) break;
        const Rect clip = ClientScreenRectOf(*parent);
        region.IntersectRect(clip.left, clip.top, clip.right, clip.bottom);
        // Top-level windows are always cut by those above them; a child without WS_CLIPSIBLINGS
        // may draw over its siblings. An ancestor's covering siblings matter as well, hence the
        // test on w and not on the window asked about.
        if ((w->style & WS_CLIPSIBLINGS) || IsTopLevel(*w)) SubtractSiblingsAbove(*w, region);
        w = parent;
    }
    if ((window.style & WS_CLIPCHILDREN) && children == OwnChildren::Clip) {
        for (HWND child : window.children) {
            const Window* c = Find(child);
            if (!c || !(c->style & WS_VISIBLE)) continue;
            const Rect r = ScreenRectOf(*c);
            region.SubtractRect(r.left, r.top, r.right, r.bottom);
        }
    }
    return region;
}

}  // namespace

gdi::Region VisibleRegionOf(const Window& window, VisibleArea area) {
    return ShownRegion(window, area, OwnChildren::Clip);
}

// Unlike VisibleRegionOf, this keeps the children's area in, giving the screen area the window
// occupies together with them.
gdi::Region ScreenAreaOf(const Window& window) {
    return ShownRegion(window, VisibleArea::WholeWindow, OwnChildren::Keep);
}

// The search begins with the window itself and accepts null, so a caller can pass the result of
// Find directly.
Window* CaptionedAncestor(Window* window) {
    for (Window* w = window; w && w->handle != Desktop(); w = Find(w->parent))
        if (IsCaptionedChild(*w)) return w;
    return nullptr;
}

Window* TopLevelOf(Window* window) {
    for (Window* w = window; w && w->handle != Desktop(); w = Find(w->parent))
        if (IsTopLevel(*w)) return w;
    return nullptr;
}

// A window is not its own descendant; callers that want it included, such as WindowLeaving,
// compare the handles as well.
bool IsDescendant(HWND ancestor, HWND window) {
    for (const Window* w = Find(window); w && w->handle != Desktop(); w = Find(w->parent))
        if (w->parent == ancestor) return true;
    return false;
}

namespace {

// The deepest shown window under a screen point below `parent`.
HWND DeepestWindowAt(const Window& parent, int x, int y) {
    const Rect client = ClientScreenRectOf(parent);
    // A point on the frame belongs to the window itself, as children are confined to the client
    // area. The desktop skips this test, so it is the answer wherever no other window is.
    if (parent.handle != Desktop() && !client.Contains(x, y)) return parent.handle;
    for (HWND child : parent.children) {
        const Window* c = Find(child);
        if (!c || !(c->style & WS_VISIBLE)) continue;
        if (!ScreenRectOf(*c).Contains(x, y)) continue;
        // A disabled child is passed over (the parent takes the press); a
        // disabled top-level window answers HTERROR itself.
        if (c->style & WS_DISABLED) return parent.handle == Desktop() ? child : parent.handle;
        // The topmost child under the point decides; siblings beneath it are not tried, even if
        // the search ends at this child itself.
        return DeepestWindowAt(*c, x, y);
    }
    return parent.handle;
}

}  // namespace

}  // namespace user

using namespace user;

void GetWindowRect(HWND window, RECT* out) {
    const Window* record = Find(window);
    if (!record || !out) return;
    *out = ScreenRectOf(*record).ToRECT();
}

// The rectangle is in client coordinates, so its corner is at (0, 0) and right and bottom are the
// width and height. An unknown window leaves the output untouched.
void GetClientRect(HWND window, RECT* out) {
    const Window* record = Find(window);
    if (!record || !out) return;
    const Rect client = ClientRectInWindow(*record);
    *out = Rect{0, 0, client.Width(), client.Height()}.ToRECT();
}

void ClientToScreen(HWND window, POINT* point) {
    const Window* record = Find(window);
    if (!record || !point) return;
    const Rect client = ClientScreenRectOf(*record);
    // The sum is narrowed to a signed 16-bit coordinate.
    point->x = static_cast<int16_t>(point->x + client.left);
    point->y = static_cast<int16_t>(point->y + client.top);
}

void ScreenToClient(HWND window, POINT* point) {
    const Window* record = Find(window);
    if (!record || !point) return;
    const Rect client = ClientScreenRectOf(*record);
    point->x = static_cast<int16_t>(point->x - client.left);
    point->y = static_cast<int16_t>(point->y - client.top);
}

BOOL IsIconic(HWND window) {
    const Window* record = Find(window);
    return record && record->iconic;
}

// The maximized flag can outlast minimising, so a window minimised from the maximised state
// answers FALSE until it is restored.
BOOL IsZoomed(HWND window) {
    const Window* record = Find(window);
    return record && record->maximized && !record->iconic;
}

BOOL IsWindowVisible(HWND window) {
    const Window* record = Find(window);
    return record && IsShown(*record);
}

// Looks at the window's own style alone, so a child of a disabled parent can still answer TRUE.
BOOL IsWindowEnabled(HWND window) {
    const Window* record = Find(window);
    return record && !(record->style & WS_DISABLED);
}

BOOL IsChild(HWND parent, HWND window) { return IsDescendant(parent, window); }

// For a window without WS_CHILD the answer is the owner, so an unowned top-level window gives 0
// and not the desktop.
HWND GetParent(HWND window) {
    const Window* record = Find(window);
    if (!record || window == Desktop()) return 0;
    if (record->style & WS_CHILD) return record->parent;
    return record->owner;
}

HWND GetWindow(HWND window, UINT relation) {
    const Window* record = Find(window);
    if (!record) return 0;
    // These two relations need no sibling list, so they are answered before the desktop is turned
    // away.
    if (relation == GW_CHILD) return record->children.empty() ? 0 : record->children.front();
    if (relation == GW_OWNER) return record->owner;
    const Window* parent = Find(record->parent);
    if (!parent || window == Desktop()) return 0;
    const std::vector<HWND>& siblings = parent->children;
    size_t index = 0;
    while (index < siblings.size() && siblings[index] != window) ++index;
    if (index == siblings.size()) return 0;
    switch (relation) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    // Next means one step down the z-order and previous one step up; there is no wrapping at
    // either end.
    case GW_HWNDNEXT: return index + 1 < siblings.size() ? siblings[index + 1] : 0;
    case GW_HWNDPREV: return index > 0 ? siblings[index - 1] : 0;
    default: return 0;
    }
}

HWND WindowFromPoint(POINT screenPoint) {
    return gdi::AnswerOrOnNoMemory<HWND>(HWND{0}, [&]() -> HWND {
        const HWND found = DeepestWindowAt(*Find(Desktop()), screenPoint.x, screenPoint.y);
        return found == Desktop() ? Desktop() : found;
    });
}

// Looks at direct children alone, and hidden or disabled ones count too, unlike in
// WindowFromPoint.
HWND ChildWindowFromPoint(HWND parent, POINT clientPoint) {
    return gdi::AnswerOrOnNoMemory<HWND>(HWND{0}, [&]() -> HWND {
        const Window* record = Find(parent);
        if (!record) return 0;
        const Rect client = ClientRectInWindow(*record);
        const Rect whole{0, 0, record->rect.Width(), record->rect.Height()};
        // The point is moved into window coordinates to test it against the whole window. With
        // insets of 4 and 23, client point (-2, -10) becomes (2, 13), on the frame, and so gives
        // the parent and not 0.
        const int wx = clientPoint.x + client.left;
        const int wy = clientPoint.y + client.top;
        if (parent != Desktop() && !whole.Contains(wx, wy)) return 0;
        for (HWND child : record->children) {
            const Window* c = Find(child);
            // Child rectangles are already in the parent's client coordinates, so the original
            // point is used here.
            if (c && c->rect.Contains(clientPoint.x, clientPoint.y)) return child;
        }
        return parent;
    });
}

// The handle stored by SetActiveWindow may be out of date, so the popup must still exist, be shown
// and belong to this owner; otherwise the owner itself is the answer.
HWND GetLastActivePopup(HWND owner) {
    const Window* record = Find(owner);
    if (!record) return 0;
    const Window* popup = Find(record->lastActivePopup);
    if (popup && !popup->destroying && popup->owner == owner && IsShown(*popup))
        return popup->handle;
    return owner;
}
