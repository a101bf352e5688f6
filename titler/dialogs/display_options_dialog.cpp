// The "Title Display Options" dialog: its record, procedure, the 4:3 rule
// between the two size fields and the background colour box.
#include "dialogs/display_options_dialog.h"

#include "color/safe_color.h"
#include "dialogs/dialog_support.h"
#include "document/title_format.h"
#include "host/color_picker.h"
#include "host/dialog_services.h"
#include "host/dispatch.h"
#include "host/strings.h"
#include "host/templates.h"
#include "host/window_frames.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"

namespace title {
namespace {

using dialogs::CloseDialog;
using dialogs::RecordOf;

// Lets the user edit a title's drawing size, background and display switches in a modal dialog
// whose working state is one DisplayOptionsRecord. RunDisplayOptionsDialog fills that record from
// the title header and the window, and the procedure passes messages to handlers that find it
// again through RecordOf. A typed size goes from EN_CHANGE through OnSizeChanged to SetSizeField,
// whose use of freeAspect keeps the two fields from rewriting each other endlessly. The header and
// the window's flag are written in OnOk, and the caller's frame is replaced after the modal run
// has returned IDOK.
constexpr int16_t kHelpNumber = 1200;
constexpr int kWidthField = 100;
constexpr int kHeightField = 101;
constexpr int kAspectBox = 102;
constexpr int kColourBox = 103;
constexpr int kOpaqueBox = 104;
constexpr int kSafeTitlesBox = 105;
constexpr int kSafeColoursBox = 106;
// The two minimums are themselves a 4:3 pair: 60 * 3 / 4 = 45. The maximum applies to either side,
// so with 4:3 held the width reaches it first, at a height of 1500.
constexpr int32_t kMinimumWidth = 60;
constexpr int32_t kMinimumHeight = 45;
constexpr int32_t kMaximumSide = 2000;
constexpr int16_t kStringList = 19000;
constexpr int16_t kColourPrompt = 19;   // "Choose a background color:"

// Lives in a cleared host block for the dialog's run; never leaves the process.
struct DisplayOptionsRecord {
    RECT frame;            // in: the title's frame; out: (0, 0, width, height)
    // A picked colour stays here until OK, so Cancel drops it with the block.
    int32_t colour;        // the background colour being edited
    // This and the next two are 0 or 1 and only set the boxes' opening state; OnOk reads the
    // buttons, not these fields.
    int16_t opaque;
    int16_t showSafeTitles;
    int16_t safeColours;
    int16_t freeAspect;    // 1 when not held to 4:3, and while a size field is rewritten
    TitleWindowRecord* window;
};

// Integer division drops the remainder, so the two conversions are not exact inverses: width 101
// gives height 75, and height 75 gives width 100.
int32_t HeightForWidth(int32_t width) { return width * 3 / 4; }
int32_t WidthForHeight(int32_t height) { return height * 4 / 3; }

// Writes a size field with the 4:3 rule held off, so that the other field
// is not rewritten from this one in turn.
void SetSizeField(HWND dialog, int id, int32_t value) {
    DisplayOptionsRecord* record = RecordOf<DisplayOptionsRecord>(dialog);
    // The previous value is put back rather than 0, so a dialog whose sides are free stays free
    // after the write.
    const int16_t saved = record != nullptr ? record->freeAspect : int16_t{1};
    if (record != nullptr) record->freeAspect = 1;
    // An edit control sends EN_CHANGE while its text is being set, so OnSizeChanged runs inside
    // this call and must find freeAspect at 1.
    SetDlgItemInt(dialog, id, static_cast<UINT>(value), TRUE);
    // The record is looked up afresh because the notification has run in between and the earlier
    // pointer may no longer hold.
    if ((record = RecordOf<DisplayOptionsRecord>(dialog)) != nullptr) record->freeAspect = saved;
}

// Painting, hit testing and invalidation all take the box from here, so they agree on its area.
RECT ColourBoxRect(HWND dialog) {
    RECT rect{};
    GetWindowPartRect(dialog, kColourBox, &rect);
    return rect;
}

// The dialog's right and bottom edges go to the Cancel button's, plus two
// thirds of its height, so the dialog fits the items as built in its font.
void FitToItems(HWND dialog) {
    RECT button{};
    GetWindowRect(GetDlgItem(dialog, IDCANCEL), &button);
    // A button 24 pixels high gives a margin of 16. Both rectangles are in screen coordinates, so
    // subtracting the frame's left and top below yields a size.
    const int margin = (button.bottom - button.top) * 2 / 3;
    RECT frame{};
    GetWindowRect(dialog, &frame);
    SetWindowPos(dialog, 0, 0, 0, button.right + margin - frame.left, button.bottom + margin - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

BOOL OnInitDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Must come first: RecordOf finds nothing until the record is attached.
    AttachDialogRecord(dialog, lParam);
    HostDialogInit(dialog, message, wParam, lParam, kHelpNumber);
    const DisplayOptionsRecord* record = RecordOf<DisplayOptionsRecord>(dialog);
    if (record == nullptr) return TRUE;
    BuildTemplateItems(dialog, record->window->resourceFile, kDisplayOptionsLayoutId, dialogs::kDialogBodyFont);
    // Needs the items already built, because it measures the Cancel button.
    FitToItems(dialog);
    PrepareDialog(dialog);
    record = RecordOf<DisplayOptionsRecord>(dialog);
    // The values are copied out before the fields are written, so no record pointer is carried
    // across calls that send notifications.
    const RECT frame = record->frame;
    const int16_t freeAspect = record->freeAspect;
    const int16_t opaque = record->opaque, safeTitles = record->showSafeTitles, safeColours = record->safeColours;
    // The fields show the frame as it is, even one a pixel off 4:3.
    SetSizeField(dialog, kWidthField, frame.right - frame.left);
    // Without the guard in SetSizeField a held 640 by 481 frame would open as 641 wide, since 481
    // * 4 / 3 = 641.
    SetSizeField(dialog, kHeightField, frame.bottom - frame.top);
    SetButtonCheck(dialog, kAspectBox, freeAspect == 0 ? 1 : 0);
    SetButtonCheck(dialog, kOpaqueBox, opaque);
    SetButtonCheck(dialog, kSafeTitlesBox, safeTitles);
    SetButtonCheck(dialog, kSafeColoursBox, safeColours);
    SendDlgItemMessage(dialog, kWidthField, EM_SETSEL, 0, dialogs::kSelectWholeText);
    return TRUE;
}

// EN_CHANGE of one size field: with 4:3 held the other follows it.
void OnSizeChanged(HWND dialog, int id) {
    const DisplayOptionsRecord* record = RecordOf<DisplayOptionsRecord>(dialog);
    // A nonzero freeAspect means either that the user has freed the sides or that SetSizeField is
    // at work; both leave the other field alone.
    if (record == nullptr || record->freeAspect != 0) return;
    // No range is applied while typing: entering 640 digit by digit sets the height to 4, 48 and
    // then 480. The limits wait for OnOk.
    const int32_t value = GetFieldNumber(dialog, static_cast<int16_t>(id));
    if (id == kWidthField)
        SetSizeField(dialog, kHeightField, HeightForWidth(value));
    else
        SetSizeField(dialog, kWidthField, WidthForHeight(value));
}

void OnAspectClicked(HWND dialog) {
    DisplayOptionsRecord* record = RecordOf<DisplayOptionsRecord>(dialog);
    if (record == nullptr) return;
    const bool held = GetButtonCheck(dialog, kAspectBox) != 0;
    record->freeAspect = held ? 0 : 1;
    // The width wins when 4:3 is switched on. Switching it off changes neither field.
    if (held) SetSizeField(dialog, kHeightField, HeightForWidth(GetFieldNumber(dialog, kWidthField)));
}

void PickColour(HWND dialog) {
    DisplayOptionsRecord* record = RecordOf<DisplayOptionsRecord>(dialog);
    if (record == nullptr) return;
    char prompt[256] = {};
    GetIndexedString(prompt, kStringList, kColourPrompt);
    uint8_t stop[kStopSize] = {};
    WriteLong(stop + kStopColor, record->colour);
    WriteLong(stop + kStopSafeColor, SafeFormOf(record->colour));
    // The picker writes to a local, not into the record, so the host block need not stay in place
    // while the picker is open.
    int32_t chosen = record->colour;
    const int32_t picked = HostDispatch(kHostSelector, kChooseColorCommand,
                                        {0, HostPointerArg(prompt), HostPointerArg(stop), HostPointerArg(&chosen), 0, 0});
    if (picked == 0) return;
    if ((record = RecordOf<DisplayOptionsRecord>(dialog)) == nullptr) return;
    record->colour = chosen;
    RECT box = ColourBoxRect(dialog);
    // No background erase is needed, since OnPaint covers the whole box with its frame and fill.
    InvalidateRect(dialog, &box, FALSE);
}

void WriteOptions(TitleWindowRecord& window, const DisplayOptionsRecord& record, bool transparent, bool safeTitles,
                  bool safeColours) {
    uint8_t* header = *window.title;
    WriteLong(header + kHdrBackground, record.colour);
    // The safe form is derived again from the new colour whether or not safe colours are switched
    // on, so the two stored colours stay in step.
    WriteLong(header + kHdrSafeBackground, SafeFormOf(record.colour));
    header[kHdrTransparent] = transparent ? 1 : 0;
    header[kHdrShowSafeTitles] = safeTitles ? 1 : 0;
    header[kHdrSafeColors] = safeColours ? 1 : 0;
}

void OnOk(HWND dialog) {
    // The height is checked only once the width has passed. A failure keeps the dialog open and
    // writes no option.
    if (!CheckNumberRange(dialog, kWidthField, kMinimumWidth, kMaximumSide) ||
        !CheckNumberRange(dialog, kHeightField, kMinimumHeight, kMaximumSide)) {
        // With 4:3 held, the height is worked out again from the width field, so the pair agrees
        // when the user goes on editing.
        if (GetButtonCheck(dialog, kAspectBox) != 0)
            SetSizeField(dialog, kHeightField, HeightForWidth(GetFieldNumber(dialog, kWidthField)));
        return;
    }
    DisplayOptionsRecord* record = RecordOf<DisplayOptionsRecord>(dialog);
    if (record == nullptr) return;
    const int32_t width = GetFieldNumber(dialog, kWidthField);
    const int32_t height = GetFieldNumber(dialog, kHeightField);
    // The box says opaque while the header stores transparent, hence the test for 0.
    WriteOptions(*record->window, *record, GetButtonCheck(dialog, kOpaqueBox) == 0,
                 GetButtonCheck(dialog, kSafeTitlesBox) != 0, GetButtonCheck(dialog, kSafeColoursBox) != 0);
    record->window->freeAspect = GetButtonCheck(dialog, kAspectBox) != 0 ? 0 : 1;
    // The range check has capped both sides at 2000, so the narrowing to 16 bits loses nothing.
    record->frame = RECT{0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height)};
    EndDialog(dialog, IDOK);
}

BOOL OnCommand(HWND dialog, WPARAM id, LPARAM lParam) {
    // This is the 16-bit packing of WM_COMMAND: the notification code is in the high word of
    // lParam, and wParam is the item's id alone.
    const WORD notification = HIWORD(static_cast<DWORD>(lParam));
    switch (id) {
        case kWidthField:
        case kHeightField:
            if (notification == EN_CHANGE) OnSizeChanged(dialog, static_cast<int>(id));
            return TRUE;
        case kAspectBox:
            if (notification == BN_CLICKED) OnAspectClicked(dialog);
            return TRUE;
        case kColourBox: PickColour(dialog); return TRUE;
        case IDOK: OnOk(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
    }
}

BOOL OnLeftButton(HWND dialog, LPARAM lParam) {
    // Going through int16_t keeps the sign of a coordinate: 0xFFFF becomes -1, not 65535.
    const POINT point{static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))),
                      static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
    const RECT box = ColourBoxRect(dialog);
    if (!PtInRect(&box, point)) return FALSE;
    // Takes the same path as a command from the item; the colour case ignores the notification, so
    // 0 will do for lParam.
    return OnCommand(dialog, kColourBox, 0);
}

BOOL OnPaint(HWND dialog) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(dialog, &paint);
    RECT box = ColourBoxRect(dialog);
    FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // Shrinking by one pixel keeps the fill off the black frame just drawn.
    InflateRect(&box, -1, -1);
    if (const DisplayOptionsRecord* record = RecordOf<DisplayOptionsRecord>(dialog))
        FillColorRect(dialog, dc, &box, record->colour);
    EndPaint(dialog, &paint);
    return TRUE;
}

BOOL DisplayOptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: return OnInitDialog(dialog, message, wParam, lParam);
        case WM_COMMAND: return OnCommand(dialog, wParam, lParam);
        case WM_LBUTTONDOWN: return OnLeftButton(dialog, lParam);
        case WM_PAINT: return OnPaint(dialog);
        case WM_CLOSE: return CloseDialog(dialog, message, wParam, lParam);
        default: return FALSE;
    }
}

}  // namespace

int RunDisplayOptionsDialog(TitleWindowRecord& record, RECT& frame) {
    // WriteOptions dereferences the title handle without a test of its own and relies on this one.
    if (record.title == nullptr) return 0;
    dialogs::DialogRecordBlock<DisplayOptionsRecord> block;
    if (!block) return 0;
    const uint8_t* header = *record.title;
    block->colour = ReadLong(header + kHdrBackground);
    block->opaque = header[kHdrTransparent] == 0 ? 1 : 0;
    block->showSafeTitles = header[kHdrShowSafeTitles] != 0 ? 1 : 0;
    block->safeColours = header[kHdrSafeColors] != 0 ? 1 : 0;
    block->frame = frame;
    block->freeAspect = record.freeAspect != 0 ? 1 : 0;
    // A borrowed pointer: the run is modal, so the caller's record outlives its use by the
    // handlers.
    block->window = &record;
    const int result = RunModalDialog(dialogs::DialogOwner(), kDisplayOptionsDialogId, DisplayOptionsDialogProc,
                                      block.handle(), record.resourceFile);
    if (result != IDOK) return 0;
    // Copied out here because the guard disposes of the block on return.
    frame = block->frame;
    return 1;
}

}  // namespace title
