// The text stage (text/): takes a text record and gives its glyphs drawn
// into the mask layer by layer (shadow, relief, text), each layer handed to
// the coverage and compositing stages like a shape's mask; render/text_mask.h
// is its entry for the editor.
// The plan of one text rendering (mode 1): the layers composited in order
// (shadow, dark relief, light relief, the text itself), each drawn into the
// mask by one or more passes of DrawTextMask with D moved.
#pragma once

#include "document/title_format.h"
#include "platform/types.h"
#include "render/text/text_geometry.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace text_render {

struct MaskPass {
    RECT dest;                 // D, moved for this copy
    std::optional<RECT> clear; // mask rectangle cleared before the copy
    bool refreshBits;          // the bits buffer is read back after the copy
};

enum class LayerComposite { kHard, kSoft };
enum class LayerRole { kShadow, kDarkRelief, kLightRelief, kText };

using Paint = std::array<uint8_t, title::kPaintSize>;

struct TextLayer {
    LayerRole role;
    std::vector<MaskPass> passes;
    RECT composite; // output space
    Paint paint;    // a copy, as the compositors may normalise it
    LayerComposite kind;
    // Mask rows from the top that hold what the composite reads: the rows
    // down to the bottom of the rectangle the first pass clears.
    int32_t readRows() const {
        return passes.empty() || !passes.front().clear ? 0 : passes.front().clear->bottom;
    }
};

struct TextRenderPlan {
    TextMapping mapping;
    std::vector<TextLayer> layers;
};

struct PlanInput {
    const uint8_t* object;
    const RECT* titleRect; // null: no mapping
    const RECT* outputRect;
    int16_t colorIndex;
    uint8_t draft;
    int16_t embossDepth; // 0: no emboss (not embossed, or no font)
};

TextRenderPlan PlanTextRendering(const PlanInput& input);

// The object paint with the colour of the colour index of both stops moved
// half way to black (dark) or white (light); transparencies unchanged.
Paint ReliefPaint(const uint8_t* objectPaint, int16_t colorIndex, Relief relief);

} // namespace text_render
