// The Title window's hand-over points to the subsystems that own palette
// presses, object tools, keys, text edits and menus.
#include "window/window_routing.h"

#include "color/colour_area.h"
#include "color/colour_controls_support.h"
#include "color/shadow_panel.h"
#include "dialogs/status_info.h"
#include "document/selection_queries.h"
#include "host/memory.h"
#include "platform/user.h"
#include "text/editing/text_editing.h"
#include "tools/object_tools.h"
#include "tools/palette.h"
#include "window/command_dispatch.h"

namespace title {

void PaletteMouseDown(HWND window, TitleWindowRecord&, POINT, ClickKind click) { PaletteMouseDown(window, click); }

void RouteTitleMouseDown(HWND window, TitleWindowRecord& record, POINT point, ClickKind click) {
    if (record.outOfMemoryLatch != 0 || record.secondDisableFlag != 0) return;
    TitleMouseDown(window, point.x, point.y, click == ClickKind::kDouble ? PressKind::kDouble : PressKind::kSingle);
    // The tools change the selection without a pointer move after it.
    if (TitleWindowRecord* after = TitleRecordOf(window)) ShowSelectionInfo(*after);
}

void CommitTextEdit(HWND window, TitleWindowRecord& record) { text::EndEditText(window, record); }

void BlinkCaret(HWND window, TitleWindowRecord& record) { text::BlinkCaret(window, record); }

uint8_t ExecuteMenuCommand(HWND window, TitleWindowRecord& record, int32_t command) {
    const uint8_t handled = DispatchCommand(window, record, command);
    // A command chosen from the menu may change the selection; the status
    // line shows it without waiting for the pointer to move.
    if (TitleWindowRecord* after = TitleRecordOf(window)) ShowSelectionInfo(*after);
    return handled;
}

void ClearSelectionMarks(TitleWindowRecord& record) {
    // The marks are cleared through the title block, so without one there is nothing to do.
    if (record.title != nullptr) ClearAllSelected(record.title);
}

void PaletteFocusChanged(HWND window, TitleWindowRecord&, bool focused) { PaletteFocusChanged(window, focused); }

void RefreshStatusLine(HWND window, TitleWindowRecord& record) {
    // The status line is the host's, shared by every Title window: one that
    // gains the focus starts it afresh; one that loses it (to a dialog of
    // its own, say) leaves what it shows, brought up to date.
    if (GetFocus() == window)
        ClearStatusLine(record);
    else
        ResetStatusCache(record);
    ShowSelectionInfo(record);
}

}  // namespace title
