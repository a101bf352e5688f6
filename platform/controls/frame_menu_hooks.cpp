// The menus' side of the window manager's frame: presses on the menu bar
// and the system-menu box, the Alt key tapped alone (or F10) selecting the
// bar, Alt with a letter opening the popup of that mnemonic and Alt+Space
// the system menu, Alt+F4 closing the window.
#include "controls/frame_menu_hooks.h"

#include "controls/menu_internal.h"
#include "user/input_internal.h"

namespace controls {
namespace {

constexpr LPARAM kAltDownBit = 1 << 29;
constexpr WPARAM kF4Key = 0x73;   // VK_F4

// The last key pressed with Alt (or Alt itself), to tell a tap of Alt alone.
WPARAM& LastSystemKey() {
    static WPARAM key = 0;
    return key;
}

HWND TopLevelHolding(HWND window) {
    user::Window* top = user::TopLevelOf(user::Find(window));
    return top ? top->handle : window;
}

}  // namespace

void TrackMenuFromFrame(HWND window, int hit, LPARAM lParam) {
    if (hit == HTSYSMENU) {
        TrackSystemMenu(window);
        return;
    }
    TrackMenuBar(window, MenuStart::Mouse, static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))),
                 static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam))), 0);
}

LRESULT DefaultMenuKey(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SYSKEYDOWN:
        if (wParam == kF4Key && (lParam & kAltDownBit)) {
            PostMessage(TopLevelHolding(window), WM_SYSCOMMAND, SC_CLOSE, 0);
            LastSystemKey() = 0;
            return 0;
        }
        LastSystemKey() = wParam;
        return 0;
    case WM_SYSKEYUP: {
        // Alt alone, with no key and no mouse button pressed while it was held.
        const bool tap =
            (wParam == VK_MENU && LastSystemKey() == VK_MENU && !user::AltTapSpoiledByMouse()) || wParam == VK_F10;
        LastSystemKey() = 0;
        if (tap) SendMessage(TopLevelHolding(window), WM_SYSCOMMAND, SC_KEYMENU, 0);
        return 0;
    }
    case WM_SYSCHAR:
        LastSystemKey() = 0;
        SendMessage(TopLevelHolding(window), WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam & 0xFF));
        return 0;
    default: return 0;
    }
}

LRESULT MenuSysCommand(HWND window, WPARAM wParam, LPARAM lParam) {
    if ((wParam & 0xFFF0) == SC_MOUSEMENU) {
        TrackMenuFromFrame(window, HTMENU, lParam);
        return 0;
    }
    const char key = static_cast<char>(lParam & 0xFF);
    const user::Window* record = user::Find(window);
    if (!record) return 0;
    if (key == ' ') {
        if (record->style & WS_SYSMENU) TrackSystemMenu(window);
        return 0;
    }
    if (GetMenu(window)) TrackMenuBar(window, MenuStart::Keyboard, 0, 0, key);
    else if (key) MessageBeep(0);
    return 0;
}

}  // namespace controls
