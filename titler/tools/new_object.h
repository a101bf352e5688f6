// Private to titler/tools: the record of a new object from the window's
// current paints, pen and shadow setting, and storing it in the title.
#pragma once

#include <cstdint>
#include <span>

#include "host/memory.h"
#include "platform/types.h"
#include "window/title_window_record.h"

namespace title {

// An 80-byte shape or line record, bounds in title coordinates. 0 without memory.
Handle NewToolRecord(HWND window, int16_t type, const RECT& bounds, POINT pen);
// A polygon record of the points (title coordinates) with the window's pen.
Handle NewToolPolygon(HWND window, int16_t type, std::span<const POINT> points);
// Undo snapshot and append; when it is stored the new object is drawn and
// selected alone. The record is freed and the window updated in every case.
void StoreNewObject(HWND window, TitleWindowRecord& record, Handle object);

}  // namespace title
