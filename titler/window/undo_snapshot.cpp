// TakeUndoSnapshot: a whole copy of the title block kept in the window's
// undo block, which lives (and is re-used) until the window closes.
#include "window/undo_snapshot.h"

#include "host/dispatch.h"
#include "host/memory.h"

namespace title {

namespace {

void TakeTitleCopy(TitleWindowRecord& record) {
    record.undoKind = kUndoWholeTitle;
    const int32_t size = GetBlockSize(record.title);
    bool sized = false;
    if (record.undoCopy == nullptr) {
        record.undoCopy = NewBlock(size);
        sized = record.undoCopy != nullptr && GetMemoryError() == 0;
    } else {
        sized = SetBlockSize(record.undoCopy, size) == 0;
    }
    if (sized) {
        CopyBytes(*record.title, *record.undoCopy, size);
    } else {
        record.undoKind = kUndoNone;
    }
}

}  // namespace

void TakeUndoSnapshot(HWND, TitleWindowRecord& record) {
    HostDispatch(kHostSelector, kUndoSnapshotNotice);
    HostDispatch(kHostSelector, kUndoSnapshotDone);
    if (record.editingText != 0) {
        // The text editor's own snapshot is not available: nothing of the
        // edit can be undone.
        if (record.undoCopy != nullptr) DisposeBlock(record.undoCopy);
        record.undoCopy = nullptr;
        record.undoKind = kUndoNone;
        return;
    }
    if (record.title == nullptr) {
        record.undoKind = kUndoNone;
        return;
    }
    TakeTitleCopy(record);
}

}  // namespace title
