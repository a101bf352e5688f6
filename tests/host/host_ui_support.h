// Test support for the host's controls and dialogs: a parent window that
// records the WM_COMMAND its controls send, queued mouse and key input
// played through the message loop, and screen pixels.
#pragma once

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/types.h"

namespace hostui_test {

constexpr HINSTANCE kInstance = 0x6161;

struct Command {
    WORD id;
    HWND control;
    WORD code;
    int16_t value;     // GetControlValue of the control when it was sent
    bool buttonHeld;   // the left button was down then
};

// A visible top-level window (class registered on first use) whose
// WM_COMMAND messages are kept, oldest first.
HWND MakeRecordingParent(int x, int y, int width, int height);
std::vector<Command>& Commands();

// Dispatches what is queued, then plays the events until the display has
// taken them all.
void RunQueue();
void Play(const std::vector<InputEvent>& events);
// Screen point of a window's client point.
POINT ScreenPoint(HWND window, int x, int y);
InputEvent MouseEvent(InputEvent::Kind kind, POINT screen);
// Press at `from`, moves through `through`, release at the last point.
std::vector<InputEvent> DragEvents(POINT from, const std::vector<POINT>& through);
COLORREF ScreenPixel(int x, int y);
// Copies the part `area` of a PNG into a new PNG, each pixel made a square
// of `scale` pixels; false when either file fails or the area is not inside
// the picture.
bool CropPng(const std::string& from, const std::string& to, RECT area, int scale = 1);

}  // namespace hostui_test
