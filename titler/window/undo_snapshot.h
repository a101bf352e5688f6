// The one-step undo snapshot every change of a title takes first.
#pragma once

#include "platform/types.h"
#include "window/title_window_record.h"

namespace title {

// Tells the host a snapshot is taken, then copies the whole title block
// into the undo block (made or resized to fit): undo kind 1, or 0 when the
// copy could not be made. While text is edited the undo block is given up
// and the kind is 0, until the text editor can snapshot its edit.
void TakeUndoSnapshot(HWND window, TitleWindowRecord& record);

}  // namespace title
