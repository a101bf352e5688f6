// The host's global record and its setters.
#include "host/globals.h"

namespace {

// The lambda runs once, on the first call, and each later call returns the same block. The
// trailing () zeroes it, so a field without a default here reads as zero until something sets it.
uint8_t* Record() {
    static uint8_t* record = [] {
        auto* block = new uint8_t[kHostGlobalsSize]();   // outlives every static destructor
        // The int16_t copies fix the width, so each memcpy below writes exactly two bytes.
        const int16_t rate = kDefaultFrameRate, still = kDefaultStillLength, text = kDefaultTextHeight;
        std::memcpy(block + kGlobalsFrameRateOffset, &rate, sizeof rate);
        std::memcpy(block + kGlobalsStillLengthOffset, &still, sizeof still);
        std::memcpy(block + kGlobalsTextHeightOffset, &text, sizeof text);
        return block;
    }();
    return record;
}

// Copying bytes avoids any alignment demand on offset. There is no range check, so offset + 2 must
// stay within kHostGlobalsSize.
void PutShort(int32_t offset, int16_t value) { std::memcpy(Record() + offset, &value, sizeof value); }

}  // namespace

// Callers get the live block, not a copy, so later setter calls show through this pointer.
uint8_t* GetHostGlobals() { return Record(); }

void SetHostFrameWindow(HWND window) {
    std::memcpy(Record() + kGlobalsFrameWindowOffset, &window, sizeof window);
}

HWND GetHostFrameWindow() {
    HWND window;
    std::memcpy(&window, Record() + kGlobalsFrameWindowOffset, sizeof window);
    return window;
}

void SetHostFrameRate(int16_t framesPerSecond) { PutShort(kGlobalsFrameRateOffset, framesPerSecond); }
void SetHostStillLength(int16_t frames) { PutShort(kGlobalsStillLengthOffset, frames); }
void SetHostTextHeight(int16_t pixels) { PutShort(kGlobalsTextHeightOffset, pixels); }
void SetDoubleByteInput(int16_t flag) { PutShort(kGlobalsDoubleByteOffset, flag); }

void SetHostPalette(int16_t palette, uint8_t realiseFlag) {
    PutShort(kGlobalsPaletteOffset, palette);
    Record()[kGlobalsPaletteFlagOffset] = realiseFlag;
}
