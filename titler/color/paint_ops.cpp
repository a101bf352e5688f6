// Paint state of the Title window and loading the palette from an object.
#include "color/paint_ops.h"

#include <bit>
#include <cstring>

#include "document/title_format.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "window/title_window.h"

namespace title {

namespace {

// The colour area: from the separator under the pen row (item 39) to the
// one under the gradient panel (item 40).
constexpr int kColourAreaTopItem = 39;
constexpr int kColourAreaBottomItem = 40;
constexpr int16_t kMaxTransparency = 100;

// Repairs one paint in place through its raw bytes. The two fields are tested separately, so a bad
// gradient kind does not disturb a good transparency, and the end stop is left as it came.
void NormalisePaint(uint8_t* paint) {
    uint8_t* transparency = paint + kPaintStart + kStopTransparency;
    const int16_t t = ReadShort(transparency);
    // Both limits are legal values: 0 and 100 stay, while 101 or -1 goes to 0 rather than to the
    // nearer limit.
    if (t < 0 || t > kMaxTransparency) WriteShort(transparency, 0);
    // std::popcount takes unsigned types, and the 16-bit cast keeps sign bits out of the count.
    // Kind 4 has one bit and stays; 0 has none and 6 has two, so both become 1.
    const auto kind = static_cast<uint16_t>(ReadShort(paint + kPaintKind));
    if (std::popcount(kind) != 1) WriteShort(paint + kPaintKind, 1);
}

}  // namespace

int16_t GetEditedPaint(const TitleWindowRecord& record) { return record.editedPaint; }

void SetEditedPaint(HWND window, int16_t edited, Redraw redraw) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr || record->editedPaint == edited) return;
    record->editedPaint = edited;
    if (redraw == Redraw::kYes) PaintColourArea(window);
}

void NormalisePaints(TitleWindowRecord& record) {
    NormalisePaint(record.objectPaint);
    NormalisePaint(record.shadowPaint);
}

void SetPaints(HWND window, const uint8_t* objectPaint, const uint8_t* shadowPaint, Redraw redraw) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr) return;
    // memmove allows the source to overlap the record's own paints. Normalising follows the
    // copies, so it is the record's bytes that change and not the caller's.
    std::memmove(record->objectPaint, objectPaint, kPaintSize);
    std::memmove(record->shadowPaint, shadowPaint, kPaintSize);
    NormalisePaints(*record);
    if (redraw == Redraw::kYes) PaintColourArea(window);
}

void LoadPaletteFromObject(HWND window, const uint8_t* object) {
    if (object == nullptr) return;
    SetPaints(window, object + kObjPaint, object + kObjShadowPaint, Redraw::kYes);
    const int16_t type = ReadShort(object + kObjType);
    if (!IsTextType(type)) {
        // Packs the pen size with the width in the low word and the height in the high word: 2
        // wide and 3 high gives 0x00030002. Without the uint16_t casts a negative width would
        // sign-extend over the height.
        SetPenSize(window, static_cast<int32_t>(static_cast<uint16_t>(ReadShort(object + kObjPenWidth)) |
                                                (static_cast<uint32_t>(static_cast<uint16_t>(ReadShort(object + kObjPenHeight))) << 16)),
                   Redraw::kYes);
    } else if (ReadLong(object + kObjLength) >= kTextFixedSize) {
        // The name is copied out so that its last byte can be forced to zero; a field filled to
        // the end would otherwise have no terminator.
        char face[kTextFontNameSize];
        std::memcpy(face, object + kTextFontName, sizeof face);
        face[sizeof face - 1] = '\0';
        SetTextSettings(window, TextAttributes{face, object[kTextStyle], ReadShort(object + kTextFontSize),
                                               ReadShort(object + kTextJustification),
                                               ReadShort(object + kTextOrientation), object[kTextCharSet]});
    }
    // If no device context can be had, the paints and the pen or text settings are already loaded
    // and just the shadow setting stays as it was.
    const HDC dc = GetDC(window);
    if (dc == 0) return;
    SetShadowSettings(window, dc, ReadLong(object + kObjShadowOffset), ReadShort(object + kObjShadowStyle), type,
                      Redraw::kYes);
    ReleaseDC(window, dc);
}

void PaintColourArea(HWND window) {
    const RECT top = PartRect(window, kColourAreaTopItem);
    const RECT bottom = PartRect(window, kColourAreaBottomItem);
    if (IsRectEmpty(&top) && IsRectEmpty(&bottom)) return;
    // Runs from the bottom of the upper separator to the top of the lower one. With separators at
    // 50 to 52 and 120 to 122 the area is 52 to 120.
    const RECT area{top.left, top.bottom, top.right, bottom.top};
    if (!IsRectEmpty(&area)) InvalidateRect(window, &area, FALSE);
}

}  // namespace title
