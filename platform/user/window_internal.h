// Private to the platform layer: the window manager's tables (classes and
// windows), the window tree and the geometry every USER call shares.
//
// Coordinates: a window's rectangle is kept relative to its parent's client
// area (the desktop's client area is the screen). Update regions are kept in
// window coordinates (origin at the window's top-left corner) so they follow
// a window that moves.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gdi/region_internal.h"
#include "platform/user.h"

namespace user {

struct WindowClass {
    std::string name;
    WNDCLASS info{};     // lpszClassName and lpszMenuName point at the strings here
    std::string menuName;
    ATOM atom = 0;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Empty() const { return right <= left || bottom <= top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    Rect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    RECT ToRECT() const;
    static Rect From(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
};

// Widths of the non-client parts of a window, from its style.
struct FrameInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int border = 0;          // frame width on each side (thick frame or border line)
    bool caption = false;
};

// A scroll bar of the window's own (WS_HSCROLL, WS_VSCROLL): the window
// manager draws it in the frame; the style bit says whether it shows.
struct WindowScrollBar {
    int minimum = 0;
    int maximum = 0;
    int position = 0;
};

struct Window {
    HWND handle = 0;
    const WindowClass* windowClass = nullptr;
    WNDPROC procedure = nullptr;
    DWORD style = 0;
    HWND parent = 0;              // the desktop for top-level windows
    HWND owner = 0;               // popups and overlapped windows
    std::vector<HWND> children;   // z-order: the first is on top
    Rect rect;                    // relative to the parent's client area
    Rect restoreRect;             // the rectangle before minimising
    std::string text;
    WORD id = 0;
    HINSTANCE instance = 0;
    std::vector<std::pair<std::string, HANDLE>> properties;
    gdi::Region update;           // window coordinates
    bool eraseNeeded = false;
    bool ncActive = false;        // caption drawn in the active colours
    bool iconic = false;
    bool destroying = false;
    HWND lastActivePopup = 0;
    HWND activeChild = 0;         // the captioned child shown active
    WindowScrollBar horizontalBar;
    WindowScrollBar verticalBar;
    bool maximized = false;       // filling its parent's client area (the screen)
    Rect normalRect;              // the rectangle before maximising
    bool modalFrame = false;      // a dialog made with DS_MODALFRAME: the dialog frame, caption or not
};

// ---- Tables ----

Window* Find(HWND handle);
HWND Desktop();
WindowClass* FindClass(const char* name, HINSTANCE instance);
// Makes a window record with a fresh handle; null when the table is full.
Window* AddWindow();
void RemoveWindow(HWND handle);
// Clears every other window's owner, last active popup and active child
// that name `handle`, allocating nothing.
void ForgetReferencesTo(HWND handle);
// Every live window, parents before children, siblings in z-order.
std::vector<HWND> WindowsInPaintOrder();

// ---- Tree and geometry ----

bool IsTopLevel(const Window& window);
bool IsCaptionedChild(const Window& window);
FrameInsets InsetsOf(const Window& window);
Rect ScreenRectOf(const Window& window);         // the window rectangle on screen
Rect ClientScreenRectOf(const Window& window);   // the client rectangle on screen
Rect ClientRectInWindow(const Window& window);   // the client area in window coordinates
// Shown: the window and every ancestor have WS_VISIBLE.
bool IsShown(const Window& window);
// Screen pixels the window owns: its rectangle (client only unless
// `nonClient`) cut by its ancestors' client areas, siblings above it
// (WS_CLIPSIBLINGS, always for top-level windows) and, for WS_CLIPCHILDREN,
// its children.
// Screen: every pixel of the screen, over all windows (GetDC(0)).
enum class VisibleArea : uint8_t { Client, WholeWindow, Screen };
gdi::Region VisibleRegionOf(const Window& window, VisibleArea area);
// The screen pixels of the window and its children together: what showing,
// hiding or moving it changes.
gdi::Region ScreenAreaOf(const Window& window);
// The captioned child among `window` and its ancestors below the desktop.
Window* CaptionedAncestor(Window* window);
// The top-level window holding `window`.
Window* TopLevelOf(Window* window);
bool IsDescendant(HWND ancestor, HWND window);

// Lays the frame out again after a change of style (scroll bars shown or
// hidden, a menu bar set): repaints the frame and, when the client area's
// size differs from `clientBefore`, sends WM_SIZE through
// WM_WINDOWPOSCHANGED.
void FrameChanged(HWND window, const Rect& clientBefore);

// The desktop covers the screen; called when the display sets its size.
void ResizeDesktop(int width, int height);

// ---- Painting ----

// Adds screen pixels to the update region of every window that shows them
// (the desktop included), to be erased and repainted.
void InvalidateScreenArea(const gdi::Region& screenArea);
// Paints every window with an update region now, parents first (before a
// modal loop draws exclusive-or feedback that later paints would spoil).
void PaintAllPending();
// Recomputes the clip of every DC handed out for a window after windows moved.
void RefreshWindowDcs();
void ForgetWindowDcs(HWND window);
// Sends WM_NCPAINT when the frame is in the update region and takes the frame
// out of it; returns whether the client area still needs WM_PAINT.
bool PaintFrameIfNeeded(Window& window);
void DrawNonClient(Window& window);

// Drops the caret when its owner is destroyed, so that a later window with
// the same handle does not inherit it.
void ForgetCaretOf(HWND window);

// ---- Messages ----

// Sends a message whose lParam is a pointer; the token lives for the call.
LRESULT SendPointerMessage(HWND window, UINT message, WPARAM wParam, const void* pointer);
void RemoveMessagesFor(HWND window);

// ---- Focus and activation ----

// Called when a window is hidden, minimised or destroyed: moves activation,
// focus and capture off it and its descendants.
void WindowLeaving(Window& window);
// The WM_ACTIVATE state (WA_ACTIVE or WA_CLICKACTIVE) of the next activation.
void SetActivationCause(WPARAM cause);
// Activates the captioned child around `window` (caption colours, z-order).
void ActivateCaptionedChild(Window* child);

}  // namespace user
