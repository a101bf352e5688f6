// The arguments every object renderer receives, and the renderers by type.
#pragma once

#include <cstdint>

#include "host/memory.h"
#include "platform/types.h"

namespace render {
class PendingBackground;
}

struct RenderContext {
    const uint8_t* object;           // the record, inside the locked title
    Handle frame;                    // FrameRecord block to draw into
    const RECT* titleRect;           // the title's frame; null: no mapping
    const RECT* outputRect;          // the output frame; null: no mapping
    Handle maskBits;                 // bits buffer of the mask, or null
    int32_t maskRowBytes;            // bytes per row of the mask, even
    const RECT* maskRect;            // (0, 0, 4W + 64, 4H + 64)
    int16_t colorIndex;              // 0 colour, 1 NTSC-safe colour of every stop
    const int32_t* backgroundColor;  // title background of the same index
    uint8_t draft;                   // 1: draft quality (preview only)
    HDC maskDC;                      // memory DC with the mask bitmap selected
    HBITMAP maskBitmap;
    render::PendingBackground* pendingBackground;   // frame rows still to be filled, or null
};

constexpr int16_t kTextModeCount = 0;   // lay out only, return the line count
constexpr int16_t kTextModeDraw = 1;

void RenderShape(const RenderContext& context);     // types 4 to 9
void RenderLine(const RenderContext& context);      // type 3
void RenderPolygon(const RenderContext& context);   // types 10 and 11
int16_t RenderText(const RenderContext& context, int16_t mode);   // type 1: line count
