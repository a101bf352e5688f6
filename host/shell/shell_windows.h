// Private to the shell: its window classes (frame, status line, clip bin),
// the frame's own messages, and the dialogs it asks names with.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/items.h"
#include "platform/user.h"

class EditorShell;

constexpr UINT kDeliverPostedMessages = WM_USER + 100;   // the plug-in posted a message
constexpr UINT kDisposeClosedTitle = WM_USER + 101;      // wParam: a Title window that closed

constexpr int kStatusLineHeight = 22;
constexpr int kClipBinWidth = 176;

bool RegisterShellClasses(EditorShell* shell);
namespace shellwindows {
// A status field's text as its one row shows it: the lines (ended by CR,
// LF or CR LF) side by side, a middle dot between; the stored text keeps
// its line breaks.
std::string StatusFieldOnScreen(const std::string& text);
// The clip bin's clips: the host's item list, newest first.
std::vector<ItemId> ListedClips();
}  // namespace shellwindows
HWND CreateFrameWindow(int width, int height);
HWND CreateStatusLine(HWND frame);
HWND CreateClipBinWindow(HWND frame);

// The file dialog (the platform's GetOpenFileName or GetSaveFileName, which
// asks before replacing a file) over the file types of `filter`; the whole
// path chosen, nullopt when cancelled. `initial` may name a folder too.
enum class FileDialogUse { kOpen, kSave };
std::optional<std::string> RunFileNameDialog(FileDialogUse use, HWND owner, const char* caption,
                                             const std::string& initial, const std::string& filter,
                                             const char* defaultExtension = nullptr);
// An OPENFILENAME filter of (text, ";"-separated patterns) pairs.
std::string FileDialogFilter(const std::vector<std::pair<std::string, std::string>>& types);
// Save dialog for PNG frames with a size field "WxH", its text in and out through `size`.
std::optional<std::string> RunExportDialog(HWND owner, const std::string& initial, std::string* size);
