// Layout of the 22-byte clip information record and the bytes of the host's
// file record that XGETINFO writes.
#pragma once

#include <cstdint>

namespace clip_info {

constexpr int kSize = 22;
constexpr int kFrame = 0;          // rectangle
constexpr int kColorsLong = 8;     // 0x00FFFFFF when read
constexpr int kDepthShort = 12;    // 32 when read
constexpr int kFlagShort = 14;     // always 1

constexpr int32_t kReadColors = 0x00FFFFFF;
constexpr int16_t kReadDepth = 32;
constexpr int16_t kFlag = 1;

// The host's file record.
constexpr int kHostCopy = 292;               // the 22 bytes above
constexpr int kHostWrittenByPlugin = 322;    // 1 when header byte 31 is 0
constexpr int kHostReservedCopy = 325;       // header byte 31
constexpr int kHostFlags = 331;              // bit 0 cleared
constexpr uint8_t kHostFlagBit = 0x01;

}  // namespace clip_info
