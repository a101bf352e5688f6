// The pointer-move handler: the status line follows the pointer and the
// pointer takes the shape of the current tool.
#include <optional>

#include "dialogs/status_constants.h"
#include "dialogs/status_info.h"
#include "document/selection_queries.h"
#include "document/title_format.h"
#include "document/title_records.h"
#include "host/cursors.h"
#include "host/dispatch.h"
#include "host/input.h"
#include "host/templates.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "text/editing/text_edit_record.h"
#include "tools/object_tools.h"
#include "window/resource_scope.h"
#include "window/selection.h"
#include "window/title_window.h"

namespace title {
namespace {

using namespace status;

// Updates the status line and the pointer's shape for the current mouse position. UpdatePointer
// splits the window into the title area, where ToolCursor chooses by tool, and the rest, where
// only the shadow panel has a cursor. The helpers return an empty optional when they have no shape
// to offer, and that travels up to become a false result with the pointer left untouched.
constexpr int16_t kArrowTool = 0;
constexpr int16_t kEyedropperTool = 1;
constexpr int16_t kTextTool = 3;
constexpr int16_t kVerticalOrientation = 1;

int16_t TextCursorFor(int16_t orientation) {
    return orientation == kVerticalOrientation ? kVerticalTextCursor : kTextCursor;
}

// The pointer's title area: right of the palette, in from the right and
// bottom by the scroll bars.
RECT PointerArea(HWND window, const TitleWindowRecord& record) {
    RECT area{};
    GetClientRect(window, &area);
    // The client area starts at 0, so with a palette 120 wide x 119 is outside and x 120 inside;
    // PtInRect counts the left and top edges but not the right and bottom ones.
    area.left = static_cast<int16_t>(area.left + record.paletteWidth);
    area.right = static_cast<int16_t>(area.right - kScrollBarAllowance);
    area.bottom = static_cast<int16_t>(area.bottom - kScrollBarAllowance);
    return area;
}

std::optional<int16_t> ArrowWhileEditing(HWND window, const TitleWindowRecord& record, POINT point) {
    // Both levels of the handle are tested before the edit record is read.
    if (record.editRecord == nullptr || *record.editRecord == nullptr) return std::nullopt;
    const text::TextEditRecord& edit = text::EditRecordOf(record.editRecord);
    // Converted on a copy, so the edit record keeps its box in title coordinates.
    RECT box = edit.box;
    TitleToWindowRect(window, &box);
    if (!PtInRect(&box, point)) return std::nullopt;
    return TextCursorFor(edit.orientation);
}

std::optional<int16_t> ArrowOverSelection(HWND window, const TitleWindowRecord& record, POINT point) {
    if (record.title == nullptr || SelectedCount(record.title) == 0) return std::nullopt;
    const int16_t index = SelectedObjectAt(window, point);
    // Must precede RecordAt, since kNoObject is not an index.
    if (index == kNoObject) return std::nullopt;
    const int16_t type = ReadShort(RecordAt(record.title, index) + kObjType);
    // Ctrl changes the shape only over selected text; other selected objects still show the move
    // cursor.
    if (type == kTypeText && IsKeyDown(kCtrlKey)) return kScaleTextCursor;
    return kMoveCursor;
}

int16_t TextToolCursor(HWND window, TitleWindowRecord& record, POINT point) {
    const int16_t index = ObjectAt(window, record, point);
    if (index != kNoObject) {
        const uint8_t* object = RecordAt(record.title, index);
        // Over existing text its own orientation decides; elsewhere the window's setting for new
        // text does.
        if (ReadShort(object + kObjType) == kTypeText) return TextCursorFor(ReadShort(object + kTextOrientation));
    }
    return TextCursorFor(record.textOrientation);
}

// The cursor of the current tool over the title area; none where the tool
// leaves the pointer as it is. Alt makes any tool count as the arrow.
std::optional<int16_t> ToolCursor(HWND window, TitleWindowRecord& record, bool editingText, POINT point) {
    const int16_t tool = IsKeyDown(kAltKey) ? kArrowTool : record.currentTool;
    switch (tool) {
        case kArrowTool:
            // During text editing the selection is not consulted, so outside the edit box the
            // arrow tool offers no cursor.
            return editingText ? ArrowWhileEditing(window, record, point) : ArrowOverSelection(window, record, point);
        case kEyedropperTool: return kEyedropperCursor;
        case kTextTool: return TextToolCursor(window, record, point);
        default: return kDrawCursor;   // the line and every shape tool
    }
}

void EmptyCursorField() {
    static const char kNothing[] = "";
    HostDispatch(kStatusSelector, kSetStatusField, {kCursorField, HostPointerArg(kNothing), 0, 0});
}

}  // namespace

bool UpdatePointer(HWND window, TitleWindowRecord& record, bool editingText) {
    // Lives to the end of the function, so the cursor is also set while the window's resource file
    // is in scope.
    ResourceScope resources(record.resourceFile);
    POINT point{};
    GetCursorPos(&point);
    // GetCursorPos gives screen coordinates, while the areas tested below are in client
    // coordinates.
    ScreenToClient(window, &point);
    ShowSelectionInfo(record);

    std::optional<int16_t> cursor;
    const RECT area = PointerArea(window, record);
    if (PtInRect(&area, point)) {
        ShowCursorPosition(window, point);
        cursor = ToolCursor(window, record, editingText, point);
    } else {
        // Outside the title area there is no position to report, so the field does not keep the
        // last one.
        EmptyCursorField();
        RECT shadowPanel{};
        // The rectangle is used only if the panel was found.
        if (GetWindowPartRect(window, kShadowPanelItem, &shadowPanel) && PtInRect(&shadowPanel, point))
            cursor = kShadowPanelCursor;
    }
    if (cursor) SetHostCursor(*cursor);
    return cursor.has_value();
}

}  // namespace title
