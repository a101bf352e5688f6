// GetOpenFileName and GetSaveFileName: the file dialogs that browse (see
// commdlg.h). The name field comes first and holds the focus, so a name
// typed and Return answers the dialog as a person would.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "controls/controls_internal.h"
#include "controls/dialog_internal.h"
#include "controls/file_dialog_folder.h"
#include "gdi/no_memory_guard.h"
#include "platform/commdlg.h"
#include "platform/controls.h"
#include "platform/dialogs.h"

#include <unistd.h>

#include <cerrno>

namespace controls {
namespace {

enum class FileDialogKind { kOpen, kSave };

constexpr int kNameLabel = 0x0442;
constexpr int kFolderLabel = 0x0443;
constexpr int kTypeLabel = 0x0441;

DialogItemTemplate Item(const char* className, int id, DWORD style, int x, int y, int cx, int cy, const char* text) {
    DialogItemTemplate item;
    item.className = className;
    item.id = static_cast<WORD>(id);
    item.style = style | WS_CHILD | WS_VISIBLE;
    item.x = x, item.y = y, item.cx = cx, item.cy = cy;
    item.text = text;
    return item;
}

DialogTemplate FileDialogTemplate(const char* caption) {
    DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    dialog.cx = 264;
    dialog.cy = 142;
    dialog.caption = caption;
    dialog.pointSize = 8;
    dialog.faceName = "MS Sans Serif";
    constexpr DWORD kList = LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP;
    dialog.items = {
        Item(kStaticClass, kNameLabel, SS_LEFT, 6, 4, 90, 9, "File &Name:"),
        Item(kEditClass, kFileDialogNameEdit, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | WS_GROUP, 6, 14, 96, 12, ""),
        Item(kListBoxClass, kFileDialogFileList, kList, 6, 30, 96, 68, ""),
        Item(kStaticClass, kFolderLabel, SS_LEFT, 110, 4, 92, 9, "&Folders:"),
        Item(kStaticClass, kFileDialogFolder, SS_LEFT | SS_NOPREFIX, 110, 16, 92, 9, ""),
        Item(kListBoxClass, kFileDialogFolderList, kList, 110, 30, 92, 68, ""),
        Item(kStaticClass, kTypeLabel, SS_LEFT, 6, 102, 120, 9, "List Files of &Type:"),
        Item(kListBoxClass, kFileDialogTypeList, kList, 6, 112, 196, 26, ""),
        Item(kButtonClass, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 208, 6, 50, 14, "OK"),
        Item(kButtonClass, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 208, 24, 50, 14, "Cancel"),
    };
    return dialog;
}

struct FileDialog {
    OPENFILENAME* request = nullptr;
    FileDialogKind kind = FileDialogKind::kOpen;
    std::vector<FileType> types;
    std::string folder;
    std::string pattern;   // a typed pattern, in place of the type's
    DWORD error = 0;
};

std::map<HWND, FileDialog>& Dialogs() {
    static std::map<HWND, FileDialog> dialogs;
    return dialogs;
}

DWORD& LastError() {
    static DWORD error = 0;
    return error;
}

std::string WindowTextOf(HWND control) {
    const int length = GetWindowTextLength(control);
    std::string text(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
    const int got = GetWindowText(control, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<size_t>(std::max(got, 0)));
    return text;
}

std::string ControlText(HWND dialog, int id) { return WindowTextOf(GetDlgItem(dialog, id)); }

std::string ListText(HWND dialog, int list, LRESULT index) {
    const LRESULT length = SendDlgItemMessage(dialog, list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0) return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const LPARAM token = PointerToLParam(text.data());
    SendDlgItemMessage(dialog, list, LB_GETTEXT, static_cast<WPARAM>(index), token);
    ReleaseLParamPointer(token);
    text.resize(std::strlen(text.c_str()));
    return text;
}

void AddListText(HWND dialog, int list, const std::string& text) {
    const LPARAM token = PointerToLParam(text.c_str());
    SendDlgItemMessage(dialog, list, LB_ADDSTRING, 0, token);
    ReleaseLParamPointer(token);
}

int CurrentType(HWND dialog) {
    const LRESULT index = SendDlgItemMessage(dialog, kFileDialogTypeList, LB_GETCURSEL, 0, 0);
    return index < 0 ? 0 : static_cast<int>(index);
}

std::vector<std::string> CurrentPatterns(HWND dialog, const FileDialog& state) {
    if (!state.pattern.empty()) return {state.pattern};
    const int type = CurrentType(dialog);
    if (type < static_cast<int>(state.types.size())) return state.types[static_cast<size_t>(type)].patterns;
    return {};
}

// Folders are shown in brackets, as the lists of old do, so a folder and a
// file of one name stay apart.
std::string FolderEntry(const std::string& name) { return "[" + name + "]"; }

void ShowFolder(HWND dialog, FileDialog& state) {
    const FolderListing listing = ListFolder(state.folder, CurrentPatterns(dialog, state));
    SendDlgItemMessage(dialog, kFileDialogFileList, LB_RESETCONTENT, 0, 0);
    SendDlgItemMessage(dialog, kFileDialogFolderList, LB_RESETCONTENT, 0, 0);
    for (const std::string& file : listing.files) AddListText(dialog, kFileDialogFileList, file);
    for (const std::string& folder : listing.folders) AddListText(dialog, kFileDialogFolderList, FolderEntry(folder));
    SetDlgItemText(dialog, kFileDialogFolder, state.folder.c_str());
}

std::string CurrentFolder() {
    std::vector<char> buffer(4096);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE || buffer.size() > (1u << 20)) return "/";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

void StartIn(HWND dialog, FileDialog& state) {
    const OPENFILENAME& request = *state.request;
    state.types = ParseFileFilter(request.lpstrFilter);
    for (const FileType& type : state.types) AddListText(dialog, kFileDialogTypeList, type.text);
    const int type = request.nFilterIndex > 0 ? static_cast<int>(request.nFilterIndex) - 1 : 0;
    SendDlgItemMessage(dialog, kFileDialogTypeList, LB_SETCURSEL,
                       static_cast<WPARAM>(std::min<int>(type, std::max<int>(0, static_cast<int>(state.types.size()) - 1))),
                       0);
    state.folder = request.lpstrInitialDir != nullptr && *request.lpstrInitialDir != '\0' ? request.lpstrInitialDir
                                                                                          : CurrentFolder();
    std::string initial = request.lpstrFile != nullptr ? request.lpstrFile : "";
    // An initial name that holds a folder starts there.
    const size_t slash = initial.rfind('/');
    if (slash != std::string::npos) {
        const TypedName folder = ReadTypedName(initial.substr(0, slash + 1), state.folder, nullptr);
        if (folder.kind == TypedName::Kind::kFolder) state.folder = folder.path;
        initial = initial.substr(slash + 1);
    }
    state.folder = InFolder(state.folder, ".");
    ShowFolder(dialog, state);
    SetDlgItemText(dialog, kFileDialogNameEdit, initial.c_str());
    SendDlgItemMessage(dialog, kFileDialogNameEdit, EM_SETSEL, 0, 0x7FFF0000);
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// Asks before a file is replaced; true to go on.
bool MayReplace(HWND dialog, const std::string& path) {
    const std::string question = path + " already exists.\nDo you want to replace it?";
    return MessageBox(dialog, question.c_str(), WindowTextOf(dialog).c_str(), MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

// Writes the chosen path into the request; false (with the error) when it does not fit.
bool WriteChoice(FileDialog& state, const std::string& path) {
    OPENFILENAME& request = *state.request;
    if (request.lpstrFile == nullptr || path.size() + 1 > request.nMaxFile) {
        state.error = FNERR_BUFFERTOOSMALL;
        if (request.lpstrFile != nullptr && request.nMaxFile >= 2) {
            const auto needed = static_cast<uint16_t>(std::min<size_t>(path.size() + 1, 0xFFFF));
            std::memcpy(request.lpstrFile, &needed, sizeof needed);
        }
        return false;
    }
    std::memcpy(request.lpstrFile, path.c_str(), path.size() + 1);
    const size_t nameAt = path.rfind('/') + 1;
    const std::string name = path.substr(nameAt);
    request.nFileOffset = static_cast<WORD>(std::min<size_t>(nameAt, 0xFFFF));
    const size_t dot = name.rfind('.');
    request.nFileExtension = dot == std::string::npos ? 0 : static_cast<WORD>(std::min<size_t>(nameAt + dot + 1, 0xFFFF));
    if (request.lpstrFileTitle != nullptr && request.nMaxFileTitle > 0) {
        const size_t n = std::min<size_t>(name.size(), request.nMaxFileTitle - 1);
        std::memcpy(request.lpstrFileTitle, name.data(), n);
        request.lpstrFileTitle[n] = '\0';
    }
    return true;
}

// The name field with its text selected, so what is typed next replaces it.
void SelectName(HWND dialog) {
    SetFocus(GetDlgItem(dialog, kFileDialogNameEdit));
    SendDlgItemMessage(dialog, kFileDialogNameEdit, EM_SETSEL, 0, 0x7FFF0000);
}

void EnterFolder(HWND dialog, FileDialog& state, const std::string& folder) {
    state.folder = folder;
    ShowFolder(dialog, state);
}

// OK, or Return in the name field: go where the name says, or end with it.
void Accept(HWND dialog, FileDialog& state) {
    OPENFILENAME& request = *state.request;
    const std::string typed = ControlText(dialog, kFileDialogNameEdit);
    const TypedName name = ReadTypedName(typed, state.folder, request.lpstrDefExt);
    switch (name.kind) {
    case TypedName::Kind::kNothing: MessageBeep(0); return;
    case TypedName::Kind::kFolder:
        EnterFolder(dialog, state, name.path);
        SetDlgItemText(dialog, kFileDialogNameEdit, "");
        return;
    case TypedName::Kind::kPattern:
        state.pattern = name.pattern;
        EnterFolder(dialog, state, name.path);
        SelectName(dialog);
        return;
    case TypedName::Kind::kFile: break;
    }
    const bool exists = Exists(name.path);
    const std::string caption = WindowTextOf(dialog);
    if (state.kind == FileDialogKind::kOpen && (request.Flags & OFN_FILEMUSTEXIST) && !exists) {
        const std::string text = name.path + "\nFile not found.\nPlease verify the correct filename was given.";
        MessageBox(dialog, text.c_str(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
        SelectName(dialog);
        return;
    }
    if ((request.Flags & OFN_PATHMUSTEXIST) && !Exists(ParentFolder(name.path))) {
        const std::string text = name.path + "\nPath does not exist.\nPlease verify the correct path was given.";
        MessageBox(dialog, text.c_str(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
        SelectName(dialog);
        return;
    }
    if (state.kind == FileDialogKind::kSave && (request.Flags & OFN_OVERWRITEPROMPT) && exists &&
        !MayReplace(dialog, name.path)) {
        SelectName(dialog);
        return;
    }
    request.nFilterIndex = static_cast<DWORD>(CurrentType(dialog) + 1);
    EndDialog(dialog, WriteChoice(state, name.path) ? IDOK : IDABORT);
}

void OnListCommand(HWND dialog, FileDialog& state, int list, WORD notification) {
    const LRESULT index = SendDlgItemMessage(dialog, list, LB_GETCURSEL, 0, 0);
    if (index < 0) return;
    if (list == kFileDialogFileList) {
        SetDlgItemText(dialog, kFileDialogNameEdit, ListText(dialog, list, index).c_str());
        if (notification == LBN_DBLCLK) Accept(dialog, state);
    } else if (list == kFileDialogFolderList && notification == LBN_DBLCLK) {
        std::string entry = ListText(dialog, list, index);
        if (entry.size() >= 2 && entry.front() == '[' && entry.back() == ']') entry = entry.substr(1, entry.size() - 2);
        EnterFolder(dialog, state, entry == ".." ? ParentFolder(state.folder) : InFolder(state.folder, entry));
    } else if (list == kFileDialogTypeList && notification == LBN_SELCHANGE) {
        state.pattern.clear();
        ShowFolder(dialog, state);
    }
}

BOOL FileDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* request = static_cast<OPENFILENAME*>(LParamToPointer(lParam));
        FileDialog& state = Dialogs()[dialog];
        state.request = request;
        StartIn(dialog, state);
        SetFocus(GetDlgItem(dialog, kFileDialogNameEdit));
        if ((request->Flags & OFN_ENABLEHOOK) && request->lpfnHook) request->lpfnHook(dialog, message, wParam, lParam);
        return FALSE;   // the focus is set
    }
    auto it = Dialogs().find(dialog);
    if (it == Dialogs().end()) return FALSE;
    FileDialog& state = it->second;
    const OPENFILENAME& request = *state.request;
    if ((request.Flags & OFN_ENABLEHOOK) && request.lpfnHook) {
        if (request.lpfnHook(dialog, message, wParam, lParam) && message != WM_DESTROY) return TRUE;
    }
    switch (message) {
    case WM_COMMAND: {
        const WORD notification = HIWORD(static_cast<DWORD>(lParam));
        if (wParam == IDOK) {
            // Return in the folder list opens the folder chosen there.
            const HWND folders = GetDlgItem(dialog, kFileDialogFolderList);
            if (GetFocus() == folders && SendMessage(folders, LB_GETCURSEL, 0, 0) >= 0)
                OnListCommand(dialog, state, kFileDialogFolderList, LBN_DBLCLK);
            else
                Accept(dialog, state);
            return TRUE;
        }
        if (wParam == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        if (wParam == kFileDialogFileList || wParam == kFileDialogFolderList || wParam == kFileDialogTypeList) {
            OnListCommand(dialog, state, static_cast<int>(wParam), notification);
            return TRUE;
        }
        return FALSE;
    }
    case WM_DESTROY:
        LastError() = state.error;
        Dialogs().erase(dialog);
        return FALSE;
    default: return FALSE;
    }
}

BOOL RunFileDialog(OPENFILENAME* request, FileDialogKind kind) {
    return gdi::AnswerOrOnNoMemory<BOOL>(FALSE, [&]() -> BOOL {
        LastError() = 0;
        if (request == nullptr || request->lStructSize < sizeof(OPENFILENAME)) {
            LastError() = CDERR_STRUCTSIZE;
            return FALSE;
        }
        const char* caption = request->lpstrTitle ? request->lpstrTitle : kind == FileDialogKind::kOpen ? "Open" : "Save As";
        const DialogTemplate layout = FileDialogTemplate(caption);
        const HWND owner = IsWindow(request->hwndOwner) ? request->hwndOwner : 0;
        const LPARAM token = PointerToLParam(request);
        const HWND dialog = CreateDialogFromTemplate(request->hInstance, layout, owner, FileDialogProcedure, token);
        if (!dialog) {
            ReleaseLParamPointer(token);
            return FALSE;
        }
        if (auto it = Dialogs().find(dialog); it != Dialogs().end()) it->second.kind = kind;   // read from OK on
        const int result = RunModal(dialog, owner);
        ReleaseLParamPointer(token);
        return result == IDOK ? TRUE : FALSE;
    });
}

}  // namespace
}  // namespace controls

using namespace controls;

BOOL GetOpenFileName(OPENFILENAME* request) { return RunFileDialog(request, FileDialogKind::kOpen); }
BOOL GetSaveFileName(OPENFILENAME* request) { return RunFileDialog(request, FileDialogKind::kSave); }
DWORD CommDlgExtendedError() { return LastError(); }
