// Private to the controls part: dialog templates read from their bytes, and
// the state each dialog window keeps.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace controls {

struct DialogItemTemplate {
    int x = 0, y = 0, cx = 0, cy = 0;   // dialog units
    WORD id = 0;
    DWORD style = 0;
    std::string className;
    std::string text;
};

struct DialogTemplate {
    DWORD style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::string menu;
    std::string className;
    std::string caption;
    int pointSize = 0;   // with DS_SETFONT
    std::string faceName;
    std::vector<DialogItemTemplate> items;
};

// Reads a DIALOG resource's bytes; nothing when they are cut short or damaged.
std::optional<DialogTemplate> ParseDialogTemplate(const void* bytes, size_t size);

// The item class named by a one-byte code of the template (0x80 "button"...).
const char* ClassForCode(BYTE code);

}  // namespace controls

namespace controls {

struct DialogState {
    DLGPROC procedure = nullptr;
    std::vector<HWND> controls;   // in template order: the tab order
    HFONT font = 0;
    bool ownsFont = false;
    int baseX = 8;                // dialog base units of the font
    int baseY = 16;
    bool ended = false;
    int result = 0;
    WORD defaultId = IDOK;
    HWND lastFocus = 0;
};

DialogState* FindDialog(HWND dialog);
// The controls of a window in tab order (a dialog's template order; for
// another window, its children in creation order).
std::vector<HWND> ControlsInOrder(HWND dialog);
// Moves the focus to a control as Tab does (an edit's text is selected).
void FocusControl(HWND dialog, HWND control);

}  // namespace controls

namespace controls {

// Makes the dialog window and its controls and sends WM_INITDIALOG.
HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogTemplate& layout, HWND owner,
                              DLGPROC procedure, LPARAM param);
// Runs a made dialog modally (the owner disabled) and destroys it.
int RunModal(HWND dialog, HWND owner);

}  // namespace controls
