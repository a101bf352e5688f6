// XMESSAGE: the host's requests and notices to an open Title window, by code.
#include <cstdint>

#include "document/title_file.h"
#include "host/dispatch.h"
#include "host/items.h"
#include "host/window_frames.h"
#include "host/windows.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "plugin/no_exceptions.h"
#include "plugin/title_drop.h"
#include "plugin/title_entry.h"
#include "window/title_caption.h"
#include "window/title_window.h"
#include "window/window_routing.h"

namespace title {
namespace {

constexpr int32_t kPictureFlags = 24;
constexpr uint32_t kPictureWaitMs = 1000;

// Gives GetTickCount the plain function type that WaitForDrawing takes as its clock, so the wait
// limit counts in milliseconds.
uint32_t TickClock() { return GetTickCount(); }

// Draws one frame of the title's item into the host's window, then waits up to kPictureWaitMs for
// the drawing to end. The result is DrawingDone's first non-zero value cut to 16 bits, or 0 when
// the time runs out.
int16_t PictureRequest(TitleWindowRecord& record, PluginMessage& message) {
    const auto* rect = static_cast<const RECT*>(message.pointerAt4);
    // Only the low 16 bits of the long carry the window handle; the upper half is dropped.
    const HWND target = static_cast<HWND>(message.longAt8 & 0xFFFF);
    const int32_t in = GetItemTime(record.item, kItemTimeIn);
    const int32_t out = GetItemTime(record.item, kItemTimeOut);
    // previewPosition counts 65536ths of the item's length: in 100, out 300 and position 32768
    // give 100 + 200 * 32768 / 65536 = 200. The product is taken in 64 bits because a long item
    // would overflow 32.
    const int32_t time = in + static_cast<int32_t>((static_cast<int64_t>(out - in) * record.previewPosition) / 65536);
    const FrameId frame = NewWindowFrame(target);
    DrawClipFrame(time, record.item, frame, rect, kPictureFlags);
    return static_cast<int16_t>(WaitForDrawing(DrawingDone, TickClock, kPictureWaitMs));
}

// The window's own item is tested first and gets its caption withdrawn, then renewed. The zero
// test keeps a title without a background clip from matching item 0.
int16_t ItemChanged(HWND window, TitleWindowRecord& record, int32_t item) {
    if (item == record.item) {
        AnnounceCaption(window, kWithdrawCaption);
        RenewCaption(window, record.item);
    } else if (record.backgroundClip != 0 && item == record.backgroundClip) {
        RedrawDrawingArea(window, record);
    }
    return 0;
}

int16_t WindowMessage(HWND window, TitleWindowRecord& record, PluginMessage& message) {
    switch (message.code) {
        case kCloseRequestMessage: return HostCloseWindow(window);
        case kRestoreMessage:
            ShowWindow(window, SW_RESTORE);
            HostActivateWindow(window);
            return 0;
        case kDragOverMessage:
        case kDragRefOverMessage: DragOver(window, record, message); return 0;
        case kDropMessage:
        case kDragRefDropMessage: Drop(window, record, message); return 0;
        case kUpdateMenusMessage: PrepareMenus(window, record); return 0;
        case kMenuCommandMessage: return ExecuteMenuCommand(window, record, message.longAt4);
        // The answer goes back in the message itself, so the 0 returned here carries no item.
        case kWhichItemMessage:
            message.longAt4 = record.item;
            message.longAt8 = 0;
            return 0;
        case kItemChangedMessage: return ItemChanged(window, record, message.longAt4);
        case kPictureMessage: return PictureRequest(record, message);
        case kIsYoursMessage: return message.longAt4 == record.item ? 1 : 0;
        case kSaveMessage:
            // The file holds what is on screen: an open text edit is committed first.
            CommitTextEdit(window, record);
            // WriteTitleFile gives 0 on success, which is turned round here: the host gets 1 for
            // saved and 0 for failed.
            return WriteTitleFile(record.fileReference, record.title) == 0 ? 1 : 0;
        case kForgetUndoMessage: ForgetUndo(record); return 0;
        case kIsIdleMessage: return record.idle;
        case kIdleTimeMessage: BlinkCaret(window, record); return 0;
        case kInstallMenusMessage: InstallTitleMenus(window, record); return 0;
        case kTitleChangedMessage:
            return TakeChangedTitle(window, record, static_cast<FileRef>(message.longAt4),
                                    static_cast<Handle>(message.pointerAt8));
        default: return 0;
    }
}

}  // namespace
}  // namespace title

VT_EXPORT int16_t XMESSAGE(HWND window, PluginMessage* message) {
    // Codes must fit in 16 unsigned bits: 0x10005 shifts to 1 and is answered 0, and the cast
    // makes negative codes fail the same way.
    if (message == nullptr || (static_cast<uint32_t>(message->code) >> 16) != 0) return 0;
    // Handled before the record lookup, since freeing a menu set needs only the handle in the
    // message and must work for a window that has no title record.
    if (message->code == kFreeMenuSetMessage) {
        title::FreeMenuSet(static_cast<Handle>(message->pointerAt4));
        return 0;
    }
    title::TitleWindowRecord* record = title::TitleRecordOf(window);
    if (record == nullptr) return 0;
    return title::WithoutExceptions(int16_t{0}, [&] { return title::WindowMessage(window, *record, *message); });
}
