// The host window record's bytes.
#include "window/title_host_record.h"

#include <cstring>

#include "document/title_format.h"

namespace title {

// Builds and reads the block that ties a window to its Title window record. NewTitleHostRecord
// stores the record's handle, not its address, and HostRecordWindowRecord takes it out again.
Handle NewTitleHostRecord(Handle windowRecord, const RECT& sizeLimits) {
    Handle record = NewClearBlock(kHostRecordSize);
    if (record == nullptr) return nullptr;
    uint8_t* bytes = *record;
    WriteLong(bytes + kHostRecordSignatureOffset, static_cast<int32_t>(kHostRecordSignature));
    WriteLong(bytes + kHostRecordKindOffset, static_cast<int32_t>(kTitleHandlerCode));
    WriteRect(bytes + kHostRecordLimitsOffset, sizeLimits);
    // Offset 34 is not a multiple of 8, so the handle is copied bytewise, here and when it is
    // read.
    std::memcpy(bytes + kHostRecordWindowRecordOffset, &windowRecord, sizeof windowRecord);
    return record;
}

Handle HostRecordWindowRecord(Handle hostRecord) {
    // A shorter block may not reach the handle's bytes, so its size is tested before they are
    // read.
    if (hostRecord == nullptr || GetBlockSize(hostRecord) < kHostRecordSize) return nullptr;
    Handle windowRecord;
    std::memcpy(&windowRecord, *hostRecord + kHostRecordWindowRecordOffset, sizeof windowRecord);
    return windowRecord;
}

}  // namespace title
