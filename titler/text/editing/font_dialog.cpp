// ChooseTextFont: the platform's font dialog opened on the window's current
// face, style and size, with the host preparing the dialog through a hook.
#include <cstring>

#include "host/dialog_services.h"
#include "platform/commdlg.h"
#include "platform/gdi.h"
#include "text/editing/text_commands.h"
#include "text/log_font.h"
#include "tools/property_setter.h"

namespace text {
namespace {

// Stands in for the screen's resolution when no device context can be had.
constexpr int kFallbackResolution = 96;
constexpr DWORD kFontDialogFlags =
    CF_SCREENFONTS | CF_ENABLEHOOK | CF_INITTOLOGFONTSTRUCT | CF_LIMITSIZE | CF_FORCEFONTEXIST;
// Pins the combined value, so a changed flag or a differing platform constant stops the build.
static_assert(kFontDialogFlags == 0x12049);
constexpr int kSmallestSize = 8;
constexpr int kLargestSize = 128;
constexpr const char* kDialogIdProperty = "MYDLOGID";
constexpr HANDLE kFontDialogId = 1204;
// What lCustData points to: the dialog's id for the host.
const int32_t kFontDialogCustomData = kFontDialogId;
constexpr int kTenthsPerPoint = 10;
constexpr int16_t kBoldWeight = 700;
constexpr uint8_t kStyleBold = 0x01;
constexpr uint8_t kStyleItalic = 0x02;
constexpr uint8_t kStyleUnderline = 0x04;
constexpr uint8_t kStyleEmboss = 0x80;

// Returning 0 leaves each message to the dialog's own handling. The property is set when the
// dialog starts and removed when it is destroyed, as Windows expects of window properties.
UINT FontDialogHook(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) {
        SetProp(dialog, kDialogIdProperty, kFontDialogId);
        PrepareDialog(dialog);
    } else if (message == WM_DESTROY) {
        RemoveProp(dialog, kDialogIdProperty);
    }
    return 0;
}

int ResolutionOf(HWND window) {
    const HDC dc = GetDC(window);
    if (dc == 0) return kFallbackResolution;
    const int resolution = GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(window, dc);
    return resolution;
}

LOGFONT InitialLogFont(const TextSettingsCopy& s, int resolution) {
    LOGFONT font{};
    // A negative height asks for character height rather than cell height. With kPointsPerInch at
    // 72, size 12 at a resolution of 96 gives -1152 / 72 = -16.
    font.lfHeight = static_cast<int16_t>(-(static_cast<int32_t>(s.size) * resolution) / kPointsPerInch);
    font.lfWeight = (s.style & kStyleBold) != 0 ? kBoldWeight : 400;
    font.lfItalic = (s.style & kStyleItalic) != 0 ? 1 : 0;
    font.lfUnderline = (s.style & kStyleUnderline) != 0 ? 1 : 0;
    // The dialog opens on the default character set, not on s.charSet; the user's choice is read
    // back into s after it closes.
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = PROOF_QUALITY;
    // One byte is held back, and the structure starts zeroed, so the name is terminated without a
    // separate write.
    const size_t length = strnlen(s.face, sizeof(font.lfFaceName) - 1);
    std::memcpy(font.lfFaceName, s.face, length);
    return font;
}

}  // namespace

// Returns false, with `s` and the selected objects unchanged, when the dialog is cancelled or
// fails. On success the new font is in `s`, and storing it in the window's settings is up to the
// caller.
bool ChooseTextFont(HWND window, TextSettingsCopy& s, title::TitleWindowRecord& record) {
    LOGFONT font = InitialLogFont(s, ResolutionOf(window));
    CHOOSEFONT choose{};
    choose.lStructSize = sizeof(CHOOSEFONT);
    choose.hwndOwner = window;
    // Serves both ways: CF_INITTOLOGFONTSTRUCT makes the dialog start from this structure, and the
    // choice is written back into it.
    choose.lpLogFont = &font;
    choose.Flags = kFontDialogFlags;
    choose.lCustData = PointerToLParam(&kFontDialogCustomData);
    choose.lpfnHook = FontDialogHook;
    choose.nSizeMin = kSmallestSize;
    choose.nSizeMax = kLargestSize;
    if (!ChooseFont(&choose)) return false;
    const size_t length = strnlen(font.lfFaceName, sizeof(font.lfFaceName));
    // The two name arrays may differ in size, so a name too long for s.face is cut to leave room
    // for the terminator.
    const size_t kept = length < sizeof(s.face) ? length : sizeof(s.face) - 1;
    std::memcpy(s.face, font.lfFaceName, kept);
    s.face[kept] = '\0';
    // The dialog gives the size in tenths of a point and the fraction is dropped: 125 becomes 12.
    s.size = static_cast<int16_t>(choose.iPointSize / kTenthsPerPoint);
    // The dialog has no effects group: underline and emboss stay as they were.
    s.style = static_cast<uint8_t>((font.lfWeight == kBoldWeight ? kStyleBold : 0) |
                                   (font.lfItalic != 0 ? kStyleItalic : 0) |
                                   ((s.style & kStyleUnderline) != 0 || font.lfUnderline != 0 ? kStyleUnderline : 0) |
                                   (s.style & kStyleEmboss));
    s.charSet = font.lfCharSet;
    // Tested after the dialog has closed, since opening it can end an edit. If one is still open,
    // the selection is left alone and ApplyTextCommand passes the font on to the edit.
    if (record.editingText == 0) {
        title::ApplyToSelection(window, title::kPropFontSize, title::PropertyNumber(s.size));
        title::ApplyToSelection(window, title::kPropFontName, title::PropertyPointer(s.face));
        title::ApplyToSelection(window, title::kPropTextStyle, title::PropertyNumber(s.style));
        title::ApplyToSelection(window, title::kPropCharSet, title::PropertyNumber(s.charSet));
    }
    return true;
}

}  // namespace text
