// The "Title Display Options" dialog (DIALOG 200 with layout template
// RCDATA 101): the title's drawing size (optionally held to 4:3), its
// background colour, opacity, safe-title guides and NTSC-safe colours.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "window/title_window_record.h"

namespace title {

constexpr int16_t kDisplayOptionsDialogId = 200;
constexpr int16_t kDisplayOptionsLayoutId = 101;

// Runs the dialog over the host's frame window on the title's header and
// `frame` (the title's frame). With OK (result 1) the options are written
// into the title header and the window's free-aspect flag, and `frame`
// becomes (0, 0, width, height) for the caller to apply; with Cancel, a
// close or no memory (result 0) nothing changes.
int RunDisplayOptionsDialog(TitleWindowRecord& record, RECT& frame);

}  // namespace title
