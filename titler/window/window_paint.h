// Painting the Title window: corner square, palette strip, grey surround
// and the preview with its overlays.
#pragma once

#include "platform/types.h"
#include "window/title_window_record.h"

namespace title {

void PaintTitleWindow(HWND window, TitleWindowRecord& record);
// Frees the preview frame; the next paint makes and renders a new one.
void FreePreviewFrame(TitleWindowRecord& record);

}  // namespace title
