// Blending, averaging, comparing and normalising colour stops.
#include "render/compositing/paint_stops.h"

#include <initializer_list>

namespace render {

// Works in place on the title's raw bytes, with 16-bit fields going through ReadShort and
// WriteShort. AverageStop expects transparencies already within 0..100, which NormalisePaint
// ensures for a paint's start and end stops, so normalising comes first.
void NormalisePaint(uint8_t* paint) {
    if (title::ReadShort(paint + title::kPaintKind) == 0) title::WriteShort(paint + title::kPaintKind, 1);
    for (int stop : {title::kPaintStart, title::kPaintEnd}) {
        uint8_t* transparency = paint + stop + title::kStopTransparency;
        const int16_t t = title::ReadShort(transparency);
        // Not a clamp to the nearer end: 101 becomes 0, not 100.
        if (t < 0 || t > kTransparencyClear) title::WriteShort(transparency, 0);
    }
}

}  // namespace render

void BlendStop(const uint8_t* colorA, const uint8_t* colorB, uint8_t* out, int32_t a, int32_t b) {
    for (int channel = 0; channel < 3; ++channel) {
        const int32_t from = colorA[channel];
        const int32_t to = colorB[channel];
        // Signed arithmetic lets a channel fall: 200 to 100 at 1/3 gives 200 - 33 = 167. b must
        // not be 0, and a within 0..b keeps the result in a byte.
        out[channel] = static_cast<uint8_t>(from + (to - from) * a / b);
    }
    out[3] = 0;
}

int16_t AverageStop(const uint8_t* stopP, const uint8_t* stopQ, uint8_t* out, int16_t colorIndex) {
    const uint8_t* p = render::StopColor(stopP, colorIndex);
    const uint8_t* q = render::StopColor(stopQ, colorIndex);
    // Just the indexed colour is written; out's other colour keeps its bytes.
    uint8_t* o = out + title::kStopColor + 4 * colorIndex;
    for (int channel = 0; channel < 3; ++channel) {
        // The bytes are added as int, so 255 + 254 gives 254 without wrapping.
        o[channel] = static_cast<uint8_t>((p[channel] + q[channel]) / 2);
    }
    o[3] = 0;
    // Both transparencies are normalised to 0..100, so halving rounds down.
    const auto t = static_cast<int16_t>(
        (render::StopTransparency(stopP) + render::StopTransparency(stopQ)) / 2);
    title::WriteShort(out + title::kStopTransparency, t);
    return t;
}

uint8_t StopsEqual(const uint8_t* stopP, const uint8_t* stopQ) {
    return title::ReadLong(stopP + title::kStopColor) == title::ReadLong(stopQ + title::kStopColor) &&
                   title::ReadLong(stopP + title::kStopSafeColor) ==
                       title::ReadLong(stopQ + title::kStopSafeColor) &&
                   render::StopTransparency(stopP) == render::StopTransparency(stopQ)
               ? 1
               : 0;
}
