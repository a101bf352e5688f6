// The editor under address-space limits, from too little for its screen to
// plenty, on a script that opens a title, draws on it, undoes and saves a
// copy: at every limit it ends with a message and status 1, or goes on to
// the end of the script and saves a readable title (an edit it had no
// memory for is refused with the out-of-memory alert, which takes the
// script's next input); with enough memory the copy is byte for byte the
// one made without a limit. Never an abort or a crash, and the title it
// opened is never changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tool_run_support.h"

using tool_test::RunTool;
using tool_test::Scratch;

namespace {

#if !defined(__SANITIZE_ADDRESS__)
// (AddressSanitizer needs more address space than the limits leave.)

// Twice what the script needs here: from this limit on it must run as
// without one.
constexpr long kEnoughKb = 80000;

// The lowest limits leave too little for the screen, the next too little
// for the title, the highest enough for everything. The fragile ones are
// the bands, 100 KB apart, where fontconfig starts with little room left in
// this build (about 35-37.5 MB and 41-43 MB): there it ran out part way
// through its configuration files, answered as if started, and crashed
// inside itself in about a third of the runs, while parsing or while
// matching the first face.
std::vector<long> Limits() {
    std::vector<long> limits = {32000, 33000, 34000, 38000, 39500, 40500, 48000, 64000, 80000, 128000};
    for (long kb = 35000; kb <= 37500; kb += 100) limits.push_back(kb);
    for (long kb = 41000; kb <= 43000; kb += 100) limits.push_back(kb);
    std::sort(limits.begin(), limits.end());
    return limits;
}

tool_test::ToolRun RunScript(const std::string& script, long limitKb) {
    return RunTool("vantello", {"--headless", "--script", script}, tool_test::ToolLimits{limitKb});
}

TEST(EditorLowMemory, EndsWithAMessageOrDoesTheWholeScript) {
    unsetenv("VANTELLO_PLUGIN_DIR");   // the title plug-in itself
    Scratch scratch;
    const std::string title = (scratch / "text.vnt").string();
    const std::string copy = (scratch / "copy.vnt").string();
    std::filesystem::copy_file(tool_test::Example("text.vnt"), title);
    const std::string original = tool_test::ReadText(title);
    const std::string script = (scratch / "edit.script").string();
    // The rectangle tool, a box dragged out, the oval tool, a circle with
    // Shift, that circle undone, then a copy saved.
    std::ofstream(script) << "open " << title << "\n"
                          << "click 22 42\npress 92 30\ndrag 190 100\nrelease 190 100\n"
                          << "click 35 59\npress 300 40 shift\ndrag 230 120 shift\nrelease 230 120 shift\n"
                          << "key Z ctrl\n"
                          << "saveas " << copy << "\nclose\n";
    const tool_test::ToolRun free = RunScript(script, 0);
    ASSERT_EQ(free.status, 0) << free.err;
    const std::string expected = tool_test::ReadText(copy);
    ASSERT_GT(expected.size(), original.size()) << "the copy holds the drawn box";

    int messages = 0;
    for (const long limitKb : Limits()) {
        std::filesystem::remove(copy);
        const tool_test::ToolRun run = RunScript(script, limitKb);
        ASSERT_NE(run.status, -1) << limitKb << " KB: the editor did not exit (a crash or an abort): " << run.err;
        EXPECT_EQ(tool_test::ReadText(title), original) << limitKb << " KB: the opened title changed";
        // fontconfig is started only with room to finish: never half-loaded.
        EXPECT_EQ(run.err.find("Fontconfig error"), std::string::npos) << limitKb << " KB: " << run.err;
        if (run.status == 0) {
            const tool_test::ToolRun info = RunTool("vantello-info", {copy});
            EXPECT_EQ(info.status, 0) << limitKb << " KB: the saved copy is no title: " << info.err;
            if (limitKb >= kEnoughKb) {
                EXPECT_EQ(tool_test::ReadText(copy), expected) << limitKb << " KB";
            }
            continue;
        }
        ++messages;
        EXPECT_LT(limitKb, kEnoughKb) << "a message with enough memory: " << run.err;
        EXPECT_EQ(run.status, 1) << limitKb << " KB: " << run.err;
        EXPECT_FALSE(run.err.empty()) << limitKb << " KB: status 1 with nothing said";
        EXPECT_EQ(run.err.back(), '\n') << limitKb << " KB: " << run.err;
        EXPECT_EQ(run.err.find("terminate called"), std::string::npos) << limitKb << " KB: " << run.err;
        // A copy written at all is a whole title.
        if (std::filesystem::exists(copy)) {
            EXPECT_EQ(RunTool("vantello-info", {copy}).status, 0) << limitKb << " KB: a damaged copy";
        }
    }
    EXPECT_GT(messages, 0) << "no limit was too small: the case shows no message";
}

#endif

}  // namespace
