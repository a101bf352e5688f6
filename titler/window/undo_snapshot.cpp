// TakeUndoSnapshot, ForgetUndo and Undo: a whole copy of the title block, or
// a snapshot of the open text edit, kept in the window's undo block.
#include "window/undo_snapshot.h"

#include <utility>

#include "host/dispatch.h"
#include "host/memory.h"
#include "platform/user.h"
#include "text/editing/text_edit_record.h"
#include "text/editing/text_editing.h"
#include "tools/palette_ops.h"
#include "window/selection.h"

namespace title {

namespace {

// Keeps one level of undo in undoCopy, with undoKind telling whether the block holds a title or a
// text edit. TakeUndoSnapshot has to run before the change it is to cover. Undo exchanges the
// current state with the kept one and leaves the kind alone, so a second Undo brings the change
// back. When no copy can be made the kind becomes kUndoNone, and Undo then does nothing.
void TakeTitleCopy(TitleWindowRecord& record) {
    record.undoKind = kUndoWholeTitle;
    const int32_t size = GetBlockSize(record.title);
    bool sized = false;
    if (record.undoCopy == nullptr) {
        record.undoCopy = NewBlock(size);
        sized = record.undoCopy != nullptr && GetMemoryError() == 0;
    } else {
        // An existing block is resized and used again, as its old contents are about to be
        // overwritten.
        sized = SetBlockSize(record.undoCopy, size) == 0;
    }
    if (sized) {
        // Both handles are followed only now, because the allocation above may have moved the
        // blocks.
        CopyBytes(*record.title, *record.undoCopy, size);
    } else {
        record.undoKind = kUndoNone;
    }
}

void TakeEditSnapshot(HWND window, TitleWindowRecord& record) {
    // The old block goes first, so a failed snapshot leaves nothing to undo rather than an
    // outdated state.
    if (record.undoCopy != nullptr) DisposeBlock(record.undoCopy);
    record.undoCopy = nullptr;
    record.undoKind = kUndoNone;
    if (record.editRecord == nullptr) return;
    Handle snapshot = text::SnapshotEditText(window, text::EditRecordOf(record.editRecord));
    if (snapshot == nullptr) return;
    record.undoCopy = snapshot;
    record.undoKind = kUndoTextEdit;
}

void DisposeEditRecord(Handle edit) {
    // `old` refers into the edit block, so the three parts are disposed of before the block that
    // holds their handles.
    text::TextEditRecord& old = text::EditRecordOf(edit);
    if (old.chars != nullptr) DisposeBlock(old.chars);
    if (old.trailing != nullptr) DisposeBlock(old.trailing);
    if (old.widthTable != nullptr) DisposeBlock(old.widthTable);
    DisposeBlock(edit);
}

void UndoTitle(HWND window, TitleWindowRecord& record) {
    if (record.title == nullptr || record.undoCopy == nullptr) return;
    // Exchanging the handles needs no memory, so this undo cannot run out of it. The record still
    // owns both blocks.
    std::swap(record.title, record.undoCopy);
    record.reRender = 1;
    InvalidateRect(window, nullptr, FALSE);
    SyncPaletteWithSelection(window, record);
    TitleChanged(window, record);
}

void UndoTextEdit(HWND window, TitleWindowRecord& record) {
    if (record.editRecord == nullptr || record.undoCopy == nullptr) return;
    // The present text is saved first, since it becomes the undo copy once the older text is back.
    Handle current = text::SnapshotEditText(window, text::EditRecordOf(record.editRecord));
    if (current == nullptr) return;
    // The edit is rebuilt before the open one is let go, so that running out
    // of memory leaves the text as it is instead of losing it.
    const Handle restored = text::RestoreEditText(record.undoCopy);
    if (restored == nullptr) {
        DisposeBlock(current);
        return;
    }
    DisposeEditRecord(record.editRecord);
    record.editRecord = restored;
    DisposeBlock(record.undoCopy);
    record.undoCopy = current;
    record.reRender = 1;
    InvalidateRect(window, nullptr, FALSE);
    text::TextEditRecord& edit = text::EditRecordOf(record.editRecord);
    edit.undoPending = 1;
    const TextAttributes attributes{edit.faceName,     edit.style,       edit.pointSize,
                                    edit.justification, edit.orientation, edit.charSet};
    // The window's text settings are brought into line with the restored edit, whose face, size or
    // style may differ.
    SetTextSettings(record, attributes);
}

}  // namespace

void TakeUndoSnapshot(HWND window, TitleWindowRecord& record) {
    HostDispatch(kHostSelector, kUndoSnapshotNotice);
    HostDispatch(kHostSelector, kUndoSnapshotDone);
    if (record.editingText != 0) {
        TakeEditSnapshot(window, record);
        return;
    }
    if (record.title == nullptr) {
        // The block itself may stay; the kind alone keeps Undo from using it.
        record.undoKind = kUndoNone;
        return;
    }
    TakeTitleCopy(record);
}

void ForgetUndo(TitleWindowRecord& record) {
    // Only the kind is cleared. The block is kept for the next snapshot to reuse or dispose of.
    record.undoKind = kUndoNone;
    if (record.editingText != 0 && record.editRecord != nullptr) text::EditRecordOf(record.editRecord).undoPending = 1;
}

void Undo(HWND window, TitleWindowRecord& record) {
    switch (record.undoKind) {
        case kUndoWholeTitle: UndoTitle(window, record); return;
        case kUndoTextEdit: UndoTextEdit(window, record); return;
        default: return;
    }
}

}  // namespace title
