// The Font, Style, Size, Justify and Orientation commands on the window's
// current text attributes, and from there on the edited text or the
// selected text objects.
#include "text/editing/text_commands.h"

#include <cstring>

#include "dialogs/font_size_dialog.h"
#include "host/strings.h"
#include "platform/menus.h"
#include "text/editing/text_editing.h"
#include "tools/palette_ops.h"
#include "tools/property_setter.h"

namespace text {
namespace {

using title::TitleWindowRecord;

constexpr uint8_t kStyleBold = 0x01;
constexpr uint8_t kStyleItalic = 0x02;
constexpr uint8_t kStyleUnderline = 0x04;
constexpr uint8_t kStyleEmboss = 0x80;
constexpr int kSizeMenuIndex = 2;   // of the window's menu handles
constexpr int kStyleMenuIndex = 1;
constexpr int kMenuTextRoom = 256;

// What a command does to the selected text objects when no text is edited.
enum class SelectionEffect { kNone, kStyle, kSize, kJustification, kOrientation };

// Sends only the attribute the command changed, so the selected texts keep their other
// differences. kNone sends nothing; the Font command leaves it set because ChooseTextFont applies
// its own changes.
void ApplyToSelectedTexts(HWND window, const TextSettingsCopy& s, SelectionEffect effect) {
    switch (effect) {
        case SelectionEffect::kStyle:
            title::ApplyToSelection(window, title::kPropTextStyle, title::PropertyNumber(s.style));
            break;
        case SelectionEffect::kSize:
            title::ApplyToSelection(window, title::kPropFontSize, title::PropertyNumber(s.size));
            break;
        case SelectionEffect::kJustification:
            title::ApplyToSelection(window, title::kPropJustification, title::PropertyNumber(s.justification));
            break;
        case SelectionEffect::kOrientation:
            title::ApplyToSelection(window, title::kPropOrientation, title::PropertyNumber(s.orientation));
            break;
        case SelectionEffect::kNone: break;
    }
}

void StoreSettings(TitleWindowRecord& record, const TextSettingsCopy& s) {
    // The whole set is written each time, so `s` must start from GetTextSettings or untouched
    // attributes would be lost.
    title::SetTextSettings(record, title::TextAttributes{s.face, s.style, s.size, s.justification, s.orientation,
                                                         s.charSet});
}

HMENU WindowMenu(const TitleWindowRecord& record, int index) { return record.menus[index]; }

}  // namespace

// The result is a copy: changing it has no effect on the window until StoreSettings writes it
// back.
TextSettingsCopy GetTextSettings(const TitleWindowRecord& record) {
    TextSettingsCopy s{};
    const title::TextSettings& t = record.textSettings;
    // Reads at most one byte less than the field holds, which leaves the terminator below a place.
    const size_t length = strnlen(t.fontName, sizeof(t.fontName) - 1);
    std::memcpy(s.face, t.fontName, length);
    s.face[length] = '\0';
    s.style = t.style;
    s.size = t.size;
    s.justification = t.justification;
    // Orientation is kept directly in the window's record, not among its textSettings.
    s.orientation = record.textOrientation;
    s.charSet = t.charSet;
    return s;
}

// The size is the number in the item's text, so an item reading "24" gives 24 whatever its command
// id. Returns 0 if there is no menu or the item has no text, and the caller then keeps the old
// size.
int16_t SizeOfMenuItem(HMENU sizeMenu, int32_t command) {
    char text[kMenuTextRoom] = {};
    if (sizeMenu == 0 || GetMenuString(sizeMenu, static_cast<UINT>(command), text, kMenuTextRoom, MF_BYCOMMAND) <= 0)
        return 0;
    return static_cast<int16_t>(StringToNum(text));
}

// Works on a copy of the window's attributes: the command changes the copy, which is then applied
// to the selected texts or, through the stored settings, to the open edit. Returns false only for
// commands that are not handled here, so a cancelled dialog still gives true.
bool ApplyTextCommand(HWND window, TitleWindowRecord& record, int32_t command) {
    // Anything in the high 16 bits rules a command out, so 0x10000 and above are refused, and
    // negative values too.
    if ((command >> 16) != 0 || command < kFirstTextCommand || command > kLastTextCommand) return false;
    // The shadow commands need their own test because the general range check above does not
    // exclude them.
    if (command >= kFirstShadowCommand && command <= kLastShadowCommand) return false;
    TextSettingsCopy s = GetTextSettings(record);
    SelectionEffect effect = SelectionEffect::kNone;
    if (command == kFontCommand) {
        // The result can be ignored: after a cancel `s` is unchanged, and storing it again writes
        // the same values.
        ChooseTextFont(window, s, record);
    } else if (command >= kPlainCommand && command <= kLastStyleCommand) {
        switch (command) {
            // Plain clears every bit, Emboss included. The others toggle one bit each: Italic on
            // style 0x01 gives 0x03, and a second Italic gives 0x01 again.
            case kPlainCommand: s.style = 0; break;
            case kBoldCommand: s.style ^= kStyleBold; break;
            case kItalicCommand: s.style ^= kStyleItalic; break;
            case kUnderlineCommand: s.style ^= kStyleUnderline; break;
            case kEmbossCommand: s.style ^= kStyleEmboss; break;
            default: break;
        }
        effect = SelectionEffect::kStyle;
    } else if (command >= kOtherSizeCommand && command <= kLastSizeCommand) {
        if (command == kOtherSizeCommand) {
            // 0: no memory for the dialog, and the size stays.
            const int16_t size = title::RunFontSizeDialog(record, s.size);
            if (size > 0) s.size = size;
        } else {
            const int16_t size = SizeOfMenuItem(WindowMenu(record, kSizeMenuIndex), command);
            // A result of 0, from a missing menu or item, leaves the current size in place.
            if (size > 0) s.size = size;
        }
        effect = SelectionEffect::kSize;
    } else if (command >= kFirstJustifyCommand && command <= kLastJustifyCommand) {
        if (command == kJustifyLeftCommand) s.justification = kJustifyLeftValue;
        if (command == kJustifyRightCommand) s.justification = kJustifyRightValue;
        if (command == kJustifyCenterCommand) s.justification = kJustifyCenterValue;
        effect = SelectionEffect::kJustification;
    } else if (command >= kFirstOrientCommand && command <= kLastOrientCommand) {
        if (command == kHorizontalCommand) {
            s.orientation = 0;
            // Underline is offered for horizontal text only. These calls change the menu item
            // alone; the underline bit in s.style stays as it was.
            EnableMenuCommand(WindowMenu(record, kStyleMenuIndex), kUnderlineCommand, true);
        } else if (command == kVerticalCommand) {
            s.orientation = 1;
            EnableMenuCommand(WindowMenu(record, kStyleMenuIndex), kUnderlineCommand, false);
        }
        effect = SelectionEffect::kOrientation;
    }
    // Read after the dialogs: one taking the focus ends the edit, whose text
    // is then the selected object the command applies to.
    const bool editing = record.editingText != 0;
    // With an edit open the selection is left alone, and the change reaches the edited text
    // through the last step below.
    if (!editing) ApplyToSelectedTexts(window, s, effect);
    // Must come before ApplyAttributesToEdit, which reads the attributes back from the record and
    // would otherwise apply the old ones.
    StoreSettings(record, s);
    if (editing) ApplyAttributesToEdit(window, record);
    return true;
}

}  // namespace text
