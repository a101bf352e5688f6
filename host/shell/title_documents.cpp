// Title documents: opening, saving, closing and exiting, with the prompts
// for unsaved changes.
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "editor_shell.h"
#include "host/alerts.h"
#include "host/dispatch.h"
#include "host/file_errors.h"
#include "host/files.h"
#include "host/host_notices.h"
#include "host/windows.h"
#include "platform/dialogs.h"
#include "shell_commands.h"
#include "shell_windows.h"

HWND EditorShell::OpenWith(int32_t fileSpec) {
    if (!plugin_.Loaded()) return 0;
    HWND window = 0;
    const uint8_t result = plugin_.xNew(fileSpec, 0, 0, &window);
    if (result != kXNewOpened || window == 0) {
        // Result 2: the plug-in has shown its alert, which says why; nothing
        // else happens.
        const std::string& alert = LastHostAlertText();
        lastProblem_ = result != kXNewReported ? "no Title window could be made"
                       : alert.empty()         ? "the title could not be opened"
                                               : alert;
        return 0;
    }
    Adopt(window);
    return window;
}

HWND EditorShell::NewTitle() { return OpenWith(0); }

HWND EditorShell::OpenTitle(const std::string& path) { return OpenWith(MakeFileSpec(path.c_str())); }

constexpr int kCascadeStep = 24;
constexpr int kCascadeSteps = 8;

// Places a new Title window in the cascade, narrowed and shortened to stay
// off the clip bin and the status line.
void EditorShell::KeepClearOfBin(HWND window) {
    if (clipBin_ == 0 || statusLine_ == 0 || !IsWindowVisible(clipBin_)) return;
    RECT bin, placed;
    GetWindowRect(clipBin_, &bin);
    GetWindowRect(window, &placed);
    POINT topLeft{placed.left, placed.top};
    ScreenToClient(frame_, &topLeft);
    // Each new window a step down and right of the one before, so none hides another.
    const int step = kCascadeStep * static_cast<int>(titles_.size() % kCascadeSteps);
    topLeft.x = static_cast<int16_t>(kCascadeStep + step);
    topLeft.y = static_cast<int16_t>(kCascadeStep + step);
    POINT binLeft{bin.left, bin.top};
    ScreenToClient(frame_, &binLeft);
    const int width = std::min<int>(placed.right - placed.left, binLeft.x - topLeft.x);
    RECT status;
    GetWindowRect(statusLine_, &status);
    POINT statusTop{status.left, status.top};
    ScreenToClient(frame_, &statusTop);
    const int height = std::min<int>(placed.bottom - placed.top, statusTop.y - topLeft.y);
    MoveWindow(window, topLeft.x, topLeft.y, width, height, TRUE);
}

void EditorShell::Adopt(HWND window) {
    KeepClearOfBin(window);
    titles_.push_back(window);
    RefreshWindowMenu();
    InvalidateRect(clipBin_, nullptr, TRUE);   // the title's item joins the clips
}

void EditorShell::Forget(HWND window) {
    titles_.erase(std::remove(titles_.begin(), titles_.end(), window), titles_.end());
    RefreshWindowMenu();
    InvalidateRect(clipBin_, nullptr, TRUE);
}

HWND EditorShell::ActiveTitle() const {
    if (frame_ == 0) return 0;
    for (HWND child = GetWindow(frame_, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) {
        if (std::find(titles_.begin(), titles_.end(), child) != titles_.end() && IsWindowVisible(child)) return child;
    }
    return 0;
}

ItemId EditorShell::ItemOf(HWND title) const {
    PluginMessage message;
    message.code = kWhichItemMessage;
    SendPluginMessage(title, &message);
    return static_cast<ItemId>(message.longAt4);
}

FileRef EditorShell::FileOf(HWND title) const { return GetItemFile(ItemOf(title)); }

// A save is done when the plug-in answers that it saved and the host's own
// result for the file says its bytes replaced the file; anything else is a
// failure the person is told about, and the title stays changed.
bool EditorShell::WriteTitle(HWND title) {
    const std::optional<SaveFailure> failure = TryWriteTitle(title);
    if (failure) TellSaveFailed(failure->path, failure->reason);
    return !failure;
}

std::optional<EditorShell::SaveFailure> EditorShell::TryWriteTitle(HWND title) {
    const FileRef file = FileOf(title);
    // A copy: the plug-in runs during the save and may release file refs,
    // which frees the table's text.
    const char* known = GetFileRefPath(file);
    const std::string path = known != nullptr ? known : "";
    ForgetLastFileWrite(file);
    PluginMessage message;
    message.code = kSaveMessage;
    const bool pluginSaved = SendPluginMessage(title, &message) != 0;
    const int16_t written = LastFileWriteResult(file);
    if (pluginSaved && written == 0) {
        MarkFileChanged(file, 0);
        return std::nullopt;
    }
    std::string reason;
    if (written != 0 && written != kNoWriteFinished) reason = FileErrorReason(written, FileAction::kWriting);
    else if (written == 0) reason = "the title plug-in reported that the save failed";
    else reason = "the title plug-in wrote nothing";
    lastProblem_ = "the title could not be written to " + (path.empty() ? std::string("its file") : path) + ": " + reason;
    return SaveFailure{path, reason};
}

void EditorShell::TellSaveFailed(const std::string& path, const std::string& reason) {
    const std::string name = path.empty() ? std::string("the title") : path;
    lastAlert_ = "The title could not be saved to " + name + ": " + reason + ".";
    MessageBox(frame_, lastAlert_.c_str(), "Vantello", MB_OK | MB_ICONEXCLAMATION);
}

bool EditorShell::SaveTitle(HWND title) {
    if (title == 0) return false;
    if (IsUntitledFile(FileOf(title))) return SaveTitleAs(title);
    return WriteTitle(title);
}

bool EditorShell::RunSaveAsCommand(HWND title) {
    PluginMessage message;
    message.code = kMenuCommandMessage;
    message.longAt4 = static_cast<int32_t>(kSaveAsCommand);
    return SendPluginMessage(title, &message) != 0;
}

bool EditorShell::TakePostedSave(HWND title) {
    bool saveSeen = false;
    for (const PostedPluginMessage& one : TakePostedPluginMessages()) {
        if (one.window == title && one.code == kSaveMessage) saveSeen = true;
        else heldPosts_.push_back(one);
    }
    if (!heldPosts_.empty() && frame_ != 0) PostMessage(frame_, kDeliverPostedMessages, 0, 0);
    return saveSeen;
}

bool EditorShell::SaveTitleAs(HWND title) {
    if (title == 0) return false;
    lastProblem_.clear();
    const ItemId before = ItemOf(title);
    // Held until the new file is written: a failed write puts the window back on it.
    RetainItem(before);
    if (!RunSaveAsCommand(title)) {
        ReleaseItem(before);
        lastProblem_ = "the Title window did not carry out Save As";
        return false;
    }
    // The plug-in asked for the file (156) and posted its save (101).
    const bool saveSeen = TakePostedSave(title);
    const std::optional<SaveFailure> failure = saveSeen ? TryWriteTitle(title) : std::nullopt;
    const bool written = saveSeen && !failure;
    if (!saveSeen && lastProblem_.empty())
        lastProblem_ = ItemOf(title) == before ? "Save As was cancelled" : "the title was not saved";
    const ItemId after = ItemOf(title);
    if (!written && after != before && ReturnToItem(title, before)) {
        // The window is on its old item again, with the retain held here;
        // the new item (the window's retain) goes, and with it the clip.
        ReleaseItem(after);
        InvalidateRect(clipBin_, nullptr, TRUE);
    } else {
        ReleaseItem(before);
    }
    // Told once the window is back on its old name, so the box stands over that.
    if (failure) TellSaveFailed(failure->path, failure->reason);
    return written;
}

// Puts a window whose Save As failed back on the item it had, through the
// plug-in's own Save As with that item as the answer, so that the plug-in
// renews its file reference and caption as for any answer; the save it
// posts is dropped (nothing was asked to be written).
bool EditorShell::ReturnToItem(HWND title, ItemId item) {
    returnAnswer_ = ReturnAnswer{title, item};
    const bool carriedOut = RunSaveAsCommand(title);
    returnAnswer_.reset();
    TakePostedSave(title);
    return carriedOut && ItemOf(title) == item;
}

bool EditorShell::AskToSave(HWND title, bool* cancelled) {
    *cancelled = false;
    char name[kItemNameSize] = {};
    GetItemName(ItemOf(title), name);
    const std::string question = std::string("Save changes to ") + name + "?";
    const int answer = MessageBox(frame_, question.c_str(), "Vantello", MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDNO) return true;
    if (answer != IDYES) {
        *cancelled = true;
        return false;
    }
    return SaveTitle(title);
}

bool EditorShell::CloseTitle(HWND title, UnsavedChanges unsaved) {
    if (std::find(titles_.begin(), titles_.end(), title) == titles_.end()) return false;
    if (unsaved == UnsavedChanges::Ask && IsFileMarkedChanged(FileOf(title))) {
        bool cancelled = false;
        if (!AskToSave(title, &cancelled)) return false;
    }
    DisposeTitle(title);
    return true;
}

void EditorShell::DisposeTitle(HWND window) {
    const FileRef file = FileOf(window);
    Forget(window);
    const bool fileStillShown = std::any_of(titles_.begin(), titles_.end(),
                                            [&](HWND other) { return FileOf(other) == file; });
    // Changes not saved are given up with the last window on the file.
    if (file != 0 && !fileStillShown) MarkFileChanged(file, 0);
    plugin_.xDispose(window);
    // No Title window, no Title menu, whatever the installs and removals were.
    if (titles_.empty()) RemovePluginMenuFromBar();
}

uint8_t EditorShell::CloseRequested(HWND window) {
    if (std::find(titles_.begin(), titles_.end(), window) == titles_.end()) return 1;
    if (IsFileMarkedChanged(FileOf(window))) {
        bool cancelled = false;
        if (!AskToSave(window, &cancelled)) return 0;
    }
    closeApproved_.push_back(window);
    return 1;
}

void EditorShell::CloseDone(HWND window) {
    auto approved = std::find(closeApproved_.begin(), closeApproved_.end(), window);
    if (approved == closeApproved_.end()) return;
    closeApproved_.erase(approved);
    // The window is still in its own WM_CLOSE: it goes once that returns.
    PostMessage(frame_, kDisposeClosedTitle, window, 0);
}

void EditorShell::DisposeClosedTitle(HWND window) {
    if (std::find(titles_.begin(), titles_.end(), window) != titles_.end()) DisposeTitle(window);
}

bool EditorShell::Exit() {
    while (!titles_.empty()) {
        if (!CloseTitle(titles_.back(), UnsavedChanges::Ask)) return false;
    }
    exitRequested_ = true;
    PostQuitMessage(0);
    return true;
}

std::string EditorShell::TitleFilesFilter() const {
    const PluginRegistration& registration = plugin_.Registration();
    std::vector<std::pair<std::string, std::string>> types;
    if (!registration.pattern.empty()) types.push_back({registration.filterText, registration.pattern});
    types.push_back({"All files (*.*)", "*.*"});
    return FileDialogFilter(types);
}

std::optional<std::string> EditorShell::AskFileName(const char* caption, const std::string& initial) {
    if (answers_.saveAsPath) {
        std::optional<std::string> path = std::move(answers_.saveAsPath);
        answers_.saveAsPath.reset();
        return path;
    }
    // The extension a name without one gets: the registered pattern's ("*.vnt").
    const std::string& pattern = plugin_.Registration().pattern;
    const std::string extension = pattern.rfind("*.", 0) == 0 ? pattern.substr(2) : std::string();
    return RunFileNameDialog(FileDialogUse::kSave, frame_, caption, initial, TitleFilesFilter(),
                             extension.empty() ? nullptr : extension.c_str());
}

bool EditorShell::MayReplace(int16_t item, const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return true;
    // Saving onto the title's own file replaces nothing else.
    const char* own = GetFileRefPath(GetItemFile(item));
    if (own != nullptr && std::filesystem::equivalent(own, path, error)) return true;
    const std::string question = path + " already exists.\nDo you want to replace it?";
    if (MessageBox(frame_, question.c_str(), "Save Title As", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES)
        return true;
    lastProblem_ = "the title was not saved over " + path;
    return false;
}

int16_t EditorShell::SaveAsRequested(int16_t item, HWND window) {
    if (returnAnswer_ && returnAnswer_->window == window) return returnAnswer_->item;
    char name[kItemNameSize] = {};
    GetItemName(item, name);
    // The dialog asks before replacing a file; a name the script gave did not.
    const bool askedToReplace = !answers_.saveAsPath.has_value();
    const std::optional<std::string> path = AskFileName("Save Title As", name);
    if (!path || path->empty()) return 0;
    // A name in a folder that is not there would leave the title on a file
    // it can never be written to.
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::absolute(*path, error).parent_path();
    if (error || !std::filesystem::is_directory(folder, error)) {
        lastProblem_ = "there is no folder " + folder.string() + " to save in";
        TellSaveFailed(*path, "the folder it goes in is not there");
        return 0;
    }
    // A folder (or a link to one) is not a file to replace: no question, the reason.
    if (std::filesystem::is_directory(*path, error)) {
        lastProblem_ = *path + " is a folder";
        TellSaveFailed(*path, FileErrorReason(kNotAFileError, FileAction::kWriting));
        return 0;
    }
    if (!askedToReplace && !MayReplace(item, *path)) return 0;
    const FileRef ref = NewFileRef(path->c_str());
    if (ref == 0) return 0;
    uint8_t clipRecord[kClipRecordSize] = {};
    if (const uint8_t* record = GetItemRecord(item)) std::memcpy(clipRecord, record, kClipRecordSize);
    // What the file held before does not matter: the title replaces it.
    const ItemId saved = NewTitleItemForFile(ref, clipRecord);
    ReleaseFileRef(ref);   // the item holds it
    if (saved == 0) {
        lastProblem_ = *path + " cannot hold a title";
        TellSaveFailed(*path, "the editor cannot make a clip of it");
        return 0;
    }
    // The window takes the new item without retaining it and never releases
    // the old one, so the retain the window held moves over here.
    if (saved != item && ItemExists(item)) ReleaseItem(item);
    return saved;
}
