// Minimal definitions of the dialogs and the status line until each is
// built: the dialogs answer "cancelled" and the status line is left alone.
#include "dialogs/display_options_dialog.h"
#include "dialogs/font_size_dialog.h"
#include "dialogs/status_info.h"

namespace title {

void ShowSelectionInfo(TitleWindowRecord&) {}
void ShowDragInfo(HWND, TitleWindowRecord&, int16_t, RECT) {}
void ShowPointInfo(TitleWindowRecord&, int16_t, int16_t) {}
void ShowCursorPosition(HWND, POINT) {}
void ClearStatusLine(TitleWindowRecord&) {}
void ResetStatusCache(TitleWindowRecord&) {}
bool UpdatePointer(HWND, TitleWindowRecord&, bool) { return false; }

int16_t RunFontSizeDialog(TitleWindowRecord&, int16_t currentSize) { return currentSize; }
void DrawSizeSample(HWND, HDC, const RECT&, int32_t, const char*) {}
int RunDisplayOptionsDialog(TitleWindowRecord&, RECT&) { return 0; }

}  // namespace title
