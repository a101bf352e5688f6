// Focus, activation and capture. The active window is a top-level window;
// within a parent, the captioned child holding the focus is shown active
// too (its caption in the active colours, on top of its siblings), so
// captioned child windows behave as document windows of their frame.
#include "gdi/no_memory_guard.h"
#include "user/window_internal.h"

namespace user {
namespace {

// Holds handles, not pointers, so that a window destroyed meanwhile can be noticed by looking it
// up. activationCause serves one activation and then falls back to WA_ACTIVE.
struct FocusState {
    HWND focus = 0;
    HWND active = 0;
    HWND capture = 0;
    WPARAM activationCause = WA_ACTIVE;
};

FocusState& State() {
    static FocusState state;
    return state;
}

bool Live(HWND handle) { return Find(handle) != nullptr && handle != Desktop(); }

// The next window to activate when `leaving` goes: its owner if shown,
// else the topmost other shown top-level window.
HWND NextToActivate(const Window& leaving) {
    if (const Window* owner = Find(leaving.owner); owner && IsShown(*owner) && !owner->destroying)
        return owner->handle;
    // The desktop's children are in z-order, topmost first, so the first that qualifies is the
    // answer.
    for (HWND candidate : Find(Desktop())->children) {
        const Window* w = Find(candidate);
        if (w && candidate != leaving.handle && !w->destroying && IsShown(*w) &&
            !(w->style & WS_DISABLED))
            return candidate;
    }
    return 0;
}

// The document to activate when the active one, `leaving`, goes: the topmost
// other shown, enabled captioned child of the same parent, as the next MDI
// child is activated when the active one is destroyed.
Window* NextDocument(const Window& leaving, const Window& parent) {
    for (HWND sibling : parent.children) {
        Window* w = Find(sibling);
        if (w && sibling != leaving.handle && !w->destroying && IsCaptionedChild(*w) && IsShown(*w) &&
            !(w->style & WS_DISABLED))
            return w;
    }
    return nullptr;
}

}  // namespace

// Does nothing when the child is already its parent's active one, which keeps repeated focus
// changes inside a document from sending messages again.
void ActivateCaptionedChild(Window* child) {
    if (!child) return;
    Window* parent = Find(child->parent);
    if (!parent || parent->activeChild == child->handle) return;
    const HWND handle = child->handle;
    const HWND previous = parent->activeChild;
    // Recorded before any message goes out, so a handler that focuses the same document again
    // returns at once. From here on only the handles are used, since handlers may destroy either
    // window.
    parent->activeChild = handle;
    SetWindowPos(handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (Live(previous)) SendMessage(previous, WM_NCACTIVATE, FALSE, 0);
    if (Live(handle)) SendMessage(handle, WM_NCACTIVATE, TRUE, 0);
    // Both hear of the change, as document windows of an MDI frame do.
    const LPARAM change = MAKELONG(Live(handle) ? handle : 0, Live(previous) ? previous : 0);
    // The low word names the document coming up and the high word the one leaving, with 0 for one
    // that is gone.
    if (Live(previous)) SendMessage(previous, WM_MDIACTIVATE, FALSE, change);
    if (Live(handle)) SendMessage(handle, WM_MDIACTIVATE, TRUE, change);
    if (Live(handle)) SendMessage(handle, WM_CHILDACTIVATE, 0, 0);
}

// Sets the wParam that the next WM_ACTIVATE will carry. SetActiveWindow uses it up even if its
// window turns out to be active already.
void SetActivationCause(WPARAM cause) { State().activationCause = cause; }

void WindowLeaving(Window& window) {
    FocusState& state = State();
    const HWND handle = window.handle;
    auto inside = [handle](HWND other) { return other && (other == handle || IsDescendant(handle, other)); };
    if (inside(state.capture)) state.capture = 0;
    // The leaving document stays the active one until the next takes over,
    // so it is told of its deactivation as a document losing to another is.
    Window* nextDocument = nullptr;
    if (Window* parent = Find(window.parent); parent && parent->activeChild == handle) {
        nextDocument = NextDocument(window, *parent);
        if (nextDocument == nullptr) parent->activeChild = 0;
    }
    if (state.active == handle) {
        const HWND next = NextToActivate(window);
        if (next) {
            SetActiveWindow(next);
        } else {
            SendMessage(handle, WM_NCACTIVATE, FALSE, 0);
            SendMessage(handle, WM_ACTIVATE, WA_INACTIVE, 0);
            state.active = 0;
        }
    }
    if (nextDocument != nullptr) {
        // The next document comes up active, with the focus if the leaving one had it.
        const HWND next = nextDocument->handle;
        if (inside(state.focus)) SetFocus(next);
        else ActivateCaptionedChild(nextDocument);
        if (Window* parent = Find(window.parent); parent && parent->activeChild == handle) parent->activeChild = 0;
        if (Live(next)) return;
    }
    if (inside(state.focus)) SetFocus(IsTopLevel(window) ? 0 : window.parent);
}

}  // namespace user

using namespace user;

HWND SetFocus(HWND window) {
    return gdi::AnswerOrOnNoMemory<HWND>(HWND{0}, [&]() -> HWND {
        FocusState& state = State();
        const HWND previous = state.focus;
        if (window) {
            Window* record = Find(window);
            if (!record || window == Desktop()) return 0;
            Window* top = TopLevelOf(record);
            if (top && top->handle != state.active) {
                SetActiveWindow(top->handle);
                if (!Live(window)) return 0;
            }
            ActivateCaptionedChild(CaptionedAncestor(Find(window)));
            if (!Live(window)) return 0;
        }
        if (state.focus == window) return previous;
        const HWND old = state.focus;
        state.focus = window;
        if (Live(old)) SendMessage(old, WM_KILLFOCUS, window, 0);
        if (window && state.focus == window && Live(window)) SendMessage(window, WM_SETFOCUS, old, 0);
        return previous;
    });
}

HWND GetFocus() {
    FocusState& state = State();
    if (state.focus && !Live(state.focus)) state.focus = 0;
    return state.focus;
}

HWND SetActiveWindow(HWND window) {
    return gdi::AnswerOrOnNoMemory<HWND>(HWND{0}, [&]() -> HWND {
        FocusState& state = State();
        Window* record = Find(window);
        if (!record || window == Desktop()) return 0;
        Window* top = TopLevelOf(record);
        if (!top) return 0;
        const HWND handle = top->handle;
        const HWND previous = state.active;
        const WPARAM cause = state.activationCause;
        state.activationCause = WA_ACTIVE;
        if (handle == previous) return previous;

        if (Live(previous)) {
            SendMessage(previous, WM_NCACTIVATE, FALSE, 0);
            SendMessage(previous, WM_ACTIVATE, WA_INACTIVE,
                        MAKELONG(handle, static_cast<WORD>(IsIconic(previous))));
        }
        state.active = handle;
        if (Window* owner = Find(top->owner)) owner->lastActivePopup = handle;
        SetWindowPos(handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (!Live(handle)) return previous;
        SendMessage(handle, WM_NCACTIVATE, TRUE, 0);
        SendMessage(handle, WM_ACTIVATE, cause, MAKELONG(previous, static_cast<WORD>(IsIconic(handle))));
        // The focus follows activation into the new window.
        const HWND focus = GetFocus();
        if (state.active == handle && focus != handle && !IsDescendant(handle, focus))
            SetFocus(handle);
        return previous;
    });
}

HWND GetActiveWindow() {
    FocusState& state = State();
    if (state.active && !Live(state.active)) state.active = 0;
    return state.active;
}

HWND SetCapture(HWND window) {
    FocusState& state = State();
    const HWND previous = state.capture;
    // A handle that names no live window leaves the capture as it was.
    if (Live(window)) state.capture = window;
    return previous;
}

void ReleaseCapture() { State().capture = 0; }

HWND GetCapture() {
    FocusState& state = State();
    if (state.capture && !Live(state.capture)) state.capture = 0;
    return state.capture;
}
