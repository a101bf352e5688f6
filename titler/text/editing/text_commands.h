// The Font, Style, Size, Justify and Orientation commands (920-979 but the
// shadow range), the font dialog, the window's current text attributes as a
// copy, and the menu utilities that enable, check and find items.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "window/title_window_record.h"

namespace text {

constexpr int32_t kFontCommand = 920;
constexpr int32_t kFirstTextCommand = 920;
constexpr int32_t kLastTextCommand = 979;
constexpr int32_t kFirstShadowCommand = 960;
constexpr int32_t kLastShadowCommand = 969;
constexpr int32_t kFirstJustifyCommand = 930;
constexpr int32_t kJustifyLeftCommand = 930;
constexpr int32_t kJustifyRightCommand = 931;
constexpr int32_t kJustifyCenterCommand = 932;
constexpr int32_t kLastJustifyCommand = 939;
constexpr int32_t kPlainCommand = 940;
constexpr int32_t kBoldCommand = 941;
constexpr int32_t kItalicCommand = 942;
constexpr int32_t kUnderlineCommand = 943;
constexpr int32_t kEmbossCommand = 944;
constexpr int32_t kLastStyleCommand = 949;
constexpr int32_t kOtherSizeCommand = 950;
constexpr int32_t kFirstSizeCommand = 951;
constexpr int32_t kLastSizeCommand = 959;
constexpr int32_t kFirstOrientCommand = 970;
constexpr int32_t kHorizontalCommand = 971;
constexpr int32_t kVerticalCommand = 972;
constexpr int32_t kLastOrientCommand = 979;

constexpr int16_t kJustifyLeftValue = 0;
constexpr int16_t kJustifyRightValue = -1;
constexpr int16_t kJustifyCenterValue = 1;

// A copy of the window's current text attributes.
struct TextSettingsCopy {
    char face[title::kFontNameBytes];
    uint8_t style;
    int16_t size;
    int16_t justification;
    int16_t orientation;
    uint8_t charSet;
};
TextSettingsCopy GetTextSettings(const title::TitleWindowRecord& record);

// A command of 920-979 (not 960-969): true when it is one (its high 16 bits
// 0). The window's attributes change, and so does the edited text or, when
// not editing, every selected text object.
bool ApplyTextCommand(HWND window, title::TitleWindowRecord& record, int32_t command);

// The "&Font..." command: opens the font dialog on `settings`; on OK the
// face, style, size and character set in `settings` are the chosen ones
// and, when not editing, are applied to the selected text objects. false
// when cancelled (nothing changed).
bool ChooseTextFont(HWND window, TextSettingsCopy& settings, title::TitleWindowRecord& record);

// The size menu's item text as a number (`GetMenuString` by command).
int16_t SizeOfMenuItem(HMENU sizeMenu, int32_t command);

// Position of the last item whose text equals `text` (case-insensitive), or -1.
int FindMenuItemByText(HMENU menu, const char* text);
enum class MenuAddress : uint8_t { kByCommand, kByPosition };
void CheckMenuCommand(HMENU menu, MenuAddress address, UINT item, bool mark);
// Greys (MF_GRAYED | MF_DISABLED) or enables an item; the ids 900-904 address
// the popups of `menu` by position.
void EnableMenuCommand(HMENU menu, UINT id, bool enable);

// The text menus' marks from the window's current attributes: the style
// items, the size (by text, else "&Other..."), the justification, the
// orientation, and Underline greyed while vertical. A menu of 0 is skipped.
struct TextMenus {
    HMENU style;
    HMENU size;
    HMENU justify;
    HMENU orientation;
};
void MarkTextMenus(const title::TitleWindowRecord& record, const TextMenus& menus);

}  // namespace text
