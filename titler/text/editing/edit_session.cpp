// Beginning, committing and ending the edit of a text: a new text from the
// text tool, or a stored text object taken out of the title while it is
// edited and stored back where it stood; and the window's attributes
// applied to the edit.
#include <algorithm>
#include <cstring>

#include "document/record_builder.h"
#include "document/title_format.h"
#include "document/title_records.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "render/text_box_refit.h"
#include "text/editing/edit_layout.h"
#include "text/editing/text_commands.h"
#include "text/editing/text_editing.h"
#include "tools/palette_ops.h"
#include "tools/property_setter.h"
#include "window/preview.h"
#include "window/selection.h"
#include "window/title_window.h"
#include "window/undo_snapshot.h"
#include "window/window_routing.h"

namespace text {
namespace {

using title::TitleWindowRecord;

// Frees the record's blocks and the record.
void FreeEditRecord(Handle block) {
    // Accepts null, so a caller whose record block was never made can still call this on its
    // failure path, as BeginEditText does.
    if (block == nullptr) return;
    TextEditRecord& edit = EditRecordOf(block);
    // The child blocks go before the record because their only handles are stored inside it.
    if (edit.chars != nullptr) DisposeBlock(edit.chars);
    if (edit.widthTable != nullptr) DisposeBlock(edit.widthTable);
    if (edit.trailing != nullptr) DisposeBlock(edit.trailing);
    DisposeBlock(block);
}

// A cleared record, locked for its life so that references into it stay good.
Handle NewEditRecord() {
    // The clearing matters as much as the lock: chars, widthTable and trailing start as null, so
    // FreeEditRecord can take a record that was only partly filled.
    const Handle block = NewClearBlock(static_cast<int32_t>(sizeof(TextEditRecord)));
    if (block != nullptr) LockBlock(block);
    return block;
}

// Copies at most kTextFontNameSize - 1 bytes, or `room` if that is less, and then terminates, so
// the source needs no terminator within `room`. A longer name is cut. Bytes of `to` beyond the
// terminator keep their old values.
void CopyFace(char (&to)[title::kTextFontNameSize], const char* from, size_t room) {
    const size_t length = strnlen(from, std::min<size_t>(room, title::kTextFontNameSize - 1));
    std::memcpy(to, from, length);
    to[length] = '\0';
}

// The window's palette strip, repainted without erasing.
void InvalidatePalette(HWND window, const TitleWindowRecord& record) {
    RECT palette = record.paletteRect;
    InvalidateRect(window, &palette, FALSE);
}

// The window now edits `block`.
void OpenEdit(HWND window, TitleWindowRecord& record, Handle block) {
    // These two fields change as a pair: EndEditText clears both and, if the commit fails, sets
    // both again. editingText is what makes BeginNewText and BeginEditText refuse a second edit.
    record.editRecord = block;
    record.editingText = 1;
    title::SetPenRowMode(window, title::kPenRowTracking);
}

// The size comes from the block itself, so the record built on commit gets exactly the bytes that
// CopyObjectIntoEdit kept.
int32_t TrailingBytes(const TextEditRecord& edit) {
    return edit.trailing != nullptr ? GetBlockSize(edit.trailing) : 0;
}

// The object record of the edit, in a new block, or 0.
Handle BuildObjectRecord(const TitleWindowRecord& record, const TextEditRecord& edit) {
    // The record is the fixed part, then the character entries, then the trailing entries, the
    // same order in which CopyObjectIntoEdit reads them. The two functions must change together.
    // The caller owns the returned block.
    const int32_t charBytes = edit.charCount * title::kTextCharEntrySize;
    const int32_t trailing = TrailingBytes(edit);
    const Handle block = title::NewRecordBlock(edit.type, title::kTextFixedSize + charBytes + trailing);
    if (block == nullptr) return nullptr;
    uint8_t* r = *block;
    // Paints and shadow come from the window's record, while the text attributes further down come
    // from the edit. A reopened text is therefore stored with whatever paints and shadow the
    // window holds at commit time.
    std::memcpy(r + title::kObjShadowPaint, record.shadowPaint, title::kPaintSize);
    std::memcpy(r + title::kObjPaint, record.objectPaint, title::kPaintSize);
    title::WriteRect(r + title::kObjBounds, edit.box);
    title::WriteShort(r + title::kObjPenWidth, 1);
    title::WriteShort(r + title::kObjPenHeight, 1);
    title::WriteShort(r + title::kObjShadowOffset, record.shadowOffset.x);
    title::WriteShort(r + title::kObjShadowOffset + 2, record.shadowOffset.y);
    title::WriteShort(r + title::kObjShadowStyle, record.shadowStyle);
    title::WriteShort(r + title::kTextJustification, edit.justification);
    title::WriteShort(r + title::kTextFontSize, edit.pointSize);
    r[title::kTextStyle] = edit.style;
    r[title::kTextCharSet] = edit.charSet;
    std::memcpy(r + title::kTextFontName, edit.faceName, title::kTextFontNameSize);
    title::WriteShort(r + title::kTextOrientation, edit.orientation);
    title::WriteShort(r + title::kTextLeading, edit.leadingPercent);
    title::WriteShort(r + title::kTextCharCount, edit.charCount);
    // The reserved block goes back as it was read. The trailing entry count lies inside it, at the
    // offset SnapshotEditText reads, so it needs no write of its own.
    std::memcpy(r + title::kTextReservedBlock, edit.reserved, title::kTextReservedBlockSize);
    title::WriteLong(r + title::kTextHorizontalScale, edit.horizontalScale);
    title::WriteLong(r + title::kTextVerticalScale, edit.verticalScale);
    if (charBytes > 0) std::memcpy(r + title::kTextChars, *edit.chars, static_cast<size_t>(charBytes));
    if (trailing > 0) std::memcpy(r + title::kTextChars + charBytes, *edit.trailing, static_cast<size_t>(trailing));
    return block;
}

// Copies the stored object's attributes, reserved block, trailing entries
// and characters into the record: false when a block cannot be had.
bool CopyObjectIntoEdit(Handle title, int16_t index, TextEditRecord& edit) {
    // `object` points into the title while NewBlock is called below, and making a block may move
    // others, so the title is locked throughout. The single exit at the end puts the earlier lock
    // state back on failure too.
    const uint8_t state = title::LockTitle(title);
    const uint8_t* object = title::RecordAt(title, index);
    // An index with no record also ends in false, with nothing copied.
    bool copied = object != nullptr;
    if (copied) {
        CopyFace(edit.faceName, reinterpret_cast<const char*>(object + title::kTextFontName),
                 title::kTextFontNameSize);
        edit.justification = title::ReadShort(object + title::kTextJustification);
        edit.style = object[title::kTextStyle];
        edit.pointSize = title::ReadShort(object + title::kTextFontSize);
        edit.charSet = object[title::kTextCharSet];
        edit.type = title::ReadShort(object + title::kObjType);
        edit.horizontalScale = title::ReadLong(object + title::kTextHorizontalScale);
        edit.verticalScale = title::ReadLong(object + title::kTextVerticalScale);
        edit.leadingPercent = title::ReadShort(object + title::kTextLeading);
        edit.orientation = title::ReadShort(object + title::kTextOrientation);
        edit.box = title::ReadRect(object + title::kObjBounds);
        std::memcpy(edit.reserved, object + title::kTextReservedBlock, title::kTextReservedBlockSize);
        const TextChars chars = RecordChars(object);
        // The edit takes at most kMaxEditChars characters; any stored beyond that are not copied.
        edit.charCount = static_cast<int16_t>(std::min<int32_t>(chars.Count(), kMaxEditChars));
        const int32_t charBytes = edit.charCount * title::kTextCharEntrySize;
        const int32_t length = title::ReadLong(object + title::kObjLength);
        const int32_t trailingCount = title::ReadShort(object + title::kTextTrailingCount);
        // Measured with the full stored count, not the capped edit.charCount, because the trailing
        // entries follow all the stored characters.
        const int32_t charsEnd = title::kTextChars + chars.Count() * title::kTextCharEntrySize;
        // The count is not taken at its word: the bytes copied never exceed what the record's
        // length leaves after the characters. If the entries call for 24 bytes and 10 remain, 10
        // are copied; a negative count or a record that ends early gives 0.
        const int32_t trailingBytes =
            std::clamp<int32_t>(trailingCount * title::kTextTrailingEntrySize, 0, std::max(0, length - charsEnd));
        // Made even for a text of no characters, so that a null handle here means failure only. On
        // failure, blocks already made stay in the record for the caller to release through
        // FreeEditRecord.
        edit.chars = NewBlock(charBytes);
        copied = edit.chars != nullptr;
        if (copied && charBytes > 0) std::memcpy(*edit.chars, chars.Bytes(), static_cast<size_t>(charBytes));
        // With no trailing bytes the handle stays null, which TrailingBytes reads as 0.
        if (copied && trailingBytes > 0) {
            edit.trailing = NewBlock(trailingBytes);
            copied = edit.trailing != nullptr;
            if (copied) std::memcpy(*edit.trailing, object + charsEnd, static_cast<size_t>(trailingBytes));
        }
    }
    title::RestoreTitle(title, state);
    return copied;
}

}  // namespace

// Refused while an edit is open or the out-of-memory latch is set. The returned handle is the one
// now kept in record.editRecord, and EndEditText frees it, so the caller must not.
Handle BeginNewText(HWND window, TitleWindowRecord& record, RECT box) {
    if (record.outOfMemoryLatch != 0 || record.editingText != 0) return nullptr;
    const HDC dc = GetDC(window);
    if (dc == 0) return nullptr;
    // Converted before anything is stored: edit.box uses the same coordinates as the bounds of a
    // stored object.
    title::WindowToTitleRect(window, &box);
    title::ForgetUndo(record);
    const Handle block = NewEditRecord();
    if (block == nullptr) {
        ReleaseDC(window, dc);
        return nullptr;
    }
    TextEditRecord& edit = EditRecordOf(block);
    const TextSettingsCopy settings = GetTextSettings(record);
    CopyFace(edit.faceName, settings.face, sizeof(settings.face));
    edit.justification = settings.justification;
    edit.style = settings.style;
    edit.pointSize = settings.size;
    edit.orientation = settings.orientation;
    edit.charSet = settings.charSet;
    edit.type = title::kTypeText;   // the text tool's object type
    edit.lastLine = -1;
    edit.horizontalScale = kFixedOne;
    edit.verticalScale = kFixedOne;
    // This index marks a text that has no place in the title yet: CommitEditText appends it
    // instead of inserting it, and EndEditText does not count it as stored.
    edit.objectIndex = kNewTextIndex;
    // An empty block rather than null, because CommitEditText and the test below treat a null
    // handle as having no character storage.
    edit.chars = NewBlock(0);
    // Metrics come before layout because they depend on the face and size set above, and the shift
    // below needs the resulting linePitch.
    bool made = edit.chars != nullptr && RealiseEditMetrics(dc, edit);
    if (made) {
        // With a linePitch of 20 the box moves 10 to the right.
        if (IsVertical(edit)) OffsetRect(&box, edit.linePitch / 2, 0);   // the first column under the click
        edit.box = box;
        LayoutEditText(window, dc, edit);
        // The latch was 0 on entry, so a nonzero value here was set during the setup, and the
        // half-made edit is given up.
        made = record.outOfMemoryLatch == 0;
    }
    ReleaseDC(window, dc);
    if (!made) {
        FreeEditRecord(block);
        return nullptr;
    }
    InvalidateEditBox(window, edit);
    InvalidatePalette(window, record);
    edit.undoPending = 1;
    // Opening comes last: until this call the window knows nothing of the block, so a failure
    // above only has to free it.
    OpenEdit(window, record, block);
    return block;
}

// Returns false if an edit is open, there is no title, or the object at `index` is not a text.
// `point` only matters for a plain text, where it places the caret.
bool BeginEditText(HWND window, TitleWindowRecord& record, int16_t index, const POINT* point) {
    if (record.editingText != 0 || record.title == nullptr) return false;
    const uint8_t* object = title::RecordAt(record.title, index);
    if (object == nullptr || !title::IsTextType(title::ReadShort(object + title::kObjType))) return false;
    // Done while the pointer is fresh. `object` is not used after this line; the rest goes by
    // index.
    title::InvalidateObject(window, object);
    // The selection is dropped before the record is removed, since its index would no longer stand
    // for this object.
    title::SetSelection(window, title::kSelectNone, title::SelectionMode::kReplace, title::HandleDrawing::kDraw);
    // Tested after the selection is cleared, so a false return from here still leaves nothing
    // selected.
    if (record.outOfMemoryLatch != 0) return false;
    const HDC dc = GetDC(window);
    if (dc == 0) return false;
    title::ForgetUndo(record);
    const Handle block = NewEditRecord();
    bool made = block != nullptr;
    if (made) {
        TextEditRecord& edit = EditRecordOf(block);
        // The order counts: the metrics are worked out from the face, size and scales that the
        // copy has just filled in.
        made = CopyObjectIntoEdit(record.title, index, edit) && RealiseEditMetrics(dc, edit);
        if (made) {
            edit.objectIndex = index;
            edit.lastLine = -1;
            // The object stays in the title until the edit is set up, so a
            // failure on the way loses nothing.
            LayoutEditText(window, dc, edit);
            // RemoveRecord answers 0 on success. Once it has run, the title no longer holds the
            // text, and only a commit puts it back.
            made = record.outOfMemoryLatch == 0 && title::RemoveRecord(record.title, index) == 0;
        }
    }
    ReleaseDC(window, dc);
    if (!made) {
        FreeEditRecord(block);
        // Called while record.editRecord is still null. Such a report commits open edits, so it
        // must not find this failed one in the window.
        title::ReportOutOfMemory(window, record);
        return false;
    }
    TextEditRecord& edit = EditRecordOf(block);
    if (point == nullptr || edit.type == title::kTypeAnimatedText) {
        // A selection from 0 to charCount covers the whole text; equal ends, as in the other
        // branch, are a plain caret.
        edit.selStart = 0;
        edit.selEnd = edit.charCount;
    } else {
        // Needs the line layout made above, so it cannot move ahead of LayoutEditText.
        edit.selStart = edit.selEnd = HitTestText(window, edit, *point);
    }
    UpdateCaretPoint(window, edit);
    InvalidateEditBox(window, edit);
    InvalidatePalette(window, record);
    edit.undoPending = 1;
    record.reRender = 1;
    OpenEdit(window, record, block);
    title::TitleChanged(window, record);
    return true;
}

// Returns the index at which the text was stored, or -1 if it is empty or could not be stored. The
// edit block stays the caller's, and the window's edit fields are not touched.
int16_t CommitEditText(HWND window, TitleWindowRecord& record, Handle block, Handle title) {
    TextEditRecord& edit = EditRecordOf(block);
    // An empty text is not stored. For one that came out of the title this amounts to deleting it,
    // because BeginEditText has already removed its record.
    if (edit.charCount == 0 || edit.chars == nullptr || GetBlockSize(edit.chars) == 0) return -1;
    // The extent across the lines: 3 lines at a pitch of 20 with an allowance of 4 give 64. A
    // horizontal box with top 100 then gets bottom 164; a vertical one with right 300 gets left
    // 236.
    const int16_t thickness = static_cast<int16_t>(EditLineCount(edit) * edit.linePitch + NegativeAllowance(edit));
    if (IsVertical(edit)) {
        // The right edge stays put and the box grows to the left, matching BeginNewText, which
        // sets the first column at the click.
        edit.box.left = static_cast<int16_t>(edit.box.right - thickness);
    } else {
        edit.box.bottom = static_cast<int16_t>(edit.box.top + thickness);
    }
    const Handle object = BuildObjectRecord(record, edit);
    if (object == nullptr) return -1;
    // RefitTextBox works through a raw pointer and may allocate a mask buffer meanwhile, so the
    // block must not move.
    LockBlock(object);
    RefitTextBox(window, record, *object);
    UnlockBlock(object);
    int16_t stored = -1;
    // A text from the title returns to its old index. A new one goes to the end, where its index
    // is the count less one: 5 objects after the append give 4.
    if (edit.objectIndex != kNewTextIndex) {
        if (title::InsertRecord(title, object, edit.objectIndex) == 0) stored = edit.objectIndex;
    } else if (title::AppendRecord(title, object) == 0) {
        stored = static_cast<int16_t>(title::TitleObjectCount(title) - 1);
    }
    DisposeBlock(object);
    return stored;
}

void EndEditText(HWND window, TitleWindowRecord& record) {
    if (record.editRecord == nullptr) return;
    record.reRender = 1;
    InvalidateRect(window, nullptr, FALSE);
    const Handle block = record.editRecord;
    const TextEditRecord& edit = EditRecordOf(block);
    // These two facts give a -1 from the commit its meaning: normal for an emptied text, a failure
    // for a stored text that still has characters.
    const bool stored = edit.objectIndex != kNewTextIndex;
    const bool emptied = edit.charCount == 0;
    // Out of the window while it is committed: an out-of-memory report on
    // the way commits open edits, and must not end this one again.
    record.editRecord = nullptr;
    record.editingText = 0;
    const int16_t index = CommitEditText(window, record, block, record.title);
    if (index < 0 && stored && !emptied) {
        // The object could not go back into the title: the edit stays open
        // with its text rather than losing it.
        record.editRecord = block;
        record.editingText = 1;
        // If the latch is already set, the shortage is not reported a second time.
        if (record.outOfMemoryLatch == 0) title::ReportOutOfMemory(window, record);
        return;
    }
    // Only now, because CommitEditText reads the block and the failure branch above puts it back
    // into the window.
    FreeEditRecord(block);
    title::SetSelection(window, index >= 0 ? index : title::kSelectNone, title::SelectionMode::kReplace,
                        title::HandleDrawing::kDraw);
    // Replaces the tracking mode that OpenEdit set for the duration of the edit.
    title::SetPenRowMode(window, title::kPenRowCover);
    title::ForgetUndo(record);
    title::TitleChanged(window, record);
}

// Reads the attributes from the window's record, not from arguments, so new settings must be
// stored before the call, as ApplyTextCommand does. Without an open edit it does nothing.
void ApplyAttributesToEdit(HWND window, TitleWindowRecord& record) {
    TextEditRecord* found = EditOf(record);
    if (found == nullptr) return;
    TextEditRecord& edit = *found;
    // Taken before the first change, so that the snapshot holds the old attributes and box.
    title::TakeUndoSnapshot(window, record);
    // Marks the old box for repainting; the call at the end marks the new one. Both are needed
    // because the box may turn or change size in between.
    InvalidateEditBox(window, edit);
    const TextSettingsCopy settings = GetTextSettings(record);
    // Size, justification and character set apply to plain text only. Other text types take just
    // the style, face and orientation.
    if (edit.type == title::kTypeText) {
        if (settings.size != edit.pointSize) {
            // Setting a text's size sets its scales back to 1.0.
            edit.horizontalScale = kFixedOne;
            edit.verticalScale = kFixedOne;
        }
        edit.pointSize = settings.size;
        edit.justification = settings.justification;
        edit.charSet = settings.charSet;
    }
    edit.style = settings.style;
    CopyFace(edit.faceName, settings.face, sizeof(settings.face));
    if (settings.orientation != edit.orientation) {
        // Turned about its top-right corner.
        const RECT old = edit.box;
        edit.box.left = static_cast<int16_t>(old.right - (old.bottom - old.top));
        edit.box.bottom = static_cast<int16_t>(old.top + (old.right - old.left));
        edit.orientation = settings.orientation;
        title::RedrawPenRow(window);
    }
    const HDC dc = GetDC(window);
    if (dc == 0) return;
    // Face, size or orientation may have changed, so the metrics are renewed before the lines are
    // laid out again.
    RealiseEditMetrics(dc, edit);
    edit.lastLine = -1;
    LayoutEditText(window, dc, edit);
    ReleaseDC(window, dc);
    InvalidateEditBox(window, edit);
}

// `object` must stay where it is throughout, so the caller locks its block first, as
// CommitEditText does. Without a device context the box is left alone.
void RefitTextBox(HWND window, TitleWindowRecord& record, uint8_t* object) {
    const HDC dc = GetDC(window);
    if (dc == 0) return;
    // A box that cannot be refitted for want of memory stays as it was, and
    // the window says so (once).
    const bool borrowed = record.previewMask.bits != nullptr;
    // A mask buffer the window already has is used as it is; otherwise one is made for this call,
    // with 0 meaning success. Only a buffer made here is freed below.
    if (borrowed || title::AllocMaskBuffer(record) == 0) {
        const text_render::CountingMask mask{record.previewMask.rect, record.previewMask.bits,
                                             record.previewMask.rowBytes};
        // `mask` holds the buffer's address, so the buffer can be freed only after the refit has
        // returned.
        const text_render::RefitOutcome outcome = text_render::RefitStoredTextBox(object, dc, mask);
        if (!borrowed) title::FreeMaskBuffer(record);
        if (outcome == text_render::RefitOutcome::kNoScratchBitmap) title::ReportOutOfMemory(window, record);
    } else {
        title::ReportOutOfMemory(window, record);
    }
    ReleaseDC(window, dc);
}

}  // namespace text
