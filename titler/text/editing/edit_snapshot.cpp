// The undo snapshot of an open edit: the record, its characters, its width
// table and its trailing entries back to back in one block, and rebuilding
// an edit from one.
#include <cstring>
#include <initializer_list>

#include "document/title_format.h"
#include "platform/user.h"
#include "text/char_width_table.h"
#include "text/editing/edit_layout.h"
#include "text/editing/text_editing.h"

namespace text {
namespace {

constexpr int32_t kRecordBytes = static_cast<int32_t>(sizeof(TextEditRecord));
// The table has a fixed size, so a snapshot needs no length field for it.
constexpr int32_t kWidthTableBytes = static_cast<int32_t>(sizeof(CharWidthTable));

int32_t BlockBytes(Handle block) { return block != nullptr ? GetBlockSize(block) : 0; }

// Skips null handles, so a failure path can list every block it tried to make.
void FreeBlocks(std::initializer_list<Handle> blocks) {
    for (Handle block : blocks)
        if (block != nullptr) DisposeBlock(block);
}

}  // namespace

// Returns a new block owned by the caller, or null if it cannot be made; the edit itself is not
// changed. RestoreEditText walks the four parts in the same order.
Handle SnapshotEditText(HWND, const TextEditRecord& edit) {
    const int32_t charBytes = BlockBytes(edit.chars);
    const int32_t widthBytes = edit.widthTable != nullptr ? kWidthTableBytes : 0;
    // The constants are offsets within an object record, so their difference is the place of the
    // count inside the reserved block.
    const bool hasTrailing = title::ReadShort(edit.reserved + (title::kTextTrailingCount - title::kTextReservedBlock)) != 0;
    const int32_t trailingBytes = hasTrailing ? BlockBytes(edit.trailing) : 0;
    const Handle block = NewBlock(kRecordBytes + charBytes + widthBytes + trailingBytes);
    if (block == nullptr) return nullptr;
    uint8_t* at = *block;
    // The handles copied along still name the live edit's blocks. In a snapshot they serve only to
    // tell whether a table or trailing block existed.
    std::memcpy(at, &edit, sizeof(TextEditRecord));
    at += kRecordBytes;
    if (charBytes > 0) std::memcpy(at, *edit.chars, static_cast<size_t>(charBytes));
    at += charBytes;
    if (widthBytes > 0) std::memcpy(at, *edit.widthTable, static_cast<size_t>(widthBytes));
    at += widthBytes;
    if (trailingBytes > 0) std::memcpy(at, *edit.trailing, static_cast<size_t>(trailingBytes));
    return block;
}

// Returns a locked edit record with blocks of its own, or null, and leaves the snapshot as it was.
// Putting the result into a window is left to the caller.
Handle RestoreEditText(Handle snapshot) {
    if (snapshot == nullptr || BlockBytes(snapshot) < kRecordBytes) return nullptr;
    const Handle block = NewClearBlock(kRecordBytes);
    if (block == nullptr) return nullptr;
    LockBlock(block);
    TextEditRecord& edit = EditRecordOf(block);
    std::memcpy(&edit, *snapshot, sizeof(TextEditRecord));
    // Both flags must be read before the handles are cleared two lines on.
    const bool hadWidths = edit.widthTable != nullptr;
    const bool hadTrailing = edit.trailing != nullptr;
    // The copied handles belong to the edit the snapshot was taken from; keeping them would leave
    // two records owning the same blocks.
    edit.chars = edit.widthTable = edit.trailing = nullptr;
    const int32_t charBytes = edit.charCount * title::kTextCharEntrySize;
    const int32_t widthBytes = hadWidths ? kWidthTableBytes : 0;
    // No length is stored for the trailing entries; they are what remains. If 400 bytes follow the
    // record, with 60 of characters and a table of 300, then 40 are trailing. A negative result
    // means the snapshot is too short for what its record claims.
    const int32_t trailingBytes = BlockBytes(snapshot) - kRecordBytes - charBytes - widthBytes;
    if (trailingBytes < 0) {
        DisposeBlock(block);
        return nullptr;
    }
    // Blocks are made before any is addressed: making one may move the snapshot.
    const Handle chars = NewBlock(charBytes);
    const Handle widths = hadWidths ? NewBlock(widthBytes) : nullptr;
    // An edit that had a trailing block gets one again even if no bytes were saved for it, so the
    // handle is null only when there was neither.
    const Handle trailing = hadTrailing || trailingBytes > 0 ? NewBlock(trailingBytes) : nullptr;
    if (chars == nullptr || (hadWidths && widths == nullptr) || ((hadTrailing || trailingBytes > 0) && trailing == nullptr)) {
        FreeBlocks({chars, widths, trailing, block});
        return nullptr;
    }
    // The snapshot is addressed only now, and no block is made from here to the return, so the
    // pointer stays good.
    const uint8_t* at = *snapshot + kRecordBytes;
    if (charBytes > 0) std::memcpy(*chars, at, static_cast<size_t>(charBytes));
    at += charBytes;
    if (widthBytes > 0) std::memcpy(*widths, at, static_cast<size_t>(widthBytes));
    at += widthBytes;
    if (trailingBytes > 0) std::memcpy(*trailing, at, static_cast<size_t>(trailingBytes));
    TextEditRecord& restored = EditRecordOf(block);
    // The new blocks are attached only when all of them exist and are filled.
    restored.chars = chars;
    restored.widthTable = widths;
    restored.trailing = trailing;
    restored.undoPending = 1;
    return block;
}

}  // namespace text
