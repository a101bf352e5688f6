// The demonstration's dialogs.
#include "demo_dialogs.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/commdlg.h"
#include "platform/controls.h"
#include "platform/dialog_template_writer.h"
#include "platform/dialogs.h"

namespace controlsdemo {
namespace {

// Runs two modal dialogs over an owner window. RunSampleDialog lays out a template in memory and
// leaves its messages to SampleProcedure; RunFontDialog fills in a LOGFONT and a CHOOSEFONT and
// has FontHook tag the dialog with the caller's number. Neither hands the user's choices back to
// its caller.
constexpr WORD kSizeField = 10, kBoldBox = 11, kItalicBox = 12;

constexpr BYTE kButton = kDialogButtonCode, kEdit = kDialogEditCode, kStatic = kDialogStaticCode;

BOOL SampleProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        SetDlgItemInt(dialog, kSizeField, 24, FALSE);
        return TRUE;
    }
    // Either button ends the dialog with its own id as the result. Clicks on the check boxes fall
    // through to FALSE, and their auto style does the toggling.
    if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
        EndDialog(dialog, static_cast<int>(wParam));
        return TRUE;
    }
    return FALSE;
}

UINT FontHook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    // As the title designer's hook: the dialog carries the caller's id.
    if (message == WM_INITDIALOG) {
        // At WM_INITDIALOG lParam points to the caller's CHOOSEFONT, so the 1204 that
        // RunFontDialog puts in lCustData becomes the property.
        const auto* choose = static_cast<const CHOOSEFONT*>(LParamToPointer(lParam));
        SetProp(dialog, "MYDLOGID", choose ? static_cast<HANDLE>(choose->lCustData) : 0);
    }
    // A window's properties have to be removed before it is gone.
    if (message == WM_DESTROY) RemoveProp(dialog, "MYDLOGID");
    return 0;
}

}  // namespace

void RunSampleDialog(HWND owner) {
    // Positions and sizes are in dialog units, which scale with the dialog's font, not in pixels.
    DialogTemplateWriter t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 40, 30, 186, 92, "Font Size");
    // The label comes just before the edit field because a label's mnemonic moves the focus to the
    // next control.
    t.Item(kStatic, 1, SS_LEFT, 8, 10, 40, 10, "&Size:");
    t.Item(kEdit, kSizeField, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 50, 8, 50, 12, "");
    t.Item(kStatic, 2, SS_LEFT, 104, 10, 30, 10, "points");
    t.Item(kButton, 3, BS_GROUPBOX, 8, 26, 110, 44, "Style");
    t.Item(kButton, kBoldBox, BS_AUTOCHECKBOX | WS_TABSTOP, 16, 38, 90, 12, "&Bold");
    t.Item(kButton, kItalicBox, BS_AUTOCHECKBOX | WS_TABSTOP, 16, 52, 90, 12, "&Italic");
    t.Item(kStatic, 4, SS_BLACKRECT, 8, 76, 170, 1, "");
    t.Item(kButton, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 128, 30, 50, 14, "OK");
    t.Item(kButton, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 128, 50, 50, 14, "Cancel");
    DialogBoxIndirectParam(0, t.Bytes().data(), t.Size(), owner, SampleProcedure, 0);
}

void RunFontDialog(HWND owner) {
    LOGFONT font{};
    // A negative height asks for the character height, without the internal leading that a
    // positive one includes.
    font.lfHeight = -32;
    font.lfWeight = FW_BOLD;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = PROOF_QUALITY;
    std::strcpy(font.lfFaceName, "Times New Roman");
    CHOOSEFONT choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = owner;
    choose.lpLogFont = &font;
    // The flags switch on the fields around them: without CF_ENABLEHOOK the hook is ignored,
    // without CF_LIMITSIZE the 8 to 128 range, and without CF_INITTOLOGFONTSTRUCT the starting
    // font.
    choose.Flags = CF_SCREENFONTS | CF_ENABLEHOOK | CF_INITTOLOGFONTSTRUCT | CF_LIMITSIZE | CF_FORCEFONTEXIST;
    choose.nSizeMin = 8;
    choose.nSizeMax = 128;
    choose.lpfnHook = FontHook;
    choose.lCustData = 1204;
    ChooseFont(&choose);
}

}  // namespace controlsdemo
