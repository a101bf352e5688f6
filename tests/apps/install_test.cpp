// The install: into a temporary prefix, the installed programs find the
// title module and their libraries without environment variables (the
// renderer, the editor headless, the thumbnailer, the frei0r source in
// ffmpeg); the installed title type is what xdg-mime names for a title; and
// the Debian package holds the same layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "external_tools_support.h"
#include "tool_run_support.h"

namespace {

using tool_test::CommandRun;
using tool_test::RunCommand;
using tool_test::ShellQuote;

// Runs with the environment a person has: no plug-in folder chosen.
const std::string kPlainEnvironment = "env -u VANTELLO_PLUGIN_DIR";

// Installs the build once for the whole suite into a prefix under a temporary folder, and every
// test then runs or reads what landed there. The static members are shared by all the tests, so a
// test must leave the prefix as it found it. What a test writes itself goes into scratch, which
// belongs to the fixture object and is therefore new for each test.
class Installed : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new tool_test::Scratch;
        const CommandRun run = RunCommand(ShellQuote(VT_CMAKE_COMMAND) + " --install " + ShellQuote(VT_BINARY_DIR) +
                                              " --prefix " + ShellQuote((*folder_ / "prefix").string()),
                                          folder_->path());
        // A failed install is only recorded here; SetUp turns it into a failure of each test, with
        // the error output of cmake as the message.
        installed_ = run.status == 0;
        if (!installed_) problem_ = new std::string(run.err);
    }
    static void TearDownTestSuite() {
        delete folder_;
        delete problem_;
        // The pointers are cleared because the suite can be set up again in the same process
        // (--gtest_repeat). problem_ is assigned only when an install fails, so a stale pointer
        // would be deleted a second time after a later run that succeeds.
        folder_ = nullptr;
        problem_ = nullptr;
    }
    // A fatal failure in SetUp keeps the test body from running, so the bodies can take the prefix
    // as present.
    void SetUp() override { ASSERT_TRUE(installed_) << (problem_ ? *problem_ : ""); }
    static std::filesystem::path Prefix() { return *folder_ / "prefix"; }
    // The path comes back already quoted for the shell: it goes into a command as it is and must
    // not be quoted again.
    static std::string Program(const std::string& name) { return ShellQuote((Prefix() / "bin" / name).string()); }
    tool_test::Scratch scratch;

private:
    static inline tool_test::Scratch* folder_ = nullptr;
    static inline std::string* problem_ = nullptr;
    static inline bool installed_ = false;
};

TEST_F(Installed, TheLayoutIsInPlace) {
    for (const char* file : {"bin/vantello", "bin/vantello-render", "bin/vantello-info", "bin/vantello-thumbnail",
                             "lib/vantello/plugins/r-azod.vlx", "lib/vantello/libvt_platform.so",
                             "lib/vantello/libvt_host.so",
                             "share/mime/packages/vantello-title.xml", "share/applications/vantello.desktop",
                             "share/thumbnailers/vantello.thumbnailer"})
        EXPECT_TRUE(std::filesystem::is_regular_file(Prefix() / file)) << file;
#ifdef VT_FREI0R_DIR
    EXPECT_TRUE(std::filesystem::is_regular_file(Prefix() / "lib/frei0r-1/vantello.so"));
#endif
}

TEST_F(Installed, TheRendererDrawsWhatTheBuiltOneDraws) {
    const std::string title = tool_test::Example("lower-third.vnt").string();
    const std::filesystem::path built = scratch / "built.png", installed = scratch / "installed.png";
    const tool_test::ToolRun reference = tool_test::RunTool("vantello-render", {title, "-o", built.string()});
    ASSERT_EQ(reference.status, 0) << reference.err;
    const CommandRun run = RunCommand(kPlainEnvironment + " " + Program("vantello-render") + " " + ShellQuote(title) +
                                          " -o " + ShellQuote(installed.string()),
                                      scratch.path());
    ASSERT_EQ(run.status, 0) << run.err;
    // The files are compared byte for byte, not by their pixels, so a difference in the PNG
    // compression between the two programs fails as well.
    EXPECT_EQ(tool_test::ReadText(installed), tool_test::ReadText(built));
}

TEST_F(Installed, TheEditorRunsAScriptHeadless) {
    const std::filesystem::path script = scratch / "run.script", shot = scratch / "shot.png",
                                copy = scratch / "copy.vnt";
    const std::string title = tool_test::Example("shapes.vnt").string();
    {
        // The stream lives in a block of its own so that it is closed, and the script is on the
        // disk, before the editor starts.
        std::ofstream out(script);
        out << "open " << title << "\nscreenshot " << shot.string() << "\nsaveas " << copy.string() << "\nclose\n";
    }
    const CommandRun run = RunCommand(kPlainEnvironment + " " + Program("vantello") + " --headless --script " +
                                          ShellQuote(script.string()),
                                      scratch.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tool_test::ReadText(copy), tool_test::ReadText(title)) << "the installed plug-in saved the title";
    // A PNG file opens with the byte 0x89, so its three letters stand at offsets 1 to 3.
    EXPECT_EQ(tool_test::ReadText(shot).substr(1, 3), "PNG");
}

TEST_F(Installed, TheThumbnailerWritesThePngAsked) {
    const std::filesystem::path out = scratch / "thumb.png";
    const CommandRun run = RunCommand(kPlainEnvironment + " " + Program("vantello-thumbnail") + " -s 64 " +
                                          ShellQuote(tool_test::Example("shapes.vnt").string()) + " " +
                                          ShellQuote(out.string()),
                                      scratch.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string png = tool_test::ReadText(out);
    // After 8 bytes of signature and 8 of chunk length and type, the width takes bytes 16 to 19
    // and the height bytes 20 to 23. With 24 bytes both can be read.
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(static_cast<uint8_t>(png[19]), 64);   // width, big-endian
    EXPECT_EQ(static_cast<uint8_t>(png[23]), 48);   // height
}

TEST_F(Installed, XdgMimeNamesTheTitleTypeByNameAndByContent) {
    if (!tool_test::HaveProgram("xdg-mime") || !tool_test::HaveProgram("update-mime-database"))
        GTEST_SKIP() << "xdg-utils or shared-mime-info is not installed";
    const std::filesystem::path data = scratch / "data";
    std::filesystem::create_directories(data / "mime/packages");
    // The type description is copied out of the prefix because update-mime-database writes its
    // generated files beside the packages folder, and the prefix is shared with the other tests.
    std::filesystem::copy_file(Prefix() / "share/mime/packages/vantello-title.xml", data / "mime/packages/vantello-title.xml");
    const std::string environment = "XDG_DATA_HOME=" + ShellQuote(data.string()) + " XDG_DATA_DIRS=" +
                                    ShellQuote(data.string() + ":/usr/share") + " XDG_CURRENT_DESKTOP=";
    // This has to run between the copy and the queries: lookups use the generated database, not
    // the XML file in packages.
    const CommandRun update = RunCommand("update-mime-database " + ShellQuote((data / "mime").string()),
                                         scratch.path(), environment);
    ASSERT_EQ(update.status, 0) << update.err;
    // With no extension there is no name pattern to match, so this copy can get its type only from
    // its content.
    const std::filesystem::path unnamed = scratch / "title-without-extension";
    std::filesystem::copy_file(tool_test::Example("shapes.vnt"), unnamed);
    for (const std::filesystem::path& file : {tool_test::Example("shapes.vnt"), unnamed}) {
        const CommandRun query = RunCommand("xdg-mime query filetype " + ShellQuote(file.string()), scratch.path(),
                                            environment);
        EXPECT_EQ(query.status, 0) << query.err;
        EXPECT_EQ(std::string(query.out.begin(), query.out.end()), "application/x-vantello-title\n") << file;
    }
}

#ifdef VT_FREI0R_DIR
TEST_F(Installed, FfmpegFindsTheInstalledFrei0rSource) {
    if (const std::string why = tool_test::WhyNoFrei0rHost("ffmpeg"); !why.empty()) GTEST_SKIP() << why;
    // The environment text begins with env, which takes assignments after its options, so
    // FREI0R_PATH can follow it directly. The single frame goes to standard output as bare RGBA
    // bytes, without a container.
    const CommandRun run = RunCommand(
        "ffmpeg -hide_banner -loglevel error -f lavfi -i " +
            ShellQuote("frei0r_src=size=64x48:framerate=25:filter_name=vantello:filter_params=" +
                       tool_test::Example("shapes.vnt").string()) +
            " -frames:v 1 -f rawvideo -pix_fmt rgba -",
        scratch.path(), kPlainEnvironment + " FREI0R_PATH=" + ShellQuote((Prefix() / "lib/frei0r-1").string()));
    ASSERT_EQ(run.status, 0) << run.err;
    // One frame of 64 by 48 pixels at 4 bytes each is 12288 bytes; any other size means a missing
    // or an extra frame.
    ASSERT_EQ(run.out.size(), 64u * 48 * 4);
    // A frame of zeros only would be fully transparent, that is, nothing drawn, even though its
    // size and the exit status are right.
    EXPECT_TRUE(std::any_of(run.out.begin(), run.out.end(), [](uint8_t b) { return b != 0; })) << run.err;
    EXPECT_EQ(run.err.find("vantello frei0r source"), std::string::npos) << run.err;
}
#endif

TEST(Package, TheDebianPackageHoldsTheInstalledLayout) {
    if (!tool_test::HaveProgram("dpkg-deb")) GTEST_SKIP() << "dpkg-deb is not installed";
    tool_test::Scratch scratch;
    // cpack looks for its configuration in the current folder, hence the cd into the build. With
    // -B the package is written to the scratch folder instead.
    const CommandRun pack = RunCommand("cd " + ShellQuote(VT_BINARY_DIR) + " && " + ShellQuote(VT_CPACK_COMMAND) +
                                           " -G DEB -B " + ShellQuote((scratch / "package").string()),
                                       scratch.path());
    ASSERT_EQ(pack.status, 0) << pack.err;
    std::filesystem::path deb;
    // The package's file name is not assumed: it is found by its extension, and other entries in
    // the folder are passed over.
    for (const auto& entry : std::filesystem::directory_iterator(scratch / "package"))
        if (entry.path().extension() == ".deb") deb = entry.path();
    ASSERT_FALSE(deb.empty()) << "no .deb written";
    const CommandRun contents = RunCommand("dpkg-deb -c " + ShellQuote(deb.string()), scratch.path());
    ASSERT_EQ(contents.status, 0) << contents.err;
    const std::string listing(contents.out.begin(), contents.out.end());
    // The names are written as dpkg-deb lists them, with a leading dot and below /usr, where the
    // package puts what the other tests find directly in the prefix.
    for (const char* file : {"./usr/bin/vantello", "./usr/lib/vantello/plugins/r-azod.vlx",
                             "./usr/lib/frei0r-1/vantello.so", "./usr/share/mime/packages/vantello-title.xml"})
        EXPECT_NE(listing.find(file), std::string::npos) << file << " in\n" << listing;
}

}  // namespace
