// The standard controls of the platform layer ("static", "button", "edit",
// "scrollbar", "listbox"): their styles, messages and notifications, and the
// scroll-bar calls. The classes are registered when the layer loads; controls
// tell their parent of changes with WM_COMMAND (wParam = control id, lParam =
// MAKELONG(control, notification)) as Windows 3.1 controls do.
#pragma once

#include "platform/user.h"

// ---- "static" ----
constexpr DWORD SS_LEFT = 0x00;
constexpr DWORD SS_CENTER = 0x01;
constexpr DWORD SS_RIGHT = 0x02;
constexpr DWORD SS_ICON = 0x03;
constexpr DWORD SS_BLACKRECT = 0x04;
constexpr DWORD SS_GRAYRECT = 0x05;
constexpr DWORD SS_WHITERECT = 0x06;
constexpr DWORD SS_BLACKFRAME = 0x07;
constexpr DWORD SS_GRAYFRAME = 0x08;
constexpr DWORD SS_WHITEFRAME = 0x09;
constexpr DWORD SS_SIMPLE = 0x0B;
constexpr DWORD SS_LEFTNOWORDWRAP = 0x0C;
constexpr DWORD SS_NOPREFIX = 0x80;
// The style code layout templates give an item that only names a rectangle:
// the static draws nothing (not even its text) and its owner paints there.
constexpr DWORD kStaticPlainArea = 0x20;
constexpr DWORD kStaticTypeMask = 0x1F;

// ---- "button" ----
constexpr DWORD BS_PUSHBUTTON = 0x00;
constexpr DWORD BS_DEFPUSHBUTTON = 0x01;
constexpr DWORD BS_CHECKBOX = 0x02;
constexpr DWORD BS_AUTOCHECKBOX = 0x03;
constexpr DWORD BS_RADIOBUTTON = 0x04;
constexpr DWORD BS_AUTORADIOBUTTON = 0x09;
constexpr DWORD BS_GROUPBOX = 0x07;
constexpr DWORD kButtonTypeMask = 0x0F;

constexpr UINT BM_GETCHECK = WM_USER + 0;
constexpr UINT BM_SETCHECK = WM_USER + 1;
constexpr UINT BM_GETSTATE = WM_USER + 2;
constexpr UINT BM_SETSTATE = WM_USER + 3;
constexpr UINT BM_SETSTYLE = WM_USER + 4;

constexpr WORD BN_CLICKED = 0;

constexpr WPARAM BST_UNCHECKED = 0;
constexpr WPARAM BST_CHECKED = 1;

// ---- "edit" (single line) ----
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_UPPERCASE = 0x0008;
constexpr DWORD ES_LOWERCASE = 0x0010;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_READONLY = 0x0800;

constexpr UINT EM_GETSEL = WM_USER + 0;
constexpr UINT EM_SETSEL = WM_USER + 1;
constexpr UINT EM_LIMITTEXT = WM_USER + 21;

constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;
constexpr WORD EN_CHANGE = 0x0300;
constexpr WORD EN_UPDATE = 0x0400;
constexpr WORD EN_ERRSPACE = 0x0500;   // the text could not be stored: no memory
constexpr WORD EN_MAXTEXT = 0x0501;

// ---- "scrollbar" ----
constexpr DWORD SBS_HORZ = 0x0000;
constexpr DWORD SBS_VERT = 0x0001;

constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
constexpr int SB_BOTH = 3;

constexpr WPARAM SB_LINEUP = 0;
constexpr WPARAM SB_LINELEFT = 0;
constexpr WPARAM SB_LINEDOWN = 1;
constexpr WPARAM SB_LINERIGHT = 1;
constexpr WPARAM SB_PAGEUP = 2;
constexpr WPARAM SB_PAGELEFT = 2;
constexpr WPARAM SB_PAGEDOWN = 3;
constexpr WPARAM SB_PAGERIGHT = 3;
constexpr WPARAM SB_THUMBPOSITION = 4;
constexpr WPARAM SB_THUMBTRACK = 5;
constexpr WPARAM SB_TOP = 6;
constexpr WPARAM SB_BOTTOM = 7;
constexpr WPARAM SB_ENDSCROLL = 8;

// SB_CTL: the window is a "scrollbar" control (the calls answer 0 for
// another kind of window). SB_HORZ, SB_VERT: the window's own bars, which
// the window manager draws in its frame. A window made with WS_HSCROLL or
// WS_VSCROLL starts with that bar shown and the range 0 to 100; a range
// whose minimum equals its maximum hides the bar and gives its room back to
// the client area (WM_SIZE follows), a range with room shows it again. A
// press on a window's bar sends WM_HSCROLL or WM_VSCROLL with the SB_ code
// (wParam) and MAKELONG(position, 0) (lParam): the arrows and page areas at
// once and again while held, the thumb SB_THUMBTRACK while dragged and
// SB_THUMBPOSITION on release, every press then SB_ENDSCROLL. The bar's
// position changes only by SetScrollPos.
int SetScrollPos(HWND window, int bar, int position, BOOL redraw);
int GetScrollPos(HWND window, int bar);
void SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw);
void GetScrollRange(HWND window, int bar, int* minimum, int* maximum);
// SB_HORZ, SB_VERT or SB_BOTH shows or hides the window's own bars (the
// range is kept); SB_CTL shows or hides the control.
void ShowScrollBar(HWND window, int bar, BOOL show);

// ---- "listbox" (single selection) ----
constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_SORT = 0x0002;

constexpr UINT LB_ADDSTRING = WM_USER + 1;
constexpr UINT LB_INSERTSTRING = WM_USER + 2;
constexpr UINT LB_DELETESTRING = WM_USER + 3;
constexpr UINT LB_RESETCONTENT = WM_USER + 5;
constexpr UINT LB_SETCURSEL = WM_USER + 7;
constexpr UINT LB_GETCURSEL = WM_USER + 9;
constexpr UINT LB_GETTEXT = WM_USER + 10;
constexpr UINT LB_GETTEXTLEN = WM_USER + 11;
constexpr UINT LB_GETCOUNT = WM_USER + 12;
constexpr UINT LB_SELECTSTRING = WM_USER + 13;
constexpr UINT LB_GETTOPINDEX = WM_USER + 15;
constexpr UINT LB_FINDSTRING = WM_USER + 16;
constexpr UINT LB_SETTOPINDEX = WM_USER + 24;
constexpr UINT LB_SETITEMDATA = WM_USER + 27;
constexpr UINT LB_GETITEMDATA = WM_USER + 26;
constexpr UINT LB_FINDSTRINGEXACT = WM_USER + 35;

constexpr LRESULT LB_ERR = -1;
constexpr LRESULT LB_ERRSPACE = -2;   // the string could not be stored: no memory
constexpr WORD LBN_ERRSPACE = static_cast<WORD>(-2);
constexpr WORD LBN_SELCHANGE = 1;
constexpr WORD LBN_DBLCLK = 2;

// ---- Messages every control answers ----
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_CTLCOLOR = 0x0019;

constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr LRESULT DLGC_HASSETSEL = 0x0008;
constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;
constexpr LRESULT DLGC_STATIC = 0x0100;
constexpr LRESULT DLGC_BUTTON = 0x2000;
