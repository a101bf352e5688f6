// Runs the command-line tools from the build's bin/ folder and collects
// their exit status, standard output and standard error.
#pragma once

#include <filesystem>
#include <string>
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

}  // namespace tool_test
