// Where the Title window hands input, commands and edits to the subsystems
// that own them. Each does what is possible with what exists: a text edit,
// the palette's controls, the menus and the object tools are built by their
// own subsystems and hooked in here.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "window/title_window_record.h"

namespace title {

enum class ClickKind : uint8_t { kSingle = 0, kDouble = 1 };

// A press in the palette strip. Ignored while the out-of-memory latch or the
// second disable flag is set; the palette's cells answer nothing yet.
void PaletteMouseDown(HWND window, TitleWindowRecord& record, POINT point, ClickKind click);
// A press in the title area, in window coordinates.
void RouteTitleMouseDown(HWND window, TitleWindowRecord& record, POINT point, ClickKind click);
// WM_KEYDOWN, WM_KEYUP and WM_CHAR: the window has no key commands yet, so
// keys change nothing.
void TitleKeyDown(HWND window, TitleWindowRecord& record, UINT message, WPARAM wParam, LPARAM lParam);

// Where an open text edit is committed and its caret blinks. No text editor
// is hooked in yet, so both change nothing.
void CommitTextEdit(HWND window, TitleWindowRecord& record);
void BlinkCaret(HWND window, TitleWindowRecord& record);

// The menus: brought up to date before one opens (code 12), a command
// (code 13: 1 when handled), put in and taken out of the host's menu bar.
// The window's own menus are not built yet: PrepareMenus and
// InstallTitleMenus change nothing, RemoveTitleMenus only marks them out.
void PrepareMenus(HWND window, TitleWindowRecord& record);
uint8_t ExecuteMenuCommand(HWND window, TitleWindowRecord& record, int32_t command);
void InstallTitleMenus(HWND window, TitleWindowRecord& record);
void RemoveTitleMenus(HWND window, TitleWindowRecord& record);
// Disposes of the shared menu set's block; menus in it are not destroyed here.
void FreeMenuSet(Handle menuSet);

// The window's undo kind becomes "none".
void ForgetUndo(TitleWindowRecord& record);
// Clears the selection mark of every object of the title.
void ClearSelectionMarks(TitleWindowRecord& record);

// Focus changes of the palette's colour controls (color/colour_area.h) and
// the status line (not hooked in yet).
void PaletteFocusChanged(HWND window, TitleWindowRecord& record, bool focused);
void RefreshStatusLine(HWND window, TitleWindowRecord& record);

}  // namespace title
