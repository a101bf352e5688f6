// Menu commands of the Title window, by host command number.
#include "window/command_dispatch.h"

#include <iterator>

#include "host/dispatch.h"
#include "host/items.h"
#include "host/plugin_messages.h"
#include "host/windows.h"
#include "color/shadow_panel.h"
#include "text/editing/text_commands.h"
#include "window/arrange_commands.h"
#include "window/edit_commands.h"
#include "window/options_command.h"
#include "window/selection.h"
#include "window/title_caption.h"
#include "window/undo_snapshot.h"

namespace title {
namespace {

// 585, 586 and 587 ask the composition for these requests, in that order.
constexpr int32_t kCompositionRequests[] = {171, 170, 172};
// The table is indexed by command less the first of the range, so 585 reads 171 and 587 reads 172.
// The check stops the build if the range grows without a matching entry, which would read past the
// end.
static_assert(std::size(kCompositionRequests) == kLastCompositionMenuCommand - kFirstCompositionMenuCommand + 1);

HostArg WindowArg(HWND window) { return static_cast<HostArg>(window); }

// The host's Edit and File commands and the Title menu's own; -1 for a
// command that is none of them.
int RunWindowCommand(HWND window, TitleWindowRecord& record, int32_t command) {
    // The 1 or 0 of each case becomes the result byte for the host. 0 is also the answer of
    // commands that did run, so only the negative value may be taken to mean "not handled here".
    switch (command) {
        case kUndoMenuCommand: Undo(window, record); return 1;
        case kCutMenuCommand: CutCommand(window, record); return 1;
        case kCopyMenuCommand: CopyCommand(window, record); return 1;
        case kPasteMenuCommand: PasteCommand(window, record); return 1;
        case kClearMenuCommand: ClearCommand(window, record); return 1;
        case kDuplicateMenuCommand: DuplicateCommand(window, record); return 1;
        case kSelectAllMenuCommand: SelectAllCommand(window, record); return 1;
        case kProjectMenuCommand:
            HostDispatch(kProjectSelector, kProjectCommand, {record.item, WindowArg(window), 0, 0});
            return 1;
        case kFileMenuCommand:
            HostDispatch(kHostSelector, kFileCommand, {0, record.fileReference, WindowArg(window), 0});
            return 1;
        case kSaveAsMenuCommand: SaveAsCommand(window, record); return 1;
        case kOptionsMenuCommand: OptionsCommand(window, record); return 1;
        case kSmoothMenuCommand: SmoothPolygons(window, record); return 0;
        case kCounterpartMenuCommand: CreateCounterpart(window, record); return 0;
        case kConvertMenuCommand: ConvertObject(window, record); return 0;
        case kFrontMenuCommand: ReorderSelection(window, record, StackEnd::kFront); return 1;
        case kBackMenuCommand: ReorderSelection(window, record, StackEnd::kBack); return 1;
        case kCenterHorizontallyMenuCommand: CenterHorizontally(window, record); return 0;
        case kCenterVerticallyMenuCommand: CenterVertically(window, record); return 0;
        case kLowerThirdMenuCommand: PositionInLowerThird(window, record); return 0;
        case kRemoveClipMenuCommand: RemoveBackgroundClip(window, record); return 0;
        default: return -1;
    }
}

}  // namespace

void SaveAsCommand(HWND window, TitleWindowRecord& record) {
    SaveAsMessage message;
    message.item = record.item;
    message.window = static_cast<int32_t>(window);
    SendHostMessage(GetHostHandler(kHostSelector), &message);
    // An item of 0 means there is nothing to save to: the title keeps its item and no save is
    // posted.
    if (message.item == 0) return;
    const auto chosen = static_cast<ItemId>(message.item & 0xFFFF);
    // Choosing the item the title already has skips the caption work but still saves.
    if (chosen != record.item) {
        // The old caption is withdrawn while the record still holds the old item. The item and its
        // file reference then change together, and the new caption comes last.
        AnnounceCaption(window, kWithdrawCaption);
        record.item = chosen;
        record.fileReference = GetItemFile(chosen);
        RenewCaption(window, chosen);
    }
    PostPluginMessage(window, kSaveMessage);
}

uint8_t DispatchCommand(HWND window, TitleWindowRecord& record, int32_t command) {
    // The shift is done unsigned, so a negative number also has high bits set and is turned away
    // here.
    if ((static_cast<uint32_t>(command) >> 16) != 0) return 0;
    // The test is for zero or above, not for nonzero. Otherwise commands answering 0, such as the
    // centring ones, would fall through to the ranges below.
    if (const int result = RunWindowCommand(window, record, command); result >= 0) return static_cast<uint8_t>(result);
    if (command >= kFirstCompositionMenuCommand && command <= kLastCompositionMenuCommand) {
        HostDispatch(kCompositionSelector, kCompositionRequests[command - kFirstCompositionMenuCommand],
                     {record.item, 0, 0, 0});
        return 0;
    }
    // The shadow range, 960 to 969, lies inside the text range, 920 to 979, so it has to be tested
    // first. Command 965 goes to the shadow panel and 975 to the text commands; with the tests
    // swapped, no shadow command would arrive.
    if (command >= kFirstShadowMenuCommand && command <= kLastShadowMenuCommand) {
        ShadowMenuCommand(window, command);
        return 1;
    }
    if (command >= kFirstTextMenuCommand && command <= kLastTextMenuCommand) {
        text::ApplyTextCommand(window, record, command);
        return 1;
    }
    return 0;
}

}  // namespace title
