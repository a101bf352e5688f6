// The "Font Size" dialog (DIALOG 201 with layout template RCDATA 105): any
// size from 4 to 400 points typed, with a sample in the window's current
// face redrawn as the user types.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "window/title_window_record.h"

namespace title {

constexpr int16_t kFontSizeDialogId = 201;
constexpr int16_t kFontSizeLayoutId = 105;
constexpr int32_t kSmallestFontSize = 4;
constexpr int32_t kLargestFontSize = 400;

// Runs the dialog over the host's frame window, opened at `currentSize`.
// The accepted size with OK; `currentSize` when cancelled or closed; 0
// when there was no memory for the dialog (the caller leaves the size).
int16_t RunFontSizeDialog(TitleWindowRecord& record, int16_t currentSize);

// Draws the sample sentence (string 10004) word-wrapped in `rect` of the
// dialog, in `face` at `size` points, framed one pixel outside in black;
// a size outside 4..400 or a face that cannot be made leaves the rectangle
// erased. With `dc` 0 the dialog's own DC is taken and released.
void DrawSizeSample(HWND dialog, HDC dc, const RECT& rect, int32_t size, const char* face);

}  // namespace title
