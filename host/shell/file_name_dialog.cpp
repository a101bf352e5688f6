// The file-name dialog the shell asks with for Open, Save As, Import Clip
// and Export Frame: a name field, OK and Cancel.
#include <string>
#include <utility>

#include "host/dialog_services.h"
#include "platform/controls.h"
#include "platform/dialog_template_writer.h"
#include "platform/dialogs.h"
#include "shell_windows.h"

namespace {

// Builds a small modal dialog in memory, runs it and returns the name typed, or nullopt when the
// dialog was cancelled or the name left empty. RunNameDialog does the work for both public
// functions: it keeps a NameRequest on its stack and points runningRequest at it while the dialog
// runs. NameProcedure fills the fields from that request on WM_INITDIALOG and writes them back on
// OK. The size field exists only when the caller passes a size string, which serves as both
// starting text and result.
constexpr WORD kNameField = 100;
constexpr WORD kSizeField = 101;
constexpr BYTE kButtonClass = kDialogButtonCode, kEditClass = kDialogEditCode, kStaticClass = kDialogStaticCode;

struct NameRequest {
    std::string initial;
    std::string chosen;
    std::string* size = nullptr;   // the size field's text, when the dialog has one
};

// The request of the dialog running now; these dialogs never nest.
NameRequest* runningRequest = nullptr;

BOOL NameProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            SetDlgItemText(dialog, kNameField, runningRequest ? runningRequest->initial.c_str() : "");
            // The 16-bit form of EM_SETSEL packs the range into lParam: start 0 in the low word,
            // end 0x7FFF in the high word. The whole initial name is selected, so typing replaces
            // it.
            SendDlgItemMessage(dialog, kNameField, EM_SETSEL, 0, 0x7FFF0000);
            if (runningRequest && runningRequest->size) SetDlgItemText(dialog, kSizeField, runningRequest->size->c_str());
            return TRUE;
        case WM_COMMAND:
            if (wParam == IDOK && runningRequest != nullptr) {
                // Read whole: a name cut short would name another file.
                runningRequest->chosen = WholeWindowText(GetDlgItem(dialog, kNameField));
                if (runningRequest->size) *runningRequest->size = WholeWindowText(GetDlgItem(dialog, kSizeField));
            }
            if (wParam == IDOK || wParam == IDCANCEL) {
                // The button's id becomes the result of DialogBoxIndirectParam, which
                // RunNameDialog compares with IDOK.
                EndDialog(dialog, static_cast<int>(wParam));
                return TRUE;
            }
            return FALSE;
        default: return FALSE;
    }
}

}  // namespace

namespace {

std::optional<std::string> RunNameDialog(HWND owner, const char* caption, const std::string& initial,
                                         std::string* size) {
    // The size row adds 18 units. The buttons sit at height - 24, so at 34 without the row and at
    // 52 with it.
    const int height = size ? 76 : 58;
    DialogTemplateWriter t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 60, 50, 220, height, caption);
    t.Item(kStaticClass, 1, SS_LEFT, 8, 10, 50, 10, "File &name:");
    t.Item(kEditClass, kNameField, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 60, 8, 152, 12, "");
    if (size) {
        t.Item(kStaticClass, 2, SS_LEFT, 8, 28, 50, 10, "&Size (WxH):");
        t.Item(kEditClass, kSizeField, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 60, 26, 60, 12, "");
    }
    t.Item(kButtonClass, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 104, height - 24, 50, 14, "OK");
    t.Item(kButtonClass, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 162, height - 24, 50, 14, "Cancel");
    NameRequest request{initial, {}, size};
    // The procedure reaches the request only through this pointer. The call below returns after
    // the dialog has ended, so the request on the stack outlives its use.
    NameRequest* outer = std::exchange(runningRequest, &request);
    const int answer = DialogBoxIndirectParam(0, t.Bytes().data(), t.Size(), owner,
                                              NameProcedure, 0);
    runningRequest = outer;
    // A dialog that could not be created gives -1 and so reads as a cancel.
    if (answer != IDOK || request.chosen.empty()) return std::nullopt;
    return request.chosen;
}

}  // namespace

std::optional<std::string> RunFileNameDialog(HWND owner, const char* caption, const std::string& initial) {
    return RunNameDialog(owner, caption, initial, nullptr);
}

std::optional<std::string> RunExportDialog(HWND owner, const std::string& initial, std::string* size) {
    return RunNameDialog(owner, "Export Frame as PNG", initial, size);
}
