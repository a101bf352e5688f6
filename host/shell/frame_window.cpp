// The frame window: its class and procedure, passing menus, commands,
// sizing and the shell's own messages to the shell.
#include <algorithm>

#include "editor_shell.h"
#include "host/dispatch.h"
#include "platform/gdi.h"
#include "platform/menus.h"
#include "shell_commands.h"
#include "shell_windows.h"

namespace {

constexpr const char* kFrameClass = "VantelloFrame";
constexpr const char* kStatusClass = "VantelloStatus";
constexpr const char* kClipBinClass = "VantelloClipBin";
constexpr HINSTANCE kShellInstance = 0;
constexpr int kCursorStatusField = 2;   // where a Title window shows the pointer
EditorShell* frameShell = nullptr;

// The pointer's position in the status line's third field is the Title
// windows' to show while the pointer is over one of them; over the host's
// own windows (the desk, the clip bin, the status line) it is emptied, so a
// position is never left behind once the pointer has left the titles.
void ForgetPointerPositionOutsideTitles(const EditorShell& shell, HWND frame, HWND under) {
    HWND top = under;
    while (top != 0 && top != frame && GetParent(top) != frame) top = GetParent(top);
    const auto& titles = shell.Titles();
    if (top != frame && std::find(titles.begin(), titles.end(), top) != titles.end()) return;
    if (GetStatusField(kCursorStatusField).empty()) return;
    HostDispatch(kStatusSelector, kSetStatusField, {kCursorStatusField, HostPointerArg(""), 0, 0});
}

LRESULT FrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    EditorShell* shell = frameShell;
    if (shell == nullptr) return DefWindowProc(window, message, wParam, lParam);
    switch (message) {
        case WM_INITMENU: shell->UpdateMenus(); return 0;
        case WM_COMMAND: shell->Command(static_cast<UINT>(wParam & 0xFFFF)); return 0;
        case WM_SIZE: shell->LayoutChildren(); return 0;
        case WM_CLOSE: shell->Exit(); return 0;
        case WM_SETFOCUS:
            // As a document frame does: the focus goes on to the active Title
            // window (back from a closed popup, for one).
            if (const HWND title = shell->ActiveTitle(); title != 0) SetFocus(title);
            return 0;
        case WM_SETCURSOR:
            ForgetPointerPositionOutsideTitles(*shell, window, static_cast<HWND>(wParam));
            return DefWindowProc(window, message, wParam, lParam);
        case kDeliverPostedMessages: shell->DeliverPostedMessages(); return 0;
        case kDisposeClosedTitle: shell->DisposeClosedTitle(static_cast<HWND>(wParam)); return 0;
        default: return DefWindowProc(window, message, wParam, lParam);
    }
}

// A class of the shell's instance with the arrow cursor.
WNDCLASS ShellClass(const char* name, WNDPROC procedure, HBRUSH background) {
    // Zeroed first, so the fields not set below mean no class style, icon, menu or extra bytes.
    WNDCLASS shellClass{};
    shellClass.lpfnWndProc = procedure;
    shellClass.hInstance = kShellInstance;
    shellClass.hCursor = LoadCursor(0, IDC_ARROW);
    shellClass.hbrBackground = background;
    shellClass.lpszClassName = name;
    return shellClass;
}

}  // namespace

namespace shellwindows {
// Declared by hand, so namespace and parameters must match the definitions or the program will not
// link.
LRESULT StatusLine(HWND, UINT, WPARAM, LPARAM);
LRESULT ClipBin(HWND, UINT, WPARAM, LPARAM);
}  // namespace shellwindows

bool RegisterShellClasses(EditorShell* shell) {
    frameShell = shell;
    WNDCLASS existing{};
    // A further call only points frameShell at the new shell. Registering a name a second time
    // would fail, and the frame class stands for all three here.
    if (GetClassInfo(kShellInstance, kFrameClass, &existing)) return true;
    // The gray desk the Title windows lie on; system colours are index + 1.
    const WNDCLASS frame = ShellClass(kFrameClass, FrameProcedure, GetStockObject(GRAY_BRUSH));
    const WNDCLASS status = ShellClass(kStatusClass, shellwindows::StatusLine, COLOR_BTNFACE + 1);
    const WNDCLASS bin = ShellClass(kClipBinClass, shellwindows::ClipBin, COLOR_WINDOW + 1);
    return RegisterClass(&frame) && RegisterClass(&status) && RegisterClass(&bin);
}

HWND CreateFrameWindow(int width, int height) {
    // WS_CLIPCHILDREN keeps the frame's gray background from being painted over its child windows.
    return CreateWindow(kFrameClass, "Vantello", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, width, height, 0, 0,
                        kShellInstance, nullptr);
}

HWND CreateStatusLine(HWND frame) {
    return CreateWindow(kStatusClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 10, kStatusLineHeight,
                        frame, 0, kShellInstance, nullptr);
}

HWND CreateClipBinWindow(HWND frame) {
    return CreateWindow(kClipBinClass, "Clip Bin", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER, 0, 0,
                        kClipBinWidth, 100, frame, 0, kShellInstance, nullptr);
}
