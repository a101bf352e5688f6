// The Title window's preview: the title rendered into the window's preview
// frame through the same object walk as the import path, shown in the
// window, with the safe-title guides over it.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "window/title_window_record.h"

namespace title {

// The window's mask buffer for a title of its frame size: 0 done, 1 when the
// bitmap or the block cannot be made.
uint8_t AllocMaskBuffer(TitleWindowRecord& record);
void FreeMaskBuffer(TitleWindowRecord& record);

// Renders the title into the preview frame when reRender is 1, then shows
// the frame in the window; always 0. Out of memory is reported through
// ReportOutOfMemory.
uint8_t RenderPreview(HWND window, HDC dc, uint8_t reRender);

// Inverted 2-pixel frames of the title-safe (1/10 inset) and action-safe
// (1/20 inset) areas of `rect`; drawing them twice removes them.
void DrawSafeTitleGuides(HWND window, HDC dc, const RECT* rect);
void DrawGuideFrame(HWND window, HDC dc, const RECT& rect, HBRUSH brush);
// Puts the brush origin of the window's DC at the point (x, y) of the title,
// so a pattern stays put on the title however the window is scrolled or moved.
void AlignBrush(HWND window, HDC dc, int16_t x, int16_t y);

// Whether the preview renders through a white frame blended over the
// background clip: a clip is shown, some object starts a paint fully
// transparent, and the preview is not a draft.
bool ClearOverClipMode(const TitleWindowRecord& record);

}  // namespace title
