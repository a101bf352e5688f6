// Preference records stored per file type and list number, one file each in
// the user's configuration folder.
#pragma once

#include <cstdint>

// 0 when stored (the file is replaced only once the new one is complete).
int32_t StorePreferenceRecord(uint32_t type, int32_t listNumber, const uint8_t* record, int32_t size);
// 0 when a record of exactly `size` bytes was stored and copied out; else 1.
int32_t FetchPreferenceRecord(uint32_t type, int32_t listNumber, uint8_t* record, int32_t size);
