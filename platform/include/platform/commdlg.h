// The common font dialog (ChooseFont) of the platform layer: the families of
// the font engine with their styles and sizes, a sample, and the LOGFONT and
// point size chosen.
#pragma once

#include "platform/font.h"
#include "platform/user.h"

using LPCFHOOKPROC = UINT (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

constexpr DWORD CF_SCREENFONTS = 0x00000001;
constexpr DWORD CF_PRINTERFONTS = 0x00000002;
constexpr DWORD CF_BOTH = 0x00000003;
constexpr DWORD CF_SHOWHELP = 0x00000004;
constexpr DWORD CF_ENABLEHOOK = 0x00000008;
constexpr DWORD CF_ENABLETEMPLATE = 0x00000010;
constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
constexpr DWORD CF_USESTYLE = 0x00000080;
constexpr DWORD CF_EFFECTS = 0x00000100;
constexpr DWORD CF_APPLY = 0x00000200;
constexpr DWORD CF_LIMITSIZE = 0x00002000;
constexpr DWORD CF_NOSIMULATIONS = 0x00001000;
constexpr DWORD CF_FIXEDPITCHONLY = 0x00004000;
constexpr DWORD CF_FORCEFONTEXIST = 0x00010000;
constexpr DWORD CF_TTONLY = 0x00040000;

constexpr WORD SCREEN_FONTTYPE = 0x2000;
constexpr WORD BOLD_FONTTYPE = 0x0100;
constexpr WORD ITALIC_FONTTYPE = 0x0200;
constexpr WORD REGULAR_FONTTYPE = 0x0400;

struct CHOOSEFONT {
    DWORD lStructSize;
    HWND hwndOwner;
    HDC hDC;
    LOGFONT* lpLogFont;
    int iPointSize;   // tenths of a point, written on OK
    DWORD Flags;
    COLORREF rgbColors;
    LPARAM lCustData;
    LPCFHOOKPROC lpfnHook;
    const char* lpTemplateName;
    HINSTANCE hInstance;
    char* lpszStyle;
    WORD nFontType;
    int nSizeMin;
    int nSizeMax;
};

// Control ids of the font dialog, as a hook sees them.
constexpr int kFontDialogFaceList = 0x0470;
constexpr int kFontDialogStyleList = 0x0471;
constexpr int kFontDialogSizeList = 0x0472;
constexpr int kFontDialogFaceEdit = 0x0480;
constexpr int kFontDialogStyleEdit = 0x0481;
constexpr int kFontDialogSizeEdit = 0x0482;
constexpr int kFontDialogSample = 0x0444;

// TRUE when the user chose OK (lpLogFont and iPointSize are written), FALSE
// when cancelled or the structure is unusable. The hook, when enabled, gets
// WM_INITDIALOG with lParam a token for the CHOOSEFONT (LParamToPointer) and
// WM_DESTROY; a nonzero answer to other messages keeps the dialog from
// handling them.
BOOL ChooseFont(CHOOSEFONT* choose);

// ---- The common file dialogs (GetOpenFileName, GetSaveFileName) ----
//
// A dialog that browses: the name field, the files of the current folder
// that match the chosen type, the current folder and its subfolders (".."
// goes up), and the list of types from lpstrFilter. A file chosen in the
// list (or typed, relative to the folder shown or absolute) is written to
// lpstrFile as a whole path. Typing a folder's name goes there; typing a
// pattern ("*.txt") lists by it. Save asks before replacing a file
// (OFN_OVERWRITEPROMPT); Open refuses a missing file (OFN_FILEMUSTEXIST).

using LPOFNHOOKPROC = UINT (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_SHOWHELP = 0x00000010;
constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
constexpr DWORD OFN_NOVALIDATE = 0x00000100;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

struct OPENFILENAME {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    const char* lpstrFilter;      // pairs of "text\0patterns\0" ending in "\0"; patterns ";"-separated
    char* lpstrCustomFilter;      // not used
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;           // 1-based type shown first; written on OK
    char* lpstrFile;              // in: initial name (may hold a folder); out: the whole path
    DWORD nMaxFile;
    char* lpstrFileTitle;         // out, when given: the name without its folder
    DWORD nMaxFileTitle;
    const char* lpstrInitialDir;  // the folder shown first (default: the current folder)
    const char* lpstrTitle;       // the caption (default "Open" or "Save As")
    DWORD Flags;
    WORD nFileOffset;             // out: where the name starts in lpstrFile
    WORD nFileExtension;          // out: where the extension starts (0 when none)
    const char* lpstrDefExt;      // added (after a ".") to a name without an extension
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    const char* lpTemplateName;
};

// Control ids of the file dialogs, as a hook sees them.
constexpr int kFileDialogNameEdit = 0x0480;     // edt1
constexpr int kFileDialogFileList = 0x0460;     // lst1
constexpr int kFileDialogFolderList = 0x0461;   // lst2
constexpr int kFileDialogFolder = 0x0440;       // stc1, the current folder
constexpr int kFileDialogTypeList = 0x0470;     // cmb1 (a list here)

// CommDlgExtendedError's values for the file dialogs.
constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

// TRUE when the user chose a file (lpstrFile and the outputs are written),
// FALSE when cancelled or on an error (CommDlgExtendedError says which; 0 for
// a cancel). With OFN_ENABLEHOOK the hook gets WM_INITDIALOG (lParam a token
// for the OPENFILENAME, LParamToPointer) and every message first; a nonzero
// answer keeps the dialog from handling it. When lpstrFile is too small, its
// first two bytes hold the size needed.
BOOL GetOpenFileName(OPENFILENAME* request);
BOOL GetSaveFileName(OPENFILENAME* request);
DWORD CommDlgExtendedError();
