// Runs the command-line tools from the build's bin/ folder and collects
// their exit status, standard output and standard error.
#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace tool_test {

struct ToolRun {
    int status;            // exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

struct ToolLimits {
    long addressSpaceKb = 0;   // ulimit -v; 0: none. A limited run writes font caches of its own.
};

// Runs bin/<tool> with the arguments (each quoted for the shell), with HOME
// and (unless the test set one) XDG_CONFIG_HOME in a folder of the run's own.
ToolRun RunTool(const std::string& tool, const std::vector<std::string>& arguments);
ToolRun RunTool(const std::string& tool, const std::vector<std::string>& arguments, const ToolLimits& limits);

std::filesystem::path Fixture(const std::string& name);     // tests/fixtures/titles/<name>
std::filesystem::path Example(const std::string& name);     // examples/<name>

// A fresh folder, removed at the end.
class Scratch {
public:
    Scratch();
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    const std::filesystem::path& path() const { return path_; }
    std::vector<std::string> Names() const;   // the folder's entries, sorted

private:
    std::filesystem::path path_;
};

std::string ReadText(const std::filesystem::path& path);

// A FIFO at `path` with a writer that hands `bytes` to each program that
// opens it for reading, so a tool that (wrongly) reads it neither waits for a
// writer nor kills the test; the writer is let go at the end. SIGPIPE is
// ignored while it lives (a reader may close without reading).
class FifoWriter {
public:
    FifoWriter(const std::filesystem::path& path, std::string bytes);
    ~FifoWriter();
    FifoWriter(const FifoWriter&) = delete;
    FifoWriter& operator=(const FifoWriter&) = delete;
    bool Made() const { return made_; }

private:
    std::filesystem::path path_;
    bool made_ = false;
    void (*oldPipeHandler_)(int) = nullptr;
    std::atomic<bool> done_{false};
    std::thread writer_;
};

}  // namespace tool_test
