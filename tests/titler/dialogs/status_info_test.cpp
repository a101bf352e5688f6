// Field 0 and field 2 of the status line as a Title window writes them:
// the texts for each kind of selection, the cache that keeps field 0 from
// being rewritten, the drag and point forms, and the cursor position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/status_info.h"
#include "document/record_builder.h"
#include "document/title_format.h"
#include "document/title_records.h"
#include "host/dispatch.h"
#include "host/memory.h"
#include "platform/user.h"
#include "window/title_window.h"
#include "window_test_support.h"

namespace window_test {
namespace {

using title::TitleWindowRecord;

// Checks the status line by setting up objects and selection bits in the window's record, calling
// the title functions and reading the fields back. ShowSelectionInfo compares what it would show
// with statusCache in the record and skips the write when they match. The drag, point and clear
// functions reset that cache, so the next selection text is written again. WriteField goes to the
// host directly and leaves the cache alone, which lets a case plant foreign text and see whether
// it survives.
void WriteField(int field, const std::string& text) {
    HostDispatch(kStatusSelector, kSetStatusField,
                 {field, HostPointerArg(text.data()), static_cast<HostArg>(text.size()), 0});
}

class StatusInfo : public TitleWindowTest {
protected:
    void SetUp() override {
        TitleWindowTest::SetUp();
        window_ = OpenNew();
        ASSERT_NE(window_, 0);
    }
    TitleWindowRecord& Rec() { return Record(window_); }
    // Appends an object and returns its index.
    int16_t Add(int16_t type, RECT bounds) {
        // Stores the bounds in the order given, so a case can append reversed rectangles and lines
        // drawn backwards.
        EXPECT_EQ(title_test::AppendShape(Rec().title, type, bounds), 0);
        return static_cast<int16_t>(title::TitleObjectCount(Rec().title) - 1);
    }
    int16_t AddText(RECT bounds) {
        const title::TextCharacter chars[] = {{'H', 0}, {'i', 0}};
        Handle text = title::NewTextRecord(title::kTypeText, bounds,
                                           {0, 24, 0, 0, "Arial", 0, 0, std::span<const title::TextCharacter>(chars)});
        EXPECT_EQ(title::AppendRecord(Rec().title, text), 0);
        DisposeBlock(text);
        return static_cast<int16_t>(title::TitleObjectCount(Rec().title) - 1);
    }
    // Clears every object's bit before setting the chosen ones, then stores the count, which is
    // kept apart from the bits and has to agree with them. The indices must be distinct, since the
    // count is the length of the list: {0, 2} gives 2.
    void Select(std::initializer_list<int16_t> indices) {
        for (int16_t i = 0; i < title::TitleObjectCount(Rec().title); ++i)
            title::RecordAt(Rec().title, i)[title::kObjState] &= static_cast<uint8_t>(~title::kStateSelected);
        for (int16_t i : indices) title::RecordAt(Rec().title, i)[title::kObjState] |= title::kStateSelected;
        title::WriteShort(*Rec().title + title::kHdrSelectedCount, static_cast<int16_t>(indices.size()));
    }
    HWND window_ = 0;
};

// For a line, the first two numbers of stored are its start and the last two its end; for other
// types they are two opposite corners in either order.
struct OneObjectCase {
    const char* name;
    int16_t type;
    RECT stored;
    const char* expected;
};

// One selected object of each form: a line shows its start and end as
// stored, every other type its ordered bounds.
TEST_F(StatusInfo, OneSelectedObjectShowsItsTypeAndGeometry) {
    // The first line spans 30 by 40, so its length is 50; the short one spans 3 by 3, about 4.24,
    // and shows 4. The rectangle {50, 45, 10, 5} is ordered to {10, 5, 50, 45}, hence a location
    // of 10, 5 and 40 by 40. The two long lines share a type and ordered bounds, so the second
    // text also shows that the cache tells a line's direction apart.
    const OneObjectCase cases[] = {
        {"line", title::kTypeLine, {10, 20, 40, 60},
         "Type: line.\rStart:x = 10, y = 20.\rEnd: x = 40, y = 60.\rLength: 50."},
        {"line drawn backwards", title::kTypeLine, {40, 60, 10, 20},
         "Type: line.\rStart:x = 40, y = 60.\rEnd: x = 10, y = 20.\rLength: 50."},
        {"line length truncated", title::kTypeLine, {0, 0, 3, 3},
         "Type: line.\rStart:x = 0, y = 0.\rEnd: x = 3, y = 3.\rLength: 4."},
        {"rectangle stored reversed", title::kTypeFilledRect, {50, 45, 10, 5},
         "Type: filled rectangle.\rLocation: x = 10, y = 5.\rWidth = 40, height = 40."},
        {"framed oval", title::kTypeFramedOval, {-5, 7, 20, 9},
         "Type: framed oval.\rLocation: x = -5, y = 7.\rWidth = 25, height = 2."},
        {"rounded rectangle", title::kTypeFilledRoundRect, {1, 2, 3, 4},
         "Type: filled rounded rectangle.\rLocation: x = 1, y = 2.\rWidth = 2, height = 2."},
    };
    for (const OneObjectCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Objects pile up in one title from case to case; selecting the new index alone drops the
        // previous one from the selection.
        const int16_t index = Add(c.type, c.stored);
        Select({index});
        title::ShowSelectionInfo(Rec());
        EXPECT_EQ(GetStatusField(0), c.expected);
        // Kind 3 goes with a single selected object, whose type is kept beside it.
        EXPECT_EQ(Rec().statusCache.kind, 3);
        EXPECT_EQ(Rec().statusCache.type, c.type);
    }
}

TEST_F(StatusInfo, TextAndPolygonsAreNamedByTheirStrings) {
    const int16_t text = AddText(RECT{30, 40, 130, 80});
    const POINT points[] = {{10, 10}, {60, 15}, {20, 50}};
    Handle polygon = title::NewPolygonRecord(title::kTypeFilledPolygon, points);
    ASSERT_EQ(title::AppendRecord(Rec().title, polygon), 0);
    DisposeBlock(polygon);
    Select({text});
    title::ShowSelectionInfo(Rec());
    EXPECT_EQ(GetStatusField(0), "Type: text.\rLocation: x = 30, y = 40.\rWidth = 100, height = 40.");
    // The polygon was appended after the text, so its index is 1.
    Select({1});
    title::ShowSelectionInfo(Rec());
    // The expected numbers are read from the stored record, not worked out from the points, so
    // this checks how the bounds are shown and not how they were derived. It relies on the bounds
    // being stored in order.
    const RECT bounds = title::ReadRect(title::RecordAt(Rec().title, 1) + title::kObjBounds);
    EXPECT_EQ(GetStatusField(0), "Type: filled polygon.\rLocation: x = " + std::to_string(bounds.left) +
                                     ", y = " + std::to_string(bounds.top) + ".\rWidth = " +
                                     std::to_string(bounds.right - bounds.left) + ", height = " +
                                     std::to_string(bounds.bottom - bounds.top) + ".");
}

// The types differ on purpose: with more than one object selected the text gives just the count.
TEST_F(StatusInfo, CountsAndNothingSelected) {
    Add(title::kTypeFilledRect, RECT{0, 0, 10, 10});
    Add(title::kTypeFramedOval, RECT{5, 5, 20, 20});
    Add(title::kTypeLine, RECT{1, 1, 9, 9});
    Select({0, 2});
    title::ShowSelectionInfo(Rec());
    EXPECT_EQ(GetStatusField(0), "2 objects selected");
    Select({0, 1, 2});
    title::ShowSelectionInfo(Rec());
    EXPECT_EQ(GetStatusField(0), "3 objects selected");
    Select({});
    title::ShowSelectionInfo(Rec());
    EXPECT_EQ(GetStatusField(0), "No objects selected");
}

// What the cache says is shown is not written again; a change of what is
// shown is. Another writer's text in the field tells which happened.
TEST_F(StatusInfo, FieldZeroIsRewrittenOnlyWhenItsContentChanges) {
    const int16_t rect = Add(title::kTypeFilledRect, RECT{0, 0, 10, 10});
    Add(title::kTypeLine, RECT{1, 1, 9, 9});
    // Each step is judged against the cache left by the one before it, so the order of the steps
    // matters.
    struct Step {
        const char* name;
        std::vector<int16_t> selected;
        RECT moveFirstTo;   // bounds of object 0 before the step
        bool rewritten;
    };
    const RECT same{0, 0, 10, 10};
    // Reversed, {12, 10, 2, 0} has the same ordered bounds as {2, 0, 12, 10} from the step before,
    // so nothing is rewritten. From two selected onwards the bounds stay put, and the number of
    // selected objects decides.
    const Step steps[] = {
        {"first one object", {rect}, same, true},
        {"the same again", {rect}, same, false},
        {"the object moved", {rect}, RECT{2, 0, 12, 10}, true},
        {"stored reversed, same ordered bounds", {rect}, RECT{12, 10, 2, 0}, false},
        {"two selected", {0, 1}, RECT{12, 10, 2, 0}, true},
        {"still two", {0, 1}, RECT{12, 10, 2, 0}, false},
        {"none", {}, RECT{12, 10, 2, 0}, true},
        {"none again", {}, RECT{12, 10, 2, 0}, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        title::WriteRect(title::RecordAt(Rec().title, 0) + title::kObjBounds, step.moveFirstTo);
        // Does by hand what Select does, because the step holds a vector and Select takes an
        // initializer list.
        for (int16_t i = 0; i < 2; ++i)
            title::RecordAt(Rec().title, i)[title::kObjState] &= static_cast<uint8_t>(~title::kStateSelected);
        for (int16_t i : step.selected) title::RecordAt(Rec().title, i)[title::kObjState] |= title::kStateSelected;
        title::WriteShort(*Rec().title + title::kHdrSelectedCount, static_cast<int16_t>(step.selected.size()));
        // Planted before each call: if the planted text is still there afterwards the write was
        // skipped, and any other text means field 0 was rewritten.
        WriteField(0, "someone else's");
        title::ShowSelectionInfo(Rec());
        EXPECT_EQ(GetStatusField(0) != "someone else's", step.rewritten) << GetStatusField(0);
    }
}

// A tool's drag shows the ordered rectangle, a line's start as its upper
// left corner, and leaves the cache reset so the selection shows again.
TEST_F(StatusInfo, DragInfoShowsTheOrderedBoundsAndResetsTheCache) {
    // Stored from (40, 60) to (10, 20), so the selection text starts at 40, 60 while the drag text
    // starts at the upper left corner, 10, 20.
    const int16_t line = Add(title::kTypeLine, RECT{40, 60, 10, 20});
    Select({line});
    title::ShowSelectionInfo(Rec());
    title::ShowDragInfo(window_, Rec(), title::kTypeLine, RECT{40, 60, 10, 20});
    EXPECT_EQ(GetStatusField(0), "Type: line.\rStart:x = 10, y = 20.\rEnd: x = 40, y = 60.\rLength: 50.");
    EXPECT_EQ(Rec().statusCache.kind, 0);
    // As a 16-bit signed number 0xF000 is -4096, the value each side of the rectangle takes on a
    // reset.
    EXPECT_EQ(Rec().statusCache.rect.left, static_cast<int16_t>(0xF000));
    EXPECT_EQ(Rec().statusCache.rect.bottom, static_cast<int16_t>(0xF000));
    // The selection has not changed since it was first shown, so without the reset this call would
    // find a match and leave the drag text standing.
    title::ShowSelectionInfo(Rec());
    EXPECT_EQ(GetStatusField(0), "Type: line.\rStart:x = 40, y = 60.\rEnd: x = 10, y = 20.\rLength: 50.");

    // The title holds no framed rectangle: type and bounds come from the arguments alone. {30, 25,
    // 5, 5} is ordered to {5, 5, 30, 25}, which is 25 wide and 20 high.
    title::ShowDragInfo(window_, Rec(), title::kTypeFramedRect, RECT{30, 25, 5, 5});
    EXPECT_EQ(GetStatusField(0), "Type: framed rectangle.\rLocation: x = 5, y = 5.\rWidth = 25, height = 20.");
}

TEST_F(StatusInfo, PointInfoShowsThePolygonPointAndResetsTheCache) {
    title::ShowSelectionInfo(Rec());
    // Kind 1 stands for nothing selected. The selection stays empty throughout, so the last text
    // appears again only because the point text reset the kind to 0.
    EXPECT_EQ(Rec().statusCache.kind, 1);
    title::ShowPointInfo(Rec(), 17, -3);
    EXPECT_EQ(GetStatusField(0), "Type: polygon point.\rLocation: x = 17, y = -3.");
    EXPECT_EQ(Rec().statusCache.kind, 0);
    title::ShowSelectionInfo(Rec());
    EXPECT_EQ(GetStatusField(0), "No objects selected");
}

// The function takes a window client point and takes the title's offset off it: origin.x + 12
// shows as 12.
TEST_F(StatusInfo, CursorPositionIsInTitleCoordinates) {
    const POINT origin = title::TitleToWindowOffset(window_);
    title::ShowCursorPosition(window_, POINT{static_cast<int16_t>(origin.x + 12), static_cast<int16_t>(origin.y + 34)});
    EXPECT_EQ(GetStatusField(2), "Cursor at: x = 12, y = 34");
    // Called directly, the function shows a point left of the title's origin as a negative number,
    // without clamping it or emptying the field.
    title::ShowCursorPosition(window_, POINT{static_cast<int16_t>(origin.x - 2), origin.y});
    EXPECT_EQ(GetStatusField(2), "Cursor at: x = -2, y = 0");
}

TEST_F(StatusInfo, ClearingEmptiesEveryFieldAndResetsTheCache) {
    for (int field = 0; field < 3; ++field) WriteField(field, "text " + std::to_string(field));
    // Fills the cache with the empty selection, kind 1, so that the zeros checked below are the
    // work of the clearing call.
    title::ShowSelectionInfo(Rec());
    title::ClearStatusLine(Rec());
    for (int field = 0; field < 3; ++field) EXPECT_EQ(GetStatusField(field), "") << field;
    EXPECT_EQ(Rec().statusCache.kind, 0);
    EXPECT_EQ(Rec().statusCache.count, 0);
    EXPECT_EQ(Rec().statusCache.type, 0);
    EXPECT_EQ(Rec().statusCache.rect.top, static_cast<int16_t>(0xF000));
}

TEST_F(StatusInfo, ClosingTheWindowEmptiesTheStatusLine) {
    title::ShowSelectionInfo(Rec());
    // Field 0 has to hold text before the window closes, or finding it empty afterwards would
    // prove nothing.
    ASSERT_EQ(GetStatusField(0), "No objects selected");
    Close(window_);
    EXPECT_EQ(GetStatusField(0), "");
}

// Gaining the focus starts the shared status line afresh; losing it keeps
// what is shown, field 0 brought up to date.
TEST_F(StatusInfo, FocusChangesRefreshTheStatusLine) {
    SetFocus(frame_);
    // Written while the frame has the focus, as another window sharing the line would do.
    // Regaining the focus has to replace field 0 even though the selection is still empty, so a
    // cache that still claimed that text was showing would not do.
    for (int field = 0; field < 3; ++field) WriteField(field, "another window's " + std::to_string(field));
    SetFocus(window_);
    EXPECT_EQ(GetStatusField(0), "No objects selected");
    EXPECT_EQ(GetStatusField(1), "");
    EXPECT_EQ(GetStatusField(2), "");
    // Planted so the last check can tell that losing the focus leaves field 2 alone.
    WriteField(2, "Cursor at: x = 1, y = 2");
    const int16_t rect = Add(title::kTypeFilledRect, RECT{0, 0, 10, 10});
    // ShowSelectionInfo is not called after this, so the rectangle's text in field 0 has to come
    // from the loss of focus.
    Select({rect});
    SetFocus(frame_);
    EXPECT_EQ(GetStatusField(0), "Type: filled rectangle.\rLocation: x = 0, y = 0.\rWidth = 10, height = 10.");
    EXPECT_EQ(GetStatusField(2), "Cursor at: x = 1, y = 2");
}

}  // namespace
}  // namespace window_test
