// Parsing the editor's command line.
#include "editor_options.h"

#include <cstdio>

namespace {

constexpr int kSmallestScreen = 320;
constexpr int kLargestScreen = 8192;

bool ParseSize(const std::string& text, int* width, int* height) {
    // Catches text after the height: 800x600 converts two fields, 800x600a converts three and is
    // refused.
    char tail = 0;
    // The least height is 320 * 3 / 4 = 240. A refused size may already have overwritten both
    // outputs.
    return std::sscanf(text.c_str(), "%dx%d%c", width, height, &tail) == 2 && *width >= kSmallestScreen &&
           *height >= kSmallestScreen * 3 / 4 && *width <= kLargestScreen && *height <= kLargestScreen;
}

}  // namespace

// Stops at the first bad argument and sets error only then; a repeated option keeps its last
// value.
std::optional<EditorOptions> ParseEditorOptions(const std::vector<std::string>& arguments, std::string* error) {
    EditorOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--dbcs") {
            options.doubleByte = true;
        } else if (argument == "--size") {
            // Testing hasValue first keeps ++i inside the list; the increment also stops the value
            // being parsed again as a title.
            if (!hasValue || !ParseSize(arguments[++i], &options.width, &options.height)) {
                *error = "--size takes WxH, from 320x240 to 8192x8192";
                return std::nullopt;
            }
        } else if (argument == "--script") {
            if (!hasValue) {
                *error = "--script takes a file";
                return std::nullopt;
            }
            options.script = arguments[++i];
        } else if (argument.size() > 1 && argument[0] == '-') {
            *error = "unknown option " + argument;
            return std::nullopt;
        } else {
            // A lone "-" or an empty argument also counts as a title.
            options.titles.push_back(argument);
        }
    }
    return options;
}
