// Host clip items: a title file or a still image (PNG, JPEG) in the editor,
// named by a short identifier, retained by whoever shows it and gone at the
// last release. Each item keeps an entry in the host's item list (offset 44
// of the global record): short identifier at 0, short file reference at 2,
// the 8-byte handle of the next entry at 4 (0 ends the list); newest first.
#pragma once

#include <cstdint>

#include "host/files.h"

using ItemId = int16_t;

constexpr int32_t kItemListEntrySize = 12;
constexpr int32_t kItemListIdOffset = 0;
constexpr int32_t kItemListFileOffset = 2;
constexpr int32_t kItemListNextOffset = 4;

// The clip record NewItemForFile takes: short 0, short 64, the length long,
// then ten longs of -1. Bit 22 of the length long marks a still; its low 22
// bits are the duration in 1/600 s.
constexpr int32_t kClipRecordSize = 48;
constexpr int32_t kClipRecordLengthOffset = 4;
constexpr int32_t kClipStillFlag = 0x00400000;
constexpr int32_t kClipDurationMask = 0x003FFFFF;

// The item's host record (GetItemRecord): the clip record at 0, the
// identifier at 72, the item's number shown in window captions at 74.
constexpr int32_t kItemRecordSize = 128;
constexpr int32_t kItemRecordIdOffset = 72;
constexpr int32_t kItemRecordNumberOffset = 74;

// GetItemKind bits.
constexpr int32_t kItemHasPicture = 0x1;   // can be drawn (DrawClipFrame), so a background
constexpr int32_t kItemIsTitle = 0x2;
constexpr int32_t kItemIsStill = 0x4;

constexpr int32_t kItemNameSize = 256;     // name buffers: at most 255 bytes and a 0
constexpr int16_t kItemTimeIn = 0;
constexpr int16_t kItemTimeOut = 1;

// ---- File specs (how the shell names a file to open) ----
// A file spec (the name XNEW is given for a file) for a path, non-zero.
int32_t MakeFileSpec(const char* path);
// A retained reference for the file spec's file, 0 when the
// file spec is unknown. item and reserved are ignored; type is the
// expected file type ("Ttl1" as a long), kept for the shell.
FileRef ResolveFileSpec(int32_t spec, int32_t item, int32_t reserved, uint32_t type);

// 0 when the file can be opened for reading, with its name (the last path
// component) in `name` (kItemNameSize bytes, may be null); else an error of
// host/files.h (its low byte is the error byte the alerts show).
int16_t CheckFile(FileRef ref, char* name, int32_t reserved);

// A new item for the file, retained once (the item retains the file
// reference); 0 when the file is neither a title file (or a title not yet
// saved: no file or an empty one) nor a PNG or JPEG picture, when it is a
// folder, or when the reference is unknown. The clip record is copied.
ItemId NewItemForFile(FileRef ref, const uint8_t* clipRecord);
// The same for a title about to be saved into the file (Save As), whatever
// the file holds now; 0 when it is not a regular file (or not yet one).
ItemId NewTitleItemForFile(FileRef ref, const uint8_t* clipRecord);
void RetainItem(ItemId item);
// The last release removes the item, its list entry and its picture.
void ReleaseItem(ItemId item);
bool ItemExists(ItemId item);
FileRef GetItemFile(ItemId item);   // 0 for an unknown item
// The item's name (its file's name) into `name` (kItemNameSize bytes);
// empty for an unknown item.
void GetItemName(ItemId item, char* name);
// In point (kItemTimeIn, always 0) or out point (kItemTimeOut) in 1/600 s:
// a title's from its clip record's length, a still's from the host's still
// length and frame rate. -1 for an unknown item.
int32_t GetItemTime(ItemId item, int16_t which);
int32_t GetItemKind(ItemId item);   // 0 for an unknown item
uint8_t* GetItemRecord(ItemId item);   // null for an unknown item

// ---- Dragging (the shell makes a reference for an item being dragged) ----
int32_t MakeDragRef(ItemId item);
ItemId ItemFromDragRef(int32_t dragRef);   // -1 for an unknown reference

// The file was saved: items on it forget their cached pictures and count
// one more change (GetItemChangeCount).
void FileWritten(FileRef ref);
int32_t GetItemChangeCount(ItemId item);
// Non-zero when the host can show the file in the file manager: the
// reference has a path and the file exists.
int32_t QueryFileCommand(FileRef ref);

// ---- Pictures of still items ----
// The still's pixels, loaded from its file on first use: top-down rows of
// width × 4 bytes B, G, R, A, valid until the item is released or its file
// is written (FileWritten). False when the item is not a still or its file
// cannot be decoded.
struct ItemPicture {
    int width = 0;
    int height = 0;
    const uint8_t* pixels = nullptr;
};
bool GetItemPicture(ItemId item, ItemPicture* out);
