// Field 0 and field 2 of the status line: the selection, a dragged object
// or polygon point, and the pointer's position, from the TEXT templates.
#include "dialogs/status_info.h"

#include <cmath>
#include <string>

#include "dialogs/status_constants.h"
#include "document/selection_queries.h"
#include "document/title_format.h"
#include "document/title_records.h"
#include "host/dispatch.h"
#include "host/strings.h"
#include "window/resource_scope.h"
#include "window/text_resource.h"
#include "window/title_window.h"

namespace title {
namespace {

using namespace status;

// The length travels beside the pointer, so an empty string is still a valid call; ClearStatusLine
// blanks the fields this way.
void WriteField(int32_t field, const std::string& text) {
    HostDispatch(kStatusSelector, kSetStatusField,
                 {field, HostPointerArg(text.data()), static_cast<HostArg>(text.size()), 0});
}

// When the template yields no text, nothing is sent and the field keeps what it showed.
void WriteTemplate(int32_t field, int16_t id, std::initializer_list<TextArgument> arguments) {
    const auto text = TextResourceString(id, arguments);
    if (text) WriteField(field, *text);
}

RECT Ordered(RECT r) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    return r;
}

// The type is an offset into the string list: type 3 reads string 100 + 3 = 103. The zeroed buffer
// leaves the name empty if the lookup writes nothing.
std::string TypeName(int16_t type) {
    char name[256] = {};
    GetIndexedString(name, kStringList, static_cast<int16_t>(kTypeNameBase + type));
    return name;
}

// TEXT 19009 for a line from (left, top) to (right, bottom), or TEXT 19008
// for any other type with `bounds` ordered.
void WriteObjectInfo(int16_t type, const RECT& bounds) {
    const std::string name = TypeName(type);
    if (type == kTypeLine) {
        // Doubles hold the squares, since 50000 squared is already past 32 bits. The cast drops
        // the fraction: from (0, 0) to (10, 10) the root is 14.14 and 14 is shown.
        const double dx = bounds.right - bounds.left;
        const double dy = bounds.bottom - bounds.top;
        const auto length = static_cast<int32_t>(std::sqrt(dx * dx + dy * dy));
        WriteTemplate(kSelectionField, kLineTemplate,
                      {name.c_str(), int32_t{bounds.left}, int32_t{bounds.top}, int32_t{bounds.right},
                       int32_t{bounds.bottom}, length});
        return;
    }
    // Width and height are plain differences, so unordered bounds would show negative sizes.
    WriteTemplate(kSelectionField, kObjectTemplate,
                  {name.c_str(), int32_t{bounds.left}, int32_t{bounds.top}, int32_t{bounds.right - bounds.left},
                   int32_t{bounds.bottom - bounds.top}});
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

void ResetStatusCache(TitleWindowRecord& record) {
    // This kind matches none of the early-return tests in ShowSelectionInfo, so it alone forces
    // the next write.
    record.statusCache.kind = kNothingShown;
    record.statusCache.count = 0;
    record.statusCache.type = 0;
    record.statusCache.rect = RECT{kResetBound, kResetBound, kResetBound, kResetBound};
}

void ShowSelectionInfo(TitleWindowRecord& record) {
    if (record.title == nullptr) return;
    ResourceScope resources(record.resourceFile);
    StatusCache& cache = record.statusCache;
    const int16_t count = SelectedCount(record.title);
    if (count == 0) {
        if (cache.kind == kNoSelection) return;
        cache.kind = kNoSelection;
        WriteTemplate(kSelectionField, kNoSelectionTemplate, {});
        return;
    }
    if (count != 1) {
        // The text holds only the count, so swapping two selected objects for two others needs no
        // write, while going from 2 to 3 does.
        if (cache.kind == kSeveral && cache.count == count) return;
        cache.kind = kSeveral;
        cache.count = count;
        WriteTemplate(kSelectionField, kCountTemplate, {int32_t{count}});
        return;
    }
    const int16_t index = FirstSelectedIndexIn(record.title);
    if (index == kNoObject) return;   // a count the flags do not bear out
    const uint8_t* object = RecordAt(record.title, index);
    const int16_t type = ReadShort(object + kObjType);
    RECT bounds = ReadRect(object + kObjBounds);
    if (type != kTypeLine) bounds = Ordered(bounds);   // a line shows its start and end as stored
    // Type is part of the test because the text names it: another object with equal bounds but a
    // different type must be written.
    if (cache.kind == kOneObject && cache.type == type && SameRect(cache.rect, bounds)) return;
    cache.kind = kOneObject;
    cache.type = type;
    cache.rect = bounds;
    WriteObjectInfo(type, bounds);
}

void ShowDragInfo(HWND, TitleWindowRecord& record, int16_t type, RECT bounds) {
    {
        ResourceScope resources(record.resourceFile);
        WriteObjectInfo(type, Ordered(bounds));
    }
    // Field 0 now holds drag text the cache does not describe. Without the reset, an object put
    // back at its old bounds would match the cache and ShowSelectionInfo would leave the drag text
    // standing.
    ResetStatusCache(record);
}

void ShowPointInfo(TitleWindowRecord& record, int16_t x, int16_t y) {
    {
        ResourceScope resources(record.resourceFile);
        WriteTemplate(kSelectionField, kPointTemplate, {int32_t{x}, int32_t{y}});
    }
    ResetStatusCache(record);
}

void ShowCursorPosition(HWND window, POINT point) {
    const TitleWindowRecord* record = TitleRecordOf(window);
    ResourceScope resources(record != nullptr ? record->resourceFile : int16_t{0});
    const POINT offset = WindowToTitleOffset(window);
    // The offset is added: client x 100 with an offset of -20 shows as 80. Field 2 has no cache,
    // so repeated positions are written again.
    WriteTemplate(kCursorField, kCursorTemplate, {int32_t{point.x + offset.x}, int32_t{point.y + offset.y}});
}

void ClearStatusLine(TitleWindowRecord& record) {
    for (int32_t field = kSelectionField; field <= kCursorField; ++field) WriteField(field, std::string());
    // With kNoSelection still cached, ShowSelectionInfo would take the blanked field 0 for current
    // and leave it empty.
    ResetStatusCache(record);
}

}  // namespace title
