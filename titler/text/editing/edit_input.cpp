// Input to the edited text: the caret and selection keys, deleting and
// typing characters, the mouse inside the box, select all, and the
// tracking and leading steps.
#include <algorithm>
#include <cstring>

#include "document/title_format.h"
#include "host/input.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "text/editing/edit_layout.h"
#include "text/editing/text_commands.h"
#include "text/editing/text_editing.h"
#include "tools/palette_ops.h"
#include "tools/property_setter.h"
#include "window/selection.h"
#include "window/title_window.h"
#include "window/undo_snapshot.h"

namespace text {
namespace {

using title::TitleWindowRecord;

constexpr int kShiftKey = 16;
constexpr uint16_t kEndOfTextCode = 3;   // taken as a line break
constexpr uint16_t kFirstPrintableCode = 32;
constexpr Fixed kTrackingStep = 1638;    // 0.025 em
constexpr Fixed kTrackingLimit = 0x8000; // half an em, never reached
constexpr int16_t kLeadingStep = 5;
constexpr int16_t kBigLeadingStep = 25;

bool ShiftHeld() { return IsKeyDown(kShiftKey) != 0; }

// Arrow keys of vertical text act as the arrow a quarter turn on.
UINT TurnedForVertical(UINT key) {
    // Vertical lines advance leftwards, so left means the next line and right the previous one,
    // while up and down step through the characters. Home, End and the deleting keys pass through
    // unchanged.
    switch (key) {
        case VK_LEFT: return VK_DOWN;
        case VK_UP: return VK_LEFT;
        case VK_RIGHT: return VK_UP;
        case VK_DOWN: return VK_RIGHT;
        default: return key;
    }
}

// The index a caret point one line before (or after) hits.
int16_t IndexOneLineOver(HWND window, const TextEditRecord& edit, int16_t index, int direction) {
    // Works through the caret point, so the new index is the one nearest the same position along
    // the other line, whatever the two lines' lengths. A shifted point that leaves the box gets 0
    // or the character count.
    POINT p = CaretPoint(window, edit, index);
    if (IsVertical(edit)) {
        // The next line of vertical text lies to the left, so a positive direction lowers x.
        p.x = static_cast<int16_t>(p.x - direction * edit.linePitch);
    } else {
        p.y = static_cast<int16_t>(p.y + direction * edit.linePitch);
    }
    return HitTestText(window, edit, p);
}

// Goes through the handle on each call, so the address is right even after a resize has moved the
// block. Take it again after SetBlockSize rather than keeping it.
uint8_t* CharEntry(TextEditRecord& edit, int32_t i) { return *edit.chars + i * title::kTextCharEntrySize; }

// Removes the selection, or with an empty one the character before
// (VK_BACK) or after the caret.
void DeleteChars(TextEditRecord& edit, UINT key) {
    // An empty selection is first widened to one character, so both cases share the removal below.
    // At either end of the text there is nothing to take and the record stays as it was.
    if (edit.selStart == edit.selEnd) {
        if (key == VK_BACK) {
            if (edit.selStart == 0) return;
            --edit.selStart;
        } else {
            if (edit.selEnd >= edit.charCount) return;
            ++edit.selEnd;
        }
    }
    const int32_t removed = edit.selEnd - edit.selStart;
    const int32_t after = edit.charCount - edit.selEnd;
    // Closes the gap with the entries after the selection. With 10 characters and selection 3 to
    // 5, removed is 2 and after is 5, so entries 5 to 9 move to 3 to 7. The ranges can overlap,
    // which memmove allows.
    std::memmove(CharEntry(edit, edit.selStart), CharEntry(edit, edit.selEnd),
                 static_cast<size_t>(after * title::kTextCharEntrySize));
    edit.charCount = static_cast<int16_t>(edit.charCount - removed);
    // Shrinks only after the move, since cutting the block first would lose the tail.
    SetBlockSize(edit.chars, edit.charCount * title::kTextCharEntrySize);
    edit.selEnd = edit.selStart;
    // The character before the gap now has a new successor, so its kerning is taken again. At
    // index -1 AutoKernPair returns at once.
    AutoKernPair(edit, edit.selStart - 1);
}

// After a key or a character: the pen row, the layout, the text, the caret
// and the selection.
void RedrawAfterInput(HWND window, TextEditRecord& edit) {
    title::RedrawPenRow(window);
    const HDC dc = GetDC(window);
    if (dc == 0) return;
    // Layout comes before the drawing because it refills the line starts, may resize the box and
    // sets the caret point.
    LayoutEditText(window, dc, edit);
    DrawEditText(window, dc, edit);
    DrawCaret(window, edit);
    RedrawSelection(window, dc, edit);
    ReleaseDC(window, dc);
    // DrawCaret takes the record as const, so the shown flag is flipped here.
    edit.caretShown = edit.caretShown != 0 ? 0 : 1;
}

// Moves the caret or selection for a navigation key: true when the key
// moved it rather than only collapsing a selection.
bool Navigate(HWND window, TextEditRecord& edit, UINT key, bool shift) {
    // Without Shift, left, right, Home and End first collapse a selection to its near or far end
    // and go no further. Up and down have no such step: they move at once from the start or the
    // end of the selection.
    const bool collapse = edit.selStart != edit.selEnd && !shift;
    switch (key) {
        case VK_LEFT:
            if (collapse) {
                edit.selEnd = edit.selStart;
                return false;
            }
            // Left extends the start and right extends the end, so selStart stays at or before
            // selEnd. The clamps here and in the right-arrow case hold the indexes between 0 and
            // the character count.
            edit.selStart = static_cast<int16_t>(std::max(0, edit.selStart - 1));
            if (!shift) edit.selEnd = edit.selStart;
            return true;
        case VK_RIGHT:
            if (collapse) {
                edit.selStart = edit.selEnd;
                return false;
            }
            edit.selEnd = static_cast<int16_t>(std::min<int32_t>(edit.charCount, edit.selEnd + 1));
            if (!shift) edit.selStart = edit.selEnd;
            return true;
        case VK_UP:
            edit.selStart = IndexOneLineOver(window, edit, edit.selStart, -1);
            if (!shift) edit.selEnd = edit.selStart;
            return true;
        case VK_DOWN:
            edit.selEnd = IndexOneLineOver(window, edit, edit.selEnd, 1);
            if (!shift) edit.selStart = edit.selEnd;
            return true;
        case VK_HOME:
            if (collapse) {
                edit.selEnd = edit.selStart;
                return false;
            }
            // Relies on the line starts of the latest layout, as End does below.
            edit.selStart = edit.lineStarts[LineOfIndex(edit, edit.selStart).line];
            if (!shift) edit.selEnd = edit.selStart;
            return true;
        case VK_END: {
            if (collapse) {
                edit.selStart = edit.selEnd;
                return false;
            }
            const int16_t line = LineOfIndex(edit, edit.selStart).line;
            // Uses the visible length, not the full one, to find where the line ends.
            edit.selEnd = static_cast<int16_t>(edit.lineStarts[line] + EditVisibleLineLength(edit, line));
            if (!shift) edit.selStart = edit.selEnd;
            return true;
        }
        default: return false;
    }
}

// The characters whose tracking a step changes: [first, last].
struct TrackedRange {
    int32_t first;
    int32_t last;
};

TrackedRange TrackedChars(const TextEditRecord& edit) {
    // A character's tracking is the gap to its successor, so a bare caret adjusts the character
    // before it. Selection 3 to 7 covers characters 3 to 6 but changes only 3 to 5, because the
    // gap after 6 lies outside the selection. CanAdjustTracking must hold first, or the range may
    // be empty or start at -1.
    if (edit.selStart == edit.selEnd) return TrackedRange{edit.selStart - 1, edit.selStart - 1};
    return TrackedRange{edit.selStart, edit.selEnd - 2};
}

}  // namespace

// EditKey turns away keys not listed here, so a new key needs an entry both here and in Navigate
// or the deleting branch.
bool IsEditKey(UINT key) {
    switch (key) {
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_HOME:
        case VK_END:
        case VK_DELETE:
        case VK_BACK: return true;
        default: return false;
    }
}

// Returns true for each editing key while an edit exists, even when the key changes nothing, such
// as Backspace at the start of the text.
bool EditKey(HWND window, TitleWindowRecord& record, UINT key) {
    TextEditRecord* found = EditOf(record);
    if (found == nullptr || !IsEditKey(key)) return false;
    TextEditRecord& edit = *found;
    // Turned before the tests below, so that they and Navigate see only the key's meaning along or
    // across the lines.
    if (IsVertical(edit)) key = TurnedForVertical(key);
    const bool shift = ShiftHeld();
    if (key == VK_DELETE || key == VK_BACK) {
        // Deleting a selection takes a snapshot each time. Single deletions take one only when
        // undoPending is set, so a run of them shares the first snapshot. It has to come before
        // DeleteChars to hold the old text.
        if (edit.selStart != edit.selEnd || edit.undoPending != 0) {
            edit.undoPending = 0;
            title::TakeUndoSnapshot(window, record);
        }
        DeleteChars(edit, key);
    } else {
        const bool horizontalMove = key == VK_LEFT || key == VK_RIGHT || key == VK_HOME || key == VK_END;
        if (horizontalMove) HideCaret(window, edit);
        const bool moved = Navigate(window, edit, key, shift);
        // A caret move ends the current run of typing or deleting, so the next change takes its
        // own snapshot. Merely collapsing a selection does not.
        if (moved) edit.undoPending = 1;
        if (horizontalMove) edit.lastBlink = GetTickCount();
    }
    RedrawAfterInput(window, edit);
    return true;
}

// Replaces the selection with the character, or inserts it at the caret, then kerns it against
// both neighbours. False means there is no edit, the text is full or memory ran out.
bool TypeChar(HWND window, TitleWindowRecord& record, uint16_t code) {
    TextEditRecord* found = EditOf(record);
    if (found == nullptr) return false;
    TextEditRecord& edit = *found;
    // Only the first character after a move takes a snapshot, and those typed after it share that
    // one.
    if (edit.undoPending != 0) {
        edit.undoPending = 0;
        title::TakeUndoSnapshot(window, record);
    }
    if (code == kEndOfTextCode) code = kLineBreakCode;
    // Other control codes count as handled but put nothing in the text.
    if (code < kFirstPrintableCode && code != kLineBreakCode) return true;
    // With a selection present DeleteChars does not look at the key, so VK_BACK is only a filler.
    // The removal comes before the size is taken, so replacing text in a full edit can still
    // succeed.
    if (edit.selStart != edit.selEnd) DeleteChars(edit, VK_BACK);
    const int32_t bytes = edit.charCount * title::kTextCharEntrySize;
    if (bytes >= kMaxEditCharBytes) {
        MessageBeep(0);
        return false;
    }
    // The block must grow before the move below, which writes one entry past the old end. On
    // failure charCount has not changed yet, so it still matches the stored characters.
    if (SetBlockSize(edit.chars, bytes + title::kTextCharEntrySize) != 0) {
        title::ReportOutOfMemory(window, record);
        return false;
    }
    const int32_t at = edit.selStart;
    // Opens a one-entry gap. With 5 characters and the caret at 2, entries 2 to 4 move to 3 to 5.
    std::memmove(CharEntry(edit, at + 1), CharEntry(edit, at),
                 static_cast<size_t>((edit.charCount - at) * title::kTextCharEntrySize));
    title::WriteShort(CharEntry(edit, at), static_cast<int16_t>(code));
    // An entry is a two-byte code followed by a four-byte tracking value. The tracking is cleared
    // because AutoKernPair leaves it untouched for a last character or a Shift-JIS font.
    title::WriteLong(CharEntry(edit, at) + 2, 0);
    ++edit.charCount;
    edit.selStart = static_cast<int16_t>(at + 1);
    edit.selEnd = edit.selStart;
    // Inserting splits one pair into two, so both are kerned. This must follow the raised
    // charCount, which AutoKernPair uses to tell whether a successor exists.
    AutoKernPair(edit, at - 1);
    AutoKernPair(edit, at);
    RedrawAfterInput(window, edit);
    return true;
}

void RedrawEditedText(HWND window, TitleWindowRecord& record) {
    TextEditRecord* edit = EditOf(record);
    if (edit == nullptr) return;
    const HDC dc = GetDC(window);
    if (dc == 0) return;
    LayoutEditText(window, dc, *edit);
    DrawEditText(window, dc, *edit);
    RedrawSelection(window, dc, *edit);
    ReleaseDC(window, dc);
}

// PtInRect leaves out the right and bottom edges, so a point exactly on them is outside.
bool PointInEditBox(HWND window, const TitleWindowRecord& record, POINT point) {
    const TextEditRecord* edit = EditOf(record);
    if (edit == nullptr) return false;
    const RECT box = EditBoxInWindow(window, *edit);
    return PtInRect(&box, point) != 0;
}

// Runs its own loop until the button is released. The anchor stays fixed while index follows the
// mouse, and the selection is the ordered range between them.
void TrackTextMouse(HWND window, TitleWindowRecord& record) {
    TextEditRecord* found = EditOf(record);
    if (found == nullptr) return;
    TextEditRecord& edit = *found;
    const HDC dc = GetDC(window);
    if (dc == 0) return;
    RedrawSelection(window, dc, edit);
    HideCaret(window, edit);
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(window, &cursor);
    int16_t index = HitTestText(window, edit, cursor);
    int16_t anchor = index;
    if (ShiftHeld()) {
        if (edit.selStart == edit.selEnd) {
            anchor = edit.selStart;
        } else if (index < edit.selStart || edit.selEnd - index >= index - edit.selStart) {
            anchor = edit.selEnd;
        } else {
            anchor = edit.selStart;
        }
    }
    edit.selStart = std::min(anchor, index);
    edit.selEnd = std::max(anchor, index);
    RedrawSelection(window, dc, edit);
    while (MouseStillDown()) {
        GetCursorPos(&cursor);
        ScreenToClient(window, &cursor);
        const int16_t now = HitTestText(window, edit, cursor);
        if (now == index) continue;
        // Inverting only the stretch between the old and new positions is enough, even across the
        // anchor. With anchor 5, moving from 8 to 3 inverts 3 to 8, which clears 5 to 8 and
        // highlights 3 to 5.
        InvertTextRange(window, dc, edit, index, now);
        index = now;
        edit.selStart = std::min(anchor, index);
        edit.selEnd = std::max(anchor, index);
    }
    ReleaseDC(window, dc);
    edit.undoPending = 1;
    // No layout runs here to refresh the caret point, so it is set directly.
    UpdateCaretPoint(window, edit);
    edit.caretShown = 0;
    title::RedrawPenRow(window);
}

void SelectAllText(HWND window, TitleWindowRecord& record) {
    TextEditRecord* edit = EditOf(record);
    if (edit == nullptr) return;
    edit->selStart = 0;
    edit->selEnd = edit->charCount;
    InvalidateEditBox(window, *edit);
}

// A bare caret needs a character on both sides, and a selection needs two characters, since
// tracking acts on the gap between a pair.
bool CanAdjustTracking(const TitleWindowRecord& record) {
    const TextEditRecord* edit = EditOf(record);
    if (edit == nullptr) return false;
    if (edit->selStart == edit->selEnd) return edit->selStart > 0 && edit->selStart < edit->charCount;
    return edit->selEnd - edit->selStart >= 2;
}

void AdjustTracking(HWND window, TitleWindowRecord& record, TrackingKind kind) {
    TextEditRecord* found = EditOf(record);
    if (found == nullptr || !CanAdjustTracking(record)) return;
    TextEditRecord& edit = *found;
    const TrackedRange range = TrackedChars(edit);
    for (int32_t i = range.first; i <= range.last; ++i) {
        uint8_t* entry = CharEntry(edit, i);
        switch (kind) {
            case TrackingKind::kClear: title::WriteLong(entry + 2, 0); break;
            case TrackingKind::kAutoKern: AutoKernPair(edit, i); break;
            case TrackingKind::kTighter:
            case TrackingKind::kLooser: {
                const Fixed step = kind == TrackingKind::kTighter ? -kTrackingStep : kTrackingStep;
                const Fixed value = title::ReadLong(entry + 2) + step;
                // Kept only while under half an em either way.
                if (value < kTrackingLimit && value > -kTrackingLimit) title::WriteLong(entry + 2, value);
                break;
            }
        }
    }
    // Tracking changes the advances, so lines may break elsewhere and the text is laid out again
    // before it is drawn.
    const HDC dc = GetDC(window);
    if (dc == 0) return;
    LayoutEditText(window, dc, edit);
    DrawEditText(window, dc, edit);
    RedrawSelection(window, dc, edit);
    ReleaseDC(window, dc);
}

// With an edit open, changes its leading within the allowed range; otherwise passes the signed
// step on for the window's selection. Shift makes the step 25 instead of 5.
void StepLeading(HWND window, TitleWindowRecord& record, LeadingStep direction) {
    const int16_t step = ShiftHeld() ? kBigLeadingStep : kLeadingStep;
    const int16_t signedStep = direction == LeadingStep::kUp ? step : static_cast<int16_t>(-step);
    TextEditRecord* edit = EditOf(record);
    if (edit != nullptr) {
        edit->leadingPercent =
            std::clamp<int16_t>(static_cast<int16_t>(edit->leadingPercent + signedStep), title::kMinLeading,
                                title::kMaxLeading);
        // Called after leadingPercent is stored, so that it works from the new value.
        ApplyAttributesToEdit(window, record);
    } else if (title::HasSelection(record) != 0) {
        title::ApplyToSelection(window, title::kPropLeadingStep, title::PropertyNumber(signedStep));
    }
}

bool EditHasSelection(const TitleWindowRecord& record) {
    const TextEditRecord* edit = EditOf(record);
    return edit != nullptr && edit->selStart != edit->selEnd;
}

// Counts the bytes of the whole character block, tracking values included, not the number of
// characters.
int32_t EditTextBytes(const TitleWindowRecord& record) {
    const TextEditRecord* edit = EditOf(record);
    return edit != nullptr && edit->chars != nullptr ? GetBlockSize(edit->chars) : 0;
}

int16_t EditTextType(const TitleWindowRecord& record) {
    const TextEditRecord* edit = EditOf(record);
    return edit != nullptr ? edit->type : 0;
}

bool EditIsVertical(const TitleWindowRecord& record) {
    const TextEditRecord* edit = EditOf(record);
    return edit != nullptr && IsVertical(*edit);
}

}  // namespace text
