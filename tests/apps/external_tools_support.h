// Test support for the programs of the field the title reaches through its
// integrations (ffmpeg, melt, xdg-mime): whether one is installed, and a run
// of a shell command with a home and configuration folder of its own, its
// standard output kept as bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tool_test {

struct CommandRun {
    int status = -1;             // exit status, or -1 when it did not exit normally
    std::vector<uint8_t> out;    // standard output, as bytes
    std::string err;
};

// Whether `program` is found on the PATH.
bool HaveProgram(const std::string& program);
// Why a program of the field cannot load this build's frei0r source ("" when
// it can): it is not installed, or the build has the sanitizers, whose
// run-time a program built without them does not carry.
std::string WhyNoFrei0rHost(const std::string& program);
// Runs `command` with sh -c, HOME and XDG_CONFIG_HOME in `folder`, and
// `environment` ("NAME=value ...") before it.
CommandRun RunCommand(const std::string& command, const std::filesystem::path& folder,
                      const std::string& environment = "");
// Quotes text for the shell.
std::string ShellQuote(const std::string& text);
// The pixels of an image file, R G B A per pixel, rows top to bottom (read
// with ffmpeg); empty when it cannot be read.
std::vector<uint8_t> RgbaPixels(const std::filesystem::path& image, const std::filesystem::path& folder);

}  // namespace tool_test
