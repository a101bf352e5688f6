// Operations on the title block: finding, adding and removing object records,
// closing polygons and locking the block while its records are walked.
#pragma once

#include <cstdint>

#include "host/memory.h"

namespace title {

// AppendRecord's result when the title already holds kMaxAppendedObjects.
constexpr int16_t kTitleFullError = 1;
// RemoveRecord's result for an index that names no record.
constexpr int16_t kNoSuchRecord = -1;

// Offset of record `index`: 40 for index 0 or less, else 40 plus the lengths
// of the records before it, found by walking their length fields.
int32_t RecordOffset(Handle title, int16_t index);
// The record's current address; valid while the block is locked or nothing
// moves memory.
uint8_t* RecordAt(Handle title, int16_t index);

// Copies the record (its length field gives its size) to the end. 0, or
// kTitleFullError at 100 objects, or the host's memory error; the title is
// unchanged on failure. The caller keeps the record handle.
int16_t AppendRecord(Handle title, Handle record);
// Inserts a copy of the record before record `index`; an index at or past
// the end appends. Inserting does not check the 100-object limit.
int16_t InsertRecord(Handle title, Handle record, int16_t index);
// Removes record `index`: 0, or kNoSuchRecord when no record has that index
// (negative indices included).
int16_t RemoveRecord(Handle title, int16_t index);

// Appends a copy of the first point when the last differs from it: 1 when a
// point was added, 0 when the polygon was closed already (or cannot grow).
uint8_t ClosePolygon(Handle polygon);

// LockTitle saves the block's state, moves it high, makes it unpurgeable and
// locks it; RestoreTitle puts the saved state back.
uint8_t LockTitle(Handle title);
void RestoreTitle(Handle title, uint8_t savedState);

// Header fields of a title block.
int32_t TitleTotalSize(Handle title);
int16_t TitleObjectCount(Handle title);

}  // namespace title
