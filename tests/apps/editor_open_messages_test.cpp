// The editor on the title plug-in names why a file cannot be opened as a
// title, in its alert and on the script's error line: not a title, an
// unknown version, damaged records, too short, a frame too wide or negative,
// a pipe, a loop of links.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tool_run_support.h"

using tool_test::Fixture;
using tool_test::RunTool;
using tool_test::Scratch;

namespace {

TEST(EditorOpenMessages, TheAlertSaysWhyTheFileIsNoTitle) {
    unsetenv("VANTELLO_PLUGIN_DIR");
    Scratch scratch;
    std::string wide = tool_test::ReadText(Fixture("square.vnt"));
    wide[14] = static_cast<char>(0x00);   // frame right: 4096
    wide[15] = static_cast<char>(0x10);
    std::ofstream(scratch / "wide.vnt", std::ios::binary) << wide;
    std::string inverted = tool_test::ReadText(Fixture("square.vnt"));
    inverted[14] = static_cast<char>(0xFB);   // frame right: -5, left of its left edge
    inverted[15] = static_cast<char>(0xFF);
    std::ofstream(scratch / "inverted.vnt", std::ios::binary) << inverted;
    // A FIFO is refused without waiting for a writer.
    const tool_test::FifoWriter fifo(scratch / "pipe.vnt", tool_test::ReadText(Fixture("square.vnt")));
    ASSERT_TRUE(fifo.Made());
    std::filesystem::create_symlink("loop-b.vnt", scratch / "loop-a.vnt");
    std::filesystem::create_symlink("loop-a.vnt", scratch / "loop-b.vnt");
    struct Case {
        std::string path;
        std::string detail;
    };
    for (const Case& c : {Case{Fixture("not-a-title.vnt").string(), "It is not a title file. (error -80)"},
                          Case{Fixture("empty.vnt").string(), "It is not a title file. (error -80)"},
                          Case{Fixture("version-0.vnt").string(),
                               "It is a title of a format version the editor does not read. (error -81)"},
                          Case{Fixture("count-too-large.vnt").string(),
                               "Its sizes or records do not hold together: it is damaged. (error -82)"},
                          Case{Fixture("short.vnt").string(),
                               "The file ends too early: it is damaged or not a title. (error -39)"},
                          Case{(scratch / "wide.vnt").string(),
                               "Its frame is of a negative size, or wider than the editor can show (4095 pixels at "
                               "most). (error -83)"},
                          Case{(scratch / "loop-a.vnt").string(),
                               "Its symbolic links lead round in a loop. (error -23)"},
                          Case{(scratch / "pipe.vnt").string(),
                               "It is a folder, a pipe or a device, not a file. (error -22)"},
                          Case{(scratch / "inverted.vnt").string(),
                               "Its frame is of a negative size, or wider than the editor can show (4095 pixels at "
                               "most). (error -83)"}}) {
        const std::string script = (scratch / "open.script").string();
        std::ofstream(script) << "open " << c.path << "\n";
        const tool_test::ToolRun run = RunTool("vantello", {"--headless", "--script", script});
        EXPECT_EQ(run.status, 1) << c.path;
        EXPECT_NE(run.err.find("open.script:1: cannot open " + c.path + ": The file could not be opened. " + c.detail),
                  std::string::npos)
            << run.err;
    }
}

}  // namespace
