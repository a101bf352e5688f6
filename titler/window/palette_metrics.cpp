// The palette strip's metrics and the creation adjustments that fit its
// items to the host's UI font.
#include "host/drawing.h"
#include "host/globals.h"
#include "host/strings.h"
#include "platform/dialogs.h"
#include "platform/font.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "tools/palette_ops.h"
#include "window/resource_scope.h"
#include "window/title_window.h"
#include "window/window_constants.h"

namespace title {
namespace {

constexpr int kDraftBoxItem = 29;
constexpr int kDraftLabelItem = 30;
constexpr int kToolsBottomLineItem = 35;
constexpr int kDraftBottomLineItem = 41;
constexpr int kEndOpacityItem = 17;
constexpr int kGradientPanelItem = 27;
constexpr int kShadowBottomLineItem = 42;
// Items below the gradient header that move down when the header grows.
constexpr int kBelowGradientHeader[] = {19, 20, 21, 22, 23, 40, kShadowPanelItem, kShadowBottomLineItem};
constexpr int16_t kNoShadowText = 19002;
constexpr int16_t kDefaultShadowCaptionHeight = 11;
constexpr int16_t kCaptionFont = 0;   // the host's UI font
constexpr UINT kShadowCaptionFormat = DT_CALCRECT | DT_WORDBREAK | DT_CENTER;

// "/ 2" of a signed 16-bit value, truncated toward zero.
int16_t Half(int value) { return static_cast<int16_t>(static_cast<int16_t>(value) / 2); }

// The rectangle is in the parent's client coordinates. An item missing from the template is
// skipped, and nothing is repainted by the move.
void PlacePart(HWND window, int item, const RECT& rect) {
    const HWND part = GetDlgItem(window, item);
    if (part != 0) MoveWindow(part, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, FALSE);
}

// Starts from where the item stands now, so shifts add up: the shadow panel's bottom line can be
// moved by the gradient header and again by the shadow caption.
void MovePartDown(HWND window, int item, int dy) {
    RECT rect = PartRect(window, item);
    OffsetRect(&rect, 0, dy);
    PlacePart(window, item, rect);
}

// The draft row lies between two lines and grows only when the text does not fit. With lines at
// 100 and 112 and a text height of 16, the gap of 12 is too small, so the lower line goes to 120
// and the middle becomes 110.
void FitDraftRow(HWND window, int16_t textHeight) {
    const int16_t top = PartRect(window, kToolsBottomLineItem).top;
    int16_t bottom = PartRect(window, kDraftBottomLineItem).top;
    if (bottom - top < textHeight) bottom = static_cast<int16_t>(top + textHeight + 4);
    const int16_t middle = Half(top + bottom);

    const RECT box = PartRect(window, kDraftBoxItem);
    MovePartDown(window, kDraftBoxItem, middle - Half(box.top + box.bottom));

    RECT label = PartRect(window, kDraftLabelItem);
    // The height is set before centring, because the shift is worked out from the label's own
    // middle. A label at 98 with height 16 has its middle at 106 and moves down 4, to 102, when
    // the row's middle is 110.
    label.bottom = static_cast<int16_t>(label.top + textHeight);
    OffsetRect(&label, 0, middle - Half(label.top + label.bottom));
    PlacePart(window, kDraftLabelItem, label);

    RECT line = PartRect(window, kDraftBottomLineItem);
    line.top = bottom;
    // The line is placed in any case, one pixel high, even when the row did not grow.
    line.bottom = static_cast<int16_t>(bottom + 1);
    PlacePart(window, kDraftBottomLineItem, line);
}

// Does nothing when the text already fits. Otherwise the field gets the text height plus 2: a
// field 12 high with text of 16 becomes 18, and the growth of 6 is passed on to everything below.
void FitGradientHeader(HWND window, int16_t textHeight) {
    RECT start = PartRect(window, kFirstOpacityItem);
    if (start.bottom - start.top >= textHeight) return;
    const int16_t oldBottom = start.bottom;
    start.bottom = static_cast<int16_t>(start.top + textHeight + 2);
    const int growth = start.bottom - oldBottom;
    PlacePart(window, kFirstOpacityItem, start);

    // The second opacity field takes the first one's top and bottom, so the two stay level; its
    // left and right are kept.
    RECT end = PartRect(window, kEndOpacityItem);
    end.top = start.top;
    end.bottom = start.bottom;
    PlacePart(window, kEndOpacityItem, end);

    RECT panel = PartRect(window, kGradientPanelItem);
    // Only the bottom moves: the panel stretches around the taller header while the items listed
    // as below it slide down whole.
    panel.bottom = static_cast<int16_t>(panel.bottom + growth);
    PlacePart(window, kGradientPanelItem, panel);
    for (int item : kBelowGradientHeader) MovePartDown(window, item, growth);
}

// Measures the caption wrapped to the shadow panel's width. When the text or a device context
// cannot be had, the default height stands, so the panel is not enlarged.
int16_t MeasureShadowCaption(HWND window) {
    Handle text = GetTextResource(kNoShadowText, 0, {});
    if (text == nullptr) return kDefaultShadowCaptionHeight;
    RECT rect = PartRect(window, kShadowPanelItem);
    int16_t height = kDefaultShadowCaptionHeight;
    if (HDC dc = GetDC(window)) {
        // DrawText measures with the font selected in the device context, so the UI font goes in
        // first; the old one is put back before the context is released.
        const HGDIOBJ oldFont = SelectObject(dc, GetHostFont(kCaptionFont));
        // DT_CALCRECT draws nothing. It alters only the local rectangle, and the returned height
        // is what counts.
        height = static_cast<int16_t>(
            DrawText(dc, reinterpret_cast<const char*>(*text), GetBlockSize(text), &rect, kShadowCaptionFormat));
        SelectObject(dc, oldFont);
        ReleaseDC(window, dc);
    }
    DisposeBlock(text);
    return height;
}

// The height is kept in the record even when it needs no extra room. The panel only grows: a
// caption 22 high gives an excess of 11, while one of 11 or less moves nothing.
void FitShadowCaption(HWND window, TitleWindowRecord& record) {
    record.shadowCaptionHeight = MeasureShadowCaption(window);
    const int excess = record.shadowCaptionHeight - kDefaultShadowCaptionHeight;
    if (excess <= 0) return;
    MovePartDown(window, kShadowBottomLineItem, excess);
    RECT panel = PartRect(window, kShadowPanelItem);
    panel.bottom = static_cast<int16_t>(panel.bottom + excess);
    PlacePart(window, kShadowPanelItem, panel);
}

}  // namespace

void FitPaletteToFont(HWND window, TitleWindowRecord& record) {
    const int16_t textHeight = GlobalsShortAt(GetHostGlobals(), kGlobalsTextHeightOffset);
    // Held until the function returns, so it covers the text resource that the shadow caption is
    // measured from.
    ResourceScope resources(record.resourceFile);
    FitDraftRow(window, textHeight);
    FitGradientHeader(window, textHeight);
    FitShadowCaption(window, record);
}

// Copies the items' rectangles as they stand now, so this must run after anything that moves them,
// FitPaletteToFont included.
void SetPaletteMetrics(HWND window, TitleWindowRecord& record) {
    for (int cell = 0; cell < kToolCellCount; ++cell) {
        // The cells' item ids must be consecutive, in the order of the record's array.
        record.toolCells[cell] = PartRect(window, kFirstToolCellItem + cell);
    }
    record.paletteItemRects[0] = PartRect(window, kShadowSwatchItem);
    record.paletteItemRects[1] = PartRect(window, kObjectSwatchItem);
    record.paletteWidth = PartRect(window, kPaletteEdgeItem).right;
    // Uses the width stored just above, so the edge item has to be read first.
    record.paletteRect = RECT{0, 0, record.paletteWidth, kPaletteRectBottom};
    StartPenRow(window, record);
}

}  // namespace title
