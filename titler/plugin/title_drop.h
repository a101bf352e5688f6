// Dragging host items over a Title window: the drop highlight, and an item
// dropped on the drawing area becoming the title's background clip.
#pragma once

#include "host/plugin_messages.h"
#include "platform/types.h"
#include "window/title_window_record.h"

namespace title {

// Inverts the outline of the visible title and the outline 1 pixel inside
// it; drawing it again removes it.
void DrawDropHighlight(HWND window);
void DragOver(HWND window, TitleWindowRecord& record, const PluginMessage& message);
void Drop(HWND window, TitleWindowRecord& record, const PluginMessage& message);
// Marks the preview for re-rendering and invalidates the visible title.
void RedrawDrawingArea(HWND window, TitleWindowRecord& record);

}  // namespace title
