// Private to the window manager: the scroll bars of a window's own
// (WS_HSCROLL, WS_VSCROLL) in its frame — the room they take from the
// client area, where they lie, drawing them, hit-testing them and the
// modal loop of a press on one.
//
// Geometry, in window coordinates: a vertical bar is SM_CXVSCROLL wide along
// the client area's right edge, a horizontal one SM_CYHSCROLL high along its
// bottom; where the frame has a line next to the client area the bar's own
// outline lies on it, so the client area loses one pixel less. With both
// bars the square between them (the size box) is filled in the button face
// colour.
#pragma once

#include "controls/scroll_bar_parts.h"
#include "user/window_internal.h"

namespace user {

struct ScrollBarRoom {
    int right = 0;    // taken from the client area's right edge
    int bottom = 0;   // and from its bottom
};
ScrollBarRoom ScrollBarRoomOf(const Window& window, const FrameInsets& insets);

struct ScrollBarRects {
    Rect horizontal;   // empty when the bar is hidden
    Rect vertical;
    Rect sizeBox;      // empty unless both bars show
};
ScrollBarRects LayoutScrollBars(const Window& window);

// Draws both bars and the size box into a window DC.
void DrawScrollBars(const Window& window, HDC windowDc);
// HTHSCROLL, HTVSCROLL, HTSIZE or HTNOWHERE for a point in window coordinates.
int ScrollBarHitTest(const Window& window, int x, int y);
// WM_NCLBUTTONDOWN on HTHSCROLL or HTVSCROLL: tracks the press until the
// button is let go, sending WM_HSCROLL or WM_VSCROLL to the window.
void TrackScrollBar(HWND window, int hit, LPARAM screenPoint);

// SB_HORZ or SB_VERT of a window; null for another bar or no window.
WindowScrollBar* WindowBar(Window& window, int bar);
// The part of a bar drawn pressed and the thumb's position while a press is
// tracked (the window's position stays until the window sets it).
void SetScrollBarPress(HWND window, int bar, controls::ScrollPart part, int trackPosition);
void ClearScrollBarPress();
void RedrawScrollBar(HWND window, int bar);

// The calls of the same names for SB_HORZ and SB_VERT (and SB_BOTH where
// Windows takes it).
int SetWindowScrollPos(HWND window, int bar, int position, BOOL redraw);
int GetWindowScrollPos(HWND window, int bar);
void SetWindowScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw);
void GetWindowScrollRange(HWND window, int bar, int* minimum, int* maximum);
void ShowWindowScrollBar(HWND window, int bar, BOOL show);

}  // namespace user
