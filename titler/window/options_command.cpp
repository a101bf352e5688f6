// OptionsCommand, the frame resize and RemoveObjectsOutside.
#include "window/options_command.h"

#include "dialogs/display_options_dialog.h"
#include "document/selection_queries.h"
#include "document/title_format.h"
#include "document/title_records.h"
#include "host/alerts.h"
#include "host/frames.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "text/editing/text_editing.h"
#include "window/preview.h"
#include "window/title_window.h"
#include "window/undo_snapshot.h"
#include "window/window_constants.h"
#include "window/window_paint.h"

namespace title {
namespace {

// The preview frame at the title's current frame size; false when it
// cannot be made (the window then has none).
bool RemakePreviewFrame(TitleWindowRecord& record) {
    FreePreviewFrame(record);
    const RECT frame = TitleFrameRect(record);
    if (NewFrame(&record.previewFrame, &frame) != 0 || record.previewFrame == 0) {
        record.previewFrame = 0;
        return false;
    }
    return true;
}

// Whether the preview frame and the mask buffer can be had at the size
// the title's header now gives; the mask buffer is freed again either way
// (the renderer makes its own when it draws).
bool PreviewFitsFrame(TitleWindowRecord& record) {
    const bool fits = RemakePreviewFrame(record) && AllocMaskBuffer(record) == 0;
    FreeMaskBuffer(record);
    return fits;
}

void RedrawResized(HWND window, TitleWindowRecord& record) {
    record.reRender = 1;
    LayoutWindow(window);
    InvalidateRect(window, nullptr, TRUE);
}

}  // namespace

uint8_t RemoveObjectsOutside(TitleWindowRecord& record, const RECT& rect, OutsideObjects mode) {
    if (record.title == nullptr) return 0;
    for (int16_t index = 0; index < TitleObjectCount(record.title);) {
        const uint8_t* object = RecordAt(record.title, index);
        RECT common{};
        const RECT bounds = MeetingBounds(object);
        if (ReadShort(object + kObjType) == kTypeAnimatedText || IntersectRect(&common, &bounds, &rect)) {
            ++index;
            continue;
        }
        if (mode == OutsideObjects::kTestOnly) return 1;
        const bool selected = IsObjectSelected(object);
        RemoveRecord(record.title, index);
        if (selected) SelectionRemove(record.title);
    }
    return 0;
}

// Whether the objects outside the frame, if any, may go: the person is
// asked when there are some.
bool MayDeleteObjectsOutside(TitleWindowRecord& record, const RECT& frame) {
    return RemoveObjectsOutside(record, frame, OutsideObjects::kTestOnly) == 0 ||
           HostAlert(0, kAlertOkCancel, kStringList, kObjectsOutsideString, 0, 0) == IDOK;
}

void ResizeTitleFrame(HWND window, TitleWindowRecord& record, const RECT& frame) {
    const RECT old = TitleFrameRect(record);
    // Declining the deletion keeps the frame and every object; the dialog's
    // other options are in the header already and count as a change.
    if (!EqualRect(&old, &frame) && MayDeleteObjectsOutside(record, frame)) {
        WriteRect(*record.title + kHdrFrame, frame);
        if (PreviewFitsFrame(record)) {
            RemoveObjectsOutside(record, frame, OutsideObjects::kRemove);
        } else {
            // The old size again, with every object still there; with no
            // preview even at that size there is nothing to show, so stop.
            WriteRect(*record.title + kHdrFrame, old);
            if (!RemakePreviewFrame(record)) return;
            record.reRender = 1;
            HostAlert(0, kAlertOk, kStringList, kNoMemoryForTitleString, 0, 0);
        }
    }
    ForgetUndo(record);
    TitleChanged(window, record);
    RedrawResized(window, record);
}

void OptionsCommand(HWND window, TitleWindowRecord& record) {
    if (record.title == nullptr) return;
    if (record.editingText != 0) text::EndEditText(window, record);
    record.reRender = 1;
    RECT frame = TitleFrameRect(record);
    if (RunDisplayOptionsDialog(record, frame) != 1) return;
    ResizeTitleFrame(window, record, frame);
}

}  // namespace title
