// Paints, pens and shadows of the example titles' records.
#pragma once

#include <cstdint>

#include "host/memory.h"

namespace titlegen {

struct Stop {
    int32_t color;          // 0x00BBGGRR
    int16_t transparency;   // percent
};

struct Paint {
    Stop start;
    Stop end;
    int16_t kind;           // gradient kind: one bit of 1 to 128
};

inline constexpr Paint Solid(int32_t color, int16_t transparency = 0) {
    return Paint{{color, transparency}, {color, transparency}, 1};
}

// Record offsets 6 (shadow) and 28 (object).
void SetObjectPaint(Handle record, const Paint& paint);
void SetShadowPaint(Handle record, const Paint& paint);
void SetPen(Handle record, int16_t width, int16_t height);
void SetShadow(Handle record, int16_t dx, int16_t dy, int16_t style);

}  // namespace titlegen
