// Cut, Copy, Paste, Clear, Duplicate and Select All.
#include "window/edit_commands.h"

#include <vector>

#include "document/selection_queries.h"
#include "document/title_format.h"
#include "host/globals.h"
#include "host/input.h"
#include "host/memory.h"
#include "host/scrap.h"
#include "platform/clipboard.h"
#include "platform/user.h"
#include "text/char_classes.h"
#include "text/text_chars.h"
#include "text/editing/text_edit_record.h"
#include "text/editing/text_editing.h"
#include "tools/palette_ops.h"
#include "window/object_scrap.h"
#include "window/selection.h"
#include "window/undo_snapshot.h"

namespace title {
namespace {

// The edited text's selected characters as scrap bytes: one byte for a
// single-byte character, lead then trail byte for a double-byte one.
std::vector<uint8_t> SelectedTextBytes(const TitleWindowRecord& record) {
    std::vector<uint8_t> bytes;
    if (record.editRecord == nullptr) return bytes;
    const text::TextEditRecord& edit = text::EditRecordOf(record.editRecord);
    if (edit.chars == nullptr) return bytes;
    // The selection's start can lie after its end, so the two are put in order before the loop.
    // With equal ends the loop does not run and the result is empty.
    const int16_t start = edit.selStart < edit.selEnd ? edit.selStart : edit.selEnd;
    const int16_t end = edit.selStart < edit.selEnd ? edit.selEnd : edit.selStart;
    // The second condition keeps the index within the stored characters even if the selection
    // reaches further.
    for (int16_t i = start; i < end && i < edit.charCount; ++i) {
        const auto code = static_cast<uint16_t>(ReadShort(*edit.chars + i * kTextCharEntrySize));
        // A double-byte code holds its lead byte in the low half, so the low byte goes out first.
        // A double-byte code of 0x4183 becomes 0x83, 0x41; PasteText puts the pair together the
        // same way.
        bytes.push_back(static_cast<uint8_t>(code & 0xFF));
        if (code >= text::kFirstDoubleByteCode) bytes.push_back(static_cast<uint8_t>(code >> 8));
    }
    return bytes;
}

// Puts one item on the scrap, inside one opening of the clipboard.
void PutOnScrap(int32_t size, uint32_t type, const void* bytes) {
    OpenClipboard(GetHostFrameWindow());
    PutScrapData(size, type, bytes);
    CloseClipboard();
}

void CopyEditedText(const TitleWindowRecord& record) {
    const std::vector<uint8_t> bytes = SelectedTextBytes(record);
    // The block is obtained before the scrap is cleared, so a failed allocation leaves the old
    // scrap contents in place.
    Handle block = NewBlock(static_cast<int32_t>(bytes.size()));
    if (block == nullptr) return;
    // An empty vector may give a null data pointer, so the copy is skipped for it.
    if (!bytes.empty()) CopyBytes(bytes.data(), *block, static_cast<int32_t>(bytes.size()));
    ClearScrap();
    PutOnScrap(static_cast<int32_t>(bytes.size()), kScrapTextType, *block);
    DisposeBlock(block);
}

void CopyObjects(TitleWindowRecord& record) {
    ClearScrap();
    Handle block = ExtractSelection(record);
    if (block == nullptr) {
        MessageBeep(0);
        return;
    }
    const uint8_t state = GetBlockState(block);
    // PutOnScrap gets the bare address of the data, which must not move during the call. The
    // block's earlier state is saved above and put back afterwards instead of assuming it was
    // unlocked.
    LockBlock(block);
    PutOnScrap(GetBlockSize(block), kScrapRecordsType, *block);
    SetBlockState(block, state);
    DisposeBlock(block);
}

void PasteText(HWND window, TitleWindowRecord& record) {
    TakeUndoSnapshot(window, record);
    Handle block = NewBlock(0);
    if (block == nullptr) return;
    int32_t offset = 0;
    // A length of zero or less, as when the scrap has no text, makes the loop below run no times.
    const int32_t length = GetScrapData(block, kScrapTextType, &offset);
    SetHostCursor(kBusyCursor);
    const bool doubleByte = GetSystemMetrics(SM_DBCSENABLED) != 0;
    bool typed = true;
    for (int32_t i = 0; i < length && typed;) {
        // The address is fetched anew for each character, because typing can allocate memory and
        // move the block.
        const uint8_t* bytes = *block;
        // A lead byte takes the next byte with it only if there is one: 0x83, 0x41 is typed as the
        // one code 0x4183 and the index moves by 2. A lead byte at the very end is typed as a
        // single byte. Typing stops at the first character TypeChar refuses.
        if (doubleByte && i + 1 < length && text::IsLeadByte(bytes[i])) {
            typed = text::TypeChar(window, record, static_cast<uint16_t>(bytes[i] | (bytes[i + 1] << 8)));
            i += 2;
        } else {
            typed = text::TypeChar(window, record, bytes[i]);
            i += 1;
        }
    }
    DisposeBlock(block);
    // The text is redrawn once after the loop, also when typing stopped early.
    text::RedrawEditedText(window, record);
    SetHostCursor(kArrowCursor);
}

void PasteObjects(HWND window, TitleWindowRecord& record) {
    TakeUndoSnapshot(window, record);
    SetSelection(window, kSelectNone, SelectionMode::kReplace, HandleDrawing::kDraw);
    Handle block = NewBlock(0);
    if (block == nullptr) {
        MessageBeep(0);
        return;
    }
    int32_t offset = 0;
    // Scrap data no longer than the count field holds no record, so it is treated like a missing
    // scrap: a beep, and no change is announced.
    if (GetScrapData(block, kScrapRecordsType, &offset) <= kScrapCountSize) {
        MessageBeep(0);
    } else {
        AppendRecords(window, block, 0, 0);
        TitleChanged(window, record);
    }
    DisposeBlock(block);
}

// Nothing selected, in the edited text or among the objects: nothing is
// copied (the scrap keeps what it holds) and nothing is cut, where a clear
// would delete the character before the caret.
bool SomethingSelected(const TitleWindowRecord& record) {
    return record.editingText != 0 ? text::EditHasSelection(record) : HasSelection(record) != 0;
}

}  // namespace

void CopyCommand(HWND, TitleWindowRecord& record) {
    if (!SomethingSelected(record)) return;
    if (record.editingText != 0) CopyEditedText(record);
    else CopyObjects(record);
}

void CutCommand(HWND window, TitleWindowRecord& record) {
    if (!SomethingSelected(record)) return;
    // Copying comes first because ClearCommand removes the very characters or objects it reads.
    // The selection was tested above since ClearCommand makes no such test of its own.
    CopyCommand(window, record);
    ClearCommand(window, record);
}

void ClearCommand(HWND window, TitleWindowRecord& record) {
    const HDC dc = GetDC(window);
    if (dc == 0) return;
    TakeUndoSnapshot(window, record);
    if (record.editingText != 0) {
        // In a text under edit, clearing is the same as pressing Backspace, so the editing code
        // decides what is deleted.
        text::EditKey(window, record, VK_BACK);
    } else {
        DeleteSelected(window, record);
        TitleChanged(window, record);
        SyncPaletteWithSelection(window, record);
    }
    ReleaseDC(window, dc);
}

void PasteCommand(HWND window, TitleWindowRecord& record) {
    if (record.editingText != 0) PasteText(window, record);
    else PasteObjects(window, record);
}

void DuplicateCommand(HWND window, TitleWindowRecord& record) {
    if (HasSelection(record) == 0) return;
    TakeUndoSnapshot(window, record);
    // The selected records are copied out before the selection is cleared, since the extraction
    // goes by the selection. If it fails, the originals stay selected. The scrap is not involved,
    // so a duplicate leaves its contents alone.
    Handle block = ExtractSelection(record);
    if (block == nullptr) {
        MessageBeep(0);
        return;
    }
    SetSelection(window, kSelectNone, SelectionMode::kReplace, HandleDrawing::kDraw);
    // The copies are appended, and so lie in front, 15 units across and down: an object at (40,
    // 60) gets its duplicate at (55, 75).
    AppendRecords(window, block, kDuplicateOffset, kDuplicateOffset);
    DisposeBlock(block);
    TitleChanged(window, record);
}

void SelectAllCommand(HWND window, TitleWindowRecord& record) {
    // Outside text editing the command selects all objects; during it, the characters of the
    // edited text.
    if (record.editingText == 0) {
        SetSelection(window, kSelectAll, SelectionMode::kReplace, HandleDrawing::kDraw);
        return;
    }
    text::SelectAllText(window, record);
    const HDC dc = GetDC(window);
    if (dc == 0) return;
    RedrawPenRow(window);
    ReleaseDC(window, dc);
}

}  // namespace title
