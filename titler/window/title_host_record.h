// The host window record of a Title window: 50 bytes the host reads to find
// the window's kind, its size limits and its Title window record.
#pragma once

#include <cstdint>

#include "host/memory.h"
#include "platform/types.h"

namespace title {

constexpr int32_t kHostRecordSize = 50;
constexpr int32_t kHostRecordSignatureOffset = 0;   // long "Vorp"
constexpr int32_t kHostRecordKindOffset = 4;        // long "TITL"
constexpr int32_t kHostRecordLimitsOffset = 8;      // min width, min height, max width, max height
// The Title window record's handle. Handles are 8 bytes in this process, so
// it takes offsets 34 to 41, inside the record, stored unaligned.
constexpr int32_t kHostRecordWindowRecordOffset = 34;

constexpr uint32_t kHostRecordSignature = 0x566F7270;   // "Vorp"
constexpr uint32_t kTitleHandlerCode = 0x5449544C;      // "TITL"

// A cleared record with the signature, kind, limits and window record; 0
// when memory is short.
Handle NewTitleHostRecord(Handle windowRecord, const RECT& sizeLimits);
Handle HostRecordWindowRecord(Handle hostRecord);

}  // namespace title
