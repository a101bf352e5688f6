// The Title window's forms of the selection queries and walks.
#include "window/selection.h"

#include "window/title_window.h"

namespace title {

// Answers selection questions for a window by handing its title to the walks and queries that work
// on a bare title handle. What is added here is the window's own state: an open text edit, the
// background clip, and the shift from window to title coordinates. The functions that take a
// window look up its record first and report no object when there is none.
void ForEachObject(TitleWindowRecord& record, void* context, WalkCallback callback) {
    ForEachObjectIn(record.title, callback, context);
}

void ForEachSelected(TitleWindowRecord& record, void* context, WalkCallback callback) {
    ForEachSelectedIn(record.title, callback, context);
}

void SelectionSummary(const TitleWindowRecord& record, int16_t counts[kSummarySize]) {
    const SelectionCounts summary = SummarizeSelection(record.title);
    for (int i = 0; i < kSummarySize; ++i) counts[i] = summary[i];
}

int16_t FirstSelectedIndex(const TitleWindowRecord& record) { return FirstSelectedIndexIn(record.title); }
int16_t SingleSelectedIndex(const TitleWindowRecord& record) { return SingleSelectedIndexIn(record.title); }
int16_t SingleSelectedType(const TitleWindowRecord& record) { return SingleSelectedTypeIn(record.title); }

uint8_t HasSelection(const TitleWindowRecord& record) {
    // SetSelection relies on this 0 to skip the exclusive-or pass that removes old handles; during
    // a text edit that pass would draw them instead.
    if (record.editingText != 0) return 0;
    return SelectedCount(record.title) > 0 ? 1 : 0;
}

int16_t IsSelected(const TitleWindowRecord& record, int16_t index) { return IsSelectedIn(record.title, index); }

int16_t SelectedObjectAt(HWND window, POINT point) {
    const TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr) return kNoObject;
    // The point arrives in window coordinates, while the object bounds are in title coordinates,
    // so it is shifted before the search.
    return SelectedObjectAtTitlePoint(record->title, WindowToTitlePoint(window, point));
}

uint8_t PointOnSelection(HWND window, POINT point) { return SelectedObjectAt(window, point) != kNoObject ? 1 : 0; }

void SelectedBounds(const TitleWindowRecord& record, RECT* out) { *out = SelectedBoundsIn(record.title); }

uint8_t SelectionStaysInside(const TitleWindowRecord& record, int16_t dx, int16_t dy) {
    return SelectionStaysInsideIn(record.title, dx, dy);
}

uint8_t AnyClearStartStop(const TitleWindowRecord& record) {
    if (record.backgroundClip == 0) return 0;
    return AnyClearStartStopIn(record.title);
}

}  // namespace title
