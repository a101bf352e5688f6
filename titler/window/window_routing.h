// Where the Title window hands input, commands and edits to the subsystems
// that own them. Each does what is possible with what exists: a text edit,
// the palette's controls, the menus and the object tools are built by their
// own subsystems and hooked in here.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "window/menu_set.h"
#include "window/menu_update.h"
#include "window/title_keys.h"
#include "window/title_window_record.h"
#include "window/undo_snapshot.h"

namespace title {

enum class ClickKind : uint8_t { kSingle = 0, kDouble = 1 };

// A press in the palette strip, handed to the palette (tools/palette.h),
// which takes the point from the cursor.
void PaletteMouseDown(HWND window, TitleWindowRecord& record, POINT point, ClickKind click);
// A press in the title area, in window coordinates.
void RouteTitleMouseDown(HWND window, TitleWindowRecord& record, POINT point, ClickKind click);
// Where an open text edit is committed (ended, its object stored and
// selected) and its caret blinks.
void CommitTextEdit(HWND window, TitleWindowRecord& record);
void BlinkCaret(HWND window, TitleWindowRecord& record);

// The menus (window/menu_set.h, window/menu_update.h) and a menu command
// (code 13: the command dispatcher's result byte).
uint8_t ExecuteMenuCommand(HWND window, TitleWindowRecord& record, int32_t command);

// Clears the selection mark of every object of the title.
void ClearSelectionMarks(TitleWindowRecord& record);

// Focus changes of the palette's colour controls (color/colour_area.h) and
// the status line (not hooked in yet).
void PaletteFocusChanged(HWND window, TitleWindowRecord& record, bool focused);
void RefreshStatusLine(HWND window, TitleWindowRecord& record);

}  // namespace title
