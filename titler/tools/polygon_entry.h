// Private to titler/tools: the polygon entry block, kept in a host block the
// Title window record holds while a polygon is entered (it never leaves the
// process).
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "window/title_window_record.h"

namespace title {

constexpr int16_t kPolygonEntryPoints = 100;
// A press at this many points ends the entry.
constexpr int16_t kFullPolygonEntry = 99;

struct PolygonEntry {
    POINT points[kPolygonEntryPoints];   // window coordinates
    int16_t tool;                        // 6 framed, 7 filled
    int16_t count;
    POINT rubberEnd;                     // the rubber line's end as last drawn
};

// The first press of a polygon tool: a new entry of one point, the mouse captured.
void StartPolygon(HWND window, TitleWindowRecord& record, POINT point, int16_t tool);
PolygonEntry* EntryOf(const TitleWindowRecord& record);

}  // namespace title
