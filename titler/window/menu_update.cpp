// The enabling, greying, check-mark and item-text rules of the menus.
#include "window/menu_update.h"

#include "document/title_format.h"
#include "document/title_records.h"
#include "host/dispatch.h"
#include "host/files.h"
#include "host/globals.h"
#include "host/items.h"
#include "host/menus.h"
#include "host/plugin_messages.h"
#include "host/scrap.h"
#include "host/strings.h"
#include "platform/menus.h"
#include "text/editing/text_commands.h"
#include "text/editing/text_editing.h"
#include "window/menu_set.h"
#include "window/selection.h"
#include "window/window_constants.h"

namespace title {
namespace {

// Host commands the rules know.
constexpr UINT kHostOpenProjectCommand = 504;
constexpr UINT kUndoCommand = 508;
constexpr UINT kCutCommand = 509;
constexpr UINT kCopyCommand = 510;
constexpr UINT kPasteCommand = 511;
constexpr UINT kClearCommand = 512;
constexpr UINT kDuplicateCommand = 513;
constexpr UINT kSelectAllCommand = 514;
constexpr UINT kProjectItemCommand = 533;
constexpr UINT kProjectCommand = 535;
constexpr UINT kFileCommand = 540;

// The Title menu's own commands.
constexpr UINT kSmoothCommand = 906;
constexpr UINT kCounterpartCommand = 909;
constexpr UINT kConvertCommand = 910;
// The arrange commands are walked as one inclusive run, 912 to 916, so their ids have to stay
// consecutive.
constexpr UINT kFirstArrangeCommand = 912;
constexpr UINT kLastArrangeCommand = 916;
constexpr UINT kRemoveClipCommand = 918;
constexpr UINT kFontCommand = 920;
constexpr UINT kTextPopups[] = {900, 901, 902, 904};   // Style, Size, Justify, Orientation
constexpr UINT kShadowPopup = 903;
// The item of a shadow style is this id plus the style number: style 0 is 961 and style 2 is 963.
constexpr UINT kFirstShadowItem = 961;
constexpr int16_t kShadowStyleCount = 3;

// String list entries.
constexpr int16_t kOptionsText = 23;
constexpr int16_t kCreateFilledText = 14;
constexpr int16_t kCreateFramedText = 15;
constexpr int16_t kConvertFilledText = 16;
constexpr int16_t kConvertFramedText = 17;

// The popup of the host's menu bar that PrepareWindowMenu is given.
constexpr int kHostWindowMenuPosition = 6;

// "PROJ" 38: whether the project takes the title's item.
constexpr int32_t kProjectTakesItem = 38;

constexpr uint32_t kProjectHandler = FourCharCode("PROJ");

void Enable(HMENU menu, UINT command, bool enabled) { text::EnableMenuCommand(menu, command, enabled); }

// Going by position reaches each item whatever its id. GetMenuItemCount answers -1 on failure, and
// the loop then does nothing.
void UncheckAllItems(HMENU menu) {
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position)
        text::CheckMenuCommand(menu, text::MenuAddress::kByPosition, static_cast<UINT>(position), false);
}

// No destination is passed and the offset is dropped: only whether the answer is zero matters
// here.
bool ScrapHolds(uint32_t type) {
    int32_t offset = 0;
    return GetScrapData(nullptr, type, &offset) != 0;
}

// A range test, so the framed and filled shape types must stay contiguous between these two ends.
bool IsShapeType(int16_t type) { return type >= kTypeFramedRect && type <= kTypeFilledPolygon; }

// Framed shapes turn filled and filled ones framed: the two items say which.
void RetitleCounterpartItems(HMENU title, int16_t type) {
    // The types alternate framed, filled, counted from kTypeFramedRect: a distance of 0, 2 or 4 is
    // a framed shape and offers the filled texts, while 1 or 3 offers the framed ones. The caller
    // has already checked the type with IsShapeType, so the distance is not negative.
    const bool toFilled = ((type - kTypeFramedRect) % 2) == 0;
    char text[256] = {};
    GetIndexedString(text, kStringList, toFilled ? kCreateFilledText : kCreateFramedText);
    // The id is given twice, first to find the item and then as its new id, so lookups by command
    // go on working. ModifyMenu also replaces the item's state, and without a grey flag the item
    // comes out enabled; that fits, because this runs only when exactly one shape is selected.
    ModifyMenu(title, kCounterpartCommand, MF_BYCOMMAND | MF_STRING, kCounterpartCommand, text);
    GetIndexedString(text, kStringList, toFilled ? kConvertFilledText : kConvertFramedText);
    ModifyMenu(title, kConvertCommand, MF_BYCOMMAND | MF_STRING, kConvertCommand, text);
}

// The item needs polygons of one kind only. Two smooth and no plain ones give a checked, enabled
// item; three plain ones an unchecked, enabled item; one of each, or no polygon at all, an
// unchecked and greyed item.
void UpdateSmoothItem(HMENU title, const SelectionCounts& summary) {
    const int16_t smoothed = summary[kSummarySmoothPolygons];
    const int16_t plain = summary[kSummaryPlainPolygons];
    const bool checked = summary[kSummaryAll] > 0 && smoothed > 0 && plain == 0;
    const bool enabled = summary[kSummaryAll] > 0 && ((smoothed > 0) != (plain > 0));
    text::CheckMenuCommand(title, text::MenuAddress::kByCommand, kSmoothCommand, checked);
    Enable(title, kSmoothCommand, enabled);
}

// The rules while no text is being edited: the Edit items act on whole objects. Menu items keep
// their state between calls, so what this function enables UpdateEditingItems has to grey again,
// and the reverse.
void UpdateObjectItems(HWND, TitleWindowRecord& record, HMENU frame, HMENU title, const SelectionCounts& summary) {
    const bool anySelected = summary[kSummaryAll] > 0;
    for (UINT command : {kCutCommand, kCopyCommand, kClearCommand, kDuplicateCommand})
        Enable(frame, command, anySelected);
    // Paste depends on object records in the scrap, not on the selection.
    Enable(frame, kPasteCommand, ScrapHolds(kScrapRecordsType));
    Enable(frame, kSelectAllCommand, record.title != nullptr && TitleObjectCount(record.title) > 0);
    for (UINT command = kFirstArrangeCommand; command <= kLastArrangeCommand; ++command)
        Enable(title, command, anySelected);
    const bool textSelected = summary[kSummaryText] > 0;
    if (anySelected) Enable(title, kFontCommand, textSelected);
    // With nothing selected the text popups stay available, and one text among the selected
    // objects is enough: three objects with one text enable them, three shapes grey them.
    for (UINT popup : kTextPopups) Enable(title, popup, !anySelected || textSelected);
    UpdateSmoothItem(title, summary);
    const int16_t single = SingleSelectedType(record);
    // The type counts only when a single object is selected; a single text or other non-shape
    // greys both items.
    const bool oneShape = summary[kSummaryAll] == 1 && IsShapeType(single);
    Enable(title, kCounterpartCommand, oneShape);
    Enable(title, kConvertCommand, oneShape);
    // Done after the enabling and only for a shape, since the texts are chosen from its type.
    // Otherwise the greyed items keep their last texts.
    if (oneShape) RetitleCounterpartItems(title, single);
}

// The rules while text is being edited: Cut, Copy and Clear follow the selected characters, Select
// All needs some text, and Paste looks for text in the scrap instead of object records. The
// commands for whole objects are greyed outright, whatever is selected in the title.
void UpdateEditingItems(TitleWindowRecord& record, HMENU frame, HMENU title) {
    const bool textSelected = text::EditHasSelection(record);
    for (UINT command : {kCutCommand, kCopyCommand, kClearCommand}) Enable(frame, command, textSelected);
    Enable(frame, kPasteCommand, ScrapHolds(kScrapTextType));
    Enable(frame, kDuplicateCommand, false);
    Enable(frame, kSelectAllCommand, text::EditTextBytes(record) > 0);
    for (UINT command = kFirstArrangeCommand; command <= kLastArrangeCommand; ++command)
        Enable(title, command, false);
    for (UINT popup : kTextPopups) Enable(title, popup, true);
    text::CheckMenuCommand(title, text::MenuAddress::kByCommand, kSmoothCommand, false);
    Enable(title, kSmoothCommand, false);
    Enable(title, kCounterpartCommand, false);
    Enable(title, kConvertCommand, false);
}

// The rows that read the same whether text is edited or not.
void UpdateCommonItems(TitleWindowRecord& record, HMENU frame, HMENU title) {
    Enable(frame, kUndoCommand, record.undoKind != kUndoNone);
    // When the host has no information on the file, the item is left in the state it had.
    if (GetFileInfo(record.fileReference) != nullptr)
        Enable(frame, kFileCommand, QueryFileCommand(record.fileReference) != 0);
    Enable(title, kRemoveClipCommand, record.backgroundClip != 0);
    // These three items are only ever enabled here, never greyed; without a project handler they
    // are not touched. The last one also needs a nonzero answer from the handler for this title's
    // item.
    if (GetHostHandler(kProjectHandler) != 0) {
        Enable(frame, kHostOpenProjectCommand, true);
        Enable(frame, kProjectCommand, true);
        if (HostDispatch(kProjectSelector, kProjectTakesItem, {record.item, 0, 0, 0}) != 0)
            Enable(frame, kProjectItemCommand, true);
    }
}

// With no object or one selected, the mark follows the window's current style, and a value outside
// 0 to 2 leaves all three styles unchecked. With two or more selected there is no single style to
// show, so the menu is cleared.
void MarkShadowMenu(const TitleWindowRecord& record, const SelectionCounts& summary) {
    const HMENU shadow = record.menus[kShadowMenu];
    if (summary[kSummaryAll] > 1) {
        UncheckAllItems(shadow);
        return;
    }
    for (int16_t style = 0; style < kShadowStyleCount; ++style)
        text::CheckMenuCommand(shadow, text::MenuAddress::kByCommand, kFirstShadowItem + static_cast<UINT>(style),
                               record.shadowStyle == style);
}

}  // namespace

// The counts drive only the Shadow menu; the text menus get their marks from the record.
void UpdateMenuMarks(HWND, TitleWindowRecord& record, const SelectionCounts& summary) {
    MarkShadowMenu(record, summary);
    // Several texts selected leave every text menu unchecked.
    text::MarkTextMenus(record, text::TextMenus{record.menus[kStyleMenu], record.menus[kSizeMenu],
                                                record.menus[kJustifyMenu], record.menus[kOrientationMenu]});
}

void UpdateMenus(HWND window, TitleWindowRecord& record) {
    const HMENU frame = GetMenu(GetHostFrameWindow());
    // While either flag is set the items keep their present states and only the bar is redrawn.
    if (record.outOfMemoryLatch != 0 || record.secondDisableFlag != 0) {
        DrawMenuBar(GetHostFrameWindow());
        return;
    }
    const HMENU title = record.menus[kTitleMenu];
    // Without a title the counts are all zero, so the items that need a selected object come out
    // greyed and no title is read.
    const SelectionCounts summary = record.title != nullptr ? SummarizeSelection(record.title) : SelectionCounts{};
    // Set once here because the popup is available in both modes; neither of the two functions
    // below touches it.
    Enable(title, kShadowPopup, true);
    if (record.editingText != 0) UpdateEditingItems(record, frame, title);
    else UpdateObjectItems(window, record, frame, title, summary);
    UpdateCommonItems(record, frame, title);
    UpdateMenuMarks(window, record, summary);
}

void PrepareMenus(HWND window, TitleWindowRecord& record) {
    // Positions count from zero, so this is the seventh entry of the bar.
    PrepareWindowMenu(GetSubMenu(GetMenu(GetCommandWindow(kFrameCommandWindow)), kHostWindowMenuPosition));
    char text[256] = {};
    GetIndexedString(text, kStringList, kOptionsText);
    // The same constant picks the command window whose menu is changed and names the item in it.
    SetMenuItemText(GetMenu(GetCommandWindow(kOptionsCommand)), static_cast<UINT>(kOptionsCommand), text);
    UpdateMenus(window, record);
}

}  // namespace title
