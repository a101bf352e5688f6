// GetHostFont: the host UI font, made at the UI text height of the host's
// global record and made again when that height changes.
#include <cstring>

#include "host/drawing.h"
#include "host/globals.h"
#include "platform/font.h"
#include "platform/gdi.h"

namespace {

constexpr const char* kUiFace = "MS Sans Serif";

struct UiFont {
    HFONT font = 0;
    int16_t height = 0;
};

}  // namespace

HFONT GetHostFont(int16_t) {
    static UiFont current;
    const int16_t height = GlobalsShortAt(GetHostGlobals(), kGlobalsTextHeightOffset);
    if (current.font != 0 && current.height == height) return current.font;
    LOGFONT description{};
    description.lfHeight = height > 0 ? height : kDefaultTextHeight;   // positive: the cell height
    description.lfWeight = FW_NORMAL;
    description.lfCharSet = ANSI_CHARSET;
    std::strncpy(description.lfFaceName, kUiFace, LF_FACESIZE - 1);
    const HFONT made = CreateFontIndirect(&description);
    if (made == 0) return current.font;
    // The font of the old height is kept: a DC may still have it selected.
    current = {made, height};
    return made;
}
