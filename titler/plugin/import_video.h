// XGETVIDEO's work with the renderers as a parameter, so tests can see
// exactly what each renderer is handed.
#pragma once

#include <cstdint>

#include "host/files.h"
#include "host/frames.h"
#include "render/object_walk.h"

// The alpha byte an opaque background leaves in every pixel.
constexpr uint8_t kOpaqueBackgroundAlpha = 31;
// The alpha byte of a transparent (keyed) background, where no object drew.
constexpr uint8_t kKeyedBackgroundAlpha = 0;

int16_t ImportVideo(FileRef fileRef, FrameId frameId, const RECT* outputRect,
                    const ObjectRenderers& renderers);
