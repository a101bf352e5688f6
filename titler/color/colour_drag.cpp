// Dragging a colour, a stop or a paint between the colour area's controls:
// the drop targets each source allows and their exclusive-or highlights.
#include "color/colour_area.h"
#include "color/colour_area_parts.h"

#include <initializer_list>

#include "color/colour_controls_support.h"
#include "host/cursors.h"
#include "host/input.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "tools/palette.h"
#include "window/title_window.h"

namespace title {

namespace {

// Runs a drag from press to drop: it polls the mouse, finds the target under the cursor that the
// source may be dropped on, and marks it by inverting pixels. Inverting twice restores the screen,
// so each highlight has to be toggled once on and once off; DragColour keeps the marked target in
// one variable for this. DropTargetAt decides both the hover and the drop, and ApplyColour runs
// once the mark is gone and the DC is released.
struct AllowedTargets {
    ColourSource source;
    int16_t targets[4];   // 0-ended
};
constexpr AllowedTargets kAllowedTargets[] = {
    {ColourSource::kStartStop, {kEndBoxItem, kGradientPreviewItem, kShadowSwatch, kObjectSwatch}},
    {ColourSource::kEndStop, {kStartBoxItem, kGradientPreviewItem, kShadowSwatch, kObjectSwatch}},
    {ColourSource::kActivePaint, {kShadowSwatch, kObjectSwatch, 0, 0}},
    {ColourSource::kShadowPaint, {kObjectSwatch, 0, 0, 0}},
    {ColourSource::kObjectPaint, {kShadowSwatch, 0, 0, 0}},
};

// The search covers the padding slots too, so a target of 0 would match the shorter rows.
// DropTargetAt passes nonzero items.
bool Allows(ColourSource source, int16_t target) {
    for (const AllowedTargets& entry : kAllowedTargets) {
        if (entry.source != source) continue;
        for (int16_t allowed : entry.targets) {
            if (allowed == target) return true;
        }
    }
    return false;
}

// Inverts a 1-pixel frame along the inside of the rectangle.
void InvertFrame(HDC dc, const RECT& r) {
    const int width = r.right - r.left, height = r.bottom - r.top;
    if (width <= 0 || height <= 0) return;
    // No pixel may be covered twice, or it would flip back. The sides therefore leave out the top
    // and bottom rows: a 10 x 5 rectangle gets two rows of 10 and two columns of 3.
    PatBlt(dc, r.left, r.top, width, 1, PATINVERT);
    if (height > 1) PatBlt(dc, r.left, r.bottom - 1, width, 1, PATINVERT);
    if (height > 2) {
        PatBlt(dc, r.left, r.top + 1, 1, height - 2, PATINVERT);
        if (width > 1) PatBlt(dc, r.right - 1, r.top + 1, 1, height - 2, PATINVERT);
    }
}

// Inverts a 1-pixel frame along the inside of the region: the region less
// its erosion by one pixel each way.
void InvertRegionFrame(HDC dc, HRGN region) {
    const HRGN inner = CreateRectRgn(0, 0, 0, 0);
    const HRGN moved = CreateRectRgn(0, 0, 0, 0);
    if (inner == 0 || moved == 0) {
        if (inner != 0) DeleteObject(inner);
        if (moved != 0) DeleteObject(moved);
        return;
    }
    CombineRgn(inner, region, 0, RGN_COPY);
    // Each pass keeps the pixels that the region shifted by one still covers. After the four
    // shifts a 5 x 5 square is down to its inner 3 x 3, and the difference is a frame of 16
    // pixels.
    constexpr int kMoves[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& move : kMoves) {
        CombineRgn(moved, region, 0, RGN_COPY);
        OffsetRgn(moved, move[0], move[1]);
        CombineRgn(inner, inner, moved, RGN_AND);
    }
    CombineRgn(moved, region, inner, RGN_DIFF);
    InvertRgn(dc, moved);
    DeleteObject(moved);
    DeleteObject(inner);
}

// Toggles the highlight of a target: the same call adds and removes it.
void ToggleHighlight(HWND window, HDC dc, int16_t target) {
    const TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr || target == 0) return;
    if (target == kStartBoxItem || target == kEndBoxItem || target == kGradientPreviewItem) {
        InvertFrame(dc, ItemRect(window, target));
        return;
    }
    // The edited paint's swatch is framed as a plain rectangle, one pixel in. The other follows a
    // region kept in the record, which is used here but not deleted.
    const int16_t topSwatch = record->editedPaint == kEditShadowPaint ? kShadowSwatch : kObjectSwatch;
    if (target == topSwatch) {
        InvertFrame(dc, ShrunkBy(ItemRect(window, target), 1));
        return;
    }
    const HRGN region = record->colourAreaRegions[target == kObjectSwatch ? kObjectSwatchRegion : kShadowSwatchRegion];
    if (region != 0) InvertRegionFrame(dc, region);
}

}  // namespace

int16_t DropTargetAt(HWND window, POINT point, ColourSource source) {
    const int16_t area = PaletteItemAt(window, point);
    if (area == 0) return 0;
    for (int16_t box : {kStartBoxItem, kEndBoxItem, kGradientPreviewItem}) {
        if (area == box && Allows(source, box)) return box;
    }
    // Where the point lies in both swatch rectangles, the object swatch is tested first and wins
    // if the source allows it.
    for (int16_t swatch : {kObjectSwatch, kShadowSwatch}) {
        if (Allows(source, swatch) && RectHolds(ItemRect(window, swatch), point)) return swatch;
    }
    return 0;
}

void DragColour(HWND window, ColourSource source, POINT press) {
    const HDC dc = GetDC(window);
    if (dc == 0) return;
    const RECT top = ItemRect(window, kColourAreaTopItem);
    const RECT bottom = ItemRect(window, kColourAreaBottomItem);
    const HRGN clip = CreateRectRgn(top.left, top.bottom, top.right, bottom.top);
    SelectClipRgn(dc, clip);
    // SelectClipRgn works on a copy, so the region can be deleted at once.
    if (clip != 0) DeleteObject(clip);
    SelectObject(dc, GetStockObject(WHITE_PEN));
    SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
    SetROP2(dc, R2_XORPEN);
    // PATINVERT combines this brush with the screen. White flips the colour bits, so a second pass
    // brings the old pixels back.
    SelectObject(dc, GetStockObject(WHITE_BRUSH));

    SetHostCursor(kDragCursor);
    int16_t highlighted = 0;
    POINT last = press;
    bool first = true;
    while (MouseStillDown()) {
        const POINT cursor = CursorInClient(window);
        // The first pass goes through even if the cursor has not moved since the press, so a
        // target already under it is marked at once.
        if (!first && cursor.x == last.x && cursor.y == last.y) continue;
        first = false;
        last = cursor;
        const int16_t target = DropTargetAt(window, cursor, source);
        if (target == highlighted) continue;
        ToggleHighlight(window, dc, highlighted);
        ToggleHighlight(window, dc, target);
        highlighted = target;
    }
    // The release may have come with the last moves: the drop is where the
    // cursor is now.
    const int16_t dropped = DropTargetAt(window, CursorInClient(window), source);
    if (dropped != highlighted) {
        ToggleHighlight(window, dc, highlighted);
        ToggleHighlight(window, dc, dropped);
        highlighted = dropped;
    }
    SetHostCursor(kArrowCursor);
    // The mark comes off before the colour is applied; toggling it after a redraw would invert
    // fresh pixels instead of restoring old ones.
    if (highlighted != 0) ToggleHighlight(window, dc, highlighted);
    ReleaseDC(window, dc);
    if (highlighted != 0) ApplyColour(window, source, highlighted, nullptr);
}

}  // namespace title
