// Putting frames on the screen: window frames (frame targets bound to a
// window), copying and blending frames, and drawing a clip item's picture.
#pragma once

#include <cstdint>

#include "host/frames.h"
#include "host/items.h"
#include "platform/types.h"

// A frame target for the window: a frame id that ShowFrame and DrawClipFrame
// draw into the window's client area through. Dispose of it with
// DisposeFrame. 0 when the window is unknown or memory is short.
FrameId NewWindowFrame(HWND window);
HWND GetWindowFrameWindow(FrameId windowFrame);   // 0 when not a window frame
// Draws through `dc` (a DC of the window, owned by the caller) until it is
// unbound with 0; unbound, each drawing takes a DC of the window and gives
// it back.
void SetFrameTargetDC(FrameId windowFrame, HDC dc);

constexpr int16_t kNotWindowFrameError = -1;
constexpr int16_t kNoFrameError = -2;
// Copies the source rectangle of `frame` to the destination rectangle of
// the window (client coordinates), scaled to it (nearest pixel). Parts of
// the source outside the frame show as black; only the part of the
// destination inside the client area is drawn.
int16_t ShowFrame(FrameId frame, FrameId windowFrame, const RECT* source, const RECT* destination);

// Mixes source pixels into destination pixels (the pixel data of two frames
// of the same size, bottom-up rows of rowBytes): for the source pixel's
// alpha a, the table's pair (table[2a], table[2a + 1]) weighs source and
// destination, each byte becoming (s × w0 + d × w1 + 127) / 255, clamped.
// With the pairs (i, 255 − i), opaque source pixels replace the destination
// and clear ones leave it.
void BlendFrame(const uint8_t* sourcePixels, uint8_t* destinationPixels, int32_t rowBytes, int16_t width,
                int16_t height, const uint8_t* table);

// Fills the rectangle of the window with a title colour 0x00BBGGRR, through
// dc, or a DC of the window when dc is 0.
void FillColorRect(HWND window, HDC dc, const RECT* rect, int32_t color);

// The title plug-in's XGETVIDEO, which draws a title file's picture into a
// frame: (0, file reference, frame, output rectangle, 0, 0) → 0 when drawn.
// The host registers it when it loads the plug-in.
using TitleVideoProc = int16_t (*)(int32_t, int16_t, int16_t, const RECT*, int16_t, int32_t);
void RegisterTitleVideoProc(TitleVideoProc proc);

// Draws the item's picture at `time` (1/600 s) into the rectangle of the
// target (a frame, or a window frame: then into the window): a still scaled
// into the rectangle, a title through the registered XGETVIDEO. Flags are
// accepted and not needed here. 0 when drawn, else a negative error; the
// outcome is then what DrawingDone reports.
int16_t DrawClipFrame(int32_t time, ItemId item, FrameId target, const RECT* rect, int32_t flags);
// Drawing is done at once here: kDrawingSucceeded or kDrawingFailed for the
// last DrawClipFrame, 0 before any.
constexpr int32_t kDrawingSucceeded = 1;
constexpr int32_t kDrawingFailed = -1;
int32_t DrawingDone();
