// The shell's file dialogs for Open, Save As, Import Clip and Export Frame:
// the platform's GetOpenFileName and GetSaveFileName with the file types of
// each, and for Export Frame a size field added by the dialog's hook.
#include <string>
#include <utility>
#include <vector>

#include "host/dialog_services.h"
#include "platform/commdlg.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "shell_windows.h"

namespace {

// Long enough for any path the file system takes.
constexpr DWORD kPathBufferSize = 4096 + 256;

constexpr WORD kSizeLabel = 0x0490;
constexpr WORD kSizeField = 0x0491;

// An OPENFILENAME filter from "text", "patterns" pairs.
std::string FilterOf(const std::vector<std::pair<std::string, std::string>>& types) {
    std::string filter;
    for (const auto& [text, patterns] : types) {
        filter += text;
        filter += '\0';
        filter += patterns;
        filter += '\0';
    }
    filter += '\0';
    return filter;
}

std::optional<std::string> RunFileDialog(FileDialogUse use, HWND owner, const char* caption, const std::string& initial,
                                         const std::string& filter, const char* defaultExtension,
                                         LPOFNHOOKPROC hook = nullptr) {
    std::vector<char> path(kPathBufferSize, '\0');
    initial.copy(path.data(), std::min<size_t>(initial.size(), path.size() - 1));
    OPENFILENAME request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.lpstrFilter = filter.c_str();
    request.nFilterIndex = 1;
    request.lpstrFile = path.data();
    request.nMaxFile = static_cast<DWORD>(path.size());
    request.lpstrTitle = caption;
    request.lpstrDefExt = defaultExtension;
    request.Flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (use == FileDialogUse::kSave) request.Flags |= OFN_OVERWRITEPROMPT;
    if (hook != nullptr) {
        request.Flags |= OFN_ENABLEHOOK;
        request.lpfnHook = hook;
    }
    const BOOL chosen = use == FileDialogUse::kOpen ? GetOpenFileName(&request) : GetSaveFileName(&request);
    if (!chosen || path[0] == '\0') return std::nullopt;
    return std::string(path.data());
}

// The size field of the export dialog, its text in and out.
std::string* runningSize = nullptr;

// The name and size fields pass the focus between them with Tab: the name
// field's own procedure is wrapped to take Tab (the dialog's tab order is
// its template's, which the size field is not part of).
WNDPROC nameFieldProcedure = nullptr;
HWND exportSizeField = 0;

LRESULT NameFieldWithTab(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    if (message == WM_GETDLGCODE && exportSizeField != 0)
        return CallWindowProc(nameFieldProcedure, window, message, wParam, lParam) | (shift ? 0 : DLGC_WANTTAB);
    if (message == WM_KEYDOWN && wParam == VK_TAB && !shift && exportSizeField != 0) {
        SetFocus(exportSizeField);
        SendMessage(exportSizeField, EM_SETSEL, 0, 0x7FFF0000);
        return 0;
    }
    if (message == WM_CHAR && wParam == '\t') return 0;
    return CallWindowProc(nameFieldProcedure, window, message, wParam, lParam);
}

// Adds "Size (WxH):" and its field under the name field, next in the tab
// order after it, and reads the field when the dialog is answered.
UINT ExportHook(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        const HWND name = GetDlgItem(dialog, kFileDialogNameEdit);
        RECT box;
        GetWindowRect(name, &box);
        POINT at{box.left, box.bottom};
        ScreenToClient(dialog, &at);
        const int width = box.right - box.left, height = box.bottom - box.top;
        // The file list moves down to make room.
        const HWND files = GetDlgItem(dialog, kFileDialogFileList);
        RECT list;
        GetWindowRect(files, &list);
        POINT listAt{list.left, list.top};
        ScreenToClient(dialog, &listAt);
        const int room = 2 * height + 4;
        MoveWindow(files, listAt.x, listAt.y + room, list.right - list.left, list.bottom - list.top - room, TRUE);
        const HWND label = CreateWindow("static", "&Size (WxH):", WS_CHILD | WS_VISIBLE | SS_LEFT, at.x, at.y + 2,
                                        width, height, dialog, kSizeLabel, 0, nullptr);
        const HWND field = CreateWindow("edit", runningSize ? runningSize->c_str() : "",
                                        WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, at.x,
                                        at.y + height + 2, width, height, dialog, kSizeField, 0, nullptr);
        SendMessage(label, WM_SETFONT, SendMessage(name, WM_GETFONT, 0, 0), 0);
        SendMessage(field, WM_SETFONT, SendMessage(name, WM_GETFONT, 0, 0), 0);
        exportSizeField = field;
        nameFieldProcedure = SetWindowProc(name, NameFieldWithTab);
        return 0;
    }
    if (message == WM_DESTROY) exportSizeField = 0;
    if (message == WM_COMMAND && wParam == IDOK && runningSize != nullptr)
        *runningSize = WholeWindowText(GetDlgItem(dialog, kSizeField));
    return 0;
}

}  // namespace

std::optional<std::string> RunFileNameDialog(FileDialogUse use, HWND owner, const char* caption,
                                             const std::string& initial, const std::string& filter,
                                             const char* defaultExtension) {
    return RunFileDialog(use, owner, caption, initial, filter, defaultExtension);
}

std::string FileDialogFilter(const std::vector<std::pair<std::string, std::string>>& types) { return FilterOf(types); }

std::optional<std::string> RunExportDialog(HWND owner, const std::string& initial, std::string* size) {
    std::string* outer = std::exchange(runningSize, size);
    const std::optional<std::string> path =
        RunFileDialog(FileDialogUse::kSave, owner, "Export Frame as PNG", initial,
                      FilterOf({{"PNG pictures (*.png)", "*.png"}, {"All files (*.*)", "*.*"}}), "png", ExportHook);
    runningSize = outer;
    return path;
}
