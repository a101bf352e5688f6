// Switch for the renderers' shortcuts: reading the mask bitmap's bits in
// place instead of through the bits buffer, drawing a solid shadow's copies
// as one swept figure, leaving out a shadow copy whose figure lies wholly
// off the mask, writing an opaque background row by row as the
// objects reach it, leaving a shadow out where an opaque shape then covers
// it, and passing over the inside of a frame without reading the mask. Each
// leaves every frame exactly as the literal drawing sequence does; tests
// turn them off to compare against it.
#pragma once

#include <cstdint>

namespace render {

enum class RenderShortcuts : uint8_t { Taken, Skipped };

void SetRenderShortcuts(RenderShortcuts shortcuts);
RenderShortcuts CurrentRenderShortcuts();

}  // namespace render
