// CharWidthTable: the advance widths of codes 0..255 of one realised font,
// kept in a host block by whoever built it (an edit record or a renderer
// pass) and freed by that owner.
#pragma once

#include "document/fixed_point.h"
#include "host/memory.h"
#include "platform/types.h"

#include <cstdint>

namespace text {

constexpr int kWidthTableEntries = 256;
constexpr int16_t kFullWidthEntry = 131;  // double-byte advance in Shift-JIS fonts
constexpr int16_t kEmWidthEntry = 'm';    // the unit of tracking
constexpr int16_t kWideLetterEntry = 'W'; // minimum length of a text box
constexpr int32_t kUnitWidthScale = 256;  // width scale that leaves widths unchanged

struct CharWidthTable {
    int16_t widths[kWidthTableEntries];
    int32_t widthScale; // 1/256 units applied to every width taken from the table
    int32_t reserved;   // also 256, as the table is built
};
static_assert(sizeof(CharWidthTable) == 520);

// The table's width of `entry` as 16.16, times the width scale.
inline Fixed ScaledWidth(const CharWidthTable& table, int entry) {
    return static_cast<Fixed>(static_cast<int64_t>(table.widths[entry]) * table.widthScale *
                              (kFixedOne / kUnitWidthScale));
}

// The table inside its block (valid while nothing moves memory).
inline const CharWidthTable& WidthTableOf(Handle block) {
    return *reinterpret_cast<const CharWidthTable*>(*block);
}

// A new table for the font selected in `dc`, or 0 when the block cannot be had.
Handle BuildCharWidthTable(HDC dc);

} // namespace text
