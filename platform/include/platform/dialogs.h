// Dialog boxes of the platform layer: DIALOG templates (in memory or from a
// module's resources), modal dialogs with their keyboard interface, the
// dialog-item helpers, and message boxes.
//
// The DIALOG resource (as the resource compiler writes it): DWORD style,
// BYTE item count, WORD x, y, cx, cy (dialog units), the menu name, the
// class name and the caption as zero-terminated texts (an empty menu or
// class name means none), then with DS_SETFONT a WORD point size and the
// face name; then each item: WORD x, y, cx, cy, WORD id, DWORD style, the
// class (one byte 0x80 button, 0x81 edit, 0x82 static, 0x83 listbox,
// 0x84 scrollbar, or a zero-terminated name), the text, and a BYTE count of
// creation bytes that follow (ignored).
#pragma once

#include "platform/user.h"

using DLGPROC = BOOL (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_NEXTDLGCTL = 0x0028;
constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;

constexpr DWORD DS_ABSALIGN = 0x01;
constexpr DWORD DS_SYSMODAL = 0x02;
constexpr DWORD DS_LOCALEDIT = 0x20;
constexpr DWORD DS_SETFONT = 0x40;
constexpr DWORD DS_MODALFRAME = 0x80;
constexpr DWORD DS_NOIDLEMSG = 0x100;


constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// The class of dialog windows, as Windows names it.
inline const char* const kDialogClassName = "#32770";
// Bytes of window data every dialog window has (the DWL_ slots).
constexpr int DLGWINDOWEXTRA = 30;

// Runs the dialog modally: the owner is disabled until EndDialog, the
// result is EndDialog's value, -1 when the dialog could not be made.
int DialogBoxParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure,
                   LPARAM param);
int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure);
int DialogBoxIndirectParam(HINSTANCE instance, const void* dialogTemplate, DWORD size,
                           HWND owner, DLGPROC procedure, LPARAM param);
// A modeless dialog; 0 on failure.
HWND CreateDialogIndirectParam(HINSTANCE instance, const void* dialogTemplate, DWORD size,
                               HWND owner, DLGPROC procedure, LPARAM param);
void EndDialog(HWND dialog, int result);
// Handles the dialog keys (Tab, Shift+Tab, arrows in a group, Return,
// Escape, mnemonics) of a message meant for the dialog or its controls.
BOOL IsDialogMessage(HWND dialog, MSG* message);
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND control);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
void SetDlgItemText(HWND dialog, int id, const char* text);
int GetDlgItemText(HWND dialog, int id, char* out, int size);
// `translated` (may be null) tells whether the text was a number in range.
void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
void CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Dialog units to pixels with the dialog's font.
void MapDialogRect(HWND dialog, RECT* rect);
// The base units of the system font: average width low, height high.
LONG GetDialogBaseUnits();
// The base units of a dialog drawn in `font` (the average letter width,
// rounded, and the font's height): low word across, high word down.
LONG GetFontDialogBaseUnits(HFONT font);

// ---- Message boxes ----
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_DEFMASK = 0x0F00;
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;

// A modal box with the text word-wrapped, an icon, and buttons; the caption
// null means "Error". Returns the button's IDOK.. value, 0 when no box could
// be made.
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);
