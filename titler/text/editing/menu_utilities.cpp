// Menu utilities of the text commands: finding an item by its text,
// checking and enabling items (the popups 900-904 by position), and the
// check marks of the text menus from the window's attributes.
#include <cctype>
#include <cstring>

#include "document/object_walks.h"
#include "document/title_format.h"
#include "host/dispatch.h"
#include "host/strings.h"
#include "platform/menus.h"
#include "text/editing/text_commands.h"

namespace text {
namespace {

// Items that open a popup are addressed by position, so ids in this range are translated through
// kPopupPositions instead of being used as commands.
constexpr UINT kFirstPopupId = 900;
constexpr UINT kLastPopupId = 904;
// Positions of the popups 900 (Style) to 904 (Orientation) in the Title menu.
constexpr int kPopupPositions[] = {1, 2, 3, 5, 4};
// The host's menu service told of a popup about to be greyed.
constexpr int32_t kPopupGreyingService = 480;
constexpr int kMenuTextRoom = 256;
// The order must match the command ids counted up from kBoldCommand, because MarkStyle pairs them
// by index.
constexpr uint8_t kStyleBits[] = {0x01, 0x02, 0x04, 0x80};   // Bold, Italic, Underline, Emboss

bool EqualIgnoringCase(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
    // The loop ends when either string does, so they are equal only if both have ended: "Tim"
    // against "Times" compares the terminator with 'e' and fails.
    return *a == *b;
}

void UncheckAll(HMENU menu) {
    // GetMenuItemCount gives -1 on failure, in which case the loop does not run.
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) CheckMenuCommand(menu, MenuAddress::kByPosition, static_cast<UINT>(i), false);
}

// An open edit answers false even if texts are selected, so the menus then show the window's own
// attributes. Only text objects count; one text selected among other shapes is not several.
bool SeveralTextsSelected(const title::TitleWindowRecord& record) {
    if (record.title == nullptr || record.editingText != 0) return false;
    int texts = 0;
    title::WalkTitleWith(record.title, title::WalkScope::kSelectedObjects, [&](uint8_t* object, int16_t) {
        if (title::IsTextType(title::ReadShort(object + title::kObjType))) ++texts;
        return title::kWalkNext;
    });
    return texts > 1;
}

void MarkStyle(HMENU menu, uint8_t style) {
    // Plain is marked only when no style bit at all is set.
    CheckMenuCommand(menu, MenuAddress::kByCommand, kPlainCommand, style == 0);
    for (int i = 0; i < 4; ++i)
        CheckMenuCommand(menu, MenuAddress::kByCommand, static_cast<UINT>(kBoldCommand + i),
                         (style & kStyleBits[i]) != 0);
}

void MarkSize(HMENU menu, int16_t size) {
    // The earlier mark may be on any item, Other included, so all are cleared before one is set.
    UncheckAll(menu);
    char text[kMenuTextRoom] = {};
    NumToString(size, text);
    // Items are matched by their text, so the menu may list sizes in any order. Size 36 looks for
    // an item reading "36"; if there is none, the Other item gets the mark.
    const int position = FindMenuItemByText(menu, text);
    if (position >= 0) {
        CheckMenuCommand(menu, MenuAddress::kByPosition, static_cast<UINT>(position), true);
    } else {
        CheckMenuCommand(menu, MenuAddress::kByCommand, kOtherSizeCommand, true);
    }
}

void MarkJustification(HMENU menu, int16_t justification) {
    CheckMenuCommand(menu, MenuAddress::kByCommand, kJustifyLeftCommand, justification == kJustifyLeftValue);
    CheckMenuCommand(menu, MenuAddress::kByCommand, kJustifyRightCommand, justification == kJustifyRightValue);
    CheckMenuCommand(menu, MenuAddress::kByCommand, kJustifyCenterCommand, justification == kJustifyCenterValue);
}

}  // namespace

// Returns a position counted from 0, or -1 if nothing matches. The whole item text must match,
// apart from case.
int FindMenuItemByText(HMENU menu, const char* text) {
    int found = -1;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        // Cleared on each turn, so an item whose text cannot be read compares as empty and not as
        // the item before it.
        char item[kMenuTextRoom] = {};
        GetMenuString(menu, static_cast<UINT>(i), item, kMenuTextRoom, MF_BYPOSITION);
        if (EqualIgnoringCase(item, text)) found = i;   // the last match wins
    }
    return found;
}

void CheckMenuCommand(HMENU menu, MenuAddress address, UINT item, bool mark) {
    // A missing menu is ignored, so callers can pass a handle without testing it.
    if (menu == 0) return;
    const UINT by = address == MenuAddress::kByPosition ? MF_BYPOSITION : MF_BYCOMMAND;
    CheckMenuItem(menu, item, by | (mark ? MF_CHECKED : MF_UNCHECKED));
}

void EnableMenuCommand(HMENU menu, UINT id, bool enable) {
    if (menu == 0) return;
    const UINT state = enable ? MF_ENABLED : (MF_GRAYED | MF_DISABLED);
    if (id >= kFirstPopupId && id <= kLastPopupId) {
        // Id 903 gives index 3 and so position 5, while 904 gives position 4: the last two popups
        // do not stand in the order of their ids.
        const int position = kPopupPositions[id - kFirstPopupId];
        if (!enable) {
            // The host is told before the item is greyed, and receives the popup's own handle
            // rather than the parent menu's.
            const HMENU popup = GetSubMenu(menu, position);
            HostDispatch(kHostSelector, kPopupGreyingService, {static_cast<HostArg>(popup), -1});
        }
        EnableMenuItem(menu, static_cast<UINT>(position), MF_BYPOSITION | state);
        return;
    }
    EnableMenuItem(menu, id, MF_BYCOMMAND | state);
}

// Updates whichever menus the caller supplies; a handle of 0 is passed over. Checks follow the
// window's attributes, not the objects themselves.
void MarkTextMenus(const title::TitleWindowRecord& record, const TextMenus& menus) {
    // Several texts can differ in their attributes, so no item is marked rather than showing
    // values that fit only some of them.
    if (SeveralTextsSelected(record)) {
        for (HMENU menu : {menus.style, menus.size, menus.justify, menus.orientation})
            if (menu != 0) UncheckAll(menu);
        return;
    }
    const TextSettingsCopy s = GetTextSettings(record);
    if (menus.style != 0) MarkStyle(menus.style, s.style);
    if (menus.size != 0) MarkSize(menus.size, s.size);
    if (menus.justify != 0) MarkJustification(menus.justify, s.justification);
    if (menus.orientation != 0) {
        CheckMenuCommand(menus.orientation, MenuAddress::kByCommand, kVerticalCommand, s.orientation == 1);
        CheckMenuCommand(menus.orientation, MenuAddress::kByCommand, kHorizontalCommand, s.orientation == 0);
    }
    // This only disables Underline. Enabling it again is done by ApplyTextCommand when the
    // orientation goes back to horizontal.
    if (menus.style != 0 && s.orientation != 0) EnableMenuCommand(menus.style, kUnderlineCommand, false);
}

}  // namespace text
