// vantello-render's long outputs: each frame written with one write call
// through a pipe, a PNG stream of whole images in order, the PNG levels, and
// the progress line on a pseudo-terminal (and nowhere else).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <png.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tool_run_support.h"

using tool_test::Example;
using tool_test::Fixture;
using tool_test::ReadText;
using tool_test::RunTool;
using tool_test::Scratch;

namespace {

std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string RenderTool() { return std::string(VT_BINARY_DIR) + "/bin/vantello-render"; }

std::string AsanOptions() {
    const char* options = std::getenv("ASAN_OPTIONS");
    return options != nullptr && *options != '\0' ? std::string(options) + ":" : std::string();
}

struct PipedRun {
    int status = -1;
    std::string out;     // what came through the pipe
    long writeCalls = -1;
    long writtenBytes = -1;
};

// Runs vantello-render with standard output into a pipe (read by cat), with
// its write calls to standard output counted.
PipedRun RunThroughPipe(const std::vector<std::string>& arguments) {
    Scratch scratch;
    std::string command = "HOME=" + Quote((scratch / "home").string()) +
                          " XDG_CONFIG_HOME=" + Quote((scratch / "config").string()) +
                          " VT_WRITE_COUNT_FILE=" + Quote((scratch / "counts").string()) +
                          " LD_PRELOAD=" + Quote(VT_WRITE_COUNTER) +
                          // In a sanitizer build the counter comes before the sanitizer's
                          // runtime, which is told not to mind.
                          " ASAN_OPTIONS=" + Quote(AsanOptions() + "verify_asan_link_order=0") + " " +
                          Quote(RenderTool());
    for (const std::string& argument : arguments) command += " " + Quote(argument);
    command += " 2>/dev/null </dev/null | cat >" + Quote((scratch / "out").string());
    const int raw = std::system(command.c_str());
    PipedRun run;
    run.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadText(scratch / "out");
    std::istringstream counts(ReadText(scratch / "counts"));
    counts >> run.writeCalls >> run.writtenBytes;
    return run;
}

TEST(RenderLongOutputs, EachFrameGoesThroughAPipeInOneWrite) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        long frames;
        long frameBytes;   // 0: PNG, of no fixed size
    };
    const std::string shapes = Example("shapes.vnt").string();
    const Case cases[] = {
        {"raw 1080p", {shapes, "--size", "1920x1080", "--format", "raw", "--frames", "6", "-o", "-"}, 6, 1920L * 1080 * 4},
        {"raw small", {Fixture("square.vnt").string(), "--format", "raw", "--frames", "40", "-o", "-"}, 40, 8L * 6 * 4},
        {"png 1080p", {shapes, "--size", "1920x1080", "--frames", "5", "-o", "-"}, 5, 0},
    };
    for (const Case& c : cases) {
        const PipedRun run = RunThroughPipe(c.arguments);
        ASSERT_EQ(run.status, 0) << c.name;
        if (c.frameBytes != 0) {
            EXPECT_EQ(static_cast<long>(run.out.size()), c.frames * c.frameBytes) << c.name;
        }
        EXPECT_EQ(run.writtenBytes, static_cast<long>(run.out.size())) << c.name << ": every byte through write";
        EXPECT_GE(run.writeCalls, c.frames) << c.name;
        EXPECT_LE(run.writeCalls, c.frames) << c.name << ": one write call a frame (a pipe takes it whole)";
    }
}

// The chunks of PNG images one after another: each image's bytes.
std::vector<std::string> SplitPngStream(const std::string& stream) {
    static const std::string kSignature("\x89PNG\r\n\x1a\n", 8);
    std::vector<std::string> images;
    size_t at = 0;
    while (at < stream.size()) {
        if (stream.compare(at, 8, kSignature) != 0) return images;   // not an image: stop
        size_t chunk = at + 8;
        std::string type;
        while (type != "IEND" && chunk + 12 <= stream.size()) {
            const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(stream[i])); };
            const uint32_t length = byte(chunk) << 24 | byte(chunk + 1) << 16 | byte(chunk + 2) << 8 | byte(chunk + 3);
            type = stream.substr(chunk + 4, 4);
            chunk += 12 + length;
        }
        if (type != "IEND" || chunk > stream.size()) return images;
        images.push_back(stream.substr(at, chunk - at));
        at = chunk;
    }
    return images;
}

std::vector<uint8_t> PngPixels(const std::string& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) return {};
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) return {};
    return pixels;
}

// Every level and the frames of a stream give the raw frame's pixels; the
// levels trade size for speed.
TEST(RenderLongOutputs, PngLevelsAndStreamsHoldTheRawPixels) {
    const std::string title = Example("lower-third.vnt").string();
    const tool_test::ToolRun raw = RunTool("vantello-render", {title, "--size", "640x360", "--format", "raw", "-o", "-"});
    ASSERT_EQ(raw.status, 0) << raw.err;
    const std::vector<uint8_t> rawPixels(raw.out.begin(), raw.out.end());
    std::vector<size_t> sizes;
    for (const char* level : {"0", "1", "6", "9"}) {
        const tool_test::ToolRun run =
            RunTool("vantello-render", {title, "--size", "640x360", "--frames", "4", "--png-level", level, "-o", "-"});
        ASSERT_EQ(run.status, 0) << level << ": " << run.err;
        const std::vector<std::string> images = SplitPngStream(run.out);
        ASSERT_EQ(images.size(), 4u) << "level " << level << ": four whole images one after another";
        size_t total = 0;
        for (const std::string& image : images) {
            EXPECT_EQ(PngPixels(image), rawPixels) << "level " << level;
            total += image.size();
        }
        EXPECT_EQ(total, run.out.size()) << "level " << level << ": nothing between the images";
        sizes.push_back(images[0].size());
    }
    EXPECT_GT(sizes[0], sizes[1]) << "level 0 stores";
    EXPECT_GT(sizes[1], sizes[3]) << "level 9 is smallest";
}

struct TerminalRun {
    int status = -1;
    std::string terminal;   // what standard error showed
};

// Runs vantello-render with standard error on a pseudo-terminal.
TerminalRun RunOnTerminal(const std::vector<std::string>& arguments, const std::string& scratch) {
    TerminalRun run;
    int master = -1, slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return run;
    const pid_t child = fork();
    if (child == 0) {
        setenv("HOME", (scratch + "/home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (scratch + "/config").c_str(), 1);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(slave, STDERR_FILENO);
        close(master);
        const std::string tool = RenderTool();
        std::vector<char*> argv{const_cast<char*>(tool.c_str())};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(tool.c_str(), argv.data());
        _exit(127);
    }
    close(slave);
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(master, buffer, sizeof buffer);
        if (got > 0) run.terminal.append(buffer, static_cast<size_t>(got));
        else if (got < 0 && errno == EINTR) continue;
        else break;   // EIO once the child has closed the terminal
    }
    close(master);
    int status = 0;
    if (waitpid(child, &status, 0) == child && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    return run;
}

TEST(RenderLongOutputs, ProgressIsShownOnATerminalUnlessQuiet) {
    Scratch scratch;
    const std::string title = Fixture("square.vnt").string();
    const std::string out = (scratch / "frames.raw").string();
    const TerminalRun shown = RunOnTerminal({title, "--format", "raw", "--frames", "30", "-o", out}, scratch.path());
    ASSERT_EQ(shown.status, 0) << shown.terminal;
    // The last state of the line: after its last carriage return, before the
    // end of line (which the terminal shows as "\r\n").
    ASSERT_GE(shown.terminal.size(), 2u);
    EXPECT_EQ(shown.terminal.substr(shown.terminal.size() - 2), "\r\n") << "the line is ended";
    const std::string line = shown.terminal.substr(0, shown.terminal.size() - 2);
    const std::string last = line.substr(line.rfind('\r') + 1);
    EXPECT_NE(last.find("frame 30/30"), std::string::npos) << shown.terminal;
    EXPECT_NE(last.find("frames/s"), std::string::npos) << shown.terminal;
    EXPECT_NE(last.find("done in "), std::string::npos) << shown.terminal;

    const TerminalRun quiet =
        RunOnTerminal({title, "--format", "raw", "--frames", "30", "--quiet", "-o", out}, scratch.path());
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.terminal, "") << "--quiet";
    const TerminalRun single = RunOnTerminal({title, "--format", "raw", "-o", out}, scratch.path());
    EXPECT_EQ(single.status, 0);
    EXPECT_EQ(single.terminal, "") << "one frame has no progress";
    // Not a terminal: nothing on standard error.
    const tool_test::ToolRun piped = RunTool("vantello-render", {title, "--format", "raw", "--frames", "30", "-o", out});
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.err, "");
}

}  // namespace

namespace {

// A numbered sequence holds its files open until all of them are written: a
// low soft limit of open files does not end it.
TEST(RenderLongOutputs, ALongPngSequenceOutgrowsASmallOpenFileLimit) {
    Scratch scratch;
    const std::string command = "HOME=" + Quote((scratch / "home").string()) + " XDG_CONFIG_HOME=" +
                                Quote((scratch / "config").string()) + " sh -c " +
                                Quote("ulimit -S -n 40 && exec " + Quote(RenderTool()) + " " +
                                      Quote(Fixture("square.vnt").string()) + " --frames 60 -o " +
                                      Quote((scratch / "seq.png").string())) +
                                " </dev/null >/dev/null 2>" + Quote((scratch / "err").string());
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(raw != -1 && WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0) << ReadText(scratch / "err");
    size_t frames = 0;
    for (const std::string& name : scratch.Names()) frames += name.rfind("seq-", 0) == 0;
    EXPECT_EQ(frames, 60u);
}

}  // namespace

namespace {

// /dev/stdout named as the output is standard output, whatever that is: a
// pipe gets the frames as "-o -" sends them, and a redirected file too.
TEST(RenderLongOutputs, StandardOutputByNameIsStandardOutput) {
    const std::string title = Fixture("square.vnt").string();
    for (const char* format : {"raw", "png"}) {
        const PipedRun dashed = RunThroughPipe({title, "--format", format, "--frames", "3", "-o", "-"});
        ASSERT_EQ(dashed.status, 0) << format;
        const PipedRun piped = RunThroughPipe({title, "--format", format, "--frames", "3", "-o", "/dev/stdout"});
        EXPECT_EQ(piped.status, 0) << format;
        EXPECT_EQ(piped.out, dashed.out) << format << " through a pipe";
        const tool_test::ToolRun redirected =
            RunTool("vantello-render", {title, "--format", format, "--frames", "3", "-o", "/dev/stdout"});
        EXPECT_EQ(redirected.status, 0) << format << ": " << redirected.err;
        EXPECT_EQ(redirected.out, dashed.out) << format << " into a redirected file";
    }
    const tool_test::ToolRun input = RunTool("vantello-render", {title, "-o", "/dev/stdin"});
    EXPECT_EQ(input.status, 1);
    EXPECT_EQ(input.err, "vantello-render: cannot write /dev/stdin: the file is read-only\n");
}

// A PNG sequence into a FIFO or a device goes into it image after image (as
// to "-"), and no numbered files appear beside it.
TEST(RenderLongOutputs, PngFramesIntoAStreamFollowOneAnother) {
    const std::string title = Fixture("square.vnt").string();
    const std::string expected = RunTool("vantello-render", {title, "--frames", "3", "-o", "-"}).out;
    ASSERT_EQ(SplitPngStream(expected).size(), 3u);
    Scratch scratch;
    const std::string fifo = (scratch / "frames").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string got;
    std::thread reader([&] { got = ReadText(fifo); });
    const tool_test::ToolRun run = RunTool("vantello-render", {title, "--frames", "3", "-o", fifo});
    // A reader the tool never opened the FIFO for is let go, with nothing.
    const int release = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (release >= 0) ::close(release);
    reader.join();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(got, expected);
    EXPECT_EQ(scratch.Names(), std::vector<std::string>{"frames"});
    if (::geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
    const std::string null = (scratch / "null").string();
    ASSERT_EQ(::mknod(null.c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0) << std::strerror(errno);
    const tool_test::ToolRun device = RunTool("vantello-render", {title, "--frames", "3", "-o", null});
    EXPECT_EQ(device.status, 0) << device.err;
    EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"frames", "null"}));
}

}  // namespace
