// The opacity header of the gradient panel (items 16 to 18): the two stops'
// opacities and the link icon, the press that opens the popup, and the
// popup's result applied to the active paint and the selection.
#include "color/opacity_popup.h"

#include "color/colour_area.h"
#include "color/colour_controls_support.h"
#include "color/paint_ops.h"
#include "host/drawing.h"
#include "host/icons.h"
#include "host/strings.h"
#include "platform/dialogs.h"
#include "platform/font.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "tools/property_setter.h"
#include "window/resource_scope.h"
#include "window/window_constants.h"

namespace title {

namespace {

// Shows the two stops' opacities, opens the popup on a press and applies the value it sends back.
// Values travel as transparencies and become opacities just for the text. OpacityPopupResult reads
// the current pair again, sets the active paint first and then passes the change to the selection
// under the code of the edited paint.
constexpr COLORREF kHeaderTextBackground = 0x00CCCCCC;
constexpr int kTextInset = 6;
constexpr int kOpacityIconHeight = 7;
constexpr int kOpacityIconWidth = 4;
constexpr int kLinkIconWidth = 7;
constexpr int kLinkIconHeight = 4;

// The opacity text of a transparency: 100 - t, or "clr" when clear.
void OpacityText(int16_t transparency, int16_t clearString, char* out) {
    // A transparency of 35 reads "65" and 99 reads "1"; from 100 on the string replaces the
    // number, so "0" does not appear.
    if (transparency > kClearTransparency - 1) {
        GetIndexedString(out, kStringList, clearString);
    } else {
        NumToString(kClearTransparency - transparency, out);
    }
}

}  // namespace

void DrawOpacityHeader(HWND window, HDC dc, TitleWindowRecord& record) {
    ResourceScope resources(record.resourceFile);
    int16_t ts = 0, te = 0;
    GetActiveTransparencies(window, &ts, &te);
    const RECT start = ItemRect(window, kStartOpacityItem);
    const RECT end = ItemRect(window, kEndOpacityItem);
    const RECT link = ItemRect(window, kOpacityLinkItem);
    const int startHeight = start.bottom - start.top;

    // The icon is centred in the item's height: in an item 15 high it starts (15 - 7) / 2 = 4
    // below the top.
    DrawHostIcon(dc, kStartOpacityIcon, static_cast<int16_t>(start.left + 1),
                 static_cast<int16_t>(start.top + (startHeight - kOpacityIconHeight) / 2), IconBackground::Kept);
    DrawHostIcon(dc, kOpacityLinkIcon, static_cast<int16_t>(link.left + (link.right - link.left - kLinkIconWidth) / 2),
                 static_cast<int16_t>(link.top + (startHeight - kLinkIconHeight) / 2), IconBackground::Kept);
    DrawHostIcon(dc, kEndOpacityIcon, static_cast<int16_t>(end.right - kOpacityIconWidth),
                 static_cast<int16_t>(end.top + (end.bottom - end.top - kOpacityIconHeight) / 2),
                 IconBackground::Kept);

    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    const HGDIOBJ oldFont = SelectObject(dc, GetHostFont(0));
    const COLORREF oldBackground = SetBkColor(dc, kHeaderTextBackground);
    char text[kStringBufferSize] = {};
    OpacityText(ts, kStartClearString, text);
    RECT startText = start;
    // The icon takes the columns from 1 to 4, so an inset of 6 leaves one free column before the
    // text. At the end item the icon fills the last 4 columns and the same inset leaves two.
    startText.left = static_cast<int16_t>(startText.left + kTextInset);
    DrawText(dc, text, -1, &startText, 0);
    OpacityText(te, kEndClearString, text);
    RECT endText = end;
    endText.right = static_cast<int16_t>(endText.right - kTextInset);
    DrawText(dc, text, -1, &endText, DT_RIGHT);
    SetBkColor(dc, oldBackground);
    SelectObject(dc, oldFont);
    SelectObject(dc, oldPen);
}

void OpacityHeaderPress(HWND window, TitleWindowRecord& record, int16_t item) {
    if (record.paletteFocus != 1) return;
    int16_t ts = 0, te = 0;
    GetActiveTransparencies(window, &ts, &te);
    int16_t value = ts;
    if (item == kEndOpacityItem) value = te;
    // Two different stops have no common value to start from: 20 and 70 open the popup at 50,
    // while 30 and 30 open it at 30.
    if (item == kOpacityLinkItem) value = ts == te ? ts : kLinkedOpenTransparency;
    OpenOpacityPopup(window, value, item);
}

void OpacityPopupResult(HWND window, TitleWindowRecord& record, int16_t item, int16_t value) {
    int16_t ts = 0, te = 0;
    GetActiveTransparencies(window, &ts, &te);
    // Sets the two stops to one value, and sends the selection a single number under the code for
    // the pair.
    const auto both = [&] {
        SetActiveTransparencies(window, value, value, Redraw::kYes);
        ApplyToSelectionIfAny(window, CodeForEditedPaint(record, kPropObjectTransparencies, kPropShadowTransparencies),
                              PropertyNumber(value));
    };
    switch (item) {
        case kStartOpacityItem:
            // An unchanged stop returns early, which spares a redraw and leaves the selection
            // alone.
            if (value == ts) return;
            // Leaving the clear state moves the two stops together, whatever the other one was:
            // 100 and 20 with a choice of 40 become 40 and 40.
            if (ts == kClearTransparency) {
                both();
                return;
            }
            SetActiveTransparencies(window, value, te, Redraw::kYes);
            // The active paint is set as a pair with te unchanged, but the selection gets the
            // start stop's code alone.
            ApplyToSelectionIfAny(window,
                                  CodeForEditedPaint(record, kPropObjectStartTransparency, kPropShadowStartTransparency),
                                  PropertyNumber(value));
            return;
        case kEndOpacityItem:
            if (value == te) return;
            // The same rule from the other side: a clear end stop takes the start stop along.
            if (te == kClearTransparency) {
                both();
                return;
            }
            SetActiveTransparencies(window, ts, value, Redraw::kYes);
            ApplyToSelectionIfAny(window,
                                  CodeForEditedPaint(record, kPropObjectEndTransparency, kPropShadowEndTransparency),
                                  PropertyNumber(value));
            return;
        case kOpacityLinkItem:
            // One differing stop is enough to go on, so the link also evens out a pair in which
            // just one stop has the value.
            if (ts == value && te == value) return;
            both();
            return;
        default: return;
    }
}

}  // namespace title
