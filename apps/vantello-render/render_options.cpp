// Argument parsing for vantello-render: every value is checked, so a bad
// command line fails before any file is touched.
#include "render_options.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include "host/frames.h"
#include "title_diagnosis.h"

// Turns the command line into a RenderOptions, or into a one-line reason when something is wrong,
// and holds the usage text. ParseRenderOptions walks the arguments once; numbers go through
// ParseNumber and sizes through ParseSize, with each range checked on the spot, while a missing
// title or output shows only after the last argument.
const char* const kRenderUsage =
    "usage: vantello-render TITLE [--size WxH] [--format png|raw] [--frames N] [--quiet]\n"
    "                      [--png-level L] -o OUT|-\n"
    "\n"
    "Renders the title file TITLE through the title plug-in's XGETVIDEO into host\n"
    "frames of W x H pixels (default: the title's own frame size).\n"
    "  --format raw  each frame's pixels exactly as the frame holds them after the call:\n"
    "                rows top to bottom, 4 bytes per pixel in memory order blue, green,\n"
    "                red, alpha; W x H x 4 bytes per frame, frames one after another.\n"
    "  --format png  (default) an image for use as an overlay: straight alpha taken from\n"
    "                the frame when the title is transparent, opaque otherwise.\n"
    "  --frames N    renders N frames. For png, OUT names numbered files: the number\n"
    "                goes before the extension, from 1 with four digits\n"
    "                (out.png -> out-0001.png, out-0002.png, ...); with -o - the PNG\n"
    "                images follow one another on standard output (and into a device,\n"
    "                a FIFO or /dev/stdout). For raw, the frames\n"
    "                are concatenated in OUT.\n"
    "  --png-level L PNG compression, 0 (none) to 9 (smallest, slowest); default 1,\n"
    "                the fastest. Frames are encoded on several cores, written in order.\n"
    "  --quiet       no progress line. Without it, a render of several frames shows\n"
    "                frames done, frames a second and the time left on standard error\n"
    "                when that is a terminal.\n"
    "  -o -          writes to standard output.\n"
    "Output files appear only when everything was rendered. Exit status 0 on success;\n"
    "1 with a one-line message when TITLE cannot be read or is not a title, or the\n"
    "output cannot be written; 2 for wrong arguments.\n";

namespace {

// The largest count --frames takes, itself included.
constexpr int32_t kMaxFrames = 100000;

// Takes the whole text or fails: "12" passes, "12a" stops short of the end, and empty text, a
// leading "+" or blank, or a value beyond int32_t is an error. A minus sign is accepted, so
// callers check the range. *out may already be changed when trailing text makes it fail.
bool ParseNumber(const char* text, int32_t* out) {
    const char* end = text + std::strlen(text);
    const auto [rest, error] = std::from_chars(text, end, *out);
    return error == std::errc() && rest == end;
}

// Splits at the first 'x': "1920x1080" gives 1920 and 1080, while "1920x1080x2" fails because
// "1080x2" is not a whole number. Zero is refused, which keeps 0 free to mean the title's own
// size. A failure can leave the width set, so the caller must drop the options.
bool ParseSize(const char* text, RenderOptions* options) {
    const char* x = std::strchr(text, 'x');
    if (x == nullptr) return false;
    // A copy, because ParseNumber reads up to a terminating null and would otherwise run on into
    // the 'x'.
    const std::string width(text, x);
    return ParseNumber(width.c_str(), &options->width) && ParseNumber(x + 1, &options->height) &&
           options->width > 0 && options->height > 0 && options->width <= kMaxOutputWidth &&
           options->height <= kMaxOutputHeight;
}

}  // namespace

// Options and title may come in any order, and a repeated option keeps its last value, but a
// second title is an error.
std::optional<RenderOptions> ParseRenderOptions(int argc, char** argv, std::string* error) {
    RenderOptions options;
    bool haveOutput = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        // Checked before any value is read, so each ++i below stays inside argv. The value is not
        // examined for a dash: "-o --quiet" takes "--quiet" as the output.
        if ((arg == "-o" || arg == "--size" || arg == "--format" || arg == "--frames" || arg == "--png-level") &&
            !hasValue) {
            *error = arg + " needs a value";
            return std::nullopt;
        }
        if (arg == "-o") {
            options.output = argv[++i];
            haveOutput = true;
        } else if (arg == "--size") {
            // i moves on to the value here, so the message below quotes the value and not the
            // option.
            if (!ParseSize(argv[++i], &options)) {
                *error = std::string("bad size '") + argv[i] + "': want WxH, W at most " +
                         std::to_string(kMaxOutputWidth) + ", H at most " + std::to_string(kMaxOutputHeight);
                return std::nullopt;
            }
        } else if (arg == "--format") {
            const std::string format = argv[++i];
            if (format == "png") options.format = OutputFormat::kPng;
            else if (format == "raw") options.format = OutputFormat::kRaw;
            else {
                *error = "unknown format '" + format + "': want png or raw";
                return std::nullopt;
            }
        } else if (arg == "--frames") {
            if (!ParseNumber(argv[++i], &options.frames) || options.frames < 1 ||
                options.frames > kMaxFrames) {
                *error = std::string("bad frame count '") + argv[i] + "'";
                return std::nullopt;
            }
        } else if (arg == "--png-level") {
            if (!ParseNumber(argv[++i], &options.pngLevel) || options.pngLevel < 0 || options.pngLevel > 9) {
                *error = std::string("bad PNG level '") + argv[i] + "': want 0 to 9";
                return std::nullopt;
            }
        } else if (arg == "--quiet") {
            options.quiet = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            *error = "unknown option " + arg;
            return std::nullopt;
        } else if (options.title.empty()) {
            // A lone "-" also lands here, since only longer arguments count as options.
            options.title = arg;
        } else {
            *error = "more than one title: " + arg;
            return std::nullopt;
        }
    }
    // The title is reported first when both are missing; an empty output name counts as none.
    if (options.title.empty() || !haveOutput || options.output.empty()) {
        *error = options.title.empty() ? "no title file given" : "no output given (-o OUT or -o -)";
        return std::nullopt;
    }
    return options;
}
