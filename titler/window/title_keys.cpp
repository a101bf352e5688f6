// Key-down, key-up and characters of the Title window, and the key commands.
#include "window/title_keys.h"

#include "color/paint_ops.h"
#include "color/safe_color.h"
#include "color/shadow_panel.h"
#include "dialogs/status_info.h"
#include "document/title_format.h"
#include "host/globals.h"
#include "host/input.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "plugin/title_prefs.h"
#include "text/char_classes.h"
#include "text/editing/text_editing.h"
#include "tools/palette.h"
#include "tools/palette_ops.h"
#include "tools/property_setter.h"
#include "window/edit_commands.h"
#include "window/resource_scope.h"
#include "window/selection.h"
#include "window/title_window.h"
#include "window/undo_snapshot.h"

namespace title {
namespace {

// Turns the window's key messages into changes of the title, its selection and the tools. A
// key-down becomes a command number through the host's key table, and KeyDown tries the commands
// in a fixed order: tracking, leading, nudging, Ctrl sizes, an open text edit, then the plain
// commands. The first group that matches uses the key up, so moving a test changes which keys
// reach the text editor. Typed characters take a separate path and count only while a text edit is
// open.
constexpr int kShiftKey = 16;
constexpr int kCtrlKey = 17;
constexpr int16_t kSmallNudge = 1;
constexpr int16_t kBigNudge = 5;
constexpr int16_t kBigSizeStep = 5;
// PeekMessage's remove and no-yield flags.
constexpr UINT kTakeWaiting = PM_REMOVE | PM_NOYIELD;

void OpenSelectedText(HWND window, TitleWindowRecord& record) {
    const int16_t index = SingleSelectedIndex(record);
    if (index < 0) return;
    const int16_t type = SingleSelectedType(record);
    if (type != kTypeText && type != kTypeAnimatedText) return;
    text::BeginEditText(window, record, index, nullptr);
    // The Return key's character must not be typed into the text.
    MSG waiting{};
    // TranslateMessage posts the character before the key-down is dispatched, so it is already
    // queued here. PeekMessage does not wait, and a key without a character passes through
    // unharmed.
    PeekMessage(&waiting, window, WM_CHAR, WM_CHAR, kTakeWaiting);
}

// Pen size, paints and shadow setting go back to the defaults; the text
// attributes and the title stay.
void ResetTools(HWND window) {
    // Comes first so that no object is selected while the setters below put the defaults in place.
    SetSelection(window, kSelectNone, SelectionMode::kReplace, HandleDrawing::kDraw);
    const TitlePrefs defaults = DefaultTitlePrefs();
    const int32_t penSize = PackHalves(ReadShort(defaults.At(kPrefPenWidth)), ReadShort(defaults.At(kPrefPenHeight)));
    SetPenSize(window, penSize, Redraw::kYes);
    SetPaints(window, defaults.At(kPrefObjectPaint), defaults.At(kPrefShadowPaint), Redraw::kYes);
    const HDC dc = GetDC(window);
    if (dc == 0) return;
    SetShadowSettings(window, dc, ReadLong(defaults.At(kPrefShadowOffset)), ReadShort(defaults.At(kPrefShadowStyle)),
                      kNoPreviewType, Redraw::kYes);
    ReleaseDC(window, dc);
}

void ToggleDraftDisplay(HWND window, TitleWindowRecord& record) {
    SetDraft(window, GetDraft(window) != 0 ? 0 : 1, Redraw::kYes);
    // Invalidating alone would only show the existing preview frame again, still rendered in the
    // previous mode.
    record.reRender = 1;
    RECT visible{};
    if (VisibleTitle(window, &visible) != 0) InvalidateRect(window, &visible, FALSE);
}

void RunKeyCommand(HWND window, TitleWindowRecord& record, int16_t command) {
    switch (command) {
        case kKeyBlackBackground:
        case kKeyWhiteBackground: {
            const int32_t colour = command == kKeyBlackBackground ? kBlackBackground : kWhiteBackground;
            SetBackgroundColour(window, record, &colour);
            return;
        }
        case kKeySelectNext: SelectNext(window, record); return;
        case kKeySelectPrevious: SelectPrevious(window, record); return;
        case kKeyClear: ClearCommand(window, record); return;
        case kKeyEditText: OpenSelectedText(window, record); return;
        case kKeyEditShadowPaint: SetEditedPaint(window, kEditShadowPaint, Redraw::kYes); return;
        case kKeyEditObjectPaint: SetEditedPaint(window, kEditObjectPaint, Redraw::kYes); return;
        case kKeyResetTools: ResetTools(window); return;
        case kKeyToggleDraft: ToggleDraftDisplay(window, record); return;
        default: return;
    }
}

void KeyDown(HWND window, TitleWindowRecord& record, WPARAM virtualKey) {
    const int16_t command = TranslateKey(static_cast<uint8_t>(virtualKey & 0xFF), kKeyTable);
    const bool shift = IsKeyDown(kShiftKey) != 0;
    const bool ctrl = IsKeyDown(kCtrlKey) != 0;
    // Tested before Ctrl and before the open edit. If CanAdjustTracking refuses, the key is still
    // used up and does not fall through to the branches below.
    if (command == kKeyTrackingTighter || command == kKeyTrackingLooser) {
        const auto kind = command == kKeyTrackingTighter ? text::TrackingKind::kTighter : text::TrackingKind::kLooser;
        if (text::CanAdjustTracking(record)) text::AdjustTracking(window, record, kind);
    } else if (command == kKeyLeadingSmaller || command == kKeyLeadingLarger) {
        const auto step = command == kKeyLeadingSmaller ? text::LeadingStep::kDown : text::LeadingStep::kUp;
        // HasSelection is 0 during a text edit, so the same keys then fall through to the editor.
        // The range test relies on the nudge commands staying consecutive, 20 to 23.
        text::StepLeading(window, record, step);
    } else if (HasSelection(record) == 1 && command >= kKeyNudgeLeft && command <= kKeyNudgeDown) {
        NudgeSelection(window, record, command, shift ? ShiftHeld::kYes : ShiftHeld::kNo);
    } else if (ctrl) {
        // With Ctrl held, only commands 24 to 27 act at this point. Other Ctrl keys end here and
        // reach neither the text edit nor RunKeyCommand.
        if (command >= kKeySizeDown && command <= kKeySizeUpBig) {
            const bool up = command == kKeySizeUp || command == kKeySizeUpBig;
            const bool big = command == kKeySizeDownBig || command == kKeySizeUpBig;
            StepTextSize(window, record, up ? SizeDirection::kUp : SizeDirection::kDown,
                         big ? SizeStep::kBig : SizeStep::kSmall);
        }
    } else if (record.editingText != 0) {
        // During an edit, keys that are not edit keys are dropped, so the object commands such as
        // select-next and Clear cannot run. Text itself arrives through TitleChar.
        if (text::IsEditKey(static_cast<UINT>(virtualKey))) text::EditKey(window, record, virtualKey);
    } else {
        RunKeyCommand(window, record, command);
    }
}

}  // namespace

LRESULT TitleKeyDown(HWND window, WPARAM virtualKey, LPARAM) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr) return 0;
    // Has to be in place before KeyDown, which translates the key through the plug-in's key table,
    // and lasts until this function returns.
    ResourceScope resources(record->resourceFile);
    KeyDown(window, *record, virtualKey);
    // The record is looked up again instead of reusing the pointer taken before the command ran;
    // if the window no longer has one, the pointer update is skipped.
    if (TitleWindowRecord* after = TitleRecordOf(window)) UpdatePointer(window, *after, after->editingText != 0);
    return 0;
}

// The key-down did the key's work, Delete's included: a press deletes once.
LRESULT TitleKeyUp(HWND window, WPARAM, LPARAM) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr) return 0;
    UpdatePointer(window, *record, record->editingText != 0);
    return 0;
}

LRESULT TitleChar(HWND window, WPARAM character) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr || record->editingText == 0) return 0;
    // Only the low byte counts; a double-byte character arrives as two messages and is put
    // together below.
    auto code = static_cast<uint16_t>(character & 0xFF);
    MSG trail{};
    // Only a lead byte takes the character after it: two single-byte
    // characters typed before the first is read stay two characters.
    const bool doubleByteInput = GlobalsShortAt(GetHostGlobals(), kGlobalsDoubleByteOffset) != 0;
    // The peek stands last in the test because it removes the message it finds. With no second
    // character waiting, the lead byte is typed on its own.
    if (doubleByteInput && text::IsLeadByte(static_cast<uint8_t>(code)) &&
        PeekMessage(&trail, window, WM_CHAR, WM_CHAR, kTakeWaiting)) {
        // Lead byte low, trail byte high.
        code = static_cast<uint16_t>(code | ((trail.wParam & 0xFF) << 8));
    }
    text::TypeChar(window, *record, code);
    return 0;
}

void SetBackgroundColour(HWND window, TitleWindowRecord& record, const int32_t* colour) {
    if (record.title == nullptr) return;
    // Taken before the header is written, so that the snapshot holds the old colours.
    TakeUndoSnapshot(window, record);
    // SafeColor works on a copy, because the header keeps both the colour as chosen and its
    // adjusted form.
    int32_t safe = *colour;
    SafeColor(&safe);
    // The handle is dereferenced anew for each write, so no pointer into the block is kept across
    // the calls above.
    WriteLong(*record.title + kHdrBackground, *colour);
    WriteLong(*record.title + kHdrSafeBackground, safe);
    record.reRender = 1;
    InvalidateRect(window, nullptr, FALSE);
    TitleChanged(window, record);
}

void NudgeSelection(HWND window, TitleWindowRecord& record, int16_t command, ShiftHeld shift) {
    const int16_t step = shift == ShiftHeld::kYes ? kBigNudge : kSmallNudge;
    int16_t dx = 0;
    int16_t dy = 0;
    switch (command) {
        case kKeyNudgeLeft: dx = static_cast<int16_t>(-step); break;
        case kKeyNudgeRight: dx = step; break;
        case kKeyNudgeUp: dy = static_cast<int16_t>(-step); break;
        case kKeyNudgeDown: dy = step; break;
        default: return;
    }
    // Asked before anything moves, so a refused nudge leaves the whole selection where it was
    // rather than moving part of it.
    if (SelectionStaysInside(record, dx, dy) != 1) {
        MessageBeep(0);
        return;
    }
    // Both distances travel in one 32-bit value: a left nudge with Shift packs dx = -5 and dy = 0.
    // It is passed by address, so it must outlive the call.
    const int32_t offset = PackHalves(dx, dy);
    // ApplyToSelection tells the window the title changed.
    ApplyToSelection(window, kPropMove, PropertyPointer(&offset));
}

void StepTextSize(HWND window, TitleWindowRecord& record, SizeDirection direction, SizeStep step) {
    // The sign carries the direction and the big step multiplies it: from size 24, big up gives 29
    // and big down gives 19.
    int16_t change = direction == SizeDirection::kUp ? 1 : -1;
    if (step == SizeStep::kBig) change = static_cast<int16_t>(change * kBigSizeStep);
    const TextSettings& current = record.textSettings;
    // Only the size changes. The orientation is taken from the record's own field, the other
    // attributes from the current text settings.
    const TextAttributes attributes{current.fontName,
                                    current.style,
                                    static_cast<int16_t>(current.size + change),
                                    current.justification,
                                    record.textOrientation,
                                    current.charSet};
    SetTextSettings(record, attributes);
    // An open edit is given the window's updated attributes. Selected objects are sent the signed
    // step instead of the new size, so texts of different sizes are not all set to the window's
    // size.
    if (record.editingText != 0) text::ApplyAttributesToEdit(window, record);
    else ApplyToSelection(window, kPropFontSizeStep, PropertyNumber(change));
}

}  // namespace title
