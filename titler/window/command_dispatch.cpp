// Menu commands of the Title window, by host command number.
#include "window/command_dispatch.h"

#include <iterator>

#include "host/dispatch.h"
#include "host/items.h"
#include "host/plugin_messages.h"
#include "host/windows.h"
#include "color/shadow_panel.h"
#include "window/selection.h"
#include "window/title_caption.h"

namespace title {
namespace {

// 585, 586 and 587 ask the composition for these requests, in that order.
constexpr int32_t kCompositionRequests[] = {171, 170, 172};
static_assert(std::size(kCompositionRequests) == kLastCompositionMenuCommand - kFirstCompositionMenuCommand + 1);

HostArg WindowArg(HWND window) { return static_cast<HostArg>(window); }

}  // namespace

void SaveAsCommand(HWND window, TitleWindowRecord& record) {
    SaveAsMessage message;
    message.item = record.item;
    message.window = static_cast<int32_t>(window);
    SendHostMessage(GetHostHandler(kHostSelector), &message);
    if (message.item == 0) return;
    const auto chosen = static_cast<ItemId>(message.item & 0xFFFF);
    if (chosen != record.item) {
        AnnounceCaption(window, kWithdrawCaption);
        record.item = chosen;
        record.fileReference = GetItemFile(chosen);
        RenewCaption(window, chosen);
    }
    PostPluginMessage(window, kSaveMessage);
}

uint8_t DispatchCommand(HWND window, TitleWindowRecord& record, int32_t command) {
    if ((static_cast<uint32_t>(command) >> 16) != 0) return 0;
    switch (command) {
        case kSelectAllMenuCommand:
            SetSelection(window, kSelectAll, SelectionMode::kReplace, HandleDrawing::kDraw);
            return 1;
        case kProjectMenuCommand:
            HostDispatch(kProjectSelector, kProjectCommand, {record.item, WindowArg(window), 0, 0});
            return 1;
        case kFileMenuCommand:
            HostDispatch(kHostSelector, kFileCommand, {0, record.fileReference, WindowArg(window), 0});
            return 1;
        case kSaveAsMenuCommand:
            SaveAsCommand(window, record);
            return 1;
        default: break;
    }
    if (command >= kShadowSingleCommand && command <= kShadowSoftCommand) {
        ShadowMenuCommand(window, command);
        return 1;
    }
    if (command >= kFirstCompositionMenuCommand && command <= kLastCompositionMenuCommand) {
        HostDispatch(kCompositionSelector, kCompositionRequests[command - kFirstCompositionMenuCommand],
                     {record.item, 0, 0, 0});
    }
    return 0;
}

}  // namespace title
