// Whether a point in title coordinates lies on an object's drawn shape, by
// drawing the object black on white into a small bitmap around the point.
#pragma once

#include <cstdint>

#include "host/memory.h"
#include "platform/types.h"

// 1 when the point lies on record `index` of the title (lines, shapes and
// polygons; 0 for any other type or when no DC can be made).
uint8_t HitTestShape(Handle title, POINT point, int16_t index);
