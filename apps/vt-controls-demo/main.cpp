// vt-controls-demo: shows the platform's standard controls, a menu bar with
// an open popup, a dialog, a message box and the font dialog on the
// headless display, and saves a screenshot of each into a folder.
//
//   vt-controls-demo [OUTPUT-DIR]       (default: out/controls-demo)
#include <cstdio>
#include <filesystem>
#include <string>

#include "demo_script.h"
#include "demo_window.h"
#include "platform/display.h"
#include "platform/user.h"

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "out/controls-demo";
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "vt-controls-demo: cannot make %s: %s\n", dir.c_str(), error.message().c_str());
        return 1;
    }
    DisplayOptions options;
    options.width = 640;
    options.height = 480;
    OpenDisplay(options);
    if (!controlsdemo::CreateDemoWindow()) {
        std::fprintf(stderr, "vt-controls-demo: cannot create the window\n");
        return 1;
    }
    QueueInput(controlsdemo::DemoScript(dir));
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    for (const char* name : {"controls", "menu", "dialog", "messagebox", "fontdialog"}) {
        const std::string path = dir + "/" + name + ".png";
        if (!std::filesystem::exists(path)) {
            std::fprintf(stderr, "vt-controls-demo: %s was not written\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
