// The palette settings that selection changes keep in step: the pen row's
// mode, the pen size, the shadow setting and the current text attributes.
// Each stores its values in the Title window record; the palette's own
// drawing of them is done where the palette is painted.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "window/title_window_record.h"

namespace title {

// What the pen row shows.
enum PenRowMode : int16_t { kPenRowCover = 0, kPenRowSlider = 1, kPenRowTracking = 2 };
enum class Redraw : uint8_t { kNo, kYes };

// A point (pen size, shadow offset) as one long: x low, y high.
inline int32_t PackPoint(POINT p) {
    return static_cast<int32_t>(static_cast<uint16_t>(p.x) | (static_cast<uint32_t>(static_cast<uint16_t>(p.y)) << 16));
}

// The preview type SetShadowSettings keeps as it is.
constexpr int16_t kKeepPreviewType = -2;

void SetPenRowMode(HWND window, int16_t mode);
// The pen row as a window opens: mode 1, the slider and number shown, the cover hidden.
void StartPenRow(HWND window, TitleWindowRecord& record);
// Repaints the pen row as its mode shows it.
void RedrawPenRow(HWND window);
// The pen size as one long: width low, height high.
void SetPenSize(HWND window, int32_t size, Redraw redraw);
void SetShadowSettings(HWND window, HDC dc, int32_t offset, int16_t style, int16_t previewType, Redraw redraw);

// The window's current text attributes. The face is copied (cut to fit its
// 64 bytes), the size clamped to 4..400.
struct TextAttributes {
    const char* face;
    uint8_t style;
    int16_t size;
    int16_t justification;
    int16_t orientation;
    uint8_t charSet;
};
void SetTextSettings(HWND window, const TextAttributes& attributes);
void SetTextSettings(TitleWindowRecord& record, const TextAttributes& attributes);

}  // namespace title
