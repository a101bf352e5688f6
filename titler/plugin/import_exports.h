// The import entry points: the host asks a title file for its clip
// information (XGETINFO) and for video frames (XGETVIDEO); the rest of the
// import interface answers with fixed results. Every call opens, uses and
// releases everything itself.
#pragma once

#include <cstdint>

#include "plugin/export.h"
#include "platform/types.h"

// XGETINFO's results.
constexpr int16_t kInfoDone = 0;
constexpr int16_t kInfoFailed = 3;
// XGETVIDEO's results.
constexpr int16_t kVideoDone = 0;
constexpr int16_t kVideoFailed = 1;

// Fills the 22-byte clip information record and copies it to the host's file
// record at offset 292: 0, or 3 when the file is not a readable title.
VT_EXPORT int16_t XGETINFO(int16_t fileRef, uint8_t* clipInfo);
// Draws the title of the file into the frame, scaled to the output
// rectangle: 0, or 1 when nothing could be drawn.
VT_EXPORT int16_t XGETVIDEO(int32_t reserved, int16_t fileRef, int16_t frameId,
                            const RECT* outputRect, int16_t reserved2, int32_t reserved3);

VT_EXPORT int16_t XOPEN(int16_t ignored);
VT_EXPORT int16_t XCLOSE(int16_t ignored);
VT_EXPORT int16_t XQUIET(int16_t ignored);
VT_EXPORT int16_t XGETFILEPREF(int16_t ignored, int32_t ignored2);
VT_EXPORT int16_t XSETFILEPREF(int16_t ignored, int32_t ignored2);
// A title has no audio: always 1.
VT_EXPORT int16_t XGETAUDIO(int16_t ignored, int32_t ignored2, int32_t ignored3);
