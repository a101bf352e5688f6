// Title checks: every record is at least as long as its type needs and ends
// inside the block, and the records tile the block with nothing left over,
// so walks by length field never leave it.
#include "document/record_check.h"

#include "document/title_format.h"

namespace title {

namespace {

constexpr int32_t kTypeAndLength = kObjLength + 4;

// CheckRecord calls this once the length is known to cover the fixed part and fit the available
// bytes. Negative counts are refused before they reach the length formula, and the match must be
// exact, so spare bytes fail as well as missing ones.
TitleCheck CheckTextLength(const uint8_t* record, int32_t length) {
    const int16_t characters = ReadShort(record + kTextCharCount);
    const int16_t trailing = ReadShort(record + kTextTrailingCount);
    if (characters < 0 || trailing < 0) return TitleCheck::kBadTextLength;
    return length == TextRecordLength(characters, trailing) ? TitleCheck::kGood
                                                            : TitleCheck::kBadTextLength;
}

}  // namespace

// Types that are neither text nor polygon, unknown ones included, get the common size, so an
// unfamiliar type is not a fault by itself.
int32_t MinimumRecordLength(int16_t type) {
    if (IsTextType(type)) return kTextFixedSize;
    if (IsPolygonType(type)) return PolygonRecordLength(1);
    return kCommonSize;
}

TitleCheck CheckRecord(const uint8_t* record, int32_t available) {
    const int16_t type = ReadShort(record + kObjType);
    const int32_t length = ReadLong(record + kObjLength);
    // Every minimum is positive, so a zero or negative length stops here and the loop in
    // CheckTitleAt moves forward with each good record.
    if (length < MinimumRecordLength(type)) return TitleCheck::kRecordTooShort;
    if (length > available) return TitleCheck::kRecordPastEnd;
    // Points take 4 bytes each after the first 80: length 88 holds two, while 90 leaves 10 % 4 = 2
    // and fails.
    if (IsPolygonType(type) && (length - kPolyPoints) % 4 != 0)
        return TitleCheck::kBadPolygonLength;
    if (IsTextType(type)) return CheckTextLength(record, length);
    return TitleCheck::kGood;
}

TitleCheck CheckTitle(const uint8_t* block, int32_t size) { return CheckTitleAt(block, size).check; }

TitleCheckAt CheckTitleAt(const uint8_t* block, int32_t size) {
    if (size < kHeaderSize) return {TitleCheck::kTooShort};
    if (ReadLong(block + kHdrTag) != kTitleTag) return {TitleCheck::kWrongTag};
    if (ReadShort(block + kHdrVersion) != kFormatVersion) return {TitleCheck::kWrongVersion};
    if (ReadLong(block + kHdrTotalSize) != size) return {TitleCheck::kSizeMismatch};
    const int16_t count = ReadShort(block + kHdrObjectCount);
    if (count < 0) return {TitleCheck::kBadCount};
    int32_t offset = kHeaderSize;
    for (int16_t i = 0; i < count; ++i) {
        const int32_t available = size - offset;
        // A count larger than the records present ends here, with available at 0 once the block is
        // used up.
        if (available < kTypeAndLength) return {TitleCheck::kRecordPastEnd, i, offset};
        const TitleCheck record = CheckRecord(block + offset, available);
        if (record != TitleCheck::kGood) return {record, i, offset};
        // CheckRecord has held this length to available, so offset never passes size.
        offset += ReadLong(block + offset + kObjLength);
    }
    // Since offset is at most size here, a difference means leftover bytes. A count of 0 passes
    // only when size equals kHeaderSize.
    if (offset != size) return {TitleCheck::kTrailingBytes, -1, offset};
    return {TitleCheck::kGood};
}

const char* DescribeTitleCheck(TitleCheck result) {
    switch (result) {
        case TitleCheck::kGood: return "a good title";
        case TitleCheck::kTooShort: return "shorter than a title header";
        case TitleCheck::kWrongTag: return "not a title file";
        case TitleCheck::kWrongVersion: return "an unsupported title format version";
        case TitleCheck::kSizeMismatch: return "a stated size that is not the file's";
        case TitleCheck::kBadCount: return "a negative object count";
        case TitleCheck::kRecordPastEnd: return "a record running past the end";
        case TitleCheck::kRecordTooShort: return "a record shorter than its type needs";
        case TitleCheck::kBadPolygonLength: return "a polygon record of a broken length";
        case TitleCheck::kBadTextLength: return "a text record whose length disagrees with its counts";
        case TitleCheck::kTrailingBytes: return "bytes after the last record";
    }
    // Reached only by a value outside the enumeration, as each enumerator has its own case above.
    return "an unknown fault";
}

}  // namespace title
