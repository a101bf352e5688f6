// The record walks: each record handed to a callback whose result moves the
// walk on, skips a record, stops it or repeats the call.
#include "document/object_walks.h"

#include "document/title_format.h"

namespace title {

namespace {

// The length of the record at `offset` when it lies whole inside the block,
// else 0.
int32_t WholeRecordLength(Handle title, int32_t offset) {
    const int32_t size = GetBlockSize(title);
    if (offset < kHeaderSize || size - offset < kCommonSize) return 0;
    const int32_t length = ReadLong(*title + offset + kObjLength);
    if (length < kCommonSize || length > size - offset) return 0;
    return length;
}

bool IsRecordSelected(const uint8_t* object) { return (object[kObjState] & kStateSelected) != 0; }

}  // namespace

void WalkTitle(Handle title, WalkScope scope, WalkCallback callback, void* context) {
    if (title == nullptr || *title == nullptr || GetBlockSize(title) < kHeaderSize) return;
    const uint8_t savedState = GetBlockState(title);
    LockBlock(title);
    int16_t remaining = ReadShort(*title + kHdrObjectCount);
    int16_t index = 0;
    int32_t offset = kHeaderSize;
    // Moves past the current record; false when the next one is not whole.
    auto advance = [&]() {
        const int32_t length = WholeRecordLength(title, offset);
        if (length == 0) return false;
        offset += length;
        ++index;
        --remaining;
        return true;
    };
    while (remaining > 0 && WholeRecordLength(title, offset) != 0) {
        uint8_t* object = *title + offset;
        if (scope == WalkScope::kSelectedObjects && !IsRecordSelected(object)) {
            if (!advance()) break;
            continue;
        }
        const int16_t result = callback(object, index, context);
        if (result == kWalkStop) break;
        if (result == kWalkNext) {
            if (!advance()) break;
        } else if (result == kWalkSkipNext) {
            if (!advance()) break;
            if (remaining > 0 && !advance()) break;
        }
        // Any other result calls the callback again for the same record.
    }
    SetBlockState(title, savedState);
}

}  // namespace title
