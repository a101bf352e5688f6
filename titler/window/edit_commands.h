// The host's Edit commands on a Title window: Cut, Copy, Paste, Clear,
// Duplicate and Select All, on the selected objects (the object scrap
// "1Tzq") or, while a text is edited, on its selected characters (the
// "TEXT" scrap, which other programs read and write too).
#pragma once

#include "platform/types.h"
#include "window/title_window_record.h"

namespace title {

// How far a duplicate lands from the objects it was copied from.
constexpr int16_t kDuplicateOffset = 15;

void CopyCommand(HWND window, TitleWindowRecord& record);
void CutCommand(HWND window, TitleWindowRecord& record);
void ClearCommand(HWND window, TitleWindowRecord& record);
void PasteCommand(HWND window, TitleWindowRecord& record);
void DuplicateCommand(HWND window, TitleWindowRecord& record);
void SelectAllCommand(HWND window, TitleWindowRecord& record);

}  // namespace title
