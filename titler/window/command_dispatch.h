// The Title window's menu commands (XMESSAGE code 13): the host's command
// number in, the result byte for the host out.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "window/title_window_record.h"

namespace title {

// Host command numbers the window acts on.
constexpr int32_t kUndoMenuCommand = 508;
constexpr int32_t kCutMenuCommand = 509;
constexpr int32_t kCopyMenuCommand = 510;
constexpr int32_t kPasteMenuCommand = 511;
constexpr int32_t kClearMenuCommand = 512;
constexpr int32_t kDuplicateMenuCommand = 513;
constexpr int32_t kSelectAllMenuCommand = 514;
constexpr int32_t kProjectMenuCommand = 535;
constexpr int32_t kFileMenuCommand = 540;
constexpr int32_t kSaveAsMenuCommand = 541;
constexpr int32_t kOptionsMenuCommand = 579;
constexpr int32_t kFirstCompositionMenuCommand = 585;
constexpr int32_t kLastCompositionMenuCommand = 587;
// The Title menu's commands.
constexpr int32_t kSmoothMenuCommand = 906;
constexpr int32_t kCounterpartMenuCommand = 909;
constexpr int32_t kConvertMenuCommand = 910;
constexpr int32_t kFrontMenuCommand = 912;
constexpr int32_t kBackMenuCommand = 913;
constexpr int32_t kCenterHorizontallyMenuCommand = 914;
constexpr int32_t kCenterVerticallyMenuCommand = 915;
constexpr int32_t kLowerThirdMenuCommand = 916;
constexpr int32_t kRemoveClipMenuCommand = 918;
constexpr int32_t kFirstTextMenuCommand = 920;
constexpr int32_t kLastTextMenuCommand = 979;
constexpr int32_t kFirstShadowMenuCommand = 960;
constexpr int32_t kLastShadowMenuCommand = 969;

// Runs the command. A command with any of its high 16 bits set matches
// nothing and answers 0.
uint8_t DispatchCommand(HWND window, TitleWindowRecord& record, int32_t command);

// Save As: the host asks for the file (its save-as message), the title
// moves to the item it names, and the save request is posted to the window.
void SaveAsCommand(HWND window, TitleWindowRecord& record);

}  // namespace title
