// Writing a host frame out: raw pixels as the frame holds them, or PNG.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

enum class AlphaUse { kOpaque, kStraightAlpha };

// W × H pixels, 4 bytes each in memory order B, G, R, A, rows top to bottom
// (the frame stores them bottom-up). False on a write error.
bool WriteRawFrame(FILE* out, const uint8_t* frameRecord);

// The frame as an RGBA (straight alpha from the frame's alpha bytes) or RGB
// PNG image. False with a reason on failure.
bool WritePngFrame(FILE* out, const uint8_t* frameRecord, AlphaUse alpha, std::string* error);
