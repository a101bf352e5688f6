// The frei0r source vantello.so in the programs that load frei0r plug-ins:
// ffmpeg's frei0r_src and melt's frei0r producer draw a title exactly as
// vantello-render does; a file that is missing gives transparent frames and
// one message; a changed file is drawn again. Skipped where ffmpeg or melt
// is not installed (scripts/setup-debian.sh installs them).
#ifdef VT_FREI0R_DIR   // built where frei0r.h is installed

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "external_tools_support.h"
#include "tool_run_support.h"

extern "C" {
#include <frei0r.h>
}

namespace {

using tool_test::CommandRun;
using tool_test::RunCommand;
using tool_test::ShellQuote;

// One NAME=value assignment that the ffmpeg and melt runs below get, so that the host looks for
// its plug-ins in the build's folder. The last test needs none, since it opens the library by its
// full path.
const std::string kFrei0rPath = std::string("FREI0R_PATH=") + VT_FREI0R_DIR;

// Each test gets its own instance, and so its own scratch folder: the references, the hosts'
// output and the made-up titles of one test never meet another's.
class Frei0rSource : public ::testing::Test {
protected:
    // vantello-render's frame of the title at W × H, as R G B A (its PNG is
    // what a person gets: opaque titles opaque, transparent ones with alpha).
    std::vector<uint8_t> RenderedFrame(const std::filesystem::path& title, int width, int height) {
        const std::filesystem::path png = scratch / "reference.png";
        const tool_test::ToolRun run = tool_test::RunTool(
            "vantello-render", {title.string(), "--size", std::to_string(width) + "x" + std::to_string(height), "-o",
                                png.string()});
        // An ASSERT can't stand in a function that returns a value, so a failed run is recorded
        // here and the function goes on.
        EXPECT_EQ(run.status, 0) << run.err;
        return tool_test::RgbaPixels(png, scratch.path());
    }
    // The quoting covers the shell only. The path enters ffmpeg's filter description as it is, so
    // it must hold no character with a meaning there, such as a colon. Output is headerless RGBA
    // on standard output, frames back to back: width * height * 4 * frames bytes.
    static std::string FfmpegSource(const std::string& path, int width, int height, int frames) {
        return "ffmpeg -hide_banner -loglevel error -f lavfi -i " +
               ShellQuote("frei0r_src=size=" + std::to_string(width) + "x" + std::to_string(height) +
                          ":framerate=25:filter_name=vantello:filter_params=" + path) +
               " -frames:v " + std::to_string(frames) + " -f rawvideo -pix_fmt rgba -";
    }
    tool_test::Scratch scratch;
};

TEST_F(Frei0rSource, FfmpegsFrei0rSourceDrawsEveryFrameAsVantelloRender) {
    // An empty reason means the host can be used. The skip has to stand in the test body, because
    // GTEST_SKIP returns from the function it is in.
    if (const std::string why = tool_test::WhyNoFrei0rHost("ffmpeg"); !why.empty()) GTEST_SKIP() << why;
    constexpr int kWidth = 1920, kHeight = 1080, kFrames = 25;
    for (const char* example : {"lower-third.vnt", "shapes.vnt"}) {
        SCOPED_TRACE(example);
        const std::filesystem::path title = tool_test::Example(example);
        const std::vector<uint8_t> expected = RenderedFrame(title, kWidth, kHeight);
        // 1920 * 1080 * 4 = 8,294,400 bytes; size_t{kWidth} makes the whole product a size_t.
        ASSERT_EQ(expected.size(), size_t{kWidth} * kHeight * 4);
        const CommandRun run = RunCommand(FfmpegSource(title.string(), kWidth, kHeight, kFrames), scratch.path(),
                                          kFrei0rPath);
        ASSERT_EQ(run.status, 0) << run.err;
        // Must hold before the loop: std::mismatch below is given no end for the host's bytes and
        // would run past a short output.
        ASSERT_EQ(run.out.size(), expected.size() * kFrames) << run.err;
        for (int frame = 0; frame < kFrames; ++frame) {
            // Frame 2, for example, starts at byte 16,588,800.
            const auto start = run.out.begin() + static_cast<std::ptrdiff_t>(expected.size() * frame);
            const auto mismatch = std::mismatch(expected.begin(), expected.end(), start);
            EXPECT_TRUE(mismatch.first == expected.end())
                << "frame " << frame << " differs first at pixel " << (mismatch.first - expected.begin()) / 4;
        }
    }
}

TEST_F(Frei0rSource, MeltsFrei0rProducerWritesThePngVantelloRenderDoes) {
    if (const std::string why = tool_test::WhyNoFrei0rHost("melt"); !why.empty()) GTEST_SKIP() << why;
    if (!tool_test::HaveProgram("ffmpeg")) GTEST_SKIP() << "ffmpeg, which reads melt's picture, is not installed";
    const std::filesystem::path title = tool_test::Example("lower-third.vnt");
    const std::vector<uint8_t> expected = RenderedFrame(title, 1920, 1080);
    // melt numbers the pictures of its %d pattern from 1, and out=0 ends the run after frame 0, so
    // this is the one picture written.
    const std::filesystem::path png = scratch / "melt1.png";
    const CommandRun run = RunCommand("melt -profile atsc_1080p_25 frei0r.vantello file=" + ShellQuote(title.string()) +
                                          " out=0 -consumer avformat:" + ShellQuote((scratch / "melt%d.png").string()) +
                                          " vcodec=png pix_fmt=rgba",
                                      scratch.path(), kFrei0rPath);
    ASSERT_EQ(run.status, 0) << run.err;
    // Decoded by the same helper as the reference, so both sides go through the same conversion
    // and only the pixels can differ.
    const std::vector<uint8_t> pixels = tool_test::RgbaPixels(png, scratch.path());
    ASSERT_EQ(pixels.size(), expected.size()) << run.err;
    EXPECT_TRUE(pixels == expected);
}

TEST_F(Frei0rSource, AFileThatCannotBeDrawnGivesTransparentFramesAndOneMessage) {
    if (const std::string why = tool_test::WhyNoFrei0rHost("ffmpeg"); !why.empty()) GTEST_SKIP() << why;
    const std::string missing = (scratch / "missing.vnt").string();
    const std::string notATitle = (scratch / "notes.vnt").string();
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // ffmpeg starts.
    std::ofstream(notATitle) << "not a title at all, but long enough to be read as one\n";
    struct Case {
        std::string path;
        int width;
        std::string says;
    };
    // The first three must be named by path in the message. The last is a title that can be drawn,
    // asked for at a width of 5000, so there the message must give the size as the reason.
    const Case cases[] = {
        {missing, 64, missing},
        {notATitle, 64, notATitle},
        {scratch.path().string(), 64, scratch.path().string()},   // a folder
        {tool_test::Example("shapes.vnt").string(), 5000, "larger than titles are drawn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const CommandRun run = RunCommand(FfmpegSource(c.path, c.width, 48, 5), scratch.path(), kFrei0rPath);
        // A title that can't be drawn must not stop the host: ffmpeg still ends normally with all
        // five frames.
        ASSERT_EQ(run.status, 0) << run.err;
        // 64 * 48 * 4 * 5 = 61,440 bytes for the narrow cases. Without this check an empty output
        // would pass the all-zero test below.
        ASSERT_EQ(run.out.size(), size_t(c.width) * 48 * 4 * 5);
        EXPECT_TRUE(std::all_of(run.out.begin(), run.out.end(), [](uint8_t b) { return b == 0; }));
        const size_t first = run.err.find("vantello frei0r source: ");
        ASSERT_NE(first, std::string::npos) << run.err;
        // Searched from the plug-in's prefix onwards, so a path that ffmpeg itself printed earlier
        // doesn't count.
        EXPECT_NE(run.err.find(c.says, first), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("vantello frei0r source:", first + 1), std::string::npos) << "one message:\n" << run.err;
    }
}

// The plug-in loaded in this process through its frei0r entry points.
class Frei0rModule {
public:
    // RTLD_NOW resolves every function at once, so an unresolved one shows as a null handle here
    // instead of failing in a later call.
    Frei0rModule() : handle_(dlopen((std::string(VT_FREI0R_DIR) + "/vantello.so").c_str(), RTLD_NOW | RTLD_LOCAL)) {}
    ~Frei0rModule() {
        if (handle_) dlclose(handle_);
    }
    // The caller's F must match the entry's real signature, as nothing checks the cast. Call it
    // only when Loaded(): a null handle makes dlsym search the whole process. An unknown name
    // gives null.
    template <typename F>
    F Entry(const char* name) const {
        return reinterpret_cast<F>(dlsym(handle_, name));
    }
    bool Loaded() const { return handle_ != nullptr; }

private:
    void* handle_;
};

// Calls the plug-in directly, since the file has to change between two updates of one instance.
// The module is declared first and so outlives every call through its entries.
TEST_F(Frei0rSource, AChangedFileIsDrawnAgain) {
    Frei0rModule module;
    ASSERT_TRUE(module.Loaded()) << dlerror();
    auto construct = module.Entry<f0r_instance_t (*)(unsigned, unsigned)>("f0r_construct");
    auto destruct = module.Entry<void (*)(f0r_instance_t)>("f0r_destruct");
    auto setParam = module.Entry<void (*)(f0r_instance_t, f0r_param_t, int)>("f0r_set_param_value");
    auto update = module.Entry<void (*)(f0r_instance_t, double, const uint32_t*, uint32_t*)>("f0r_update");
    ASSERT_TRUE(construct && destruct && setParam && update);
    constexpr unsigned kWidth = 160, kHeight = 120;
    const std::filesystem::path path = scratch / "changing.vnt";
    std::filesystem::copy_file(tool_test::Example("shapes.vnt"), path);
    f0r_instance_t instance = construct(kWidth, kHeight);
    ASSERT_NE(instance, nullptr);
    std::string file = path.string();
    // A string parameter is passed as the address of a char pointer, hence the named variable and
    // the non-const string behind it.
    f0r_param_string value = file.data();
    setParam(instance, &value, 0);
    std::vector<uint32_t> first(kWidth * kHeight), again(kWidth * kHeight), changed(kWidth * kHeight);
    update(instance, 0.0, nullptr, first.data());
    // Same file, later time: the picture must not depend on the time.
    update(instance, 0.04, nullptr, again.data());
    EXPECT_EQ(first, again);
    // Another title under the same name (a new file, so a new inode and size).
    std::filesystem::remove(path);
    // copy_file refuses an existing target, so the old file is removed first. The parameter isn't
    // set again: the instance has to notice the change during update.
    std::filesystem::copy_file(tool_test::Example("lower-third.vnt"), path);
    update(instance, 0.08, nullptr, changed.data());
    EXPECT_NE(changed, first);
    destruct(instance);
}

}  // namespace

#endif  // VT_FREI0R_DIR
