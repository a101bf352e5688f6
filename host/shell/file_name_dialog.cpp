// The file-name dialog the shell asks with for Open, Save As, Import Clip
// and Export Frame: a name field, OK and Cancel.
#include <cstring>
#include <utility>
#include <vector>

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "shell_windows.h"

namespace {

constexpr WORD kNameField = 100;
constexpr WORD kSizeField = 101;
constexpr BYTE kButtonClass = 0x80, kEditClass = 0x81, kStaticClass = 0x82;
constexpr int kNameLimit = 1024;

// DIALOG bytes as the resource compiler lays them out.
class DialogTemplate {
public:
    DialogTemplate(const char* caption, int cx, int cy) {
        Long(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
        bytes_.push_back(0);
        for (int v : {60, 50, cx, cy}) Word(static_cast<WORD>(v));
        Text("");
        Text("");
        Text(caption);
        Word(8);
        Text("MS Sans Serif");
    }
    void Item(BYTE kind, WORD id, DWORD style, int x, int y, int cx, int cy, const char* text) {
        for (int v : {x, y, cx, cy}) Word(static_cast<WORD>(v));
        Word(id);
        Long(style | WS_CHILD | WS_VISIBLE);
        bytes_.push_back(kind);
        Text(text);
        bytes_.push_back(0);
        ++bytes_[4];
    }
    const std::vector<BYTE>& Bytes() const { return bytes_; }

private:
    void Word(WORD v) {
        bytes_.push_back(static_cast<BYTE>(v & 0xFF));
        bytes_.push_back(static_cast<BYTE>(v >> 8));
    }
    void Long(DWORD v) {
        Word(static_cast<WORD>(v & 0xFFFF));
        Word(static_cast<WORD>(v >> 16));
    }
    void Text(const char* t) { bytes_.insert(bytes_.end(), t, t + std::strlen(t) + 1); }
    std::vector<BYTE> bytes_;
};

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
            SendDlgItemMessage(dialog, kNameField, EM_SETSEL, 0, 0x7FFF0000);
            if (runningRequest && runningRequest->size) SetDlgItemText(dialog, kSizeField, runningRequest->size->c_str());
            return TRUE;
        case WM_COMMAND:
            if (wParam == IDOK && runningRequest != nullptr) {
                char name[kNameLimit] = {};
                GetDlgItemText(dialog, kNameField, name, sizeof name);
                runningRequest->chosen = name;
                if (runningRequest->size) {
                    char size[64] = {};
                    GetDlgItemText(dialog, kSizeField, size, sizeof size);
                    *runningRequest->size = size;
                }
            }
            if (wParam == IDOK || wParam == IDCANCEL) {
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
    const int height = size ? 76 : 58;
    DialogTemplate t(caption, 220, height);
    t.Item(kStaticClass, 1, SS_LEFT, 8, 10, 50, 10, "File &name:");
    t.Item(kEditClass, kNameField, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 60, 8, 152, 12, "");
    if (size) {
        t.Item(kStaticClass, 2, SS_LEFT, 8, 28, 50, 10, "&Size (WxH):");
        t.Item(kEditClass, kSizeField, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 60, 26, 60, 12, "");
    }
    t.Item(kButtonClass, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 104, height - 24, 50, 14, "OK");
    t.Item(kButtonClass, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 162, height - 24, 50, 14, "Cancel");
    NameRequest request{initial, {}, size};
    NameRequest* outer = std::exchange(runningRequest, &request);
    const int answer = DialogBoxIndirectParam(0, t.Bytes().data(), static_cast<DWORD>(t.Bytes().size()), owner,
                                              NameProcedure, 0);
    runningRequest = outer;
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
