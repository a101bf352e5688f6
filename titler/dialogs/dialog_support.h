// What both dialogs share: their owner, the host font their items are
// built in, and a typed view of a dialog record kept in a host block.
// Private to titler/dialogs.
#pragma once

#include <cstdint>

#include "host/dialog_services.h"
#include "host/globals.h"
#include "host/memory.h"
#include "platform/user.h"

namespace title::dialogs {

constexpr int16_t kDialogBodyFont = 5;   // the host's UI font for dialog bodies
constexpr LPARAM kSelectWholeText = 0x7FFF0000;   // EM_SETSEL from 0 to 0x7FFF

// The last active popup of the host's frame window.
inline HWND DialogOwner() { return GetLastActivePopup(GetHostFrameWindow()); }

// The record of type T attached to the dialog; null before WM_INITDIALOG
// attached it or after WM_CLOSE detached it.
template <typename T>
T* RecordOf(HWND dialog) {
    Handle block = GetDialogRecord(dialog);
    return block != nullptr && *block != nullptr ? reinterpret_cast<T*>(*block) : nullptr;
}

// WM_CLOSE of both dialogs: the host's closing, the record let go, and the
// dialog ended with the button that closed it (IDOK or IDCANCEL in wParam).
inline BOOL CloseDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    HostDialogClose(dialog, message, wParam, lParam);
    DetachDialogRecord(dialog);
    EndDialog(dialog, static_cast<int>(wParam));
    return TRUE;
}

// A cleared host block holding one T, disposed of with the guard.
template <typename T>
class DialogRecordBlock {
public:
    DialogRecordBlock() : block_(NewClearBlock(sizeof(T))) {}
    ~DialogRecordBlock() {
        if (block_ != nullptr) DisposeBlock(block_);
    }
    DialogRecordBlock(const DialogRecordBlock&) = delete;
    DialogRecordBlock& operator=(const DialogRecordBlock&) = delete;
    explicit operator bool() const { return block_ != nullptr; }
    Handle handle() const { return block_; }
    T& operator*() const { return *reinterpret_cast<T*>(*block_); }
    T* operator->() const { return reinterpret_cast<T*>(*block_); }

private:
    Handle block_;
};

}  // namespace title::dialogs
