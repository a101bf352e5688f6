// Record operations on the title block; every record is found by walking the
// length fields from offset 40, and sizes are 32-bit so titles may pass 64 KB.
#include "document/title_records.h"

#include "document/title_format.h"

namespace title {

int32_t TitleTotalSize(Handle title) { return ReadLong(*title + kHdrTotalSize); }
int16_t TitleObjectCount(Handle title) { return ReadShort(*title + kHdrObjectCount); }

int32_t RecordOffset(Handle title, int16_t index) {
    int32_t offset = kHeaderSize;
    for (int16_t i = 0; i < index; ++i) offset += ReadLong(*title + offset + kObjLength);
    return offset;
}

uint8_t* RecordAt(Handle title, int16_t index) { return *title + RecordOffset(title, index); }

namespace {

void AddToHeader(Handle title, int32_t sizeChange, int16_t countChange) {
    uint8_t* header = *title;
    WriteLong(header + kHdrTotalSize, ReadLong(header + kHdrTotalSize) + sizeChange);
    WriteShort(header + kHdrObjectCount,
               static_cast<int16_t>(ReadShort(header + kHdrObjectCount) + countChange));
}

// Opens a gap of `length` bytes at `offset` (the bytes from there move up)
// and copies the record into it. The record is re-read after the resize,
// which may move it.
int16_t CopyRecordIn(Handle title, Handle record, int32_t offset) {
    const int32_t length = ReadLong(*record + kObjLength);
    const int32_t oldSize = GetBlockSize(title);
    const int16_t error = SetBlockSize(title, oldSize + length);
    if (error != 0) return error;
    CopyBytes(*title + offset, *title + offset + length, oldSize - offset);
    CopyBytes(*record, *title + offset, length);
    AddToHeader(title, length, 1);
    return 0;
}

}  // namespace

int16_t AppendRecord(Handle title, Handle record) {
    if (TitleObjectCount(title) >= kMaxAppendedObjects) return kTitleFullError;
    return CopyRecordIn(title, record, GetBlockSize(title));
}

int16_t InsertRecord(Handle title, Handle record, int16_t index) {
    if (index >= TitleObjectCount(title)) return AppendRecord(title, record);
    return CopyRecordIn(title, record, RecordOffset(title, index));
}

int16_t RemoveRecord(Handle title, int16_t index) {
    if (index < 0 || index >= TitleObjectCount(title)) return kNoSuchRecord;
    const int32_t offset = RecordOffset(title, index);
    const int32_t length = ReadLong(*title + offset + kObjLength);
    const int32_t size = GetBlockSize(title);
    CopyBytes(*title + offset + length, *title + offset, size - offset - length);
    // Shrinking keeps the block where it is and cannot fail.
    (void)SetBlockSize(title, size - length);
    AddToHeader(title, -length, -1);
    return 0;
}

uint8_t ClosePolygon(Handle polygon) {
    const int32_t length = ReadLong(*polygon + kObjLength);
    if (length < PolygonRecordLength(1)) return 0;   // no first point to copy
    const POINT first = ReadPoint(*polygon + kPolyPoints);
    const POINT last = ReadPoint(*polygon + length - 4);
    if (first.x == last.x && first.y == last.y) return 0;
    if (SetBlockSize(polygon, length + 4) != 0) return 0;
    WritePoint(*polygon + length, first);
    WriteLong(*polygon + kObjLength, length + 4);
    return 1;
}

uint8_t LockTitle(Handle title) {
    const uint8_t saved = GetBlockState(title);
    MoveBlockHigh(title);
    MakeBlockUnpurgeable(title);
    LockBlock(title);
    return saved;
}

void RestoreTitle(Handle title, uint8_t savedState) { SetBlockState(title, savedState); }

}  // namespace title
