// The frame window's menu bar: File, Edit and Window, with the usual
// shortcuts.
#include <initializer_list>

#include "shell_commands.h"

namespace {

struct MenuEntry {
    UINT command;   // 0: a separator
    const char* text;
};

constexpr MenuEntry kFileEntries[] = {
    {kNewTitleCommand, "&New Title\tCtrl+N"},
    {kOpenCommand, "&Open...\tCtrl+O"},
    {kCloseCommand, "&Close\tCtrl+W"},
    {0, nullptr},
    {kSaveCommand, "&Save\tCtrl+S"},
    {kSaveAsCommand, "Save &As..."},
    {0, nullptr},
    {kImportClipCommand, "&Import Clip..."},
    {kExportFrameCommand, "&Export Frame..."},
    {0, nullptr},
    {kExitCommand, "E&xit"},
};

constexpr MenuEntry kEditEntries[] = {
    {kUndoCommand, "&Undo\tCtrl+Z"},
    {0, nullptr},
    {kCutCommand, "Cu&t\tCtrl+X"},
    {kCopyCommand, "&Copy\tCtrl+C"},
    {kPasteCommand, "&Paste\tCtrl+V"},
    {kClearCommand, "Cle&ar\tDel"},
    {kDuplicateCommand, "&Duplicate\tCtrl+D"},
    {0, nullptr},
    {kSelectAllCommand, "Select A&ll\tCtrl+A"},
};

constexpr MenuEntry kWindowEntries[] = {
    {kOptionsCommand, "&Options..."},
    {kClipBinCommand, "&Clip Bin"},
    {0, nullptr},
};

// Letter keys have virtual key codes equal to their capital letters, so the table can use
// character literals.
struct Shortcut {
    int key;
    UINT command;
};

// Delete stays with the Title window: it clears a selection or edits text.
constexpr Shortcut kCtrlShortcuts[] = {
    {'N', kNewTitleCommand}, {'O', kOpenCommand},  {'W', kCloseCommand},     {'S', kSaveCommand},
    {'Z', kUndoCommand},     {'X', kCutCommand},   {'C', kCopyCommand},      {'V', kPasteCommand},
    {'D', kDuplicateCommand}, {'A', kSelectAllCommand},
};

// Returns 0 if the popup cannot be created, which BuildFrameMenuBar checks before attaching
// anything.
template <size_t N>
HMENU BuildPopup(const MenuEntry (&entries)[N]) {
    HMENU popup = CreatePopupMenu();
    if (popup == 0) return 0;
    for (const MenuEntry& entry : entries) {
        if (entry.command == 0) AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
        else AppendMenu(popup, MF_STRING, entry.command, entry.text);
    }
    return popup;
}

}  // namespace

// All four menus are made before any is attached. Until then the bar does not own the popups, so
// on failure each one that exists has to be destroyed separately.
HMENU BuildFrameMenuBar() {
    HMENU bar = CreateMenu();
    HMENU file = BuildPopup(kFileEntries);
    HMENU edit = BuildPopup(kEditEntries);
    HMENU window = BuildPopup(kWindowEntries);
    if (bar == 0 || file == 0 || edit == 0 || window == 0) {
        for (HMENU menu : {bar, file, edit, window})
            if (menu != 0) DestroyMenu(menu);
        return 0;
    }
    // The order must match the position constants in shell_commands.h, and Window must come last
    // for WindowMenuOf to find it.
    AppendMenu(bar, MF_POPUP, file, "&File");
    AppendMenu(bar, MF_POPUP, edit, "&Edit");
    AppendMenu(bar, MF_POPUP, window, "&Window");
    return bar;
}

// Counted from the end because the plug-in's menu, inserted at position 2, moves Window from 2 to
// 3.
HMENU WindowMenuOf(HMENU bar) { return GetSubMenu(bar, GetMenuItemCount(bar) - 1); }

// The "Ctrl+" texts in the menu entries are only labels; this table decides what a key does, so
// both need changing together. Ctrl+S gives 523, while Ctrl+Shift+S gives 0.
UINT ShortcutCommand(int virtualKey, bool ctrl, bool shift) {
    if (!ctrl || shift) return 0;
    for (const Shortcut& shortcut : kCtrlShortcuts)
        if (shortcut.key == virtualKey) return shortcut.command;
    return 0;
}
