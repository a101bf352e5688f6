// Host video frames. A frame is a block laid out as a FrameRecord:
//   offset 4:  bounds, four shorts (0, 0, W, H)
//   offset 12: row bytes in the low 14 bits of a short
//   offset 16: pixels, 32 bits each, bytes blue, green, red, alpha in memory,
//              rows stored bottom-up: pixel (x, y) is at
//              16 + (H - 1 - y) * rowBytes + 4 * x.
// Offsets are 32-bit: a frame may be far larger than 64 KB.
#pragma once

#include <cstdint>

#include "host/memory.h"
#include "platform/types.h"

using FrameId = int16_t;

constexpr int32_t kFrameBoundsOffset = 4;
constexpr int32_t kFrameRowBytesOffset = 12;
constexpr int32_t kFramePixelsOffset = 16;
constexpr int16_t kFrameRowBytesMask = 0x3FFF;
constexpr int kMaxFrameWidth = kFrameRowBytesMask / 4;   // row bytes must fit 14 bits

constexpr int16_t kFrameSizeError = -50;   // negative size, or wider than kMaxFrameWidth

// Makes a frame of the rectangle's size, all pixels 0; the record's bounds
// are (0, 0, W, H) wherever the rectangle lies. Returns 0 and stores the id,
// or an error: kFrameSizeError, kMemFullError.
int16_t NewFrame(FrameId* out, const RECT* bounds);
void DisposeFrame(FrameId frame);
// Test control (not called by the plug-in): NewFrame fails with
// kMemFullError for frames of more than `pixels` pixels; negative turns it off.
void FailFramesLargerThan(int32_t pixels);
// The handle of the frame's FrameRecord block, or 0.
Handle GetFrameBuffer(FrameId frame);
// (0, 0, W, H) of the frame; (0, 0, 0, 0) for an unknown frame.
void GetFrameRect(FrameId frame, RECT* out);
// Fills the rectangle (clipped to the frame) with a title colour 0x00BBGGRR,
// alpha 0xFF. Works on any FrameRecord, host frame or not.
void FillFrameRect(uint8_t* frameRecord, const RECT* rect, int32_t color);
// Sets every pixel's alpha byte, and marks the frame as carrying alpha (a
// keyed overlay); frames never marked are opaque pictures.
void SetFrameAlpha(uint8_t* frameRecord, int16_t alpha);
// Marks the frame as carrying alpha without touching its pixels: for a
// writer that gives every pixel its alpha itself.
void MarkFrameCarriesAlpha(const uint8_t* frameRecord);
bool FrameCarriesAlpha(FrameId frame);

// Proportional mapping from one rectangle to another. Results are rounded to
// the nearest pixel, halves away from zero; an empty source leaves the value.
void MapPoint(POINT* point, const RECT* from, const RECT* to);
void MapRectangle(RECT* rect, const RECT* from, const RECT* to);
// Scales a vector (a size or an offset) by the ratio of the rectangles' sizes.
void ScaleVector(POINT* vector, const RECT* from, const RECT* to);

// Accessors of a FrameRecord's fields.
RECT FrameBounds(const uint8_t* frameRecord);
int32_t FrameRowBytes(const uint8_t* frameRecord);
// Address of pixel (x, y) (top-down coordinates), no bounds check.
uint8_t* FramePixel(uint8_t* frameRecord, int x, int y);
