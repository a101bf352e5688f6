// The shadow panel at the bottom of the palette: its caption and picture,
// dragging the offset, the Alt-click style cycle, the Shadow menu, and the
// window's shadow setting (SetShadowSettings, declared with the other
// palette settings in tools/palette_ops.h, lives here).
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "tools/palette_ops.h"
#include "window/title_window_record.h"

namespace title {

constexpr int16_t kSingleShadow = 0;
constexpr int16_t kSolidShadow = 1;
constexpr int16_t kSoftShadow = 2;
// The preview type before one is set; shown as the filled rectangle.
constexpr int16_t kNoPreviewType = -1;
constexpr int16_t kDefaultPreviewType = 5;
// The Shadow menu's commands: single, solid, soft.
constexpr int32_t kShadowSingleCommand = 961;
constexpr int32_t kShadowSoftCommand = 963;

// Horizontal offset in the low half.
void GetShadowOffset(HWND window, int32_t* offset);
int16_t GetShadowStyle(HWND window);
int16_t GetShadowPreviewType(HWND window);
// Style = command - 961; the selection takes it.
void ShadowMenuCommand(HWND window, int32_t command);
void DrawShadowPanel(HWND window, HDC dc);
// True when the press lay in the shadow panel and was handled.
bool ShadowPanelPress(HWND window, POINT point);
// The object, shadow and soft shadow pictures of an object type; zeros for
// a type that has none.
void PreviewIcons(int16_t type, int16_t* objectIcon, int16_t* shadowIcon, int16_t* softShadowIcon);

}  // namespace title
