// The editor's command line:
//   vantello [--headless] [--size WxH] [--dbcs] [--script FILE] [TITLE ...]
#pragma once

#include <optional>
#include <string>
#include <vector>

struct EditorOptions {
    bool headless = false;
    bool doubleByte = false;
    int width = 1024;
    int height = 768;
    std::string script;
    std::vector<std::string> titles;
};

constexpr const char* kEditorUsage =
    "usage: vantello [--headless] [--size WxH] [--dbcs] [--script FILE] [TITLE ...]\n"
    "  --headless     no window: an in-memory screen (needs no display)\n"
    "  --size WxH     the screen (headless) or window size, default 1024x768\n"
    "  --dbcs         the double-byte mode: text typed, pasted and copied in\n"
    "                 Shift-JIS (also \"double-byte = yes\" in the settings file,\n"
    "                 or a Japanese locale)\n"
    "  --script FILE  runs the script's lines (see README); with --headless the\n"
    "                 editor ends when the script does\n"
    "  TITLE          title files to open\n"
    "The plug-in folder is $VANTELLO_PLUGIN_DIR, else ../lib/vantello/plugins beside\n"
    "the program, else the program's own folder.\n";

// nullopt with a reason for a command line that makes no sense.
std::optional<EditorOptions> ParseEditorOptions(const std::vector<std::string>& arguments, std::string* error);
