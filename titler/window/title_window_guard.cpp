// The guarded Title window procedure: exceptions from below end here.
#include "window/title_window_guard.h"

#include <exception>

#include "platform/user.h"
#include "window/title_window.h"
#include "window/title_window_record.h"

namespace title {

LRESULT GuardedTitleWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        return TITLWNDPROC(window, message, wParam, lParam);
    } catch (const std::exception&) {
        // A paint that did not finish would be asked for again at once.
        if (message == WM_PAINT) ValidateRect(window, nullptr);
        try {
            if (TitleWindowRecord* record = TitleRecordOf(window)) ReportOutOfMemory(window, *record);
        } catch (const std::exception&) {
            // Not even the report could be made: the window stays as it is.
        }
        return 0;
    }
}

}  // namespace title
