// Shell tests' support: the editor shell on the headless display with the
// stand-in plug-in, its record of calls, and scratch files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor_shell.h"
#include "scoped_environment.h"

namespace shelltest {

// A fresh folder, removed at the end.
class Scratch {
public:
    Scratch();
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

std::vector<uint8_t> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// A title file of the stand-in plug-in: the tag and `extra` more bytes.
std::vector<uint8_t> TitleBytes(size_t extra);
// A small PNG picture.
void WritePicture(const std::string& path);

// The shell started with the stand-in plug-in on an 800 × 600 headless screen.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The stand-in's record of calls since the last ClearCalls, one a line.
    std::vector<std::string> Calls() const;
    void ClearCalls();
    // Runs the queued input and every message it leads to.
    void RunInput();
    // A screen point of a Title window's client area.
    POINT ScreenPoint(HWND window, int x, int y) const;

    std::unique_ptr<EditorShell> shell;
    Scratch scratch;

private:
    std::vector<std::unique_ptr<ScopedEnvironment>> environment_;
};

// What a script run printed.
struct ScriptResult {
    int failures = 0;
    std::string out;
    std::string errors;
};

// The shell with a script runner: Run carries out a script and keeps what
// it printed; Title writes a title file of the stand-in plug-in.
class ScriptTest : public ShellTest {
protected:
    ScriptResult Run(const std::string& script);
    std::string Title(size_t extra);
};

// Where `wanted` lines appear, in order, in `calls`; fails the test naming
// the call record when one is missing.
::testing::AssertionResult CallsInOrder(const std::vector<std::string>& calls, const std::vector<std::string>& wanted);

}  // namespace shelltest
