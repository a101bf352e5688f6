// The host's layout templates: child windows built from an RCDATA resource,
// and the rectangles of a window's items read back by id.
//
// A template is a caption (zero-terminated), a 32-bit window style and 4
// zero bytes, then items back to back to the end of the resource: text and
// class name (zero-terminated), a 16-bit id, a 32-bit style, x, y, width and
// height (16-bit), 4 zero bytes and a 32-bit flag word. An item whose flag
// word has bit 31 set (kTemplateItemInPixels) is placed in pixels of the
// window's client area; any other item in dialog units: those of the dialog
// when the window is a dialog, else those of the font the items are built in.
// A non-empty caption becomes the window's text; the template's own style is
// not applied (the window already exists).
#pragma once

#include <cstdint>

#include "platform/types.h"

constexpr uint32_t kTemplateItemInPixels = 0x80000000u;

// BuildTemplateItems results.
constexpr int16_t kTemplateBuilt = 0;
constexpr int16_t kTemplateNotFound = 1;     // no RCDATA of that id in the resource chain
constexpr int16_t kTemplateMalformed = 2;    // an item runs past the end of the resource
constexpr int16_t kTemplateUnknownClass = 3; // an item's class is not registered
constexpr int16_t kTemplateNoWindow = 4;     // the window is not a window, or a child could not be made

// Builds the items of layout template `templateId` found from resource file
// `resFile` (made current for the lookup, the previous one restored) as
// child windows of `window`, ids and styles as the template gives them, each
// given the host font `font` (GetHostFont). All or nothing: on failure the
// items already made are destroyed again. Returns kTemplateBuilt or an error.
int16_t BuildTemplateItems(HWND window, int16_t resFile, int16_t templateId, int16_t font);

// The rectangle of `window`'s child with id `id` where it stands now, in the
// window's client coordinates. FALSE, and an empty rectangle, when the
// window has no such child.
BOOL GetWindowPartRect(HWND window, int16_t id, RECT* out);
