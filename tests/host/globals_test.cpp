// The host's global record: the fields the plug-in reads at fixed offsets.
#include <gtest/gtest.h>

#include <cstring>

#include "host/globals.h"

namespace {

// Sets fields of the host's global record through its setters and reads the raw bytes back at
// fixed offsets, so a field that moves shows up as a wrong value. ShortAt copies with memcpy
// because offsets such as 85 and 8531 are odd, where a direct int16_t load could be misaligned.
// The record outlives each test, so frame rate, still length, double byte, window and palette are
// put back.
int16_t ShortAt(int32_t offset) {
    int16_t v;
    std::memcpy(&v, GetHostGlobals() + offset, 2);
    return v;
}

TEST(HostGlobals, SettersWriteTheirOffsets) {
    struct Case { const char* what; void (*set)(int16_t); int32_t offset; };
    for (const Case& c : {Case{"frame rate", SetHostFrameRate, 60}, Case{"still length", SetHostStillLength, 85},
                          Case{"text height", SetHostTextHeight, 74}, Case{"double byte", SetDoubleByteInput, 6130}}) {
        // 0x1234 has two different bytes, so a swapped byte order is noticed; -2 checks the sign.
        for (int16_t value : {int16_t{1}, int16_t{25}, int16_t{-2}, int16_t{0x1234}}) {
            c.set(value);
            EXPECT_EQ(ShortAt(c.offset), value) << c.what;
        }
    }
    SetHostFrameRate(kDefaultFrameRate);
    SetHostStillLength(kDefaultStillLength);
    SetDoubleByteInput(0);
}

TEST(HostGlobals, FrameWindowAndPaletteSitAtTheirOffsets) {
    SetHostFrameWindow(0x1357);
    HWND stored;
    std::memcpy(&stored, GetHostGlobals() + 9320, sizeof stored);
    EXPECT_EQ(stored, 0x1357);
    EXPECT_EQ(GetHostFrameWindow(), 0x1357);
    SetHostPalette(0x0222, 1);
    EXPECT_EQ(ShortAt(8531), 0x0222);
    EXPECT_EQ(GetHostGlobals()[8533], 1);
    SetHostFrameWindow(0);
    SetHostPalette(0, 0);
}

}  // namespace
