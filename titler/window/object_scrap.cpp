// ExtractSelection, AppendRecords, InsertRecordsAtFront and DeleteSelected.
#include "window/object_scrap.h"

#include "document/record_check.h"
#include "document/selection_queries.h"
#include "document/title_format.h"
#include "document/title_records.h"
#include "platform/gdi.h"
#include "tools/property_setter.h"
#include "window/selection.h"

namespace title {
namespace {

enum class Placement : uint8_t { kAppend, kInsertAtFront };

// Type and length: what CheckRecord needs to see of a record.
constexpr int32_t kRecordHeadSize = 6;

int32_t LengthOf(const uint8_t* object) { return ReadLong(object + kObjLength); }

struct Extraction {
    Handle block;
    int16_t count;
    bool failed;
};

// The offset that moves the record by (dx, dy), or to (5, 5) when the moved
// bounds would not meet the frame.
int32_t LandingOffset(const uint8_t* object, const RECT& frame, int16_t dx, int16_t dy) {
    RECT moved = MeetingBounds(object);
    OffsetRect(&moved, dx, dy);
    RECT common{};
    if (IntersectRect(&common, &moved, &frame)) return PackHalves(dx, dy);
    const RECT bounds = OrderedBounds(object);
    return PackHalves(static_cast<int16_t>(kOutsideLandingCorner - bounds.left),
                      static_cast<int16_t>(kOutsideLandingCorner - bounds.top));
}

void PutRecords(HWND window, Handle block, int16_t dx, int16_t dy, Placement placement) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr || record->title == nullptr || block == nullptr) return;
    Handle title = record->title;
    LockBlock(block);
    const int16_t count = ReadShort(*block);
    const RECT frame = ReadRect(*title + kHdrFrame);
    const int32_t size = GetBlockSize(block);
    int32_t at = kScrapCountSize;
    for (int16_t i = 0; i < count; ++i) {
        // The scrap may hold another program's bytes: a record that does not
        // hold together ends the paste.
        if (size - at < kRecordHeadSize || CheckRecord(*block + at, size - at) != TitleCheck::kGood) break;
        const int32_t length = LengthOf(*block + at);
        Handle copy = NewBlock(length);
        if (copy == nullptr) break;
        CopyBytes(*block + at, *copy, length);
        at += length;
        const int16_t index = placement == Placement::kAppend ? TitleObjectCount(title) : i;
        const int16_t stored =
            placement == Placement::kAppend ? AppendRecord(title, copy) : InsertRecord(title, copy, index);
        DisposeBlock(copy);
        if (stored != 0) break;
        uint8_t* object = RecordAt(title, index);
        MarkObjectSelected(object);
        SelectionAdd(title);
        MoveObject(object, LandingOffset(object, frame, dx, dy));
        InvalidateObject(window, RecordAt(title, index));
    }
    UnlockBlock(block);
}

}  // namespace

Handle ExtractSelection(TitleWindowRecord& record) {
    if (record.title == nullptr) return nullptr;
    Extraction extraction{NewBlock(kScrapCountSize), 0, false};
    if (extraction.block == nullptr) return nullptr;
    WalkTitleWith(record.title, WalkScope::kSelectedObjects, [&extraction](uint8_t* object, int16_t) {
        const int32_t length = LengthOf(object);
        const int32_t size = GetBlockSize(extraction.block);
        if (SetBlockSize(extraction.block, size + length) != 0) {
            extraction.failed = true;
            return kWalkStop;
        }
        CopyBytes(object, *extraction.block + size, length);
        ++extraction.count;
        return kWalkNext;
    });
    if (extraction.failed) {
        DisposeBlock(extraction.block);
        return nullptr;
    }
    // The selected count, as the records walked give it: a header whose
    // count disagrees with the flags cannot make the block claim records
    // it does not hold.
    WriteShort(*extraction.block, extraction.count);
    return extraction.block;
}

void AppendRecords(HWND window, Handle block, int16_t dx, int16_t dy) {
    PutRecords(window, block, dx, dy, Placement::kAppend);
}

void InsertRecordsAtFront(HWND window, Handle block, int16_t dx, int16_t dy) {
    PutRecords(window, block, dx, dy, Placement::kInsertAtFront);
}

void DeleteSelected(HWND window, TitleWindowRecord& record) {
    if (record.title == nullptr) return;
    while (SelectedCount(record.title) > 0) {
        const int16_t index = FirstSelectedIndexIn(record.title);
        if (index < 0) break;
        InvalidateObject(window, RecordAt(record.title, index));
        RemoveRecord(record.title, index);
        SelectionRemove(record.title);
    }
}

}  // namespace title
