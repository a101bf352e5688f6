// Presses in the colour area: routing by item, the swatches, the stop
// boxes, the preview and the exchange icon.
#include "color/colour_area.h"
#include "color/colour_area_parts.h"

#include <cstring>

#include "color/colour_controls_support.h"
#include "color/gradient_dial.h"
#include "color/opacity_popup.h"
#include "color/paint_ops.h"
#include "document/title_format.h"
#include "platform/gdi.h"
#include "tools/property_setter.h"
#include "window/title_window.h"

namespace title {

namespace {

// The preview's inner part, where a press is on the preview and not the dial.
constexpr int kPreviewPressInset = 2;

// The swatch under the point: the edited paint's lies on top.
int16_t SwatchAt(HWND window, const TitleWindowRecord& record, POINT point) {
    // Each region is its swatch's inside less the other swatch, so it covers the part that stays
    // visible when that swatch lies underneath. It may be 0 if it could not be made.
    const HRGN objectRegion = record.colourAreaRegions[kObjectSwatchRegion];
    const HRGN shadowRegion = record.colourAreaRegions[kShadowSwatchRegion];
    const bool overlap = RectHolds(record.swatchOverlap, point);
    // The lower swatch answers within its visible region and the upper one in its full rectangle.
    // With the shadow edited, a point in the overlap is outside the object's region and so gives
    // kShadowSwatch.
    if (record.editedPaint == kEditShadowPaint) {
        if (objectRegion != 0 && PtInRegion(objectRegion, point.x, point.y)) return kObjectSwatch;
        if (overlap || RectHolds(ItemRect(window, kShadowSwatch), point)) return kShadowSwatch;
    } else {
        if (shadowRegion != 0 && PtInRegion(shadowRegion, point.x, point.y)) return kShadowSwatch;
        if (overlap || RectHolds(ItemRect(window, kObjectSwatch), point)) return kObjectSwatch;
    }
    return 0;
}

// The picker is given the start stop, yet the chosen colour is sent to the preview, so it lands on
// both ends of the gradient. If PickColour returns false, nothing changes.
void PickForActivePaint(HWND window) {
    uint8_t stop[kStopSize];
    GetActiveStartStop(window, stop);
    int32_t colour = 0;
    if (PickColour(window, kChooseColourString, stop, &colour)) {
        ApplyColour(window, ColourSource::kColour, kGradientPreviewItem, &colour);
    }
}

}  // namespace

bool ColourAreaPress(HWND window, int16_t area, POINT point, ClickKind click) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr) return false;
    switch (area) {
        case kStartOpacityItem:
        case kEndOpacityItem:
        case kOpacityLinkItem: OpacityHeaderPress(window, *record, area); return true;
        case kStartBoxItem:
        case kEndBoxItem: StopBoxPress(window, area, point); return true;
        case kGradientPreviewItem:
        case kGradientDialItem:
            // Both items share one test, because the dial surrounds the preview. A press in the
            // preview's outer two pixels therefore counts as a press on the dial.
            if (RectHolds(ShrunkBy(ItemRect(window, kGradientPreviewItem), kPreviewPressInset), point)) {
                PreviewPress(window, point);
            } else {
                GradientDialPress(window, *record, point);
            }
            return true;
        case kExchangeItem: ExchangePaints(window); return true;
        default: break;
    }
    // Swatches are found by point and not by item, since they overlap and the one on top depends
    // on the edited paint. A miss returns false, leaving the press to the caller.
    const int16_t swatch = SwatchAt(window, *record, point);
    if (swatch == 0) return false;
    SwatchPress(window, swatch, point, click);
    return true;
}

// A click on the swatch not being edited brings it to the top and stops there. A click on the
// edited one opens the picker, and a double click does both in one go.
void SwatchPress(HWND window, int16_t swatch, POINT press, ClickKind click) {
    const ColourSource source = swatch == kShadowSwatch ? ColourSource::kShadowPaint : ColourSource::kObjectPaint;
    // The gesture is settled first, so a drag carries the swatch's paint without making it the
    // edited one beforehand.
    if (WaitForClickOrDrag(window, press) == PressGesture::kDrag) {
        DragColour(window, source, press);
        return;
    }
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr) return;
    const int16_t paint = swatch == kShadowSwatch ? kEditShadowPaint : kEditObjectPaint;
    if (record->editedPaint != paint) {
        SetEditedPaint(window, paint, Redraw::kYes);
        if (click != ClickKind::kDouble) return;
    }
    // By now the pressed swatch holds the edited paint, so the picker works on the right one.
    PickForActivePaint(window);
}

void StopBoxPress(HWND window, int16_t box, POINT press) {
    const bool start = box == kStartBoxItem;
    if (WaitForClickOrDrag(window, press) == PressGesture::kDrag) {
        DragColour(window, start ? ColourSource::kStartStop : ColourSource::kEndStop, press);
        return;
    }
    uint8_t stop[kStopSize];
    if (start) {
        GetActiveStartStop(window, stop);
    } else {
        GetActiveEndStop(window, stop);
    }
    int32_t colour = 0;
    if (PickColour(window, start ? kChooseStartColourString : kChooseEndColourString, stop, &colour)) {
        // The colour goes back to the box that was pressed; ApplyColour also updates the selection
        // and paints the area.
        ApplyColour(window, ColourSource::kColour, box, &colour);
    }
}

void PreviewPress(HWND window, POINT press) {
    if (WaitForClickOrDrag(window, press) == PressGesture::kDrag) {
        // From the preview a drag carries the whole active paint, whereas a stop box carries one
        // stop.
        DragColour(window, ColourSource::kActivePaint, press);
        return;
    }
    PickForActivePaint(window);
}

void ExchangePaints(HWND window) {
    // Both paints are read before either is set. Otherwise the second read would return the paint
    // just written, and both swatches would end up alike.
    uint8_t paints[2 * kPaintSize];   // the new object paint, then the new shadow paint
    GetShadowPaint(window, paints);
    GetObjectPaint(window, paints + kPaintSize);
    SetShadowPaint(window, paints + kPaintSize);
    SetObjectPaint(window, paints);
    // One code covers both paints, so the buffer's order, object then shadow, is part of what the
    // selection receives.
    ApplyToSelectionIfAny(window, kPropBothPaints, PropertyPointer(paints));
    PaintColourArea(window);
}

}  // namespace title
