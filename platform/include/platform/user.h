// USER of the platform layer: window classes and windows, the message queue,
// painting, focus, activation and capture, input state, cursors, the caret
// and system metrics, behaving as the Windows 3.1 calls of the same names.
#pragma once

#include "platform/types.h"

// ---- Window procedures and messages ----

using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_CANCELMODE = 0x001F;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_CHILDACTIVATE = 0x0022;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_NCCALCSIZE = 0x0083;
constexpr UINT WM_NCHITTEST = 0x0084;
constexpr UINT WM_NCPAINT = 0x0085;
constexpr UINT WM_NCACTIVATE = 0x0086;
constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_NCLBUTTONUP = 0x00A2;
constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
constexpr UINT WM_NCRBUTTONUP = 0x00A5;
constexpr UINT WM_NCRBUTTONDBLCLK = 0x00A6;
constexpr UINT WM_KEYFIRST = 0x0100;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_KEYLAST = 0x0108;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_MOUSEFIRST = 0x0200;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSELAST = 0x0209;
constexpr UINT WM_MDIACTIVATE = 0x0222;
constexpr UINT WM_QUERYNEWPALETTE = 0x030F;
constexpr UINT WM_PALETTECHANGED = 0x0311;
constexpr UINT WM_USER = 0x0400;

// WM_SIZE wParam
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// WM_ACTIVATE wParam
constexpr WPARAM WA_INACTIVE = 0;
constexpr WPARAM WA_ACTIVE = 1;
constexpr WPARAM WA_CLICKACTIVE = 2;

// WM_MOUSEACTIVATE results
constexpr LRESULT MA_ACTIVATE = 1;
constexpr LRESULT MA_ACTIVATEANDEAT = 2;
constexpr LRESULT MA_NOACTIVATE = 3;
constexpr LRESULT MA_NOACTIVATEANDEAT = 4;

// WM_SYSCOMMAND codes
constexpr WPARAM SC_SIZE = 0xF000;
constexpr WPARAM SC_MOVE = 0xF010;
constexpr WPARAM SC_MINIMIZE = 0xF020;
constexpr WPARAM SC_MAXIMIZE = 0xF030;
constexpr WPARAM SC_NEXTWINDOW = 0xF040;
constexpr WPARAM SC_PREVWINDOW = 0xF050;
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_RESTORE = 0xF120;

// WM_NCHITTEST results
constexpr int HTERROR = -2;
constexpr int HTTRANSPARENT = -1;
constexpr int HTNOWHERE = 0;
constexpr int HTCLIENT = 1;
constexpr int HTCAPTION = 2;
constexpr int HTSYSMENU = 3;
constexpr int HTSIZE = 4;
constexpr int HTMENU = 5;
constexpr int HTHSCROLL = 6;
constexpr int HTVSCROLL = 7;
constexpr int HTREDUCE = 8;
constexpr int HTMINBUTTON = HTREDUCE;
constexpr int HTZOOM = 9;
constexpr int HTMAXBUTTON = HTZOOM;
constexpr int HTGROWBOX = HTSIZE;
constexpr int HTLEFT = 10;
constexpr int HTRIGHT = 11;
constexpr int HTTOP = 12;
constexpr int HTTOPLEFT = 13;
constexpr int HTTOPRIGHT = 14;
constexpr int HTBOTTOM = 15;
constexpr int HTBOTTOMLEFT = 16;
constexpr int HTBOTTOMRIGHT = 17;
constexpr int HTBORDER = 18;

// Mouse message wParam flags
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

// ---- Pointers in messages ----
// LPARAM is 32 bits wide as in Windows 3.1, narrower than a pointer here, so
// a pointer travels in a message as a token. PointerToLParam registers one;
// the token stays valid until ReleaseLParamPointer (0 when memory ran out
// for a new one, and a message then is not sent). The platform's own
// messages (WM_CREATE, WM_GETMINMAXINFO, WM_WINDOWPOSCHANGING, WM_SETTEXT,
// WM_GETTEXT, WM_NCCALCSIZE) carry tokens valid while they are handled.
LPARAM PointerToLParam(const void* pointer);
void* LParamToPointer(LPARAM token);
void ReleaseLParamPointer(LPARAM token);

// ---- Classes ----

constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_OWNDC = 0x0020;
constexpr UINT CS_PARENTDC = 0x0080;
constexpr UINT CS_SAVEBITS = 0x0800;

struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;   // a brush, or a system colour index + 1
    const char* lpszMenuName;
    const char* lpszClassName;
};

ATOM RegisterClass(const WNDCLASS* windowClass);
BOOL UnregisterClass(const char* className, HINSTANCE instance);
// Fills `out` (its lpszClassName and lpszMenuName point into the class table).
BOOL GetClassInfo(HINSTANCE instance, const char* className, WNDCLASS* out);
int GetClassName(HWND window, char* out, int size);

// ---- Windows ----

constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_GROUP = 0x00020000;     // controls: the same bits as the boxes
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

constexpr int CW_USEDEFAULT = -32768;

struct CREATESTRUCT {
    void* lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int16_t cy;
    int16_t cx;
    int16_t y;
    int16_t x;
    LONG style;
    const char* lpszName;
    const char* lpszClass;
    DWORD dwExStyle;
};

struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

struct WINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int16_t x;
    int16_t y;
    int16_t cx;
    int16_t cy;
    UINT flags;
};

// Document windows: a child with WS_CAPTION (and WS_THICKFRAME, WS_SYSMENU,
// WS_MINIMIZEBOX, WS_MAXIMIZEBOX as wanted) behaves as a document window of
// its parent. It moves by its caption, sizes by its frame within
// WM_GETMINMAXINFO's tracking sizes, minimises to a caption bar at the
// bottom of the parent and maximises to fill the parent's client area
// (caption and frame kept inside, so it is restored from its own caption
// or system menu) and keeps filling it when the parent's size changes.
// One captioned child of a parent is active at a time: a press in it, the
// focus moving into it, or BringWindowToTop (SetWindowPos to HWND_TOP
// without SWP_NOACTIVATE, which also gives it the focus) brings it to the
// top of its siblings and activates it. The change is told with WM_NCACTIVATE (FALSE to the old,
// TRUE to the new, which draws the caption colours), then WM_MDIACTIVATE
// to both (wParam TRUE for the one activated, lParam MAKELONG(activated,
// deactivated), either 0 when there is none), then WM_CHILDACTIVATE to the
// one activated.
// Child windows take `menu` as their control id.
HWND CreateWindow(const char* className, const char* windowName, DWORD style, int x, int y,
                  int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                  void* createParam);
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
HWND GetDesktopWindow();

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
constexpr HWND HWND_TOP = 0;
constexpr HWND HWND_BOTTOM = 1;

// Returns whether the window was visible before.
BOOL ShowWindow(HWND window, int command);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL BringWindowToTop(HWND window);
void GetWindowRect(HWND window, RECT* out);   // screen coordinates
void GetClientRect(HWND window, RECT* out);   // (0, 0, width, height)
void ClientToScreen(HWND window, POINT* point);
void ScreenToClient(HWND window, POINT* point);
BOOL IsIconic(HWND window);
BOOL IsZoomed(HWND window);   // maximised
BOOL IsWindowVisible(HWND window);
BOOL IsWindowEnabled(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsChild(HWND parent, HWND window);

constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;
HWND GetWindow(HWND window, UINT relation);
HWND GetParent(HWND window);   // the parent of a child, the owner of a popup
HWND WindowFromPoint(POINT screenPoint);
HWND ChildWindowFromPoint(HWND parent, POINT clientPoint);
HWND GetLastActivePopup(HWND owner);

void SetWindowText(HWND window, const char* text);
int GetWindowText(HWND window, char* out, int size);
int GetWindowTextLength(HWND window);

constexpr int GWL_WNDPROC = -4;
constexpr int GWW_HINSTANCE = -6;
constexpr int GWW_HWNDPARENT = -8;
constexpr int GWW_ID = -12;
constexpr int GWL_STYLE = -16;
WORD GetWindowWord(HWND window, int index);
LONG GetWindowLong(HWND window, int index);
LONG SetWindowLong(HWND window, int index, LONG value);
// The window procedure (GetWindowLong cannot hold a pointer here).
WNDPROC GetWindowProc(HWND window);
WNDPROC SetWindowProc(HWND window, WNDPROC procedure);
LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam,
                       LPARAM lParam);

BOOL SetProp(HWND window, const char* name, HANDLE data);
HANDLE GetProp(HWND window, const char* name);
HANDLE RemoveProp(HWND window, const char* name);

// Message numbers from 0xC000 up, the same number for the same name.
UINT RegisterWindowMessage(const char* name);

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Messages and the queue ----

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
constexpr UINT PM_NOYIELD = 0x0002;

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Filters: messages from `first` to `last` (both 0: all) for `window` and
// its children (0: every window of the application).
BOOL PeekMessage(MSG* out, HWND window, UINT first, UINT last, UINT flags);
// FALSE when the message is WM_QUIT. Waits for input when nothing is queued.
// When the display's input ends (the headless script has run out, the SDL
// window was closed) a WM_QUIT is posted once, so that GetMessage and
// PeekMessage loops both end.
BOOL GetMessage(MSG* out, HWND window, UINT first, UINT last);
LRESULT DispatchMessage(const MSG* message);
// Posts WM_CHAR (or WM_SYSCHAR) for a key down that makes a character.
BOOL TranslateMessage(const MSG* message);
// The keys of the document windows (captioned children) of `parent`:
// Ctrl+F4 sends SC_CLOSE to the active one, Ctrl+F6 SC_NEXTWINDOW and
// Shift+Ctrl+F6 SC_PREVWINDOW (DefWindowProc activates the document below,
// sending this one to the bottom, or the bottom one). TRUE when the key was
// one of these; the loop then neither translates nor dispatches it.
BOOL TranslateMDISysAccel(HWND parent, MSG* message);
DWORD GetMessageTime();
DWORD GetMessagePos();

// ---- Painting ----

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;   // nonzero when the background is still to be erased
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
};

void InvalidateRect(HWND window, const RECT* rect, BOOL erase);   // null: the client area
void InvalidateRgn(HWND window, HRGN region, BOOL erase);
void ValidateRect(HWND window, const RECT* rect);
void ValidateRgn(HWND window, HRGN region);
void UpdateWindow(HWND window);
BOOL GetUpdateRect(HWND window, RECT* out, BOOL erase);
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
void EndPaint(HWND window, const PAINTSTRUCT* paint);
HDC GetDC(HWND window);         // client area, clipped to the visible region
HDC GetWindowDC(HWND window);   // whole window, non-client area included
int ReleaseDC(HWND window, HDC dc);

// ---- Focus, activation, capture ----

HWND SetFocus(HWND window);
HWND GetFocus();
HWND SetActiveWindow(HWND window);
HWND GetActiveWindow();
HWND SetCapture(HWND window);
void ReleaseCapture();
HWND GetCapture();

// ---- Input state ----

constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_CANCEL = 0x03;
constexpr int VK_MBUTTON = 0x04;
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_CLEAR = 0x0C;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_PAUSE = 0x13;
constexpr int VK_CAPITAL = 0x14;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_NUMPAD0 = 0x60;
constexpr int VK_MULTIPLY = 0x6A;
constexpr int VK_ADD = 0x6B;
constexpr int VK_SUBTRACT = 0x6D;
constexpr int VK_DECIMAL = 0x6E;
constexpr int VK_DIVIDE = 0x6F;
constexpr int VK_F1 = 0x70;
constexpr int VK_F10 = 0x79;
constexpr int VK_F12 = 0x7B;
constexpr int VK_OEM_1 = 0xBA;
constexpr int VK_OEM_PLUS = 0xBB;
constexpr int VK_OEM_COMMA = 0xBC;
constexpr int VK_OEM_MINUS = 0xBD;
constexpr int VK_OEM_PERIOD = 0xBE;
constexpr int VK_OEM_2 = 0xBF;
constexpr int VK_OEM_3 = 0xC0;
constexpr int VK_OEM_4 = 0xDB;
constexpr int VK_OEM_5 = 0xDC;
constexpr int VK_OEM_6 = 0xDD;
constexpr int VK_OEM_7 = 0xDE;

BOOL GetCursorPos(POINT* out);
BOOL SetCursorPos(int x, int y);
// Bit 15 set while the key is down; GetKeyState follows the messages read,
// GetAsyncKeyState the input taken from the display.
int16_t GetKeyState(int virtualKey);
int16_t GetAsyncKeyState(int virtualKey);
// Takes the input the display has ready (from a script: the next event)
// into the queue, presents the screen, and returns whether input arrived.
// Modal tracking loops call it (directly or through PeekMessage) each pass.
BOOL PumpInput();

UINT GetDoubleClickTime();
UINT GetCaretBlinkTime();

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CYVTHUMB = 9;
constexpr int SM_CXHTHUMB = 10;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXCURSOR = 13;
constexpr int SM_CYCURSOR = 14;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
constexpr int SM_MOUSEPRESENT = 19;
constexpr int SM_CYVSCROLL = 20;
constexpr int SM_CXHSCROLL = 21;
constexpr int SM_CXMIN = 28;
constexpr int SM_CYMIN = 29;
constexpr int SM_CXSIZE = 30;
constexpr int SM_CYSIZE = 31;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CXMINTRACK = 34;
constexpr int SM_CYMINTRACK = 35;
constexpr int SM_CXDOUBLECLK = 36;
constexpr int SM_CYDOUBLECLK = 37;
constexpr int SM_DBCSENABLED = 42;
int GetSystemMetrics(int index);

constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;
COLORREF GetSysColor(int index);

constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
void MessageBeep(UINT type);

// ---- Cursors ----

constexpr WORD IDC_ARROW_ID = 32512;
constexpr WORD IDC_IBEAM_ID = 32513;
constexpr WORD IDC_WAIT_ID = 32514;
constexpr WORD IDC_CROSS_ID = 32515;
constexpr WORD IDC_UPARROW_ID = 32516;
constexpr WORD IDC_SIZE_ID = 32640;
constexpr WORD IDC_SIZENWSE_ID = 32642;
constexpr WORD IDC_SIZENESW_ID = 32643;
constexpr WORD IDC_SIZEWE_ID = 32644;
constexpr WORD IDC_SIZENS_ID = 32645;
inline const char* const IDC_ARROW = MAKEINTRESOURCE(IDC_ARROW_ID);
inline const char* const IDC_IBEAM = MAKEINTRESOURCE(IDC_IBEAM_ID);
inline const char* const IDC_WAIT = MAKEINTRESOURCE(IDC_WAIT_ID);
inline const char* const IDC_CROSS = MAKEINTRESOURCE(IDC_CROSS_ID);
inline const char* const IDC_UPARROW = MAKEINTRESOURCE(IDC_UPARROW_ID);
inline const char* const IDC_SIZE = MAKEINTRESOURCE(IDC_SIZE_ID);
inline const char* const IDC_SIZENWSE = MAKEINTRESOURCE(IDC_SIZENWSE_ID);
inline const char* const IDC_SIZENESW = MAKEINTRESOURCE(IDC_SIZENESW_ID);
inline const char* const IDC_SIZEWE = MAKEINTRESOURCE(IDC_SIZEWE_ID);
inline const char* const IDC_SIZENS = MAKEINTRESOURCE(IDC_SIZENS_ID);

// instance 0 with an IDC_ name: the system cursors; otherwise the cursors
// registered for the instance with RegisterCursorResource.
HCURSOR LoadCursor(HINSTANCE instance, const char* name);
// A cursor from an AND plane and an XOR plane of width × height 1-bit pixels
// (rows of (width + 15) / 16 × 2 bytes, most significant bit leftmost):
// AND 1 XOR 0 leaves the screen, AND 0 paints black (XOR 0) or white (XOR 1),
// AND 1 XOR 1 inverts.
HCURSOR CreateCursor(HINSTANCE instance, int hotX, int hotY, int width, int height,
                     const void* andPlane, const void* xorPlane);
BOOL DestroyCursor(HCURSOR cursor);
// Makes LoadCursor(instance, MAKEINTRESOURCE(number)) find `cursor`: the
// host registers its numbered cursor images so.
BOOL RegisterCursorResource(HINSTANCE instance, WORD number, HCURSOR cursor);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

// ---- The caret ----

// bitmap 0: a solid caret of width × height (0 = the border width / the
// window's line height); 1: a grey one.
void CreateCaret(HWND window, HBITMAP bitmap, int width, int height);
void DestroyCaret();
void ShowCaret(HWND window);
void HideCaret(HWND window);
void SetCaretPos(int x, int y);
void GetCaretPos(POINT* out);
