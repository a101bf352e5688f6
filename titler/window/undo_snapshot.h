// The one-step undo: the snapshot every change of a title takes first, and
// the undo that exchanges the title (or the open text edit) with it, so a
// second undo redoes.
#pragma once

#include "platform/types.h"
#include "window/title_window_record.h"

namespace title {

// Tells the host a snapshot is taken, then keeps a copy: of the whole title
// block (undo kind 1, the undo block made or resized to fit) or, while text
// is edited, of the edit (kind 2). Kind 0 when the copy could not be made.
void TakeUndoSnapshot(HWND window, TitleWindowRecord& record);
// Nothing to undo any more; the block is kept for re-use. While text is
// edited the next deletion or typed character takes a new snapshot.
void ForgetUndo(TitleWindowRecord& record);
// Exchanges the title or the edit with the snapshot.
void Undo(HWND window, TitleWindowRecord& record);

}  // namespace title
