// Titles of given objects in Title windows, for the command and key tests.
#include "command_test_support.h"

#include <cstdio>

#include "document/record_builder.h"
#include "document/selection_queries.h"
#include "document/title_format.h"
#include "document/title_records.h"
#include "host/plugin_messages.h"
#include "platform/user.h"
#include "plugin/title_entry.h"
#include "title_test_support.h"

namespace window_test {

// Turns lists of object descriptions into titles, opens them in windows, and gives the tests their
// means to send commands and read results. BuildTitle makes a record per description, appends it
// and hands the finished block to the caller, who must dispose of it. OpenObjects takes that title
// through a file, so a window loads it by the normal route. The readers fetch the title from the
// window's record at every call, so they see what the last command left.
Handle BuildTitle(const std::vector<ObjectSpec>& objects) {
    Handle title = title_test::EmptyTitle();
    for (const ObjectSpec& spec : objects) {
        Handle record = nullptr;
        if (title::IsPolygonType(spec.type)) {
            // Polygons are built from their points alone; the bounds in the description are not
            // used.
            record = title::NewPolygonRecord(spec.type, spec.points);
        } else if (title::IsTextType(spec.type)) {
            const title::TextCharacter hi[] = {{'H', 0}, {'i', 0}};
            record = title::NewTextRecord(spec.type, spec.bounds, title::TextContent{0, 36, 0, 0, "Arial", 0, 0, hi});
        } else {
            record = title::NewShapeRecord(spec.type, spec.bounds);
        }
        // Pen and flags are written over whatever the builders set, for all types alike, and
        // before the record is appended.
        title::WriteShort(*record + title::kObjPenWidth, spec.penWidth);
        title::WriteShort(*record + title::kObjPenHeight, spec.penHeight);
        (*record)[title::kObjFlags] = spec.flags;
        title::AppendRecord(title, record);
        // The record still belongs to this loop after the append, so it is freed in every round.
        DisposeBlock(record);
    }
    return title;
}

HWND CommandTest::OpenObjects(const std::vector<ObjectSpec>& objects, const std::string& name) {
    Handle title = BuildTitle(objects);
    const auto path = WriteTitle(name, title);
    DisposeBlock(title);
    const HWND window = OpenFile(path);
    // Focus and the messages it causes are dealt with before the test starts. A failed open
    // returns 0, which the tests check for.
    if (window != 0) {
        SetFocus(window);
        DispatchPending();
    }
    return window;
}

uint8_t CommandTest::Command(HWND window, int32_t command) {
    PluginMessage message;
    message.code = kMenuCommandMessage;
    message.longAt4 = command;
    const auto result = static_cast<uint8_t>(XMESSAGE(window, &message));
    // Messages the command posted are handled before the caller reads the records.
    DispatchPending();
    return result;
}

void CommandTest::Select(HWND window, const std::vector<int16_t>& indices) {
    Handle title = Record(window).title;
    // The old selection goes first, then flag and count are set together for each index. Indices
    // must not repeat, or the count would be raised twice for one flag.
    title::ClearAllSelected(title);
    for (int16_t index : indices) {
        title::MarkObjectSelected(title::RecordAt(title, index));
        title::SelectionAdd(title);
    }
}

std::vector<int16_t> CommandTest::SelectedIndices(HWND window) {
    std::vector<int16_t> indices;
    Handle title = Record(window).title;
    for (int16_t i = 0; i < title::TitleObjectCount(title); ++i)
        if (title::IsObjectSelected(title::RecordAt(title, i))) indices.push_back(i);
    // Every reading of the selection also checks that the header's count agrees with the flags.
    EXPECT_EQ(title::SelectedCount(title), static_cast<int16_t>(indices.size())) << "the count follows the flags";
    return indices;
}

int16_t CommandTest::ObjectCount(HWND window) { return title::TitleObjectCount(Record(window).title); }

int16_t CommandTest::TypeOf(HWND window, int16_t index) {
    return title::ReadShort(title::RecordAt(Record(window).title, index) + title::kObjType);
}

RECT CommandTest::BoundsOf(HWND window, int16_t index) {
    return title::ReadRect(title::RecordAt(Record(window).title, index) + title::kObjBounds);
}

std::vector<uint8_t> CommandTest::TitleBytes(HWND window) { return title_test::BlockBytes(Record(window).title); }

std::vector<uint8_t> CommandTest::RecordBytes(HWND window, int16_t index) {
    const uint8_t* object = title::RecordAt(Record(window).title, index);
    // The record's own length field says where it ends.
    return std::vector<uint8_t>(object, object + title::ReadLong(object + title::kObjLength));
}

std::string RectText(const RECT& r) {
    // Four numbers of up to 11 characters and 8 of punctuation need 53 bytes with the end mark, so
    // 64 is enough.
    char text[64];
    std::snprintf(text, sizeof text, "(%d, %d, %d, %d)", r.left, r.top, r.right, r.bottom);
    return text;
}

}  // namespace window_test
