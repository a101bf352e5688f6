// The menu flow: states brought up to date before a menu opens (the
// shell's own, then XMESSAGE 12), and each command carried out by the shell
// or by the active Title window (XMESSAGE 13).
#include <cstdio>

#include "editor_shell.h"
#include "host/windows.h"
#include "platform/dialogs.h"
#include "platform/menus.h"
#include "shell_commands.h"
#include "shell_windows.h"

namespace {

// Commands that need a Title window and are greyed without one. New, Open, Import Clip, Exit and
// the clip bin are left out because they work with no title open.
constexpr UINT kTitleCommands[] = {kCloseCommand, kSaveCommand, kSaveAsCommand, kExportFrameCommand,
                                   kUndoCommand, kCutCommand, kCopyCommand, kPasteCommand,
                                   kClearCommand, kDuplicateCommand, kSelectAllCommand, kOptionsCommand};
constexpr const char* kPlainOptionsText = "&Options...";
// The window list starts at this position, so it must grow when a fixed item is added to the
// Window menu.
constexpr int kFixedWindowMenuItems = 3;   // Options, Clip Bin, separator

}  // namespace

// Sets the same state for the whole list. It runs before the plug-in is asked, so that the
// plug-in's finer choices are not overwritten.
void EditorShell::SetShellMenuStates() {
    const bool haveTitle = ActiveTitle() != 0;
    for (UINT command : kTitleCommands)
        EnableMenuItem(menuBar_, command, MF_BYCOMMAND | (haveTitle ? MF_ENABLED : MF_GRAYED));
    // The plug-in gives Options its own text while one of its windows is active.
    if (!haveTitle) ModifyMenu(menuBar_, kOptionsCommand, MF_BYCOMMAND | MF_STRING, kOptionsCommand, kPlainOptionsText);
    // The check mark is read from the window itself, which Command shows or hides, so no separate
    // flag has to be kept in step.
    CheckMenuItem(menuBar_, kClipBinCommand, MF_BYCOMMAND | (IsWindowVisible(clipBin_) ? MF_CHECKED : MF_UNCHECKED));
}

void EditorShell::UpdateMenus() {
    if (menuBar_ == 0) return;
    RefreshWindowMenu();
    SetShellMenuStates();
    if (HWND title = ActiveTitle()) {
        PluginMessage message;
        message.code = kUpdateMenusMessage;
        SendPluginMessage(title, &message);
    }
}

void EditorShell::RefreshWindowMenu() {
    if (menuBar_ == 0) return;
    // Removal always takes the same position, because the items after it move up by one each time.
    HMENU menu = WindowMenuOf(menuBar_);
    while (GetMenuItemCount(menu) > kFixedWindowMenuItems) RemoveMenu(menu, kFixedWindowMenuItems, MF_BYPOSITION);
    const HWND active = ActiveTitle();
    // Numbers follow the order of titles_: the third title gets 602 and the label "&3". Command
    // turns 602 back into index 2, so the list must be rebuilt when titles_ changes.
    UINT command = kFirstWindowCommand;
    for (HWND title : titles_) {
        // 600 to 699 leaves room for 100 titles; further ones are not listed.
        if (command > kLastWindowCommand) break;
        char caption[256] = {};
        GetWindowText(title, caption, sizeof caption);
        // Room for a caption of 255 characters, the longest "&100 " prefix and the terminator.
        char text[300];
        std::snprintf(text, sizeof text, "&%u %s", command - kFirstWindowCommand + 1, caption);
        AppendMenu(menu, MF_STRING | (title == active ? MF_CHECKED : MF_UNCHECKED), command, text);
        ++command;
    }
}

// Returns nonzero when the command was carried out. The problem text is cleared first, so what it
// holds afterwards comes from this command alone.
int32_t EditorShell::Command(UINT command) {
    lastProblem_.clear();
    const HWND title = ActiveTitle();
    switch (command) {
        case kNewTitleCommand: return NewTitle() != 0;
        case kOpenCommand: {
            // The dialog names the files it opens as the plug-in registered them.
            const std::string caption = "Open " + plugin_.Registration().filterText;
            const std::optional<std::string> path =
                RunFileNameDialog(FileDialogUse::kOpen, frame_, caption.c_str(), "", TitleFilesFilter());
            // No path from the dialog returns 0 without opening anything.
            return path && OpenTitle(*path) != 0;
        }
        case kCloseCommand: return title != 0 && CloseTitle(title, UnsavedChanges::Ask);
        case kSaveCommand: return SaveTitle(title);
        case kSaveAsCommand: return SaveTitleAs(title);
        case kImportClipCommand: {
            // An empty pattern would leave holes in the filter. With "*.vnt", the Clips entry
            // matches "*.vnt;*.png;*.jpg;*.jpeg".
            const std::string titles = plugin_.Registration().pattern.empty() ? "*.vnt" : plugin_.Registration().pattern;
            const std::string pictures = "*.png;*.jpg;*.jpeg";
            const std::string filter = FileDialogFilter({{"Clips (" + titles + ";" + pictures + ")", titles + ";" + pictures},
                                                         {"Titles (" + titles + ")", titles},
                                                         {"Pictures (" + pictures + ")", pictures},
                                                         {"All files (*.*)", "*.*"}});
            const std::optional<std::string> path =
                RunFileNameDialog(FileDialogUse::kOpen, frame_, "Import Clip", "", filter);
            if (!path) return 0;
            if (ImportClip(*path) != 0) return 1;
            // The reason is copied into the alert, and lastProblem_ stays set for the caller to
            // report.
            lastAlert_ = "The clip could not be imported: " + lastProblem_ + ".";
            MessageBox(frame_, lastAlert_.c_str(), "Import Clip", MB_OK | MB_ICONEXCLAMATION);
            return 0;
        }
        case kExportFrameCommand: {
            std::string size;   // empty: the title's own frame size
            const std::optional<std::string> path = RunExportDialog(frame_, "frame.png", &size);
            if (!path) return 0;
            int width = 0, height = 0;
            char tail = 0;
            // The extra %c catches trailing characters: "640x480" reads 2 values and passes,
            // "640x480p" reads 3 and "640" reads 1, so both are refused. An empty size skips the
            // test and leaves width and height at 0.
            if (!size.empty() && (std::sscanf(size.c_str(), "%dx%d%c", &width, &height, &tail) != 2 || width <= 0 ||
                                  height <= 0)) {
                TellExportFailed("the size " + size + " is not WxH");
                return 0;
            }
            std::string error;
            if (ExportFrame(title, *path, width, height, &error)) return 1;
            TellExportFailed(error);
            return 0;
        }
        case kExitCommand: return Exit();
        case kClipBinCommand:
            ShowWindow(clipBin_, IsWindowVisible(clipBin_) ? SW_HIDE : SW_SHOW);
            return 1;
        default: break;
    }
    if (command >= kFirstWindowCommand && command <= kLastWindowCommand) {
        const size_t index = command - kFirstWindowCommand;
        // A number past the last open title does nothing.
        if (index >= titles_.size()) return 0;
        HostActivateWindow(titles_[index]);
        SetFocus(titles_[index]);
        return 1;
    }
    // What is left is for the plug-in, which needs a window to receive it.
    if (title == 0) {
        lastProblem_ = "no Title window is open";
        return 0;
    }
    PluginMessage message;
    message.code = kMenuCommandMessage;
    // The command number travels in longAt4, and the window's answer becomes the result of
    // Command.
    message.longAt4 = static_cast<int32_t>(command);
    return SendPluginMessage(title, &message);
}
