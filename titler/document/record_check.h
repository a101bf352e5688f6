// Checks that a title's bytes hold together before anything walks its
// records: the header's size and count agree with records that tile the
// block exactly, each record as long as its type needs.
#pragma once

#include <cstdint>

namespace title {

enum class TitleCheck {
    kGood,
    kTooShort,          // fewer bytes than a header
    kWrongTag,
    kWrongVersion,
    kSizeMismatch,      // the stated total size is not the size of the bytes
    kBadCount,          // a negative object count
    kRecordPastEnd,     // a record, or its length field, runs past the end
    kRecordTooShort,    // a length below its type's minimum
    kBadPolygonLength,  // (length - 80) not a whole number of points
    kBadTextLength,     // length disagrees with the character and entry counts
    kTrailingBytes,     // bytes left over after the last counted record
};

// The smallest length a record of `type` may have: a polygon needs one
// point, a text record its fixed part, every other type the common part.
int32_t MinimumRecordLength(int16_t type);

// Checks one record of `available` bytes at `record`; `available` is at
// least 6 (type and length).
TitleCheck CheckRecord(const uint8_t* record, int32_t available);

// Checks a whole title of `size` bytes.
TitleCheck CheckTitle(const uint8_t* block, int32_t size);

// The same check, with where it failed: the record (from 0) and its offset
// for the record faults, the offset where the leftover bytes start for
// kTrailingBytes; -1 where no record is concerned.
struct TitleCheckAt {
    TitleCheck check = TitleCheck::kGood;
    int32_t record = -1;
    int32_t offset = -1;
};
TitleCheckAt CheckTitleAt(const uint8_t* block, int32_t size);

// A few words for messages.
const char* DescribeTitleCheck(TitleCheck result);

}  // namespace title
