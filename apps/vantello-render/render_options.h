// Command line of vantello-render.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

enum class OutputFormat { kPng, kRaw };

struct RenderOptions {
    std::string title;
    std::string output;        // "-" for standard output
    OutputFormat format = OutputFormat::kPng;
    int32_t width = 0;         // 0: the title's own frame size
    int32_t height = 0;
    int32_t frames = 1;
    bool quiet = false;        // no progress line even on a terminal
    int32_t pngLevel = 1;      // zlib level of PNG output, 0 to 9 (1: fastest)
};

extern const char* const kRenderUsage;

// The options, or nothing with a one-line reason in *error.
std::optional<RenderOptions> ParseRenderOptions(int argc, char** argv, std::string* error);
