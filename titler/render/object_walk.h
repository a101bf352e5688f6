// The object walk: each record of a locked title, in drawing order, handed
// to the renderer of its type.
//
// The way a title goes to pixels, one folder per stage: the walk hands each
// record to its renderer (objects/, text/); the renderer draws the figure
// into a 1-bit mask at four times the output (masks/) and its shadow
// (shadows/); the mask's 4 × 4 cells are counted (coverage/) and the paint is
// blended into the frame by those counts (compositing/).
#pragma once

#include <cstdint>

#include "render/render_context.h"

// The renderers the walk calls; tests put recorders in their place.
struct ObjectRenderers {
    void (*shape)(const RenderContext&);
    void (*line)(const RenderContext&);
    void (*polygon)(const RenderContext&);
    int16_t (*text)(const RenderContext&, int16_t mode);
};

const ObjectRenderers& TitleRenderers();

// Calls the renderer of every record of the title at `title` (locked) with
// `context`, its object pointer set to each record: types 4 to 9 shape, 3
// line, 10 and 11 polygon, 1 text (drawing); type 2 and any other nothing.
// The walk stops at a record that would run past the block.
void RenderTitleObjects(const uint8_t* title, int32_t titleSize, RenderContext context,
                        const ObjectRenderers& renderers);
