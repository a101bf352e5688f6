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
