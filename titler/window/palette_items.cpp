// The palette's items through the host's template builder.
#include "window/palette_items.h"

#include "host/templates.h"
#include "window/window_constants.h"

namespace title {

bool BuildPaletteItems(HWND window, int16_t resourceFile) {
    return BuildTemplateItems(window, resourceFile, kPaletteTemplate, kTemplateFont) == kTemplateBuilt;
}

}  // namespace title
