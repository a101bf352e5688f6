// Clipping a gradient's rectangle to the frame while keeping its colours
// where they lie without clipping.
#pragma once

#include <cstdint>

#include "platform/types.h"

// Moves the start and end colours to the clipped top and bottom, then clips
// the rectangle to the frame. Transparencies are not involved.
void ClipVerticalGradient(RECT* rect, const RECT* frameRect, uint8_t* startColor, uint8_t* endColor);
// Moves the corner colours to the clipped corners, first vertically, then
// horizontally, then clips the rectangle to the frame.
void ClipCornerGradient(RECT* rect, const RECT* frameRect, uint8_t* topLeft, uint8_t* bottomLeft,
                        uint8_t* topRight, uint8_t* bottomRight);
