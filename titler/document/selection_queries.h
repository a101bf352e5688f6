// The selection as the records hold it (bit 6 of each record's state byte and
// the header's selected count), and the questions menus, keys and tools ask
// about it. These forms take the title block; the Title window's forms pass
// its title and editing state on.
#pragma once

#include <array>
#include <cstdint>

#include "host/memory.h"
#include "platform/types.h"

namespace title {

// IsSelectedIn's answer for a selected object.
constexpr int16_t kSelectedAnswer = 0x4001;
constexpr int16_t kNoObject = -1;

// ---- The flag of one record ----
bool IsObjectSelected(const uint8_t* object);
void MarkObjectSelected(uint8_t* object);
void ClearObjectSelected(uint8_t* object);
// Flips the flag; true when the object is selected afterwards.
bool FlipObjectSelected(uint8_t* object);

// ---- The header's selected count ----
int16_t SelectedCount(Handle title);
void SetSelectedCount(Handle title, int16_t count);
void SelectionAdd(Handle title);      // count + 1
void SelectionRemove(Handle title);   // count − 1

// Clears every flag and the count.
void ClearAllSelected(Handle title);
// Sets every flag; the count becomes the object count.
void MarkAllSelected(Handle title);

// ---- Counting the selected records ----
enum SummaryIndex : int {
    kSummaryText = 0,             // types 1, 2
    kSummarySmoothPolygons = 1,   // polygons with the smoothed flag
    kSummaryPlainPolygons = 2,    // polygons without it
    kSummaryShapes = 3,           // types 4 to 11
    kSummaryFramed = 4,           // types 3, 4, 6, 8, 10
    kSummaryAll = 5,
    kSummarySize = 6,
};
using SelectionCounts = std::array<int16_t, kSummarySize>;
SelectionCounts SummarizeSelection(Handle title);

// ---- Queries; "none" is kNoObject, an empty title answers none ----
int16_t FirstSelectedIndexIn(Handle title);
// The index when exactly one record is selected.
int16_t SingleSelectedIndexIn(Handle title);
int16_t SingleSelectedTypeIn(Handle title);
int16_t IsSelectedIn(Handle title, int16_t index);

// The area in which a press grabs a selected object, in title coordinates:
// its ordered bounds widened by 4 on each side, or for framed types by pen
// width + 4 across and pen height + 4 down.
RECT HandleArea(const uint8_t* object);
// The first selected object, in record order, other than animated text,
// whose handle area holds the point (title coordinates).
int16_t SelectedObjectAtTitlePoint(Handle title, POINT point);

// Union of the selected objects' ordered bounds; (0, 0, 0, 0) when none is
// selected.
RECT SelectedBoundsIn(Handle title);
// 1 when every selected object's ordered bounds, a zero width or height
// counted as 1, moved by (dx, dy) still meet the title's frame.
uint8_t SelectionStaysInsideIn(Handle title, int16_t dx, int16_t dy);
// 1 when some object's shadow or object paint has a start stop of
// transparency 100 (only asked when the window shows a background clip).
uint8_t AnyClearStartStopIn(Handle title);

// An object's bounds ordered so that left <= right and top <= bottom (lines
// keep theirs unordered in the record).
RECT OrderedBounds(const uint8_t* object);
// Ordered bounds with a zero width or height widened to 1, as the marquee
// and move checks count them.
RECT MeetingBounds(const uint8_t* object);

}  // namespace title
