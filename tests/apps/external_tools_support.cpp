// Running the programs of the field from tests.
#include "external_tools_support.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace tool_test {

// Runs shell commands for the tests and collects their output, errors and exit status. RunCommand
// gives each command a home and configuration folder under the caller's folder, RgbaPixels uses it
// to have ffmpeg decode an image, and the probes tell whether a program can be used at all.
std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

bool HaveProgram(const std::string& program) {
    const std::string command = "command -v " + ShellQuote(program) + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

std::string WhyNoFrei0rHost(const std::string& program) {
#ifdef VT_SANITIZED_BUILD
    return "the frei0r source is built with the sanitizers, which " + program + " cannot load";
#else
    // An empty string means that nothing stands in the way.
    return HaveProgram(program) ? "" : program + " is not installed";
#endif
}

CommandRun RunCommand(const std::string& command, const std::filesystem::path& folder, const std::string& environment) {
    std::filesystem::create_directories(folder / "home");
    std::filesystem::create_directories(folder / "config");
    const std::filesystem::path err = folder / "stderr.txt";
    // The nested sh -c makes the variables and redirections cover the whole command, even one with
    // pipes. `environment` goes in unquoted, so it must already be valid shell assignments.
    const std::string full = "HOME=" + ShellQuote((folder / "home").string()) +
                             " XDG_CONFIG_HOME=" + ShellQuote((folder / "config").string()) + " " + environment +
                             " sh -c " + ShellQuote(command) + " 2>" + ShellQuote(err.string()) + " </dev/null";
    CommandRun run;
    FILE* pipe = ::popen(full.c_str(), "r");
    if (pipe == nullptr) return run;
    uint8_t buffer[1 << 16];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.insert(run.out.end(), buffer, buffer + got);
    const int raw = ::pclose(pipe);
    // A command ended by a signal has no exit code and gives -1, as does a failing pclose.
    run.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(err, std::ios::binary);
    run.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

std::vector<uint8_t> RgbaPixels(const std::filesystem::path& image, const std::filesystem::path& folder) {
    const CommandRun run = RunCommand("ffmpeg -hide_banner -loglevel error -i " + ShellQuote(image.string()) +
                                          " -f rawvideo -pix_fmt rgba -",
                                      folder);
    return run.status == 0 ? run.out : std::vector<uint8_t>{};
}

}  // namespace tool_test
