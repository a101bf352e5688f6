// Tool runs through the shell, output captured in files of a scratch folder.
#include "tool_run_support.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

namespace tool_test {

namespace {

std::optional<std::string> EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

// The configuration folder the test process was started with (the caller's,
// read before any test runs): one a run inherits from there is shared by
// every run of the process, so it is no folder a test chose.
const std::optional<std::string> kStartingConfigHome = EnvironmentValue("XDG_CONFIG_HOME");

bool TestChoseConfigHome() {
    const std::optional<std::string> now = EnvironmentValue("XDG_CONFIG_HOME");
    return now.has_value() && now != kStartingConfigHome;
}

// Tools run through std::system with each word in single quotes, where a quote inside the text
// closes the string, adds an escaped quote and opens it again. Both output streams go to files in
// a Scratch folder, which are read back before its destructor deletes them.
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// A fontconfig setup that is the system's own except that fontconfig writes
// any cache it makes into `cacheFolder`. Run as root under a tight memory
// limit, fontconfig can fail to read the system's caches, scan the fonts
// with too little memory, and write caches that list no fonts into
// /var/cache/fontconfig, which every later program on the machine reads.
std::filesystem::path WriteCacheKeepingFontConfig(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "fonts.conf";
    std::ofstream(file) << "<?xml version=\"1.0\"?>\n"
                           "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                           "<fontconfig>\n"
                           "  <cachedir>" << (folder / "font-cache").string() << "</cachedir>\n"
                           "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                           "</fontconfig>\n";
    return file;
}

}  // namespace

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ToolRun RunTool(const std::string& tool, const std::vector<std::string>& arguments) {
    return RunTool(tool, arguments, ToolLimits{});
}

ToolRun RunTool(const std::string& tool, const std::vector<std::string>& arguments, const ToolLimits& limits) {
    Scratch capture;
    // The tool never sees the person's own files: its home and, unless the
    // test chose one, its configuration folder are the run's own.
    std::string command = "HOME=" + Quote((capture / "home").string());
    if (!TestChoseConfigHome())
        command += " XDG_CONFIG_HOME=" + Quote((capture / "config").string());
    command += "; export HOME XDG_CONFIG_HOME; ";
    if (limits.addressSpaceKb > 0) {
        command += "FONTCONFIG_FILE=" + Quote(WriteCacheKeepingFontConfig(capture.path()).string()) +
                   "; export FONTCONFIG_FILE; ";
        command += "ulimit -v " + std::to_string(limits.addressSpaceKb) + "; ";
    }
    command += "exec " + Quote(std::string(VT_BINARY_DIR) + "/bin/" + tool);
    for (const std::string& argument : arguments) command += " " + Quote(argument);
    command += " >" + Quote((capture / "out").string()) + " 2>" + Quote((capture / "err").string()) +
               " </dev/null";
    const int raw = std::system(command.c_str());
    ToolRun run;
    run.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadText(capture / "out");
    run.err = ReadText(capture / "err");
    return run;
}

FifoWriter::FifoWriter(const std::filesystem::path& path, std::string bytes) : path_(path) {
    made_ = ::mkfifo(path.c_str(), 0600) == 0;
    if (!made_) return;
    oldPipeHandler_ = std::signal(SIGPIPE, SIG_IGN);
    writer_ = std::thread([this, path, bytes = std::move(bytes)] {
        while (!done_) {
            const int end = ::open(path.c_str(), O_WRONLY);
            if (end < 0) return;
            if (!done_ && ::write(end, bytes.data(), bytes.size()) < 0) {
                // The reader went without reading: nothing to hand over.
            }
            ::close(end);
        }
    });
}

FifoWriter::~FifoWriter() {
    if (!made_) return;
    // The writer waiting for its next reader is let go by one that opens and leaves.
    done_ = true;
    const int reader = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    writer_.join();
    if (reader >= 0) ::close(reader);
    std::signal(SIGPIPE, oldPipeHandler_);
}

std::filesystem::path Fixture(const std::string& name) {
    return std::filesystem::path(VT_SOURCE_DIR) / "tests/fixtures/titles" / name;
}

std::filesystem::path Example(const std::string& name) {
    return std::filesystem::path(VT_SOURCE_DIR) / "examples" / name;
}

Scratch::Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vt-tool-XXXXXX").string();
    // mkdtemp writes the final name into the buffer. On failure path_ stays empty and the
    // destructor removes nothing.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

Scratch::~Scratch() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> Scratch::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so sorting makes comparisons stable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tool_test
