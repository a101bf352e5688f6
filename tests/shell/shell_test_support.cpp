// Shell tests' support.
#include "shell_test_support.h"

#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "host/dispatch.h"
#include "message_loop.h"
#include "script_runner.h"
#include "platform/display.h"
#include "platform/kernel.h"

namespace shelltest {

Scratch::Scratch() {
    // The process id keeps apart the folders of test processes that run at the same time, and the
    // counter those made within one process: process 4711 makes 4711-1, then 4711-2.
    static int made = 0;
    path_ = std::filesystem::path(VT_BINARY_DIR) / "shell-scratch" /
            (std::to_string(getpid()) + "-" + std::to_string(++made));
    // Process ids come round again, so a folder left under this name by a run that ended before
    // its destructor is emptied first.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

Scratch::~Scratch() {
    std::error_code error;
    // The overload with an error code does not throw on a file system error; an exception leaving
    // a destructor would end the whole test program.
    std::filesystem::remove_all(path_, error);
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as no bytes, just like an empty one, so a caller that
    // indexes the result has to check its size first.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> TitleBytes(size_t extra) {
    std::vector<uint8_t> bytes = {'1', 'l', 't', 'T'};
    // The whole is 40 + extra bytes, tag included. The values wrap at a byte: i = 36 gives 255 and
    // i = 37 gives 262, stored as 6.
    for (size_t i = 0; i < 36 + extra; ++i) bytes.push_back(static_cast<uint8_t>(i * 7 + 3));
    return bytes;
}

void WritePicture(const std::string& path) {
    FILE* out = std::fopen(path.c_str(), "wb");
    // A failed ASSERT leaves only this function, so the calling test goes on without the picture.
    ASSERT_NE(out, nullptr) << path;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, out);
    constexpr int kSide = 8;
    png_set_IHDR(png, info, kSide, kSide, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_byte row[kSide * 3];
    for (int i = 0; i < kSide * 3; ++i) row[i] = static_cast<png_byte>(i * 10);
    for (int y = 0; y < kSide; ++y) png_write_row(png, row);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
}

void ShellTest::SetUp() {
    // The editor reads its settings from the configuration folder and looks
    // at the locale: a scratch folder, and a locale that is not Japanese.
    environment_.clear();
    environment_.push_back(std::make_unique<ScopedEnvironment>("XDG_CONFIG_HOME", scratch / "config"));
    environment_.push_back(std::make_unique<ScopedEnvironment>("LC_ALL", "C"));
    DisplayOptions display;
    display.width = 800;
    display.height = 600;
    ASSERT_TRUE(OpenDisplay(display));
    ClearPendingInput();
    // The status line and captions another test's shell left behind.
    ForgetShownState();
    shell = std::make_unique<EditorShell>();
    ShellOptions options;
    options.pluginFolder = VT_FAKE_PLUGIN_DIR;
    options.screenWidth = 800;
    options.screenHeight = 600;
    std::string error;
    ASSERT_TRUE(shell->Start(options, &error)) << error;
    // Drops the calls recorded while the shell started, so that a test sees only those it causes
    // itself.
    ClearCalls();
}

void ShellTest::TearDown() {
    // The shell is null when SetUp stopped at the display check, as googletest still runs TearDown
    // then. The rest undoes SetUp in reverse, the shell going before the display it was started
    // on.
    if (shell) shell->Shutdown(UnsavedChanges::Discard);
    shell.reset();
    ClearPendingInput();
    CloseDisplay();
    environment_.clear();
}

std::vector<std::string> ShellTest::Calls() const {
    using CallsEntry = const char* (*)();
    auto entry = reinterpret_cast<CallsEntry>(GetProcAddress(shell->Plugin().Instance(), "FAKECALLS"));
    std::vector<std::string> lines;
    // A plug-in without the export gives an empty list rather than a failure.
    if (entry == nullptr) return lines;
    std::istringstream text(entry());
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

void ShellTest::ClearCalls() {
    using ClearEntry = void (*)();
    if (auto entry = reinterpret_cast<ClearEntry>(GetProcAddress(shell->Plugin().Instance(), "FAKECLEAR"))) entry();
}

void ShellTest::RunInput() { RunUntilIdle(*shell); }

POINT ShellTest::ScreenPoint(HWND window, int x, int y) const {
    POINT point{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    ClientToScreen(window, &point);
    return point;
}

namespace {

// Closes the file as well, which deletes it when it came from tmpfile. The character is held as an
// int so that a byte of 0xFF is not taken for EOF.
std::string ReadAll(FILE* file) {
    std::string text;
    std::rewind(file);
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

}  // namespace

ScriptResult ScriptTest::Run(const std::string& script) {
    FILE* out = std::tmpfile();
    FILE* errors = std::tmpfile();
    ScriptRunner runner(*shell, out, errors);
    ScriptResult result;
    result.failures = runner.Run(script, "test.script");
    result.out = ReadAll(out);
    result.errors = ReadAll(errors);
    return result;
}

std::string ScriptTest::Title(size_t extra) {
    const std::string path = scratch / ("t" + std::to_string(extra) + ".vnt");
    // The name depends on extra alone, so a second call with the same number writes the same file
    // again: Title(6) is t6.vnt, 46 bytes long.
    WriteBytes(path, TitleBytes(extra));
    return path;
}

::testing::AssertionResult CallsInOrder(const std::vector<std::string>& calls, const std::vector<std::string>& wanted) {
    size_t at = 0;
    for (const std::string& want : wanted) {
        while (at < calls.size() && calls[at] != want) ++at;
        if (at == calls.size()) {
            std::string record;
            for (const std::string& call : calls) record += "\n  " + call;
            return ::testing::AssertionFailure() << "no \"" << want << "\" in order in the calls:" << record;
        }
        // Steps past the match, so a line wanted twice needs two calls: "a", "b", "a" satisfies
        // "a", "a" but not "b", "b". Other calls may lie between.
        ++at;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace shelltest
