// Title file reading (header, size checks against the file, records checked
// before anyone walks them) and writing (one image of the block).
#include "document/title_file.h"

#include "document/record_check.h"
#include "document/title_format.h"
#include "host/dispatch.h"
#include "host/globals.h"
#include "host/items.h"

namespace title {

namespace {

// Bytes of the host's file record that tell it the plug-in wrote a title.
constexpr int kFileRecordWrittenByPlugin = 322;
constexpr int kFileRecordReservedCopy = 325;

// Asks the host to refresh every item of its item list that shows this file:
// code 81 with the item's identifier, four zero words, a 1 and a 0.
void AnnounceFileToItems(FileRef fileRef) {
    const uint8_t* globals = GetHostGlobals();
    if (globals == nullptr) return;
    for (Handle entry = GlobalsHandleAt(globals, kGlobalsItemListOffset); entry != nullptr;
         entry = GlobalsHandleAt(*entry, kItemListNextOffset)) {
        if (ReadShort(*entry + kItemListFileOffset) != fileRef) continue;
        const int32_t item = ReadShort(*entry + kItemListIdOffset);
        HostDispatch(kHostSelector, kFileChanged, {item, 0, 0, 0, 0, 1, 0});
    }
}

int16_t ReadFrom(int16_t fileNumber, int32_t count, void* buffer) {
    if (SetFilePosition(fileNumber, kFromStart, 0) != 0) return kReadTitleFailed;
    int32_t wanted = count;
    return ReadFile(fileNumber, &wanted, buffer) == 0 ? 0 : kReadTitleFailed;
}

// Whether the header read from the file can be followed: tag, version, and a
// total size no larger than the file (checked before the block grows to it).
bool HeaderFits(int16_t fileNumber, const uint8_t* header) {
    if (ReadLong(header + kHdrTag) != kTitleTag) return false;
    if (ReadShort(header + kHdrVersion) != kFormatVersion) return false;
    const int32_t total = ReadLong(header + kHdrTotalSize);
    int32_t fileLength = 0;
    if (GetFileLength(fileNumber, &fileLength) != 0) return false;
    return total >= kHeaderSize && total <= fileLength;
}

int16_t Fail(Handle block, Handle* outTitle) {
    DisposeBlock(block);
    *outTitle = nullptr;
    return kReadTitleFailed;
}

}  // namespace

int16_t ReadTitleFile(int16_t fileNumber, Handle* outTitle) {
    *outTitle = nullptr;
    Handle block = NewBlock(kHeaderSize);
    if (block == nullptr) return kReadTitleFailed;
    if (ReadFrom(fileNumber, kHeaderSize, *block) != 0) return Fail(block, outTitle);
    if (!HeaderFits(fileNumber, *block)) return Fail(block, outTitle);
    const int32_t total = ReadLong(*block + kHdrTotalSize);
    if (SetBlockSize(block, total) != 0) return Fail(block, outTitle);
    if (ReadFrom(fileNumber, total, *block) != 0) return Fail(block, outTitle);
    if (CheckTitle(*block, total) != TitleCheck::kGood) return Fail(block, outTitle);
    WriteShort(*block + kHdrReservedWord, 0);
    *outTitle = block;
    return 0;
}

int16_t WriteTitleFile(FileRef fileRef, Handle title) {
    const int16_t number = OpenFile(fileRef, kOpenForWriting);
    if (number < 0) return kWriteOpenFailed;
    int16_t result = SetFilePosition(number, kFromStart, 0);
    if (result == 0) {
        int32_t count = GetBlockSize(title);
        WriteLong(*title + kHdrTag, kTitleTag);
        result = WriteFile(number, &count, *title);
    }
    // The old file is replaced only at the close, which can fail too.
    const int16_t closed = CloseFile(fileRef);
    if (result == 0) result = closed;
    // A failed save left the old file as it was: nothing to tell the host.
    if (result != 0) return result;
    if (uint8_t* record = GetFileInfo(fileRef)) {
        record[kFileRecordWrittenByPlugin] = 1;
        record[kFileRecordReservedCopy] = 0;
    }
    FileWritten(fileRef);
    AnnounceFileToItems(fileRef);
    return result;
}

}  // namespace title
