// vantello: the editor host. Opens the frame window on a desktop (SDL) or
// on the headless screen, loads the title plug-in, opens the titles named
// on the command line and runs a script when given one.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>
#include <sstream>
#include <stdexcept>

#include "editor_options.h"
#include "editor_shell.h"
#include "message_loop.h"
#include "platform/display.h"
#include "script_runner.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

bool ReadText(const std::string& path, std::string* text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::stringstream contents;
    contents << file.rdbuf();
    *text = contents.str();
    return true;
}

int RunEditor(const EditorOptions& options) {
    DisplayOptions display;
    display.backend = options.headless ? DisplayBackend::Headless : DisplayBackend::Sdl;
    display.width = options.width;
    display.height = options.height;
    display.title = "Vantello";
    if (!OpenDisplay(display)) {
        if (LastDisplayProblem() == DisplayProblem::NoMemory)
            std::fprintf(stderr, "vantello: not enough memory for a screen of %d x %d\n", display.width, display.height);
        else
            std::fprintf(stderr, "vantello: cannot open a window on the desktop (no display?); try --headless\n");
        return kExitFailed;
    }
    std::string script;
    if (!options.script.empty() && !ReadText(options.script, &script)) {
        std::fprintf(stderr, "vantello: cannot read the script %s\n", options.script.c_str());
        CloseDisplay();
        return kExitFailed;
    }
    int status = 0;
    {
        EditorShell shell;
        ShellOptions shellOptions;
        shellOptions.screenWidth = options.width;
        shellOptions.screenHeight = options.height;
        shellOptions.doubleByte = options.doubleByte;
        std::string error;
        if (!shell.Start(shellOptions, &error)) {
            std::fprintf(stderr, "vantello: %s\n", error.c_str());
            CloseDisplay();
            return kExitFailed;
        }
        for (const std::string& title : options.titles) {
            if (shell.OpenTitle(title) == 0) {
                std::fprintf(stderr, "vantello: cannot open %s: %s\n", title.c_str(), shell.LastProblem().c_str());
                status = kExitFailed;
            }
        }
        // Nothing answers a message box on the headless screen but a script,
        // so the alerts of the titles above are taken care of before it runs.
        RunUntilIdle(shell);
        if (!script.empty()) {
            ScriptRunner runner(shell, stdout, stderr);
            if (runner.Run(script, options.script) != 0) status = kExitFailed;
        }
        if (!options.headless && !shell.ExitRequested()) RunMessageLoop(shell);
        // Headless, the script was the user: what it left unsaved is given up.
        shell.Shutdown(options.headless ? UnsavedChanges::Discard : UnsavedChanges::Ask);
    }
    CloseDisplay();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::fputs(kEditorUsage, stdout);
        return 0;
    }
    std::string error;
    const std::optional<EditorOptions> options = ParseEditorOptions(arguments, &error);
    if (!options) {
        std::fprintf(stderr, "vantello: %s\n%s", error.c_str(), kEditorUsage);
        return kExitUsage;
    }
    // Memory that runs out where nothing else answers for it (the host's own
    // records, the shell) ends the editor with a message, not an abort.
    try {
        return RunEditor(*options);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    std::fputs("vantello: not enough memory to go on\n", stderr);
    return kExitFailed;
}
