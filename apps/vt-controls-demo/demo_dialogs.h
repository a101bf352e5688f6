// The demonstration's dialogs: a sample dialog built from DIALOG bytes and
// the font dialog with a hook, as the title designer uses them.
#pragma once

#include "platform/types.h"

namespace controlsdemo {

void RunSampleDialog(HWND owner);
void RunFontDialog(HWND owner);

}  // namespace controlsdemo
