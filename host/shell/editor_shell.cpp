// The shell's start and end, and the host hooks it answers.
#include "editor_shell.h"

#include <algorithm>
#include <utility>

#include "editor_settings.h"
#include "host/dispatch.h"
#include "host/globals.h"
#include "host/host_notices.h"
#include "host/resource_files.h"
#include "host/typing.h"
#include "host/windows.h"
#include "platform/menus.h"
#include "shell_commands.h"
#include "shell_windows.h"

namespace {

// Brings the editor up and down and answers the host's hooks. Start loads the title plug-in,
// builds the frame window and then installs the shell as hook receiver; Shutdown undoes this, with
// the plug-in unloaded last. Plug-in messages posted through the host wait in its queue until a
// message to the frame window triggers DeliverPostedMessages. Messages from there and from
// DeliverPluginMessage reach only windows listed in titles_.
EditorShell* current = nullptr;

}  // namespace

EditorShell* CurrentShell() { return current; }

EditorShell::EditorShell() { current = this; }

// Shutdown returns at once if it has already run, so an explicit call before destruction is fine.
EditorShell::~EditorShell() {
    Shutdown(UnsavedChanges::Discard);
    if (current == this) current = nullptr;
}

bool EditorShell::Start(const ShellOptions& options, std::string* error) {
    const bool doubleByte = DoubleByteModeWanted(options.doubleByte, DesktopLocale(), ReadEditorSetting("double-byte"));
    SetTypingCodePage(doubleByte ? TypingCodePage::ShiftJis : TypingCodePage::Western);
    if (!LoadTitlePlugin(options.pluginFolder.empty() ? PluginFolder() : options.pluginFolder, error)) return false;
    if (!CreateFrame(options)) {
        *error = "cannot create the frame window";
        return false;
    }
    InstallShellHooks(this);
    shutDown_ = false;
    return true;
}

bool EditorShell::LoadTitlePlugin(const std::string& folder, std::string* error) {
    std::vector<std::string> skipped;
    for (const PluginRegistration& registration : DiscoverPlugins(folder, &skipped)) {
        if (registration.fileType != FourCharCode("Ttl1")) continue;
        // The first plug-in of the type decides: if it fails to load, its error is returned and no
        // later one is tried.
        if (!plugin_.Load(registration, error)) return false;
        // The plug-in's resources are current while it runs: XNEW notes them as its own.
        OpenModuleResFile(plugin_.Instance());
        return true;
    }
    *error = "no title plug-in (file type Ttl1) in " + folder;
    for (const std::string& reason : skipped) *error += "; " + reason;
    return false;
}

bool EditorShell::CreateFrame(const ShellOptions& options) {
    if (!RegisterShellClasses(this)) return false;
    frame_ = CreateFrameWindow(options.screenWidth, options.screenHeight);
    if (frame_ == 0) return false;
    SetHostFrameWindow(frame_);
    menuBar_ = BuildFrameMenuBar();
    if (menuBar_ == 0) return false;
    SetMenu(frame_, menuBar_);
    statusLine_ = CreateStatusLine(frame_);
    clipBin_ = CreateClipBinWindow(frame_);
    LayoutChildren();
    ShowWindow(frame_, SW_SHOW);
    UpdateWindow(frame_);
    // The children are checked only at the end; the layout skips one that was not made.
    return statusLine_ != 0 && clipBin_ != 0;
}

void EditorShell::Shutdown(UnsavedChanges unsaved) {
    if (shutDown_) return;
    shutDown_ = true;
    while (!titles_.empty()) {
        const HWND title = titles_.back();
        if (!CloseTitle(title, unsaved)) DisposeTitle(title);   // at shutdown nothing is kept
    }
    for (ItemId clip : binClips_) ReleaseItem(clip);
    binClips_.clear();
    RemoveUntitledFolder();
    RemovePluginMenuFromBar();
    if (plugin_.Loaded()) {
        for (const RegisteredMenuSet& set : TakeRegisteredMenuSets()) {
            PluginMessage message;
            message.code = kFreeMenuSetMessage;
            message.pointerAt4 = set.set;
            plugin_.xMessage(0, &message);
        }
    }
    InstallShellHooks(nullptr);
    if (frame_ != 0 && IsWindow(frame_)) DestroyWindow(frame_);
    frame_ = 0;
    plugin_.Unload();
}

int16_t EditorShell::SendPluginMessage(HWND window, PluginMessage* message) const {
    if (!plugin_.Loaded()) return 0;
    return plugin_.xMessage(window, message);
}

// ---- Hooks ----

void EditorShell::CaptionsChanged() { RefreshWindowMenu(); }

void EditorShell::StatusChanged(int) {
    if (statusLine_ != 0) InvalidateRect(statusLine_, nullptr, TRUE);
}

void EditorShell::PluginMessagePosted(HWND, int32_t, const int16_t*) {
    // Only a wake-up is posted, so the plug-in is not re-entered from inside its own call; the
    // content stays in the host's queue. After several posts the first wake-up takes everything
    // and the others find nothing.
    if (frame_ != 0) PostMessage(frame_, kDeliverPostedMessages, 0, 0);
}

void EditorShell::DeliverPostedMessages() {
    std::vector<PostedPluginMessage> waiting = std::exchange(heldPosts_, {});
    for (const PostedPluginMessage& later : TakePostedPluginMessages()) waiting.push_back(later);
    for (const PostedPluginMessage& posted : waiting) {
        if (std::find(titles_.begin(), titles_.end(), posted.window) == titles_.end()) continue;
        if (posted.code == kSaveMessage) {
            WriteTitle(posted.window);
            continue;
        }
        // The words pair up into the record's longs, high word first:
        // (13, 0, 579) is command 579.
        PluginMessage message;
        message.code = posted.code;
        const auto pair = [&posted](int first) {
            return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(posted.words[first])) << 16) |
                                        static_cast<uint16_t>(posted.words[first + 1]));
        };
        message.longAt4 = pair(0);
        message.longAt8 = pair(2);
        message.longAt12 = pair(4);
        plugin_.xMessage(posted.window, &message);
    }
}

int32_t EditorShell::DeliverPluginMessage(HWND window, PluginMessage* message) {
    if (std::find(titles_.begin(), titles_.end(), window) == titles_.end()) return 0;
    return plugin_.xMessage(window, message);
}

void EditorShell::ActivateRequested(HWND) { RefreshWindowMenu(); }

void EditorShell::WindowActivating(HWND) { RefreshWindowMenu(); }

void EditorShell::WindowMenuPrepared(HMENU) { RefreshWindowMenu(); }

void EditorShell::PluginMenuInstalled(HMENU menu, const char* title) {
    if (menuBar_ == 0 || menu == 0) return;
    if (installedPluginMenu_ == menu) {
        ++pluginMenuInstalls_;
        return;
    }
    if (installedPluginMenu_ != 0) RemovePluginMenuFromBar();
    InsertMenu(menuBar_, kPluginMenuPosition, MF_BYPOSITION | MF_POPUP, menu, title ? title : "&Title");
    installedPluginMenu_ = menu;
    pluginMenuInstalls_ = 1;
    DrawMenuBar(frame_);
}

void EditorShell::PluginMenuRemoved() {
    if (installedPluginMenu_ == 0 || --pluginMenuInstalls_ > 0) return;
    RemovePluginMenuFromBar();
}

void EditorShell::RemovePluginMenuFromBar() {
    if (installedPluginMenu_ == 0) return;
    // Removed, not deleted: the menus belong to the plug-in's shared set.
    RemoveMenu(menuBar_, kPluginMenuPosition, MF_BYPOSITION);
    installedPluginMenu_ = 0;
    pluginMenuInstalls_ = 0;
    if (frame_ != 0) DrawMenuBar(frame_);
}

// The status line takes the full width at the bottom, and the bin the right edge above it.
void EditorShell::LayoutChildren() {
    if (frame_ == 0) return;
    RECT client;
    GetClientRect(frame_, &client);
    if (statusLine_ != 0)
        MoveWindow(statusLine_, 0, client.bottom - kStatusLineHeight, client.right, kStatusLineHeight, TRUE);
    if (clipBin_ != 0)
        MoveWindow(clipBin_, client.right - kClipBinWidth, 0, kClipBinWidth, client.bottom - kStatusLineHeight, TRUE);
}
