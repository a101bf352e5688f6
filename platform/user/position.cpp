// Moving, sizing, stacking, showing, hiding and minimising windows, with the
// WM_WINDOWPOSCHANGING / WM_WINDOWPOSCHANGED pair and the repainting of
// everything a change uncovers.
#include <algorithm>

#include "gdi/no_memory_guard.h"
#include "user/window_internal.h"

namespace user {
namespace {

// Changes the place, size, stacking and visibility of windows through one function, PlaceWindow,
// which SetWindowPos, MoveWindow, BringWindowToTop and FrameChanged lead to. It lets the window
// adjust the request, applies it, refreshes DCs, invalidates the old and new areas, activates if
// asked, and then reports the result. ShowWindow builds on this: minimising, maximising and
// restoring first set the window's flags and save or pick a rectangle, then call SetWindowPos.
// restoreRect holds the place before minimising and normalRect the place before maximising, so a
// maximised window can be minimised and return in two steps.
constexpr int kIconicWidth = 160;

// Moves the window within its parent's list, whose front is the top of the stack, and tells
// whether the order changed. In A, B, C, placing C after A gives A, C, B. The copy taken
// beforehand lets a move to the same place count as no change, which spares a repaint.
bool Restack(Window& window, HWND insertAfter) {
    Window* parent = Find(window.parent);
    if (!parent) return false;
    std::vector<HWND>& siblings = parent->children;
    const std::vector<HWND> before = siblings;
    std::erase(siblings, window.handle);
    if (insertAfter == HWND_TOP) {
        siblings.insert(siblings.begin(), window.handle);
    } else if (insertAfter == HWND_BOTTOM) {
        siblings.push_back(window.handle);
    } else {
        auto it = std::find(siblings.begin(), siblings.end(), insertAfter);
        // An insertAfter that is not among the siblings puts the window on top.
        siblings.insert(it == siblings.end() ? siblings.begin() : it + 1, window.handle);
    }
    return siblings != before;
}

// The rectangle of a minimised window: a caption bar in the bottom row of
// its parent's client area, beside the other minimised siblings.
Rect IconicRect(const Window& window) {
    const Window* parent = Find(window.parent);
    const FrameInsets insets = InsetsOf(window);
    const int height = insets.top + insets.border;
    int slot = 0;
    if (parent)
        for (HWND sibling : parent->children) {
            const Window* s = Find(sibling);
            // Counts the other minimised siblings, leaving out this window, whose iconic flag
            // Minimise has already set. With two others minimised, the slot is 2 and the left edge
            // 2 * 160 = 320.
            if (s && s != &window && s->iconic) ++slot;
        }
    const int parentHeight = parent ? ClientRectInWindow(*parent).Height() : GetSystemMetrics(SM_CYSCREEN);
    const int left = slot * kIconicWidth;
    return {left, parentHeight - height, left + kIconicWidth, parentHeight};
}

// Takes the focus away if it is on the window or anything inside it, so keys do not go to a
// minimised window. A child hands it to its parent; a top-level window leaves no focus.
void MoveFocusOutOf(Window& window) {
    const HWND focus = GetFocus();
    if (focus != window.handle && !IsDescendant(window.handle, focus)) return;
    SetFocus(IsTopLevel(window) ? 0 : window.parent);
}

void Minimise(Window& window, bool activate) {
    if (window.iconic) return;
    // Saved before SetWindowPos overwrites rect with the icon's place. The maximized flag is left
    // as it is, which is how Restore later knows to bring the window back maximised.
    window.restoreRect = window.rect;
    window.iconic = true;
    window.style |= WS_MINIMIZE;
    const Rect iconic = IconicRect(window);
    const HWND handle = window.handle;
    // Everything needed from the window is read before the first message, since a handler may
    // destroy it; after that only the handle is used.
    const UINT show = (window.style & WS_VISIBLE) ? 0 : SWP_SHOWWINDOW;
    if (show) SendMessage(handle, WM_SHOWWINDOW, TRUE, 0);
    SetWindowPos(handle, 0, iconic.left, iconic.top, iconic.Width(), iconic.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | show);
    if (Window* w = Find(handle)) {
        MoveFocusOutOf(*w);
        if (activate && IsTopLevel(*w)) SetActiveWindow(handle);
    }
}

// Restores a minimised window to where it was (maximised again if it was
// maximised), or a maximised one to its normal rectangle.
void Restore(Window& window) {
    Rect r;
    // Minimised is tested first, so a window that was maximised and then minimised takes two
    // calls: the first returns it to its maximised rectangle, the second to normalRect.
    if (window.iconic) {
        window.iconic = false;
        window.style &= ~WS_MINIMIZE;
        r = window.restoreRect;
    } else if (window.maximized) {
        window.maximized = false;
        window.style &= ~WS_MAXIMIZE;
        r = window.normalRect;
    } else {
        return;
    }
    SetWindowPos(window.handle, 0, r.left, r.top, r.Width(), r.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// The rectangle of a maximised window: its parent's client area (for a
// top-level window the screen) with the frame just outside, unless
// WM_GETMINMAXINFO says otherwise. A child keeps its caption inside, so it
// can be restored from there.
Rect MaximisedRect(Window& window) {
    const HWND handle = window.handle;
    MINMAXINFO info{};
    const Window* parent = Find(window.parent);
    Rect area = parent ? ClientRectInWindow(*parent) : Rect{};
    // Only the size of the parent's client area counts, since a child's position is measured from
    // that area's corner.
    area = {0, 0, area.Width(), area.Height()};
    if (IsTopLevel(window)) {
        const int frame = InsetsOf(window).border;
        // With a frame of 4 on a 640 by 480 screen this is (-4, -4) to (644, 484), a size of 648
        // by 488, so the frame lies just off the screen.
        area = {-frame, -frame, GetSystemMetrics(SM_CXSCREEN) + frame, GetSystemMetrics(SM_CYSCREEN) + frame};
    }
    info.ptMaxSize = {static_cast<int16_t>(area.Width()), static_cast<int16_t>(area.Height())};
    info.ptMaxPosition = {static_cast<int16_t>(area.left), static_cast<int16_t>(area.top)};
    info.ptMinTrackSize = {static_cast<int16_t>(GetSystemMetrics(SM_CXMINTRACK)),
                           static_cast<int16_t>(GetSystemMetrics(SM_CYMINTRACK))};
    info.ptMaxTrackSize = {32767, 32767};
    // The fields filled above are the defaults and stand unless the handler changes them. Only the
    // maximum size and position are read back. The handler may destroy the window, so callers must
    // look it up again before using it.
    SendPointerMessage(handle, WM_GETMINMAXINFO, 0, &info);
    return {info.ptMaxPosition.x, info.ptMaxPosition.y, info.ptMaxPosition.x + info.ptMaxSize.x,
            info.ptMaxPosition.y + info.ptMaxSize.y};
}

// Maximised children keep filling their parent when its client area changes.
void RefitMaximisedChildren(HWND parent) {
    const Window* record = Find(parent);
    if (!record) return;
    // A copy, because the messages sent in the loop can create, destroy or restack children and so
    // change the parent's own list.
    const std::vector<HWND> children = record->children;
    for (HWND child : children) {
        Window* c = Find(child);
        // A minimised child may still have maximized set, but has to stay at its icon place until
        // it is restored.
        if (!c || !c->maximized || c->iconic) continue;
        const Rect r = MaximisedRect(*c);
        SetWindowPos(child, 0, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void Maximise(HWND handle, bool activate) {
    Window* window = Find(handle);
    if (!window) return;
    if (window->iconic) {
        window->iconic = false;
        window->style &= ~WS_MINIMIZE;
        // While the window is minimised, rect is the icon's place, so the normal place comes from
        // restoreRect. If it was maximised before that, normalRect is already right and must not
        // be replaced by the maximised rectangle.
        if (!window->maximized) window->normalRect = window->restoreRect;
    } else if (!window->maximized) {
        window->normalRect = window->rect;
    }
    window->maximized = true;
    window->style |= WS_MAXIMIZE;
    const Rect r = MaximisedRect(*window);
    window = Find(handle);
    if (!window) return;
    const UINT show = (window->style & WS_VISIBLE) ? 0 : SWP_SHOWWINDOW;
    if (show) SendMessage(handle, WM_SHOWWINDOW, TRUE, 0);
    // Puts the window on top without activating it, as activation follows below if asked for.
    // SWP_FRAMECHANGED forces a repaint even when the rectangle stays the same.
    SetWindowPos(handle, HWND_TOP, r.left, r.top, r.Width(), r.Height(),
                 SWP_NOACTIVATE | show | SWP_FRAMECHANGED);
    window = Find(handle);
    if (window && activate && IsTopLevel(*window)) SetActiveWindow(handle);
}

void Show(HWND handle, bool activate) {
    Window* window = Find(handle);
    if (!window) return;
    // Only a hidden window gets WM_SHOWWINDOW and a call to SetWindowPos; one that is already
    // visible is at most activated.
    if (!(window->style & WS_VISIBLE)) {
        SendMessage(handle, WM_SHOWWINDOW, TRUE, 0);
        SetWindowPos(handle, 0, 0, 0, 0, 0,
                     SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER |
                         (activate ? 0 : SWP_NOACTIVATE));
        return;
    }
    if (activate && IsTopLevel(*window)) SetActiveWindow(handle);
}

}  // namespace

}  // namespace user

using namespace user;

namespace user {
namespace {

// The one place where rect, stacking and WS_VISIBLE are changed together. clientBefore is null for
// ordinary moves; FrameChanged passes the earlier client rectangle because the frame has already
// changed by then and it can no longer be computed.
BOOL PlaceWindow(HWND handle, HWND insertAfter, int x, int y, int width, int height, UINT flags,
                 const Rect* clientBefore) {
    Window* window = Find(handle);
    if (!window || handle == Desktop()) return FALSE;
    WINDOWPOS pos{handle, insertAfter, static_cast<int16_t>(x), static_cast<int16_t>(y),
                  static_cast<int16_t>(width), static_cast<int16_t>(height), flags};
    // The new rectangle is built from pos whatever the flags say, so the values to keep are filled
    // in from the current one. BringWindowToTop passes zeros and relies on this.
    if (flags & SWP_NOMOVE) {
        pos.x = static_cast<int16_t>(window->rect.left);
        pos.y = static_cast<int16_t>(window->rect.top);
    }
    if (flags & SWP_NOSIZE) {
        pos.cx = static_cast<int16_t>(window->rect.Width());
        pos.cy = static_cast<int16_t>(window->rect.Height());
    }
    SendPointerMessage(handle, WM_WINDOWPOSCHANGING, 0, &pos);
    window = Find(handle);
    if (!window) return FALSE;

    // Taken after the handler has run and before rect changes. Joined with the new area below, it
    // also repaints what the window uncovers.
    const gdi::Region before = ScreenAreaOf(*window);
    const Rect oldRect = window->rect;
    const Rect oldClient = clientBefore ? *clientBefore : ClientRectInWindow(*window);
    // A negative width or height is treated as 0, so the rectangle never turns inside out.
    window->rect = {pos.x, pos.y, pos.x + std::max<int>(pos.cx, 0), pos.y + std::max<int>(pos.cy, 0)};
    bool restacked = false;
    if (!(pos.flags & SWP_NOZORDER)) restacked = Restack(*window, pos.hwndInsertAfter);
    const DWORD oldStyle = window->style;
    if (pos.flags & SWP_SHOWWINDOW) window->style |= WS_VISIBLE;
    if (pos.flags & SWP_HIDEWINDOW) window->style &= ~WS_VISIBLE;
    const bool moved = oldRect.left != window->rect.left || oldRect.top != window->rect.top;
    const bool resized = oldRect.Width() != window->rect.Width() || oldRect.Height() != window->rect.Height();
    const bool changed = moved || resized || restacked || oldStyle != window->style ||
                         (pos.flags & SWP_FRAMECHANGED);

    // Refreshes the DCs of all windows, since a move or restack also changes what others show. It
    // comes before the messages below, whose handlers may draw.
    RefreshWindowDcs();
    if (changed && !(pos.flags & SWP_NOREDRAW)) {
        gdi::Region area = ScreenAreaOf(*window);
        area.Union(before);
        InvalidateScreenArea(area);
    }
    const Rect newClient = ClientRectInWindow(*window);
    // The client size is compared too, because a changed frame can alter it while the outer size
    // stays the same. SWP_NOSIZE set here goes out with WM_WINDOWPOSCHANGED and also skips
    // refitting maximised children.
    if (!resized && oldClient.Width() == newClient.Width() && oldClient.Height() == newClient.Height() &&
        !(pos.flags & SWP_FRAMECHANGED))
        pos.flags |= SWP_NOSIZE;
    if (!moved && !resized) pos.flags |= SWP_NOMOVE;
    // Activation comes before WM_WINDOWPOSCHANGED, as in Windows.
    const bool activates = !(flags & SWP_NOACTIVATE) && IsShown(*window) &&
                           ((flags & SWP_SHOWWINDOW) || (!(flags & SWP_NOZORDER) && insertAfter == HWND_TOP));
    if (activates && IsTopLevel(*window)) SetActiveWindow(handle);
    // A document window brought to the top becomes the active one, with the focus.
    if (activates && IsCaptionedChild(*window) && !window->iconic) {
        // Focus already inside the window stays where it is, as SetFocus would pull it out of a
        // child such as an edit field.
        const HWND focus = GetFocus();
        if (focus != handle && !IsDescendant(handle, focus)) SetFocus(handle);
        else ActivateCaptionedChild(window);
    }
    if (Find(handle)) SendPointerMessage(handle, WM_WINDOWPOSCHANGED, 0, &pos);
    if (!(pos.flags & SWP_NOSIZE)) RefitMaximisedChildren(handle);
    return TRUE;
}

}  // namespace

// For callers that have changed what makes up the frame. The outer rectangle is passed back
// unchanged, so only the client size can differ: if it went from 200 by 100 to 200 by 82,
// SWP_NOSIZE is dropped and the change is reported as a resize.
void FrameChanged(HWND handle, const Rect& clientBefore) {
    const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    const Window* window = Find(handle);
    if (!window) return;
    const Rect clientAfter = ClientRectInWindow(*window);
    // A new client size reaches the window as WM_SIZE, as a resize would.
    const bool sized = clientAfter.Width() != clientBefore.Width() || clientAfter.Height() != clientBefore.Height();
    const Rect r = window->rect;
    PlaceWindow(handle, 0, r.left, r.top, r.Width(), r.Height(),
                (sized ? keep & ~SWP_NOSIZE : keep) | SWP_FRAMECHANGED, &clientBefore);
}

}  // namespace user

BOOL SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    return gdi::AnswerOrOnNoMemory<BOOL>(
        FALSE, [&] { return PlaceWindow(handle, insertAfter, x, y, width, height, flags, nullptr); });
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    // Without repaint nothing is invalidated, neither the window nor the area it uncovers.
    return SetWindowPos(window, 0, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND window) {
    return SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL ShowWindow(HWND handle, int command) {
    return gdi::AnswerOrOnNoMemory<BOOL>(FALSE, [&]() -> BOOL {
        Window* window = Find(handle);
        if (!window || handle == Desktop()) return FALSE;
        // Read before any message or style change, as the return value tells whether the window
        // was visible before the call.
        const BOOL wasVisible = (window->style & WS_VISIBLE) ? TRUE : FALSE;
        switch (command) {
        case SW_HIDE:
            if (!wasVisible) return FALSE;
            SendMessage(handle, WM_SHOWWINDOW, FALSE, 0);
            SetWindowPos(handle, 0, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            // Looked up again, because the hide messages may have destroyed the window.
            if (Window* w = Find(handle)) WindowLeaving(*w);
            break;
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
        // Of these three commands only SW_SHOWMINIMIZED activates the window.
        case SW_SHOWMINNOACTIVE: Minimise(*window, command == SW_SHOWMINIMIZED); break;
        case SW_RESTORE:
        case SW_SHOWNORMAL:
            // Restore moves the window without showing or activating it; Show does both, and takes
            // the handle because the window may be gone by then.
            Restore(*window);
            Show(handle, true);
            break;
        case SW_SHOWMAXIMIZED: Maximise(handle, true); break;
        case SW_SHOW: Show(handle, true); break;
        case SW_SHOWNA:
        case SW_SHOWNOACTIVATE: Show(handle, false); break;
        default: return wasVisible;
        }
        return wasVisible;
    });
}
