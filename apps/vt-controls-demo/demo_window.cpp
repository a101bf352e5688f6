// The demonstration's window, its menus and the controls it shows.
#include "demo_window.h"

#include <cstdio>
#include <cstring>

#include "demo_dialogs.h"
#include "demo_script.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/menus.h"
#include "platform/user.h"

namespace controlsdemo {
namespace {

// Builds the main window and answers its commands. CreateDemoWindow registers the class, creates
// the window hidden, attaches the menus from BuildMenus, fills the client area through AddControls
// and only then shows it. From there WindowProcedure takes over: menu choices open the dialogs or
// the message box, and destroying the window ends the message loop.
constexpr HINSTANCE kInstance = 0x0D30;
constexpr const char* kWindowClass = "VTControlsDemo";

// With MF_POPUP the id argument carries the popup's handle. Attached popups belong to the bar, and
// the bar to the window it is set on, so nothing here has to destroy them.
HMENU BuildMenus() {
    const HMENU bar = CreateMenu();
    const HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, kCommandDialog, "&Dialog...");
    AppendMenu(file, MF_STRING, kCommandMessage, "&Message...");
    AppendMenu(file, MF_SEPARATOR, 0, nullptr);
    // The text after the tab is only a shown hint; it does not make the key work.
    AppendMenu(file, MF_STRING, kCommandExit, "E&xit\tAlt+F4");
    const HMENU style = CreatePopupMenu();
    AppendMenu(style, MF_STRING | MF_CHECKED, kCommandPlain, "&Plain");
    AppendMenu(style, MF_STRING, kCommandBold, "&Bold\tCtrl+B");
    const HMENU title = CreatePopupMenu();
    AppendMenu(title, MF_STRING, kCommandFont, "&Font...");
    AppendMenu(title, MF_SEPARATOR, 0, nullptr);
    AppendMenu(title, MF_STRING | MF_CHECKED, kCommandSmooth, "S&mooth Polygon");
    AppendMenu(title, MF_STRING | MF_GRAYED, kCommandRemoveClip, "&Remove Background Clip");
    AppendMenu(title, MF_POPUP, style, "&Style");
    AppendMenu(bar, MF_POPUP, file, "&File");
    AppendMenu(bar, MF_POPUP, title, "&Title");
    // Greyed, so its id of 0 cannot be chosen.
    AppendMenu(bar, MF_STRING | MF_GRAYED, 0, "&Help");
    return bar;
}

// Adds the child and visible styles, so callers pass only what is special to a control. For a
// child window the menu argument of CreateWindow holds its id.
HWND Control(HWND parent, const char* className, const char* text, DWORD style, int x, int y, int w, int h,
             WORD id) {
    return CreateWindow(className, text, style | WS_CHILD | WS_VISIBLE, x, y, w, h, parent, id, kInstance,
                        nullptr);
}

// Creation order is also the Tab order, so a new control belongs where the user should reach it.
// The ids stay below 101, the lowest menu command, so that WindowProcedure cannot take a control's
// notification for a menu choice.
void AddControls(HWND window) {
    Control(window, "static", "Standard controls", SS_LEFT, 16, 12, 220, 18, 1);
    Control(window, "static", "", SS_BLACKRECT, 16, 32, 590, 1, 2);
    Control(window, "static", "&Name:", SS_LEFT, 16, 48, 60, 18, 3);
    const HWND edit = Control(window, "edit", "Lower third", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 80, 45, 180, 22, 4);
    // The low word is the start and the high word the end, which is not included: 6 to 11 selects
    // "third" in "Lower third".
    SendMessage(edit, EM_SETSEL, 0, MAKELONG(6, 11));
    const HWND shadow = Control(window, "button", "Drop &shadow", BS_AUTOCHECKBOX | WS_TABSTOP, 16, 80, 150, 20, 5);
    SendMessage(shadow, BM_SETCHECK, BST_CHECKED, 0);
    Control(window, "button", "&Emboss", BS_AUTOCHECKBOX | WS_TABSTOP, 16, 104, 150, 20, 6);
    Control(window, "button", "Justify", BS_GROUPBOX, 180, 78, 150, 76, 7);
    // WS_GROUP starts the radio group. Centre and Right follow without it, so they join this
    // group, and choosing one clears the others.
    const HWND left = Control(window, "button", "&Left", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 192, 96, 120, 18, 8);
    SendMessage(left, BM_SETCHECK, BST_CHECKED, 0);
    Control(window, "button", "&Centre", BS_AUTORADIOBUTTON, 192, 114, 120, 18, 9);
    Control(window, "button", "&Right", BS_AUTORADIOBUTTON, 192, 132, 120, 18, 10);
    Control(window, "button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 16, 168, 88, 26, 11);
    Control(window, "button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 116, 168, 88, 26, 12);
    Control(window, "static", "", SS_BLACKFRAME, 350, 48, 120, 100, 13);
    Control(window, "static", "Framed area", SS_CENTER, 356, 90, 108, 18, 14);
    const HWND list = Control(window, "listbox", "", LBS_NOTIFY | LBS_SORT | WS_BORDER | WS_TABSTOP, 490, 48, 120, 100, 15);
    for (const char* face : {"Times New Roman", "Arial", "Courier New", "MS Gothic"})
        SendMessage(list, LB_ADDSTRING, 0, PointerToLParam(face));
    // The index counts in sorted order because of LBS_SORT: Arial is 0, so 1 selects Courier New,
    // although Arial was added second.
    SendMessage(list, LB_SETCURSEL, 1, 0);
    const HWND horizontal = Control(window, "scrollbar", "", SBS_HORZ, 16, 230, 400, 17, 50);
    // SB_CTL says that the handle is the scroll bar itself, not a window with bars on its edges.
    // The range goes first because a position is held within the current range.
    SetScrollRange(horizontal, SB_CTL, 0, 100, FALSE);
    SetScrollPos(horizontal, SB_CTL, 30, FALSE);
    const HWND vertical = Control(window, "scrollbar", "", SBS_VERT, 440, 170, 17, 200, 51);
    SetScrollRange(vertical, SB_CTL, 0, 10, FALSE);
    SetScrollPos(vertical, SB_CTL, 7, FALSE);
}

LRESULT WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        switch (wParam) {
        case kCommandDialog: RunSampleDialog(window); return 0;
        case kCommandMessage:
            MessageBox(window,
                       "This title has text objects that use fonts that are currently not installed in your "
                       "system. Fonts not found:  \n\nArial Narrow.",
                       nullptr, MB_OK | MB_ICONEXCLAMATION);
            return 0;
        case kCommandFont: RunFontDialog(window); return 0;
        // Leads to WM_DESTROY below, whose quit message makes GetMessage return 0 and ends the
        // loop in main.
        case kCommandExit: DestroyWindow(window); return 0;
        // Notifications from the controls end here, as do the menu items without an action, such
        // as Bold and Smooth Polygon.
        default: return 0;
        }
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace

bool CreateDemoWindow() {
    WNDCLASS info{};
    info.lpfnWndProc = WindowProcedure;
    info.hInstance = kInstance;
    info.hCursor = LoadCursor(0, IDC_ARROW);
    // A system colour is passed as its index plus one, since a brush of 0 means no background.
    info.hbrBackground = COLOR_WINDOW + 1;
    info.lpszClassName = kWindowClass;
    if (!RegisterClass(&info)) return false;
    const HWND window = CreateWindow(kWindowClass, "Vantello Controls", WS_OVERLAPPEDWINDOW, 0, 0, 640, 440, 0,
                                     0, kInstance, nullptr);
    if (!window) return false;
    // The window is still hidden, so the menu bar can take its share of the client area and the
    // controls can appear without visible redrawing.
    SetMenu(window, BuildMenus());
    AddControls(window);
    ShowWindow(window, SW_SHOWNORMAL);
    // Paints at once instead of waiting for the message loop to run dry.
    UpdateWindow(window);
    return true;
}

}  // namespace controlsdemo
