// The host's global record: one block the plug-in reads at fixed offsets
// (GetHostGlobals), and the setters the host shell fills it through.
// Handles and window handles are 8-byte pointers here: they are stored at
// their offsets unaligned, so read them with memcpy (GlobalsHandleAt).
#pragma once

#include <cstdint>
#include <cstring>

#include "host/memory.h"
#include "platform/types.h"

constexpr int32_t kGlobalsItemListOffset = 44;       // Handle: first item-list entry
constexpr int32_t kGlobalsFrameRateOffset = 60;      // short: frames per second
constexpr int32_t kGlobalsTextHeightOffset = 74;     // short: the host's UI text height
constexpr int32_t kGlobalsStillLengthOffset = 85;    // short: default still length, frames
constexpr int32_t kGlobalsDoubleByteOffset = 6130;   // short: 1 on a double-byte system (host/typing.h)
constexpr int32_t kGlobalsPaletteOffset = 8531;      // short: the host's palette number
constexpr int32_t kGlobalsPaletteFlagOffset = 8533;  // byte: the palette must be realised again
constexpr int32_t kGlobalsFrameWindowOffset = 9320;  // HWND: the host's frame window
constexpr int32_t kHostGlobalsSize = 9400;

constexpr int16_t kDefaultFrameRate = 30;
constexpr int16_t kDefaultStillLength = 150;
constexpr int16_t kDefaultTextHeight = 13;

// The record; the same address for the life of the program.
uint8_t* GetHostGlobals();

void SetHostFrameWindow(HWND window);
HWND GetHostFrameWindow();
void SetHostFrameRate(int16_t framesPerSecond);
void SetHostStillLength(int16_t frames);
void SetHostTextHeight(int16_t pixels);
void SetHostPalette(int16_t palette, uint8_t realiseFlag);
void SetDoubleByteInput(int16_t flag);

inline Handle GlobalsHandleAt(const uint8_t* globals, int32_t offset) {
    Handle h;
    std::memcpy(&h, globals + offset, sizeof h);
    return h;
}
inline int16_t GlobalsShortAt(const uint8_t* globals, int32_t offset) {
    int16_t v;
    std::memcpy(&v, globals + offset, sizeof v);
    return v;
}
