// The host's menu services for the plug-in.
#include "host/menus.h"

#include "host/globals.h"
#include "host/shell_hooks.h"
#include "platform/menus.h"
#include "platform/user.h"

namespace {

constexpr UINT kNoSuchItem = static_cast<UINT>(-1);
// ModifyMenu replaces an item's flags outright, so these are read first and passed back; otherwise
// a new text would enable and uncheck the item.
constexpr UINT kKeptStates = MF_GRAYED | MF_DISABLED | MF_CHECKED;

}  // namespace

// Any command but kFrameCommandWindow yields the frame only while its menu bar holds an item with
// that id; otherwise the result is 0.
HWND GetCommandWindow(int32_t command) {
    const HWND frame = GetHostFrameWindow();
    if (command == kFrameCommandWindow) return frame;
    // Checked before the cast below, which would turn -1 into 0xFFFFFFFF.
    if (frame == 0 || command < 0 || command > 0xFFFF) return 0;
    const HMENU bar = GetMenu(frame);
    if (bar == 0 || GetMenuState(bar, static_cast<UINT>(command), MF_BYCOMMAND) == kNoSuchItem) return 0;
    return frame;
}

void PrepareWindowMenu(HMENU menu) { ShellHooks().WindowMenuPrepared(menu); }

BOOL SetMenuItemText(HMENU menu, UINT command, const char* text) {
    if (menu == 0 || text == nullptr) return FALSE;
    const UINT state = GetMenuState(menu, command, MF_BYCOMMAND);
    if (state == kNoSuchItem || (state & (MF_POPUP | MF_SEPARATOR))) return FALSE;
    // Passing command again as the new id keeps the item reachable by it.
    return ModifyMenu(menu, command, MF_BYCOMMAND | MF_STRING | (state & kKeptStates), command, text);
}
