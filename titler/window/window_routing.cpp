// The Title window's hand-over points to the subsystems that own palette
// presses, object tools, keys, text edits and menus.
#include "window/window_routing.h"

#include "color/colour_area.h"
#include "document/selection_queries.h"
#include "host/input.h"
#include "host/memory.h"
#include "text/editing/text_editing.h"
#include "tools/object_tools.h"
#include "window/command_dispatch.h"

namespace title {

namespace {
constexpr int kCtrlKey = 17;
}  // namespace

void PaletteMouseDown(HWND, TitleWindowRecord&, POINT, ClickKind) {}

void RouteTitleMouseDown(HWND window, TitleWindowRecord& record, POINT point, ClickKind click) {
    if (record.outOfMemoryLatch != 0 || record.secondDisableFlag != 0) return;
    // A press inside the edited text places its caret or selects in it.
    if (text::PointInEditBox(window, record, point) && IsKeyDown(kCtrlKey) == 0) {
        text::TrackTextMouse(window, record);
        return;
    }
    TitleMouseDown(window, point.x, point.y, click == ClickKind::kDouble ? PressKind::kDouble : PressKind::kSingle);
}

void CommitTextEdit(HWND window, TitleWindowRecord& record) { text::EndEditText(window, record); }

void BlinkCaret(HWND window, TitleWindowRecord& record) { text::BlinkCaret(window, record); }

uint8_t ExecuteMenuCommand(HWND window, TitleWindowRecord& record, int32_t command) {
    return DispatchCommand(window, record, command);
}

void ClearSelectionMarks(TitleWindowRecord& record) {
    if (record.title != nullptr) ClearAllSelected(record.title);
}

void PaletteFocusChanged(HWND window, TitleWindowRecord&, bool focused) { PaletteFocusChanged(window, focused); }

void RefreshStatusLine(HWND, TitleWindowRecord&) {}

}  // namespace title
