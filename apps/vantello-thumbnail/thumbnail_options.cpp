// Parsing the thumbnailer's command line.
#include "thumbnail_options.h"

#include <charconv>
#include <cstring>

namespace {

// Reads the thumbnailer's arguments: an optional size first, then exactly an input and an output.
// The input goes through PathFromUri, which turns a local file URI into a path, using HexValue for
// the percent escapes, and refuses other URIs; the output is kept as given.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> PathFromUri(const std::string& text) {
    constexpr const char* kScheme = "file://";
    // A plain path returns undecoded, so a "%20" in a file name stays as it is.
    if (text.find("://") == std::string::npos) return text;
    if (text.rfind(kScheme, 0) != 0) return std::nullopt;
    std::string rest = text.substr(std::strlen(kScheme));
    // file:///path or file://localhost/path
    if (rest.rfind("localhost/", 0) == 0) rest.erase(0, std::strlen("localhost"));
    if (rest.empty() || rest[0] != '/') return std::nullopt;
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i) {
        // Both digits must be present and hex, else the "%" is copied as it stands; "%41" gives 4
        // * 16 + 1 = 65, "A".
        if (rest[i] == '%' && i + 2 < rest.size() && HexValue(rest[i + 1]) >= 0 && HexValue(rest[i + 2]) >= 0) {
            path += static_cast<char>(HexValue(rest[i + 1]) * 16 + HexValue(rest[i + 2]));
            i += 2;
        } else {
            path += rest[i];
        }
    }
    return path;
}

std::optional<ThumbnailOptions> ParseThumbnailOptions(int argc, char** argv, std::string* error) {
    ThumbnailOptions options;
    int at = 1;
    if (at < argc && std::strcmp(argv[at], "-s") == 0) {
        // A missing value fails the number check below and gets the same message as a bad one.
        const char* size = at + 1 < argc ? argv[at + 1] : "";
        const char* end = size + std::strlen(size);
        const auto [stop, problem] = std::from_chars(size, end, options.size);
        if (problem != std::errc() || stop != end || options.size < 1 || options.size > kLargestThumbnail) {
            *error = "-s takes a size from 1 to " + std::to_string(kLargestThumbnail);
            return std::nullopt;
        }
        at += 2;
    }
    // -s is recognized only in front, so "IN OUT -s 64" leaves four arguments and fails.
    if (argc - at != 2) {
        *error = "expected INPUT and OUTPUT";
        return std::nullopt;
    }
    const std::optional<std::string> path = PathFromUri(argv[at]);
    if (!path) {
        *error = std::string("not a local file: ") + argv[at];
        return std::nullopt;
    }
    options.input = *path;
    options.output = argv[at + 1];
    return options;
}
