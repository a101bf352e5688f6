// Message loops of the editor, with the shell's shortcuts.
#include "message_loop.h"

#include <chrono>
#include <thread>

#include "platform/kernel.h"

#include "platform/display.h"
#include "platform/menus.h"
#include "shell_commands.h"

namespace {

constexpr DWORD kIdleIntervalMs = 100;
constexpr int kIdlePollMs = 10;
constexpr int16_t kKeyDownBit = static_cast<int16_t>(0x8000);

bool KeyDown(int key) { return (GetKeyState(key) & kKeyDownBit) != 0; }

// A shortcut is carried out as its menu item would be: only while enabled.
bool TakeShortcut(EditorShell& shell, const MSG& message) {
    if (message.message != WM_KEYDOWN) return false;
    const UINT command = ShortcutCommand(static_cast<int>(message.wParam), KeyDown(VK_CONTROL), KeyDown(VK_SHIFT));
    if (command == 0) return false;
    shell.UpdateMenus();
    const UINT state = GetMenuState(shell.MenuBar(), command, MF_BYCOMMAND);
    if (state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) != 0) return true;
    shell.Command(command);
    return true;
}

// The host's idle message (XMESSAGE 127) to the active Title window, at
// most every kIdleIntervalMs on the display's clock: what blinks a caret.
void OfferIdleTime(EditorShell& shell) {
    static DWORD lastIdle = 0;
    const HWND title = shell.ActiveTitle();
    if (title == 0) return;
    const DWORD now = GetTickCount();
    if (now - lastIdle < kIdleIntervalMs) return;
    lastIdle = now;
    PluginMessage idle;
    idle.code = kIdleTimeMessage;
    shell.SendPluginMessage(title, &idle);
}

}  // namespace

void DispatchEditorMessage(EditorShell& shell, MSG& message) {
    if (TakeShortcut(shell, message)) return;
    TranslateMessage(&message);
    DispatchMessage(&message);
}

void RunMessageLoop(EditorShell& shell) {
    // While a Title window is open the loop polls, so the window gets its
    // idle time (XMESSAGE 127, which blinks the caret of a text edit);
    // otherwise it waits for input.
    for (;;) {
        MSG message;
        if (shell.ActiveTitle() == 0) {
            if (!GetMessage(&message, 0, 0, 0)) return;
            DispatchEditorMessage(shell, message);
            continue;
        }
        if (PeekMessage(&message, 0, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) return;
            DispatchEditorMessage(shell, message);
            continue;
        }
        OfferIdleTime(shell);
        std::this_thread::sleep_for(std::chrono::milliseconds(kIdlePollMs));
    }
}

bool RunUntilIdle(EditorShell& shell) {
    for (;;) {
        MSG message;
        if (PeekMessage(&message, 0, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                if (shell.ExitRequested()) return false;
                continue;
            }
            DispatchEditorMessage(shell, message);
            continue;
        }
        // Idle between the script's steps too, so a wait lets the time pass.
        OfferIdleTime(shell);
        if (PendingInputCount() == 0) return !shell.ExitRequested();
    }
}
