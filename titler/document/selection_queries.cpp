// Selection flags, the selected count and the selection queries, each a walk
// over the title's records.
#include "document/selection_queries.h"

#include <algorithm>

#include "document/object_walks.h"
#include "document/title_format.h"

namespace title {

namespace {

constexpr int kHandleMargin = 4;
constexpr int16_t kClearTransparency = 100;

// Guards the functions that read or write header fields directly. The walks make the same test
// themselves.
bool HasHeader(Handle title) {
    return title != nullptr && *title != nullptr && GetBlockSize(title) >= kHeaderSize;
}

int16_t TypeOf(const uint8_t* object) { return ReadShort(object + kObjType); }

}  // namespace

// This and the three functions after it deal with the flag in the record alone. The count in the
// header is separate, so a caller that changes a flag must also call SelectionAdd, SelectionRemove
// or SetSelectedCount.
bool IsObjectSelected(const uint8_t* object) { return (object[kObjState] & kStateSelected) != 0; }
void MarkObjectSelected(uint8_t* object) { object[kObjState] = static_cast<uint8_t>(object[kObjState] | kStateSelected); }
void ClearObjectSelected(uint8_t* object) {
    object[kObjState] = static_cast<uint8_t>(object[kObjState] & ~kStateSelected);
}
bool FlipObjectSelected(uint8_t* object) {
    object[kObjState] = static_cast<uint8_t>(object[kObjState] ^ kStateSelected);
    return IsObjectSelected(object);
}

// Gives the stored count without looking at the records, so it is right as long as flags and count
// are changed together.
int16_t SelectedCount(Handle title) { return HasHeader(title) ? ReadShort(*title + kHdrSelectedCount) : 0; }
void SetSelectedCount(Handle title, int16_t count) {
    if (HasHeader(title)) WriteShort(*title + kHdrSelectedCount, count);
}
void SelectionAdd(Handle title) { SetSelectedCount(title, static_cast<int16_t>(SelectedCount(title) + 1)); }
void SelectionRemove(Handle title) { SetSelectedCount(title, static_cast<int16_t>(SelectedCount(title) - 1)); }

// Clearing the flag inside a walk over selected records is fine, because the walk tests the flag
// before the callback and then moves on by the record's length.
void ClearAllSelected(Handle title) {
    WalkTitleWith(title, WalkScope::kSelectedObjects, [](uint8_t* object, int16_t) {
        ClearObjectSelected(object);
        return kWalkNext;
    });
    SetSelectedCount(title, 0);
}

void MarkAllSelected(Handle title) {
    WalkTitleWith(title, WalkScope::kAllObjects, [](uint8_t* object, int16_t) {
        MarkObjectSelected(object);
        return kWalkNext;
    });
    // The new count is taken from the object count, not from the walk. The header test is needed
    // here because the argument reads through the handle before SetSelectedCount can check it.
    if (HasHeader(title)) SetSelectedCount(title, ReadShort(*title + kHdrObjectCount));
}

// The counts overlap, so they do not add up to kSummaryAll: one selected polygon raises a polygon
// count and the total, and can raise the shape and framed counts too.
SelectionCounts SummarizeSelection(Handle title) {
    SelectionCounts counts{};
    WalkTitleWith(title, WalkScope::kSelectedObjects, [&counts](uint8_t* object, int16_t) {
        const int16_t type = TypeOf(object);
        if (IsTextType(type)) ++counts[kSummaryText];
        if (IsPolygonType(type)) {
            ++counts[(object[kObjFlags] & kFlagSmooth) != 0 ? kSummarySmoothPolygons : kSummaryPlainPolygons];
        }
        // Relies on the order of the type numbers: a new type placed between these two would be
        // counted as a shape.
        if (type >= kTypeFramedRect && type <= kTypeFilledPolygon) ++counts[kSummaryShapes];
        if (IsFramedType(type)) ++counts[kSummaryFramed];
        ++counts[kSummaryAll];
        return kWalkNext;
    });
    return counts;
}

// The index counts all records, unselected ones included, so it can be passed to IsSelectedIn.
int16_t FirstSelectedIndexIn(Handle title) {
    int16_t found = kNoObject;
    WalkTitleWith(title, WalkScope::kSelectedObjects, [&found](uint8_t*, int16_t index) {
        found = index;
        return kWalkStop;
    });
    return found;
}

// Remembers the first hit and stops at the second. With records 2 and 5 selected, found is 2 but
// selected is 2 as well, so the answer is kNoObject.
int16_t SingleSelectedIndexIn(Handle title) {
    int16_t found = kNoObject;
    int selected = 0;
    WalkTitleWith(title, WalkScope::kSelectedObjects, [&](uint8_t*, int16_t index) {
        if (++selected == 1) found = index;
        return selected > 1 ? kWalkStop : kWalkNext;
    });
    return selected == 1 ? found : kNoObject;
}

int16_t SingleSelectedTypeIn(Handle title) {
    int16_t type = kNoObject;
    int selected = 0;
    WalkTitleWith(title, WalkScope::kSelectedObjects, [&](uint8_t* object, int16_t) {
        if (++selected == 1) type = TypeOf(object);
        return selected > 1 ? kWalkStop : kWalkNext;
    });
    return selected == 1 ? type : kNoObject;
}

// Walks all objects because the index counts unselected ones too. An index that matches no record
// gives 0, the same as an unselected object.
int16_t IsSelectedIn(Handle title, int16_t index) {
    int16_t answer = 0;
    WalkTitleWith(title, WalkScope::kAllObjects, [&](uint8_t* object, int16_t at) {
        if (at != index) return kWalkNext;
        answer = IsObjectSelected(object) ? kSelectedAnswer : 0;
        return kWalkStop;
    });
    return answer;
}

// The stored corners may be in either order: left 30, top 40, right 10, bottom 20 comes out as 10,
// 20, 30, 40. The record itself is not changed.
RECT OrderedBounds(const uint8_t* object) {
    const RECT b = ReadRect(object + kObjBounds);
    return RECT{std::min(b.left, b.right), std::min(b.top, b.bottom), std::max(b.left, b.right),
                std::max(b.top, b.bottom)};
}

// Gives a flat box one unit of size, so that a vertical line at 50 covers 50 to 51. With no width
// it could not pass the strict overlap test in SelectionStaysInsideIn.
RECT MeetingBounds(const uint8_t* object) {
    RECT r = OrderedBounds(object);
    if (r.right == r.left) r.right = static_cast<int16_t>(r.right + 1);
    if (r.bottom == r.top) r.bottom = static_cast<int16_t>(r.bottom + 1);
    return r;
}

// Widens the ordered bounds by the handle margin, and for framed types by the full pen size too. A
// 3 by 2 pen on bounds 10, 10, 20, 20 gives 7 across and 6 down, so the area is 3, 4, 27, 26.
RECT HandleArea(const uint8_t* object) {
    const RECT r = OrderedBounds(object);
    int across = kHandleMargin;
    int down = kHandleMargin;
    if (IsFramedType(TypeOf(object))) {
        across += ReadShort(object + kObjPenWidth);
        down += ReadShort(object + kObjPenHeight);
    }
    return RECT{static_cast<int16_t>(r.left - across), static_cast<int16_t>(r.top - down),
                static_cast<int16_t>(r.right + across), static_cast<int16_t>(r.bottom + down)};
}

// Returns the first match in record order, so where selected objects overlap it is the one drawn
// earliest. Animated text is passed over.
int16_t SelectedObjectAtTitlePoint(Handle title, POINT point) {
    int16_t found = kNoObject;
    WalkTitleWith(title, WalkScope::kSelectedObjects, [&](uint8_t* object, int16_t index) {
        if (TypeOf(object) == kTypeAnimatedText) return kWalkNext;
        const RECT area = HandleArea(object);
        // The left and top edges belong to the area, the right and bottom edges do not.
        if (point.x < area.left || point.x >= area.right || point.y < area.top || point.y >= area.bottom) {
            return kWalkNext;
        }
        found = index;
        return kWalkStop;
    });
    return found;
}

// The first box is taken as it is, because a union starting from zeros would always reach to the
// origin. With nothing selected the result is all zeros.
RECT SelectedBoundsIn(Handle title) {
    RECT united{0, 0, 0, 0};
    bool first = true;
    WalkTitleWith(title, WalkScope::kSelectedObjects, [&](uint8_t* object, int16_t) {
        const RECT r = OrderedBounds(object);
        if (first) {
            united = r;
            first = false;
        } else {
            united = RECT{std::min(united.left, r.left), std::min(united.top, r.top),
                          std::max(united.right, r.right), std::max(united.bottom, r.bottom)};
        }
        return kWalkNext;
    });
    return united;
}

// Asks whether each selected object would still overlap the frame after the move; lying partly
// outside is allowed. The first object that fails ends the walk. Without a header or a selection
// the answer is 1.
uint8_t SelectionStaysInsideIn(Handle title, int16_t dx, int16_t dy) {
    if (!HasHeader(title)) return 1;
    const RECT frame = ReadRect(*title + kHdrFrame);
    uint8_t inside = 1;
    WalkTitleWith(title, WalkScope::kSelectedObjects, [&](uint8_t* object, int16_t) {
        const RECT r = MeetingBounds(object);
        // Moved bounds computed wide, so a far move cannot wrap back into the frame.
        const int32_t left = r.left + dx, top = r.top + dy, right = r.right + dx, bottom = r.bottom + dy;
        // Touching an edge is not overlap. With a frame 0 to 640 wide, an object from 630 to 650
        // may move 9 to the right, but after 10 its left edge is at 640 and it no longer meets the
        // frame.
        const bool meets = std::max<int32_t>(left, frame.left) < std::min<int32_t>(right, frame.right) &&
                           std::max<int32_t>(top, frame.top) < std::min<int32_t>(bottom, frame.bottom);
        if (meets) return kWalkNext;
        inside = 0;
        return kWalkStop;
    });
    return inside;
}

// Looks at the whole title, selected or not, and stops at the first object whose own paint or
// shadow paint has a start stop transparency of exactly 100.
uint8_t AnyClearStartStopIn(Handle title) {
    uint8_t found = 0;
    WalkTitleWith(title, WalkScope::kAllObjects, [&found](uint8_t* object, int16_t) {
        const int transparency = kPaintStart + kStopTransparency;
        if (ReadShort(object + kObjShadowPaint + transparency) == kClearTransparency ||
            ReadShort(object + kObjPaint + transparency) == kClearTransparency) {
            found = 1;
            return kWalkStop;
        }
        return kWalkNext;
    });
    return found;
}

}  // namespace title
