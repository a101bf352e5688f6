// The Title window's menu commands (XMESSAGE code 13): the host's command
// number in, the result byte for the host out.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "window/title_window_record.h"

namespace title {

// Host command numbers the window acts on.
constexpr int32_t kSelectAllMenuCommand = 514;
constexpr int32_t kProjectMenuCommand = 535;
constexpr int32_t kFileMenuCommand = 540;
constexpr int32_t kSaveAsMenuCommand = 541;
constexpr int32_t kFirstCompositionMenuCommand = 585;
constexpr int32_t kLastCompositionMenuCommand = 587;

// Runs the command. A command with any of its high 16 bits set matches
// nothing; so does one whose subsystem is not built into this window yet
// (the object edits and arrangement), which answers 0 and changes nothing.
uint8_t DispatchCommand(HWND window, TitleWindowRecord& record, int32_t command);

// Save As: the host asks for the file (its save-as message), the title
// moves to the item it names, and the save request is posted to the window.
void SaveAsCommand(HWND window, TitleWindowRecord& record);

}  // namespace title
