// Colour stops and paint styles as the compositors read them: stop colours,
// blending between stops, averaging, equality and paint normalisation. Stops
// and colours are the title's bytes (a colour is red, green, blue, 0).
#pragma once

#include <cstdint>

#include "document/title_format.h"

namespace render {

// Colour bytes of a stop for the colour index (0 colour, 1 NTSC-safe colour).
inline const uint8_t* StopColor(const uint8_t* stop, int16_t colorIndex) {
    return stop + title::kStopColor + 4 * colorIndex;
}
inline int16_t StopTransparency(const uint8_t* stop) {
    return title::ReadShort(stop + title::kStopTransparency);
}
inline const uint8_t* PaintStartStop(const uint8_t* paint) { return paint + title::kPaintStart; }
inline const uint8_t* PaintEndStop(const uint8_t* paint) { return paint + title::kPaintEnd; }
inline int16_t PaintKind(const uint8_t* paint) { return title::ReadShort(paint + title::kPaintKind); }

constexpr int16_t kTransparencyClear = 100;

// A gradient kind of 0 becomes 1; a stop transparency outside 0..100 becomes 0.
void NormalisePaint(uint8_t* paint);

}  // namespace render

// out = A + trunc((B − A) × a ÷ b) for red, green and blue; out's fourth byte 0.
void BlendStop(const uint8_t* colorA, const uint8_t* colorB, uint8_t* out, int32_t a, int32_t b);
// out's colour of the index becomes the channel-wise floor((P + Q) ÷ 2) with
// fourth byte 0, its transparency (P.t + Q.t) ÷ 2 rounded down; returns that
// transparency.
int16_t AverageStop(const uint8_t* stopP, const uint8_t* stopQ, uint8_t* out, int16_t colorIndex);
// 1 when colour, safe colour and transparency are all equal.
uint8_t StopsEqual(const uint8_t* stopP, const uint8_t* stopQ);
