// Keeping every Title window on one file in step after a change, and the
// out-of-memory report.
#include <cstring>
#include <string>

#include "host/host_notices.h"
#include "host/plugin_messages.h"
#include "host/strings.h"
#include "platform/dialogs.h"
#include "platform/user.h"
#include "window/text_resource.h"
#include "window/title_window.h"
#include "window/window_constants.h"
#include "window/window_routing.h"

namespace title {
namespace {

// Passes a changed title to the other windows on the same file and deals with running out of
// memory. TitleChanged sends the title handle to each sibling Title window, and TakeChangedTitle
// replaces a window's title with its own copy if the file matches. Each window therefore owns its
// title block, and the sender keeps the one it offered.
bool IsTitleWindow(HWND window) {
    // One byte more than the class name needs, so a longer name with the same beginning keeps a
    // differing character and fails the comparison.
    char name[sizeof kTitleClassName + 1] = {};
    GetClassName(window, name, sizeof name);
    return std::strcmp(name, kTitleClassName) == 0;
}

}  // namespace

void TitleChanged(HWND window, TitleWindowRecord& record) {
    MarkFileChanged(record.fileReference, 1);
    const HWND parent = GetParent(window);
    for (HWND sibling = GetWindow(parent, GW_CHILD); sibling != 0; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        if (sibling == window || !IsTitleWindow(sibling)) continue;
        PluginMessage message;
        message.code = kTitleChangedCode;
        message.longAt4 = record.fileReference;
        message.pointerAt8 = record.title;
        SendHostMessage(sibling, &message);
    }
}

int16_t TakeChangedTitle(HWND window, TitleWindowRecord& record, FileRef fileReference, Handle title) {
    // A window offered its own handle must refuse it, as there is nothing new to take.
    if (fileReference != record.fileReference || title == nullptr || title == record.title) return 0;
    // Copied before the old title is disposed of, so a failed copy leaves the window with the
    // title it had.
    Handle copy = DuplicateBlock(title);
    if (copy == nullptr) {
        ReportOutOfMemory(window, record);
        return 0;
    }
    if (record.title != nullptr) DisposeBlock(record.title);
    record.title = copy;
    // The copy brings along the sender's selection marks, which do not belong to this window.
    ClearSelectionMarks(record);
    InvalidateRect(window, nullptr, TRUE);
    record.reRender = 1;
    return 1;
}

void ReportOutOfMemory(HWND window, TitleWindowRecord& record) {
    if (record.outOfMemoryLatch == 0) {
        // Set before the box opens, because a message box handles messages while it waits and a
        // second failure could arrive here meanwhile.
        record.outOfMemoryLatch = 1;
        const std::string text = TextResourceString(kOutOfMemoryText, {}).value_or("");
        MessageBox(window, text.c_str(), "", MB_ICONEXCLAMATION | MB_TASKMODAL);
        InvalidateRect(window, nullptr, TRUE);
    }
    CommitTextEdit(window, record);
    record.reRender = 1;
}

}  // namespace title
