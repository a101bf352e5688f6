// vt-windows-demo: a frame window with two overlapping captioned document
// windows on the platform's window manager, on the headless display (with a
// script of input and screenshots) or in an SDL window.
//
//   vt-windows-demo [--sdl] [--script FILE] [--size WxH] [--scale N]
//
// Without --sdl the headless display is used and the program ends when the
// script has run out; with --sdl it runs until the frame window is closed
// (a script given too is ignored there).
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "demo_windows.h"
#include "platform/display.h"

namespace {

struct Options {
    DisplayOptions display;
    std::string script;
};

bool ParseSize(const char* text, int* width, int* height) {
    return std::sscanf(text, "%dx%d", width, height) == 2 && *width >= 320 && *height >= 240 &&
           *width <= 4096 && *height <= 4096;
}

bool ParseArguments(int argc, char** argv, Options* options) {
    options->display.width = 800;
    options->display.height = 600;
    options->display.title = "Vantello window manager demonstration";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--sdl") {
            options->display.backend = DisplayBackend::Sdl;
        } else if (arg == "--headless") {
            options->display.backend = DisplayBackend::Headless;
        } else if (arg == "--script" && hasValue) {
            options->script = argv[++i];
        } else if (arg == "--size" && hasValue) {
            if (!ParseSize(argv[++i], &options->display.width, &options->display.height)) return false;
        } else if (arg == "--scale" && hasValue) {
            options->display.scale = std::atoi(argv[++i]);
        } else {
            return false;
        }
    }
    return true;
}

bool LoadScript(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "vt-windows-demo: cannot read %s\n", path.c_str());
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    std::vector<InputEvent> events;
    std::string error;
    if (!ParseInputScript(text.str(), &events, &error)) {
        std::fprintf(stderr, "vt-windows-demo: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    QueueInput(events);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArguments(argc, argv, &options)) {
        std::fprintf(stderr, "usage: vt-windows-demo [--sdl] [--script FILE] [--size WxH] [--scale N]\n");
        return 2;
    }
    if (!OpenDisplay(options.display)) {
        std::fprintf(stderr, "vt-windows-demo: cannot open the SDL display\n");
        return 1;
    }
    if (options.display.backend == DisplayBackend::Headless && !options.script.empty() &&
        !LoadScript(options.script))
        return 1;
    if (!demo::RegisterDemoClasses() || !demo::CreateDemoWindows(options.display.width, options.display.height)) {
        std::fprintf(stderr, "vt-windows-demo: cannot create the windows\n");
        return 1;
    }
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    CloseDisplay();
    return 0;
}
