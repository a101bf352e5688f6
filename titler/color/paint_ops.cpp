// Paint state of the Title window and loading the palette from an object.
#include "color/paint_ops.h"

#include <bit>
#include <cstring>
#include <vector>

#include "color/colour_area.h"
#include "color/colour_constants.h"
#include "color/safe_color.h"
#include "document/title_format.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "window/title_window.h"

namespace title {

namespace {

// The three channel bytes. Complementing a colour also sets the unused top byte, and this mask
// clears it again: 0x00FF0000 inverts to 0xFF00FFFF and is kept as 0x0000FFFF.
constexpr int32_t kColourChannels = 0x00FFFFFF;

// Repairs one paint in place, writing back just the fields that fail. The setters here that touch
// a transparency or a whole paint run it through NormalisePaints before they redraw, so the colour
// area is painted from repaired values.
void NormalisePaint(uint8_t* paint) {
    uint8_t* transparency = paint + kPaintStart + kStopTransparency;
    const int16_t t = ReadShort(transparency);
    if (t < 0 || t > kClearTransparency) WriteShort(transparency, 0);
    // std::popcount takes unsigned types alone, hence the cast. Kind 4 has one bit and stays; 0
    // (no bit) and 3 (two bits) both become 1.
    const auto kind = static_cast<uint16_t>(ReadShort(paint + kPaintKind));
    if (std::popcount(kind) != 1) WriteShort(paint + kPaintKind, 1);
}

// Returns a pointer into the record, not a copy, so writing through it changes the window's paint.
// An edited paint other than kEditShadowPaint selects the object paint.
uint8_t* ActivePaintOf(TitleWindowRecord& record) {
    return record.editedPaint == kEditShadowPaint ? record.shadowPaint : record.objectPaint;
}

void RedrawIf(HWND window, Redraw redraw) {
    if (redraw == Redraw::kYes) PaintColourArea(window);
}

// A stop's colour and its safe form, and its transparency unless kept.
void SetStopColour(uint8_t* stop, int32_t colour, int16_t transparency) {
    WriteLong(stop + kStopColor, colour);
    // The limiter works on its own copy, so the stop keeps the chosen colour next to the limited
    // one. The two fields have to be written together, or the safe colour would belong to an
    // earlier choice.
    WriteLong(stop + kStopSafeColor, SafeFormOf(colour));
    if (transparency != kKeepTransparency) WriteShort(stop + kStopTransparency, transparency);
}

// Shared by the start and end setters; stopOffset is kPaintStart or kPaintEnd within the active
// paint. A null colour changes nothing, not even the transparency.
void SetActiveStopColour(HWND window, int stopOffset, const int32_t* colour, int16_t transparency, Redraw redraw) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr || colour == nullptr) return;
    SetStopColour(ActivePaintOf(*record) + stopOffset, *colour, transparency);
    // Comes after the store because it can replace what was just written: a start transparency of
    // 120 ends as 0, while the same value on the end stop stays 120.
    NormalisePaints(*record);
    RedrawIf(window, redraw);
}

// The safe colour is computed afresh from the inverted colour. Inverting the old safe colour would
// give a different result whenever the limiter had changed it.
void InvertStop(uint8_t* stop) {
    const int32_t inverted = ~ReadLong(stop + kStopColor) & kColourChannels;
    WriteLong(stop + kStopColor, inverted);
    WriteLong(stop + kStopSafeColor, SafeFormOf(inverted));
}

}  // namespace

int16_t GetEditedPaint(const TitleWindowRecord& record) { return record.editedPaint; }

void SetEditedPaint(HWND window, int16_t edited, Redraw redraw) {
    TitleWindowRecord* record = TitleRecordOf(window);
    // An unchanged value returns before the redraw, so Redraw::kYes does not force a repaint here.
    if (record == nullptr || record->editedPaint == edited) return;
    record->editedPaint = edited;
    RedrawIf(window, redraw);
}

void GetShadowPaint(HWND window, uint8_t* paint) {
    const TitleWindowRecord* record = TitleRecordOf(window);
    // Without a record the caller's buffer is left as it was, so a caller that cannot rule this
    // out has to fill it first.
    if (record != nullptr) std::memcpy(paint, record->shadowPaint, kPaintSize);
}

void GetObjectPaint(HWND window, uint8_t* paint) {
    const TitleWindowRecord* record = TitleRecordOf(window);
    if (record != nullptr) std::memcpy(paint, record->objectPaint, kPaintSize);
}

void GetPaints(HWND window, uint8_t* objectPaint, uint8_t* shadowPaint) {
    GetObjectPaint(window, objectPaint);
    GetShadowPaint(window, shadowPaint);
}

void SetShadowPaint(HWND window, const uint8_t* paint) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr) return;
    // memmove allows `paint` to overlap the destination, for example when it points at the
    // record's own shadow paint.
    std::memmove(record->shadowPaint, paint, kPaintSize);
    // Checks both paints, so storing the shadow paint can also repair the object paint.
    NormalisePaints(*record);
}

void SetObjectPaint(HWND window, const uint8_t* paint) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr) return;
    std::memmove(record->objectPaint, paint, kPaintSize);
    NormalisePaints(*record);
}

void SetPaints(HWND window, const uint8_t* objectPaint, const uint8_t* shadowPaint, Redraw redraw) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr) return;
    // The object paint is replaced first. To swap the two, pass copies: a shadowPaint pointing at
    // the record's own object paint would already read the new bytes.
    std::memmove(record->objectPaint, objectPaint, kPaintSize);
    std::memmove(record->shadowPaint, shadowPaint, kPaintSize);
    NormalisePaints(*record);
    RedrawIf(window, redraw);
}

void GetActivePaint(HWND window, uint8_t* paint) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record != nullptr) std::memcpy(paint, ActivePaintOf(*record), kPaintSize);
}

void SetActivePaint(HWND window, const uint8_t* paint, Redraw redraw) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr) return;
    // The destination is picked at the time of the call, so SetEditedPaint has to come first when
    // the other paint is meant.
    std::memmove(ActivePaintOf(*record), paint, kPaintSize);
    NormalisePaints(*record);
    RedrawIf(window, redraw);
}

void GetActiveStartStop(HWND window, uint8_t* stop) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record != nullptr) std::memcpy(stop, ActivePaintOf(*record) + kPaintStart, kStopSize);
}

void GetActiveEndStop(HWND window, uint8_t* stop) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record != nullptr) std::memcpy(stop, ActivePaintOf(*record) + kPaintEnd, kStopSize);
}

void SetActiveStartColour(HWND window, const int32_t* colour, int16_t transparency, Redraw redraw) {
    SetActiveStopColour(window, kPaintStart, colour, transparency, redraw);
}

void SetActiveEndColour(HWND window, const int32_t* colour, int16_t transparency, Redraw redraw) {
    SetActiveStopColour(window, kPaintEnd, colour, transparency, redraw);
}

int16_t GetActiveGradientKind(HWND window) {
    TitleWindowRecord* record = TitleRecordOf(window);
    // Without a record the result is 0, a value that a kind cannot have just after
    // NormalisePaints.
    return record != nullptr ? ReadShort(ActivePaintOf(*record) + kPaintKind) : int16_t{0};
}

void SetActiveGradientKind(HWND window, int16_t kind, Redraw redraw) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr) return;
    // A kind without exactly one set bit lasts until a later store normalises the paints; 3 then
    // turns into 1, even if that store was for the other paint.
    WriteShort(ActivePaintOf(*record) + kPaintKind, kind);
    RedrawIf(window, redraw);
}

void GetActiveTransparencies(HWND window, int16_t* start, int16_t* end) {
    TitleWindowRecord* record = TitleRecordOf(window);
    // Without a record neither output is written.
    if (record == nullptr) return;
    const uint8_t* paint = ActivePaintOf(*record);
    *start = ReadShort(paint + kPaintStart + kStopTransparency);
    *end = ReadShort(paint + kPaintEnd + kStopTransparency);
}

void SetActiveTransparencies(HWND window, int16_t start, int16_t end, Redraw redraw) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr) return;
    uint8_t* paint = ActivePaintOf(*record);
    WriteShort(paint + kPaintStart + kStopTransparency, start);
    WriteShort(paint + kPaintEnd + kStopTransparency, end);
    NormalisePaints(*record);
    RedrawIf(window, redraw);
}

void NormalisePaints(TitleWindowRecord& record) {
    NormalisePaint(record.objectPaint);
    NormalisePaint(record.shadowPaint);
}

// Works on the caller's bytes and touches no window, so the result shows once it is stored, for
// instance with SetActivePaint. Inverting twice restores the stop colours, apart from a top byte
// that was set, which stays cleared.
void InvertPaint(uint8_t* paint) {
    InvertStop(paint + kPaintStart);
    InvertStop(paint + kPaintEnd);
}

void LoadPaletteFromObject(HWND window, const uint8_t* record) {
    if (record == nullptr) return;
    // A copy of the fields read: repainting the palette may move the title's block.
    const int32_t length = ReadLong(record + kObjLength);
    // Text fields count as present when the type is text and the stored length covers the fixed
    // text part. A shorter text record is handled through its common fields alone.
    const bool text = IsTextType(ReadShort(record + kObjType)) && length >= kTextFixedSize;
    // The record must hold at least kCommonSize bytes, as the length is checked for text only.
    // From here on the code reads `object`, not `record`, which may be stale after the first
    // repaint.
    std::vector<uint8_t> copy(record, record + (text ? kTextFixedSize : kCommonSize));
    const uint8_t* object = copy.data();
    SetPaints(window, object + kObjPaint, object + kObjShadowPaint, Redraw::kYes);
    const int16_t type = ReadShort(object + kObjType);
    // Three outcomes: other objects set the pen size, complete text sets the text attributes, and
    // text that is too short leaves both settings as they were.
    if (!IsTextType(type)) {
        SetPenSize(window, PackPoint(ReadPoint(object + kObjPenWidth)), Redraw::kYes);
    } else if (text) {
        char face[kTextFontNameSize];
        std::memcpy(face, object + kTextFontName, sizeof face);
        // The stored name may fill the field without a terminator. The last byte is given up for
        // one, so the face always ends inside the buffer.
        face[sizeof face - 1] = '\0';
        SetTextSettings(window, TextAttributes{face, object[kTextStyle], ReadShort(object + kTextFontSize),
                                               ReadShort(object + kTextJustification),
                                               ReadShort(object + kTextOrientation), object[kTextCharSet]});
    }
    const HDC dc = GetDC(window);
    // By now the paints and the pen or text settings are stored; without a device context only the
    // shadow setting keeps its old value.
    if (dc == 0) return;
    // The object's type goes in as the preview type, so the panel's picture changes to the kind of
    // object that was loaded.
    SetShadowSettings(window, dc, ReadLong(object + kObjShadowOffset), ReadShort(object + kObjShadowStyle), type,
                      Redraw::kYes);
    ReleaseDC(window, dc);
}

}  // namespace title
