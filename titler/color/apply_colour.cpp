// ApplyColour: a colour, stop or paint carried to a stop, the active paint
// or a swatch, the window's paints and the selected objects alike.
#include "color/colour_area.h"

#include <cstring>

#include "color/colour_controls_support.h"
#include "color/paint_ops.h"
#include "document/title_format.h"
#include "tools/property_setter.h"
#include "window/title_window.h"

namespace title {

namespace {

// Tells whether the carried bytes are one stop or a whole paint, which decides how much of the
// buffer may be used.
bool IsStopSource(ColourSource source) {
    return source == ColourSource::kStartStop || source == ColourSource::kEndStop;
}

// A colour from the picker onto a stop box or the preview.
void ApplyColourValue(HWND window, const TitleWindowRecord& record, int16_t target, const int32_t* colour) {
    switch (target) {
        case kStartBoxItem:
            // None of the setters here redraw, because ApplyColour paints the area once at the
            // end.
            SetActiveStartColour(window, colour, kKeepTransparency, Redraw::kNo);
            // Both codes are handed over with the record, so that the selection changes in the
            // same paint, object or shadow, that the window is editing.
            ApplyToSelectionIfAny(window, CodeForEditedPaint(record, kPropObjectStartColour, kPropShadowStartColour),
                                  PropertyPointer(colour));
            break;
        case kEndBoxItem:
            SetActiveEndColour(window, colour, kKeepTransparency, Redraw::kNo);
            ApplyToSelectionIfAny(window, CodeForEditedPaint(record, kPropObjectEndColour, kPropShadowEndColour),
                                  PropertyPointer(colour));
            break;
        case kGradientPreviewItem:
            // The preview stands for the whole gradient, so one colour goes to both ends and the
            // result is a single flat colour. Their transparencies are kept and may still differ.
            SetActiveStartColour(window, colour, kKeepTransparency, Redraw::kNo);
            SetActiveEndColour(window, colour, kKeepTransparency, Redraw::kNo);
            ApplyToSelectionIfAny(window, CodeForEditedPaint(record, kPropObjectColours, kPropShadowColours),
                                  PropertyPointer(colour));
            break;
        default: break;   // no control carries a colour value to a swatch
    }
}

// A stop onto a stop box or the preview.
void ApplyStop(HWND window, const TitleWindowRecord& record, int16_t target, const uint8_t* stop) {
    // The window's setters take colour and transparency apart, while the selection is given the
    // stop's bytes as they are. Unlike a picked colour, a stop brings its transparency along.
    const int32_t colour = ReadLong(stop + kStopColor);
    const int16_t transparency = ReadShort(stop + kStopTransparency);
    switch (target) {
        case kStartBoxItem:
            SetActiveStartColour(window, &colour, transparency, Redraw::kNo);
            ApplyToSelectionIfAny(window, CodeForEditedPaint(record, kPropObjectStartStop, kPropShadowStartStop),
                                  PropertyPointer(stop));
            break;
        case kEndBoxItem:
            SetActiveEndColour(window, &colour, transparency, Redraw::kNo);
            ApplyToSelectionIfAny(window, CodeForEditedPaint(record, kPropObjectEndStop, kPropShadowEndStop),
                                  PropertyPointer(stop));
            break;
        case kGradientPreviewItem: {
            uint8_t paint[kPaintSize];
            // Starts from the active paint so that whatever it holds besides its two stops is
            // kept.
            GetActivePaint(window, paint);
            std::memcpy(paint + kPaintStart, stop, kStopSize);
            std::memcpy(paint + kPaintEnd, stop, kStopSize);
            SetActivePaint(window, paint, Redraw::kNo);
            // The selection is given this whole paint, so selected objects also take its parts
            // outside the stops.
            ApplyToSelectionIfAny(window, CodeForEditedPaint(record, kPropObjectPaint, kPropShadowPaint),
                                  PropertyPointer(paint));
            break;
        }
        default: break;
    }
}

// A stop or a paint onto a swatch: that swatch's paint is replaced and
// becomes the edited paint.
void ApplyToSwatch(HWND window, ColourSource source, int16_t swatch, const uint8_t* carried) {
    uint8_t paint[kPaintSize];
    const bool shadow = swatch == kShadowSwatch;
    // A stop does not fill a paint, so the swatch's own paint is read first and both of its ends
    // are replaced. A carried paint overwrites it entirely.
    if (IsStopSource(source)) {
        if (shadow) {
            GetShadowPaint(window, paint);
        } else {
            GetObjectPaint(window, paint);
        }
        std::memcpy(paint + kPaintStart, carried, kStopSize);
        std::memcpy(paint + kPaintEnd, carried, kStopSize);
    } else {
        std::memcpy(paint, carried, kPaintSize);
    }
    if (shadow) {
        SetShadowPaint(window, paint);
    } else {
        SetObjectPaint(window, paint);
    }
    // The code follows from the swatch and not from the edited paint, which may still be the other
    // one at this point.
    ApplyToSelectionIfAny(window, shadow ? kPropShadowPaint : kPropObjectPaint, PropertyPointer(paint));
    // Comes last, so that the swatch already holds its new paint when it becomes the edited one.
    SetEditedPaint(window, shadow ? kEditShadowPaint : kEditObjectPaint, Redraw::kNo);
}

}  // namespace

// Carries in two steps: the source is copied into a buffer, then the target decides who uses it. A
// picked colour goes its own way and returns early. A window without a title record is left alone.
void ApplyColour(HWND window, ColourSource source, int16_t target, const int32_t* colour) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr) return;
    // What is carried, copied before anything changes.
    uint8_t carried[kPaintSize] = {};
    // The copy matters when source and target share a paint, as when the start stop is dropped on
    // the swatch being edited: setting that paint would otherwise change what is being carried.
    switch (source) {
        case ColourSource::kColour:
            // Without a colour nothing is applied, but the area is still painted.
            if (colour != nullptr) ApplyColourValue(window, *record, target, colour);
            PaintColourArea(window);
            return;
        case ColourSource::kStartStop: GetActiveStartStop(window, carried); break;
        case ColourSource::kEndStop: GetActiveEndStop(window, carried); break;
        case ColourSource::kActivePaint: GetActivePaint(window, carried); break;
        case ColourSource::kShadowPaint: GetShadowPaint(window, carried); break;
        case ColourSource::kObjectPaint: GetObjectPaint(window, carried); break;
    }
    // Swatches are tested first because they take stops and paints alike.
    if (target == kShadowSwatch || target == kObjectSwatch) {
        ApplyToSwatch(window, source, target, carried);
    } else if (IsStopSource(source)) {
        // The other targets take stops. A whole paint aimed at a stop box or the preview matches
        // neither branch and changes nothing.
        ApplyStop(window, *record, target, carried);
    }
    PaintColourArea(window);
}

}  // namespace title
