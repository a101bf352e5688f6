// The Title window's caption: built from the title's item and announced to
// the host's window list.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace title {

// Announces (kAnnounceCaption) or withdraws (kWithdrawCaption) the window's
// current caption.
void AnnounceCaption(HWND window, int32_t command);
// The window's caption, "Title: name [number]", set and announced.
void RenewCaption(HWND window, int16_t item);

}  // namespace title
