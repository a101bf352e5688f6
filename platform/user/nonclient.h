// Private to the window manager: the parts of a window's frame (caption,
// system-menu box, minimise box, thick frame), drawing them, hit-testing
// them, and the modal loops that move and size a window by its frame.
#pragma once

#include "user/window_internal.h"

namespace user {

// Rectangles of the frame's parts, in window coordinates.
struct FrameLayout {
    FrameInsets insets;
    Rect caption;        // the caption bar inside the frame, buttons included
    Rect systemMenuBox;  // empty without WS_SYSMENU
    Rect minimizeBox;    // empty without WS_MINIMIZEBOX
    Rect maximizeBox;    // empty without WS_MAXIMIZEBOX; right of the minimise box
    Rect text;           // where the caption text goes
    int cornerSize = 0;  // length along an edge of the corner sizing zones
};
FrameLayout LayoutFrame(const Window& window);

int NonClientHitTest(const Window& window, int screenX, int screenY);

enum class ButtonState : uint8_t { Up, Down };
enum class CaptionButton : uint8_t { Minimize, Maximize };
Rect CaptionButtonRect(const FrameLayout& layout, CaptionButton button);
void DrawCaptionButton(Window& window, CaptionButton button, ButtonState state);

// The modal loops of WM_SYSCOMMAND SC_MOVE and SC_SIZE (with the HT code of
// the edge) and of a press on the minimise or the maximise box; a release
// on the box sends its SC_ command (SC_RESTORE when the window is already
// minimised or maximised).
void TrackMove(HWND window);
void TrackSize(HWND window, int hitCode);
void TrackCaptionButton(HWND window, CaptionButton button);

}  // namespace user
