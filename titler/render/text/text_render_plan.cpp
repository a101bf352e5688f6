// Building the plan of a text rendering from the record and the mapping.
#include "render/text/text_render_plan.h"

#include <cstring>

namespace text_render {
namespace {

// Reads kPaintSize bytes from the pointer, so a whole paint must lie behind it. The caller gets
// its own bytes and can change them, as ReliefPaint does, without touching the record.
Paint CopyPaint(const uint8_t* paint) {
    Paint copy;
    std::memcpy(copy.data(), paint, copy.size());
    return copy;
}

// Edges are added as int and cut back to 16 bits; width and height stay the same as long as no
// edge leaves that range.
RECT Moved(const RECT& r, POINT by) {
    return RECT{static_cast<int16_t>(r.left + by.x), static_cast<int16_t>(r.top + by.y),
                static_cast<int16_t>(r.right + by.x), static_cast<int16_t>(r.bottom + by.y)};
}

// Gives no layer when the record has no shadow. A solid shadow becomes a run of copies, the other
// kinds a single moved copy.
std::optional<TextLayer> ShadowLayer(const PlanInput& input, const TextMapping& mapping,
                                     const RECT& inflated) {
    const uint8_t* record = input.object;
    const POINT offset = title::ReadPoint(record + title::kObjShadowOffset);
    const TextShadowKind kind = TextShadowKindOf(
        offset.x, offset.y, title::ReadShort(record + title::kObjShadowStyle), input.draft);
    if (kind == TextShadowKind::kNone)
        return std::nullopt;

    // Three spaces meet here: the shadow rectangle is in title space, the clear rectangle and the
    // vector v are in mask space, and the layer's composite rectangle is in output space.
    const RECT shadow = ShadowRect(inflated, offset.x, offset.y);
    const RECT clear = ReliefClearRect(mapping, shadow);
    const POINT v = ToMaskVector(mapping, offset.x, offset.y);
    TextLayer layer{LayerRole::kShadow,
                    {},
                    ToOutput(mapping, shadow),
                    CopyPaint(record + title::kObjShadowPaint),
                    LayerComposite::kHard};
    if (kind == TextShadowKind::kSolid) {
        const std::vector<POINT> copies = SolidShadowOffsets(v);
        // A mapped offset of 0 leaves no copy: there is no shadow to show.
        if (copies.empty())
            return std::nullopt;
        // The copies pile up in the mask, so only the first may clear it and only the last needs
        // the bits read back. With three copies, k = 0 clears, k = 1 just draws and k = 2
        // refreshes; a lone copy does both.
        for (size_t k = 0; k < copies.size(); ++k) {
            layer.passes.push_back(MaskPass{Moved(mapping.dest, copies[k]),
                                            k == 0 ? std::optional<RECT>(clear) : std::nullopt,
                                            k + 1 == copies.size()});
        }
        return layer;
    }
    POINT shift = v;
    RECT softClear = clear;
    // The glyphs move further on both axes, while the cleared area grows only to the right and
    // bottom. The larger bottom also raises readRows(), so the added rows are read back too.
    if (kind == TextShadowKind::kSoft) {
        shift.x = static_cast<int16_t>(shift.x + kSoftShadowShift);
        shift.y = static_cast<int16_t>(shift.y + kSoftShadowShift);
        softClear.right = static_cast<int16_t>(softClear.right + kSoftShadowReach);
        softClear.bottom = static_cast<int16_t>(softClear.bottom + kSoftShadowReach);
        layer.kind = LayerComposite::kSoft;
    }
    layer.passes.push_back(MaskPass{Moved(mapping.dest, shift), softClear, true});
    return layer;
}

// Built like the solid shadow: copies at the offsets for this relief, the first clearing and the
// last refreshing the bits. The caller asks for it only with a depth above 0.
TextLayer ReliefLayer(const PlanInput& input, const TextMapping& mapping, const RECT& inflated,
                      Relief relief) {
    const int16_t depth = input.embossDepth;
    const RECT reliefRect = ReliefRect(inflated, depth);
    const RECT clear = ReliefClearRect(mapping, reliefRect);
    const std::vector<POINT> copies = ReliefOffsets(relief, EmbossStep(mapping, depth), depth);
    TextLayer layer{relief == Relief::kDark ? LayerRole::kDarkRelief : LayerRole::kLightRelief,
                    {},
                    ToOutput(mapping, reliefRect),
                    ReliefPaint(input.object + title::kObjPaint, input.colorIndex, relief),
                    LayerComposite::kHard};
    for (size_t k = 0; k < copies.size(); ++k) {
        layer.passes.push_back(MaskPass{Moved(mapping.dest, copies[k]),
                                        k == 0 ? std::optional<RECT>(clear) : std::nullopt,
                                        k + 1 == copies.size()});
    }
    return layer;
}

// One pass at the unmoved destination. Its clear wipes what the shadow and relief passes left
// there, since the layers share one mask.
TextLayer OwnLayer(const PlanInput& input, const TextMapping& mapping, const RECT& inflated) {
    RECT clear = ToMask(mapping, inflated);
    clear.right = static_cast<int16_t>(clear.right + kTextClearSlack);
    clear.bottom = static_cast<int16_t>(clear.bottom + kTextClearSlack);
    return TextLayer{LayerRole::kText,
                     {MaskPass{mapping.dest, clear, true}},
                     ToOutput(mapping, inflated),
                     CopyPaint(input.object + title::kObjPaint),
                     LayerComposite::kHard};
}

} // namespace

Paint ReliefPaint(const uint8_t* objectPaint, int16_t colorIndex, Relief relief) {
    Paint paint = CopyPaint(objectPaint);
    for (int stop : {title::kPaintStart, title::kPaintEnd}) {
        // Colours lie 4 bytes apart within a stop, so index 2 starts 8 bytes after index 0. The
        // index is not checked here and must name a colour inside the paint.
        uint8_t* color = paint.data() + stop + title::kStopColor + 4 * colorIndex;
        for (int channel = 0; channel < 3; ++channel) {
            const int value = color[channel];
            // Integer halves round down: 200 gives 100 for dark and 455 / 2 = 227 for light. Black
            // stays black in the dark relief and white stays white in the light one.
            color[channel] =
                static_cast<uint8_t>(relief == Relief::kDark ? value / 2 : (255 + value) / 2);
        }
        color[3] = 0;
    }
    return paint;
}

// The order of the pushes is the order of compositing, so later layers land on top. The mapping
// comes first because the layer builders need it, and the text layer is added whatever the
// record's style, so a plan has at least one layer.
TextRenderPlan PlanTextRendering(const PlanInput& input) {
    const RECT bounds = title::ReadRect(input.object + title::kObjBounds);
    const RECT inflated = InflatedTextBounds(bounds);
    TextRenderPlan plan{ComputeTextMapping(inflated, input.titleRect, input.outputRect), {}};
    if (auto shadow = ShadowLayer(input, plan.mapping, inflated)) {
        plan.layers.push_back(std::move(*shadow));
    }
    if (input.embossDepth > 0) {
        plan.layers.push_back(ReliefLayer(input, plan.mapping, inflated, Relief::kDark));
        plan.layers.push_back(ReliefLayer(input, plan.mapping, inflated, Relief::kLight));
    }
    plan.layers.push_back(OwnLayer(input, plan.mapping, inflated));
    return plan;
}

} // namespace text_render
