// Painting the palette in its order, and the rows this subsystem draws
// itself: the Draft row, the pen width over the slider and the tracking
// buttons.
#include <cstring>

#include "color/colour_area.h"
#include "color/shadow_panel.h"
#include "host/drawing.h"
#include "host/icons.h"
#include "host/strings.h"
#include "platform/dialogs.h"
#include "platform/font.h"
#include "text/editing/text_editing.h"
#include "tools/palette.h"
#include "tools/palette_items.h"
#include "tools/tool_classes.h"
#include "window/resource_scope.h"
#include "window/title_window.h"
#include "window/window_constants.h"

namespace title {

namespace {

// Separator items drawn along their top edge, and those drawn down their left edge.
constexpr int kRowLineItems[] = {32, 33, 34, 35};
constexpr int kColumnLineItems[] = {36, kPaletteEdgeItem};
// These lie along top edges like the first list, but are drawn after the column lines.
constexpr int kLowerRowLineItems[] = {38, 39, 40, 42, kDraftBottomLineItem};
constexpr int16_t kPaletteFont = 0;
constexpr int kButtonCorner = 4;
constexpr int kButtonInset = 2;

void DrawRowLine(HDC dc, HWND window, int item) {
    const RECT line = PartRect(window, item);
    MoveTo(dc, line.left, line.top);
    // LineTo leaves out its end point, so the line covers left to right - 1, just as a RECT
    // excludes its right edge.
    LineTo(dc, line.right, line.top);
}

void DrawSeparatorLines(HWND window, HDC dc) {
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    for (int item : kRowLineItems) DrawRowLine(dc, window, item);
    for (int item : kColumnLineItems) {
        const RECT line = PartRect(window, item);
        MoveTo(dc, line.left, line.top);
        LineTo(dc, line.left, line.bottom);
    }
    for (int item : kLowerRowLineItems) DrawRowLine(dc, window, item);
    SelectObject(dc, oldPen);
}

void DrawDraftCross(HDC dc, const RECT& box) {
    // Right and bottom are exclusive, so less 1 is the last pixel inside. The strokes use whatever
    // pen the caller has selected.
    MoveTo(dc, box.left, box.top);
    LineTo(dc, box.right - 1, box.bottom - 1);
    MoveTo(dc, box.left, box.bottom - 1);
    LineTo(dc, box.right - 1, box.top);
}

}  // namespace

// The number is the pen width; icon 86 stands over the slider, centred
// across it in the band between the Draft row's line and the slider.
void DrawPenWidth(HWND window, HDC dc, const TitleWindowRecord& record) {
    // IsWindowVisible also looks at the parents, so nothing is drawn here while the whole window
    // is hidden.
    if (!ItemVisible(window, kPenSliderItem)) return;
    char number[16] = {};
    NumToString(record.penSize.x, number);
    const RECT numberRect = PartRect(window, kPenNumberItem);
    // Cleared first, or going from 12 to 5 would leave part of the old number standing.
    FillRect(dc, &numberRect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    {
        const SavedDC saved(dc);
        SelectObject(dc, GetHostFont(kPaletteFont));
        DrawTextInRect(dc, number, -1, &numberRect, kJustifyLeft);
    }
    SIZE icon{};
    GetHostIconSize(kPenWidthIcon, &icon);
    const RECT slider = PartRect(window, kPenSliderItem);
    const int bandTop = PartRect(window, kDraftBottomLineItem).top;
    const int bandHeight = slider.top - bandTop;
    const int x = slider.left + (slider.right - slider.left - icon.cx) / 2;
    // Centred in the band, then 2 pixels lower. With the band's top at 100, the slider's top at
    // 120 and an icon 16 high, y is 100 + 10 - 8 + 2 = 104.
    const int y = bandTop + bandHeight / 2 - icon.cy / 2 + 2;
    DrawHostIcon(dc, kPenWidthIcon, static_cast<int16_t>(x), static_cast<int16_t>(y), IconBackground::White);
}

namespace {

// Each button: a rounded outline and its 10 × 9 icon, the disabled one
// (the number after) when there is no pair of characters to adjust.
void DrawTrackingButtons(HWND window, HDC dc, const TitleWindowRecord& record) {
    // The first button's visibility decides for both.
    if (!ItemVisible(window, kTighterButtonItem)) return;
    const bool vertical = text::EditIsVertical(record);
    // Added to the icon number below: 0 picks the normal icon, 1 the disabled one that follows it.
    const int16_t disabled = text::CanAdjustTracking(record) ? 0 : 1;
    const SavedDC saved(dc);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    // RoundRect fills its inside with the current brush; the hollow one keeps the white that
    // DrawPenRow has already laid down.
    SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
    const int items[] = {kTighterButtonItem, kLooserButtonItem};
    const int16_t icons[] = {vertical ? kTighterVerticalIcon : kTighterIcon, vertical ? kLooserVerticalIcon : kLooserIcon};
    for (int i = 0; i < 2; ++i) {
        RECT r = PartRect(window, items[i]);
        // The outline takes the full item rectangle, while presses are tested against the shorter
        // one from TrackingButtonRect.
        RoundRect(dc, r.left, r.top, r.right, r.bottom, kButtonCorner, kButtonCorner);
        InflateRect(&r, -1, -1);
        const int x = r.left + (r.right - r.left - kTrackingIconWidth) / 2;
        const int y = r.top + (r.bottom - r.top - kTrackingIconHeight) / 2;
        DrawHostIcon(dc, static_cast<int16_t>(icons[i] + disabled), static_cast<int16_t>(x), static_cast<int16_t>(y),
                     IconBackground::Kept);
    }
}

}  // namespace

bool ItemVisible(HWND window, int item) {
    const HWND part = GetDlgItem(window, item);
    // An item that does not exist counts as hidden, so callers need no separate test for it.
    return part != 0 && IsWindowVisible(part) != 0;
}

RECT TrackingButtonRect(HWND window, int item) {
    RECT r = PartRect(window, item);
    // An item from 100 to 120 gives 102 to 118, so a press on the outline's top or bottom edge
    // misses the button.
    r.top = static_cast<int16_t>(r.top + kButtonInset);
    r.bottom = static_cast<int16_t>(r.bottom - kButtonInset);
    return r;
}

void DrawDraftBox(HWND window, HDC dc, const TitleWindowRecord& record, DraftBoxLook look) {
    RECT box = PartRect(window, kDraftBoxItem);
    // One pixel in from the item's edge, so that the white fill does not wipe the frame
    // DrawDraftRow puts around the item.
    InflateRect(&box, -1, -1);
    const SavedDC saved(dc);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    // The order matters: the fill would cover the cross. Drawing the plain look also removes the
    // inner frame left by the pressed look, which itself clears nothing.
    if (look == DraftBoxLook::kPlain) FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (record.draft != 0) DrawDraftCross(dc, box);
    if (look == DraftBoxLook::kPressed) FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

void DrawDraftRow(HWND window, HDC dc, const TitleWindowRecord& record) {
    // Item 29 frames itself when it paints; the palette's erase may have
    // wiped that frame without the item painting again, so it is drawn here too.
    const RECT frame = PartRect(window, kDraftBoxItem);
    FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    DrawDraftBox(window, dc, record, DraftBoxLook::kPlain);
    char label[256] = {};
    {
        // The record's resource file is needed for the string lookup alone, so the scope closes
        // before any drawing.
        const ResourceScope resources(record.resourceFile);
        GetIndexedString(label, kStringList, kDraftString);
    }
    RECT labelRect = PartRect(window, kDraftLabelItem);
    const SavedDC saved(dc);
    SelectObject(dc, GetHostFont(kPaletteFont));
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, label, -1, &labelRect, DT_VCENTER);
}

void DrawPenRow(HWND window, HDC dc, const TitleWindowRecord& record) {
    // The cover's rectangle serves as the extent of the row in every mode, including those in
    // which the cover itself is hidden.
    const RECT row = PartRect(window, kPenCoverItem);
    const int brush = record.penRowMode == kPenRowCover ? LTGRAY_BRUSH : WHITE_BRUSH;
    // The fill comes first because the number, icon and buttons are drawn on top of it; it also
    // clears what the previous mode left in the row.
    FillRect(dc, &row, static_cast<HBRUSH>(GetStockObject(brush)));
    if (record.penRowMode == kPenRowSlider) DrawPenWidth(window, dc, record);
    if (record.penRowMode == kPenRowTracking) DrawTrackingButtons(window, dc, record);
}

void RedrawPenRow(HWND window) {
    const TitleWindowRecord* record = TitleRecordOf(window);
    const WindowDC dc(window);
    if (record == nullptr || dc.dc() == 0) return;
    DrawPenRow(window, dc.dc(), *record);
    // The slider stands in the row: it is drawn again over the fill.
    if (record->penRowMode == kPenRowSlider) {
        const HWND slider = GetDlgItem(window, kPenSliderItem);
        if (slider != 0) {
            InvalidateRect(slider, nullptr, TRUE);
            // UpdateWindow has the slider paint at once rather than when its paint message would
            // next come up, so the row is not left blank in between.
            UpdateWindow(slider);
        }
    }
}

void PaintPalette(HWND window, HDC dc, const TitleWindowRecord& record) {
    for (int16_t tool = 0; tool < kToolCount; ++tool) {
        // Tools that share a cell follow one another, so only the first of each run draws it. The
        // test for 0 comes first and keeps ToolCell from being called with -1.
        if (tool == 0 || ToolCell(tool) != ToolCell(static_cast<int16_t>(tool - 1))) {
            DrawToolCell(window, dc, record, tool, CellErase::kErase);
        }
    }
    // Must follow the loop, which erases every cell to white and would wipe the highlight.
    HighlightCurrentTool(window, dc, record);
    DrawDraftRow(window, dc, record);
    DrawPenRow(window, dc, record);
    DrawShadowPanel(window, dc);
    // Drawn after the cells and rows, whose fills could otherwise cover a line at their edge.
    DrawSeparatorLines(window, dc);
    PaintColourArea(window);
}

}  // namespace title
