// Minimal definitions of the dialogs and the status line until each is
// built: the dialogs answer "cancelled" and the status line is left alone.
#include "dialogs/display_options_dialog.h"
#include "dialogs/font_size_dialog.h"
#include "dialogs/status_info.h"

namespace title {


int16_t RunFontSizeDialog(TitleWindowRecord&, int16_t currentSize) { return currentSize; }
void DrawSizeSample(HWND, HDC, const RECT&, int32_t, const char*) {}
int RunDisplayOptionsDialog(TitleWindowRecord&, RECT&) { return 0; }

}  // namespace title
