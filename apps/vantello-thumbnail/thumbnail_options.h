// The thumbnailer's command line, as the freedesktop thumbnailer convention
// calls it (Exec=vantello-thumbnail -s %s %u %o):
//   vantello-thumbnail [-s SIZE] INPUT OUTPUT
// INPUT is a path or a file:// URI; SIZE (default 128) is the longest side
// of the picture written to OUTPUT (PNG).
#pragma once

#include <optional>
#include <string>

struct ThumbnailOptions {
    int size = 128;
    std::string input;    // a path (a file:// URI is turned into one)
    std::string output;
};

constexpr int kLargestThumbnail = 4096;

constexpr const char* kThumbnailUsage =
    "usage: vantello-thumbnail [-s SIZE] INPUT OUTPUT\n"
    "  Draws the title file INPUT (a path or a file:// URI) into the PNG OUTPUT,\n"
    "  its longer side SIZE pixels (default 128), through the title plug-in.\n";

// nullopt with a reason for a command line that makes no sense.
std::optional<ThumbnailOptions> ParseThumbnailOptions(int argc, char** argv, std::string* error);
// The path a file:// URI names (percent escapes decoded); other text as it
// stands; nullopt for a URI of another scheme or host.
std::optional<std::string> PathFromUri(const std::string& text);
