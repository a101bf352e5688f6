// Finding the text objects' faces that are not installed, and the warning.
#include "window/missing_fonts.h"

#include "document/title_format.h"
#include "host/strings.h"
#include "platform/dialogs.h"
#include "platform/user.h"
#include "text/font_families.h"
#include "window/text_resource.h"
#include "window/window_constants.h"

namespace title {

// A null handle, or a block too short for the title header, counts as nothing missing, so
// CheckMissingFonts stays silent for it.
std::string MissingFontsText(Handle title) {
    if (title == nullptr || GetBlockSize(title) < kHeaderSize) return {};
    const HDC screen = GetDC(0);
    const text::MissingFontList list = text::CollectMissingFonts(screen, *title);
    ReleaseDC(0, screen);
    return list.anyMissing ? std::string(list.text) : std::string();
}

void CheckMissingFonts(HWND window, Handle title) {
    const std::string missing = MissingFontsText(title);
    if (missing.empty()) return;
    // The list of faces is the argument for the warning's resource string; when that string cannot
    // be had, no box is shown.
    const std::optional<std::string> message = TextResourceString(kMissingFontsText, {missing.c_str()});
    if (!message) return;
    MessageBox(window, message->c_str(), "", MB_ICONEXCLAMATION);
}

}  // namespace title
