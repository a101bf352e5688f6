// The editor host's shell: the frame window with its menu bar, status line
// and clip bin, the Title windows the plug-in opens in it, and the host
// hooks through which the plug-in's requests reach it.
//
// Use: Start() once the display is open, then run messages (RunMessageLoop,
// or a ScriptRunner), then Shutdown(). One shell per process.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/items.h"
#include "host/plugin_messages.h"
#include "host/shell_hooks.h"
#include "host/windows.h"
#include "plugin_module.h"

struct ShellOptions {
    std::string pluginFolder;   // empty: PluginFolder()
    int screenWidth = 1024;
    int screenHeight = 768;
    // Double-byte mode asked for (--dbcs); else the settings and the locale decide.
    bool doubleByte = false;
};

// How a document closes.
enum class UnsavedChanges : uint8_t { Ask, Discard };

// The answers a prompt of the shell gets without asking (for scripts that
// name a file on the command, and for tests).
struct ScriptedAnswers {
    std::optional<std::string> saveAsPath;   // the next save-as takes this path
};

class EditorShell final : public HostShellHooks {
public:
    EditorShell();
    ~EditorShell() override;
    EditorShell(const EditorShell&) = delete;
    EditorShell& operator=(const EditorShell&) = delete;

    // Finds and loads the title plug-in, makes the frame window. False with
    // a reason when there is no usable plug-in or no window.
    bool Start(const ShellOptions& options, std::string* error);
    // Closes every document (asking or not), hands the menu sets back
    // (XMESSAGE 145), calls WEP and unloads the plug-in.
    void Shutdown(UnsavedChanges unsaved);

    HWND Frame() const { return frame_; }
    HMENU MenuBar() const { return menuBar_; }
    const PluginModule& Plugin() const { return plugin_; }

    // ---- Documents ----
    // Each returns the new Title window, 0 when none opened.
    HWND NewTitle();
    HWND OpenTitle(const std::string& path);
    // The topmost Title window, 0 when none is open.
    HWND ActiveTitle() const;
    const std::vector<HWND>& Titles() const { return titles_; }
    // The title's item and file (XMESSAGE 16).
    ItemId ItemOf(HWND title) const;
    FileRef FileOf(HWND title) const;
    // Saves the title: an untitled one asks for a name first (Save As).
    // True when the file was written.
    bool SaveTitle(HWND title);
    // Save As through the plug-in's command 541: true when it was written.
    bool SaveTitleAs(HWND title);
    // Closes the title; with Ask, a changed title asks "Save changes to
    // ...?" first. False when the user cancelled (or the save failed).
    bool CloseTitle(HWND title, UnsavedChanges unsaved);
    // Ends the editor (File > Exit): every title closed; false when one was kept.
    bool Exit();
    bool ExitRequested() const { return exitRequested_; }

    // ---- Commands ----
    // Brings the menus up to date: the shell's states, then XMESSAGE 12 to
    // the active Title window.
    void UpdateMenus();
    // A menu command: the shell's own, or XMESSAGE 13 to the active Title
    // window. Returns the command's result (the window's byte; 1 for the
    // shell's own carried out), 0 when nobody carried it out.
    int32_t Command(UINT command);
    // Delivers the messages the plug-in posted to its windows (PostPluginMessage).
    void DeliverPostedMessages();
    int16_t SendPluginMessage(HWND window, PluginMessage* message) const;

    // ---- Clips ----
    // A clip item for a title file or still image, held in the clip bin; 0 when
    // the file is no clip.
    ItemId ImportClip(const std::string& path);
    const std::vector<ItemId>& BinClips() const { return binClips_; }
    HWND ClipBin() const { return clipBin_; }
    // The drag of a clip: over a window (XMESSAGE 93) and dropped at a
    // screen point (XMESSAGE 94). False when the point is over no Title window.
    bool DragClipOver(ItemId clip, POINT screen);
    bool DropClip(ItemId clip, POINT screen);
    // The Title window under a screen point, 0 for none.
    HWND TitleAt(POINT screen) const;

    // ---- Export ----
    // Renders the title's file through XGETVIDEO at width × height into a PNG.
    bool ExportFrame(HWND title, const std::string& path, int width, int height, std::string* error);

    ScriptedAnswers& Answers() { return answers_; }
    // Text of the last save failure or refused command, for the script runner.
    const std::string& LastProblem() const { return lastProblem_; }
    // Text of the last failure shown to the person in a message box.
    const std::string& LastAlert() const { return lastAlert_; }

    // ---- HostShellHooks ----
    void CaptionsChanged() override;
    void StatusChanged(int field) override;
    void PluginMessagePosted(HWND window, int32_t code, const int16_t* words) override;
    uint8_t CloseRequested(HWND window) override;
    void CloseDone(HWND window) override;
    void ActivateRequested(HWND window) override;
    void WindowActivating(HWND window) override;
    int32_t DeliverPluginMessage(HWND window, PluginMessage* message) override;
    int16_t SaveAsRequested(int16_t item, HWND window) override;
    void PluginMenuInstalled(HMENU menu, const char* title) override;
    void PluginMenuRemoved() override;
    void WindowMenuPrepared(HMENU menu) override;

    // The frame's window procedure calls these.
    void LayoutChildren();
    void DisposeClosedTitle(HWND window);

private:
    bool LoadTitlePlugin(const std::string& folder, std::string* error);
    bool CreateFrame(const ShellOptions& options);
    HWND OpenWith(int32_t fileSpec);
    void Adopt(HWND window);
    void KeepClearOfBin(HWND window);
    void LeaveDragTarget(ItemId clip, POINT screen, HWND next);
    void Forget(HWND window);
    void DisposeTitle(HWND window);
    bool AskToSave(HWND title, bool* cancelled);
    std::optional<std::string> AskFileName(const char* caption, const std::string& initial);
    // The file dialogs' type list for titles: the plug-in's registered type, then every file.
    std::string TitleFilesFilter() const;
    // Why a save failed: the file's path and the reason, for the box that tells it.
    struct SaveFailure {
        std::string path;
        std::string reason;
    };
    // Saves the title through the plug-in (XMESSAGE 101); true when written,
    // else the person is told why.
    bool WriteTitle(HWND title);
    // The same, leaving the telling to the caller.
    std::optional<SaveFailure> TryWriteTitle(HWND title);
    // Sends the plug-in's Save As (XMESSAGE 13, 541); false when not carried out.
    bool RunSaveAsCommand(HWND title);
    // Takes what the plug-in posted during its Save As and tells whether it
    // posted the title's save (101); what else it holds is delivered later.
    bool TakePostedSave(HWND title);
    bool ReturnToItem(HWND title, ItemId item);
    void TellSaveFailed(const std::string& path, const std::string& reason);
    // Export Frame's failures (a size that is no size, a frame that cannot
    // be drawn or written), told in a box as well as kept as the problem.
    void TellExportFailed(const std::string& problem);
    // Whether Save As may write `path`: a file that is there and is not the
    // item's own is replaced only when the person says Yes (No is the
    // default answer).
    bool MayReplace(int16_t item, const std::string& path);
    void RefreshWindowMenu();
    void SetShellMenuStates();

    PluginModule plugin_;
    HWND frame_ = 0;
    HMENU menuBar_ = 0;
    HWND statusLine_ = 0;
    HWND clipBin_ = 0;
    HMENU installedPluginMenu_ = 0;
    // Windows that put the shared menu in and have not taken it out: while a
    // closing window's removal follows the next window's install, the menu stays.
    int pluginMenuInstalls_ = 0;
    void RemovePluginMenuFromBar();
    HWND dragTarget_ = 0;   // the Title window a clip is being dragged over
    std::vector<HWND> titles_;
    std::vector<HWND> closeApproved_;   // windows whose WM_CLOSE the user let through
    std::vector<ItemId> binClips_;
    ScriptedAnswers answers_;
    // While a failed Save As is undone: the item the window's Save As question gets.
    struct ReturnAnswer {
        HWND window;
        ItemId item;
    };
    std::optional<ReturnAnswer> returnAnswer_;
    // Posted messages a Save As took with its own, waiting for DeliverPostedMessages.
    std::vector<PostedPluginMessage> heldPosts_;
    std::string lastProblem_;
    std::string lastAlert_;
    bool exitRequested_ = false;
    bool shutDown_ = false;
};

// The shell of the process, null before one is made.
EditorShell* CurrentShell();
