// RenderText: a text object's shadow, emboss reliefs and glyphs, drawn into
// the mask at 4 times the output scale and composited layer by layer; in
// counting mode only its line count.
#include "document/title_format.h"
#include "platform/font.h"
#include "platform/gdi.h"
#include "render/composite.h"
#include "render/render_context.h"
#include "render/objects/render_steps.h"
#include "render/text_mask.h"
#include "render/text/text_render_plan.h"
#include "text/font_realisation.h"

#include <algorithm>

namespace {

using text_render::TextMaskMode;
using text_render::TextMaskRequest;

// Depth in title pixels of the emboss reliefs, from the advance of "m" of
// the font at the document's scale; 0 when the font cannot be made.
int16_t MeasureEmbossDepth(const uint8_t* object, HDC dc) {
    const HFONT font = text::CreateObjectFont(object, dc, 1, 1, 1, 1);
    if (font == 0)
        return 0;
    int16_t emWidth = 0;
    {
        text::SelectedFont selected(dc, font);
        GetCharWidth(dc, 'm', 'm', &emWidth);
    }
    DeleteObject(font);
    return text_render::EmbossDepth(emWidth);
}

TextMaskRequest RequestFor(const RenderContext& context, const RECT& bounds,
                           const text_render::TextMapping& mapping) {
    TextMaskRequest request{};
    request.object = context.object;
    request.bounds = &bounds;
    request.rowBytes = context.maskRowBytes;
    request.maskRect = context.maskRect;
    request.justification = title::ReadShort(context.object + title::kTextJustification);
    request.xNum = mapping.xNum;
    request.yNum = mapping.yNum;
    request.xDen = mapping.xDen;
    request.yDen = mapping.yDen;
    request.source = &mapping.source;
    request.mode = TextMaskMode::kDraw;
    request.maskDC = context.maskDC;
    request.maskBitmap = context.maskBitmap;
    return request;
}

// Draws the layer's passes into the mask and composites it; a pass whose
// font cannot be made leaves the bits stale, so nothing is composited then.
int16_t DrawLayer(const RenderContext& context, const RECT& bounds,
                  const text_render::TextMapping& mapping, const text_render::TextLayer& layer) {
    int16_t lines = 0;
    for (const text_render::MaskPass& pass : layer.passes) {
        TextMaskRequest request = RequestFor(context, bounds, mapping);
        request.dest = &pass.dest;
        request.clearRect = pass.clear ? &*pass.clear : nullptr;
        request.bits = pass.refreshBits ? context.maskBits : nullptr;
        request.refreshRows = std::max<int32_t>(layer.readRows(), 1);
        const text_render::TextMaskResult result = text_render::RunTextMask(request);
        if (!result.drawn)
            return result.lines;
        lines = result.lines;
    }
    if (context.maskBits == nullptr)
        return lines;
    text_render::Paint paint = layer.paint;
    const RECT composite = layer.composite;
    const render::CompositeKind kind = layer.kind == text_render::LayerComposite::kSoft
                                           ? render::CompositeKind::Soft
                                           : render::CompositeKind::Cells;
    render::CompositeWithin(kind, context.frame, *context.maskBits, context.maskRowBytes, &composite,
                            paint.data(), context.colorIndex, context.backgroundColor, context.draft,
                            render::MaskOutputExtent(*context.maskRect),
                            render::CompositeHooks{context.pendingBackground, RECT{0, 0, 0, 0}});
    return lines;
}

int16_t CountLines(const RenderContext& context) {
    const RECT bounds = title::ReadRect(context.object + title::kObjBounds);
    TextMaskRequest request{};
    request.object = context.object;
    request.bounds = &bounds;
    request.rowBytes = context.maskRowBytes;
    request.maskRect = context.maskRect;
    request.justification = title::ReadShort(context.object + title::kTextJustification);
    request.xNum = request.yNum = request.xDen = request.yDen = 1;
    request.source = context.titleRect;
    request.dest = context.outputRect;
    request.mode = TextMaskMode::kCount;
    request.maskDC = context.maskDC;
    request.maskBitmap = context.maskBitmap;
    return text_render::DrawTextMask(request);
}

} // namespace

int16_t RenderText(const RenderContext& context, int16_t mode) {
    // A record too short for the text part has nothing to draw.
    if (title::ReadLong(context.object + title::kObjLength) < title::kTextFixedSize)
        return 0;
    if (mode == kTextModeCount)
        return CountLines(context);

    const uint8_t style = context.object[title::kTextStyle];
    text_render::PlanInput input{};
    input.object = context.object;
    input.titleRect = context.titleRect;
    input.outputRect = context.outputRect;
    input.colorIndex = context.colorIndex;
    input.draft = context.draft;
    input.embossDepth =
        (style & title::kStyleEmboss) ? MeasureEmbossDepth(context.object, context.maskDC) : 0;
    const text_render::TextRenderPlan plan = text_render::PlanTextRendering(input);

    const RECT bounds = title::ReadRect(context.object + title::kObjBounds);
    int16_t lines = 0;
    for (const text_render::TextLayer& layer : plan.layers) {
        lines = DrawLayer(context, bounds, plan.mapping, layer);
    }
    return lines;
}
