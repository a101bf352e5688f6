// Writing a host frame out: raw pixels as the frame holds them, or PNG. A
// frame is first copied out of the host frame (the only step that must run
// on the thread that renders), then encoded (on any thread), then written
// with one write call.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

enum class AlphaUse { kOpaque, kStraightAlpha };

// A frame's pixels copied out of its host frame: W × H pixels, 4 bytes each
// in memory order B, G, R, A, rows top to bottom (the frame stores them
// bottom-up). This is exactly a raw output frame.
struct FramePixels {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> bytes;
};
void CopyFramePixels(const uint8_t* frameRecord, FramePixels* out);

// The pixels as an RGBA (straight alpha from the alpha bytes) or RGB PNG
// image at a zlib level; false with a reason on failure.
bool EncodePng(const FramePixels& pixels, AlphaUse alpha, int level, std::vector<uint8_t>* png,
               std::string* error);

// Writes the bytes after whatever the stream holds, with as few write calls
// as the descriptor takes (one, unless it is a pipe or socket that takes
// less at a time). False on a write error.
bool WriteWhole(FILE* out, const uint8_t* bytes, size_t size);
