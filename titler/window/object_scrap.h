// The object scrap block (a 16-bit count, then whole object records in
// title order): made from the selection, and its records put back into a
// title in front of or behind every other object.
#pragma once

#include <cstdint>

#include "host/memory.h"
#include "platform/types.h"
#include "window/title_window_record.h"

namespace title {

constexpr int32_t kScrapCountSize = 2;
// Where a record that would land outside the frame is put instead.
constexpr int16_t kOutsideLandingCorner = 5;

// A new block of the selected records, or null when it cannot be made.
Handle ExtractSelection(TitleWindowRecord& record);
// Appends (in front) or inserts at the front of the list (behind) each
// record of the block, selected and moved by (dx, dy); a record whose moved
// bounds miss the frame lands with its top-left corner at (5, 5). Stops at
// the first record the title cannot take.
void AppendRecords(HWND window, Handle block, int16_t dx, int16_t dy);
void InsertRecordsAtFront(HWND window, Handle block, int16_t dx, int16_t dy);
// Removes every selected object, invalidating each one's area.
void DeleteSelected(HWND window, TitleWindowRecord& record);

}  // namespace title
