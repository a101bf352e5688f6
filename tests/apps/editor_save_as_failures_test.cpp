// vantello with the title plug-in, driven by a script: a Save As that fails
// (a read-only or full disk, a name that is a folder; from the menu and from
// the close prompt of an untitled title) leaves the window on its old name,
// and the next save goes to the old file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "private_mount.h"
#include "tool_run_support.h"

namespace fs = std::filesystem;

namespace {

using tool_test::RunTool;
using tool_test::Scratch;
using tool_test::ToolRun;

using Target = vt_test::FailingTarget;

struct TargetCase {
    const char* name;
    Target target;
    const char* reason;
};

// The `dump-titles` readouts of a run's output, each its lines joined.
std::vector<std::string> TitleReadouts(const std::string& out) {
    std::vector<std::string> readouts;
    std::istringstream text(out);
    bool inside = false;
    for (std::string line; std::getline(text, line);) {
        if (line.rfind("titles ", 0) == 0) {
            readouts.emplace_back();
            inside = true;
        } else if (!inside || (line.rfind("  ", 0) != 0 && line.rfind("clips ", 0) != 0)) {
            inside = false;
            continue;
        }
        readouts.back() += line + "\n";
    }
    return readouts;
}

class EditorSaveAsFailures : public ::testing::TestWithParam<TargetCase> {
protected:
    void SetUp() override { unsetenv("VANTELLO_PLUGIN_DIR"); }   // the title plug-in beside the program
    // The name Save As is to fail on; empty with a reason to skip.
    std::string ArrangeTarget(Target target, std::string* skip) {
        return vt_test::ArrangeFailingTarget(target, scratch / "disk", &disk, skip);
    }
    ToolRun RunScript(const std::string& text) {
        const std::string path = (scratch / "run.script").string();
        std::ofstream(path) << text;
        return RunTool("vantello", {"--headless", "--script", path});
    }
    Scratch scratch;
    std::unique_ptr<vt_test::PrivateMount> disk;   // after scratch: unmounted first
};

// Save As from the menu onto a target that cannot be written; then Save,
// then a Save As that works. The titles are read before, while the box
// that says why is up, after it, and at the end.
TEST_P(EditorSaveAsFailures, LeaveTheWindowOnItsOldFile) {
    const TargetCase& c = GetParam();
    const std::string original = tool_test::ReadText(tool_test::Example("shapes.vnt"));
    const std::string old = (scratch / "old.vnt").string();
    std::ofstream(old, std::ios::binary) << original;
    std::string skip;
    const std::string target = ArrangeTarget(c.target, &skip);
    if (target.empty()) GTEST_SKIP() << skip;
    const std::string check = (scratch / "check.vnt").string();
    const ToolRun run = RunScript("open " + old +
                                  "\nkey B\n"   // a black background: a change to save
                                  "dump-titles\n"
                                  "saveas " + target + "\ndump-titles\nkey RETURN\n"
                                  "dump-titles\n"
                                  "save\n"
                                  "saveas " + check + "\n"
                                  "dump-titles\n");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("run.script:4: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("run.script:8:"), std::string::npos) << "the save after the failure: " << run.err;
    const std::vector<std::string> readouts = TitleReadouts(run.out);
    ASSERT_EQ(readouts.size(), 4u) << run.out;
    EXPECT_EQ(readouts[0], "titles 1\n  Title: old.vnt [1]\t" + old + "\tchanged\nclips 1\n  old.vnt\n");
    EXPECT_EQ(readouts[1], readouts[0]) << "while the box says why";
    EXPECT_EQ(readouts[2], readouts[0]) << "after the failed Save As";
    EXPECT_NE(readouts[3].find("\t" + check + "\tunchanged\nclips 1\n  check.vnt\n"), std::string::npos)
        << readouts[3];
    // The save after the failure wrote the change into the old file.
    const std::string saved = tool_test::ReadText(old);
    EXPECT_NE(saved, original);
    EXPECT_EQ(saved, tool_test::ReadText(check));
    EXPECT_FALSE(fs::is_regular_file(target));
}

// The close prompt of a changed untitled title: Yes, then a name in the
// dialog that cannot be written. The window stays open and untitled; the
// next close saves it under a name that works.
class EditorClosePromptSaveAs : public EditorSaveAsFailures {};

TEST_P(EditorClosePromptSaveAs, KeepsTheWindowUntitled) {
    const TargetCase& c = GetParam();
    std::string skip;
    const std::string target = ArrangeTarget(c.target, &skip);
    if (target.empty()) GTEST_SKIP() << skip;
    const std::string good = (scratch / "good.vnt").string();
    const ToolRun run = RunScript("new\nkey B\n"
                                  "dump-titles\n"
                                  "close\nkey Y\ntype " + target + "\nkey RETURN\ndump-titles\nkey RETURN\n"
                                  "dump-titles\n"
                                  "close\nkey Y\ntype " + good + "\nkey RETURN\n"
                                  "dump-titles\n");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("run.script:4: the title was kept open"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("run.script:11:"), std::string::npos) << run.err;
    const std::vector<std::string> readouts = TitleReadouts(run.out);
    ASSERT_EQ(readouts.size(), 4u) << run.out;
    EXPECT_NE(readouts[0].find("\tuntitled\tchanged\nclips 1\n"), std::string::npos) << readouts[0];
    EXPECT_EQ(readouts[1], readouts[0]) << "while the box says why";
    EXPECT_EQ(readouts[2], readouts[0]) << "after the failed save";
    EXPECT_EQ(readouts[3], "titles 0\nclips 0\n") << "closed once saved";
    EXPECT_GT(tool_test::ReadText(good).size(), 0u);
    EXPECT_FALSE(fs::is_regular_file(target));
}

std::string CaseName(const ::testing::TestParamInfo<TargetCase>& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

const TargetCase kReadOnlyDisk{"read-only disk", Target::kReadOnlyDisk, "the disk is read-only"};
const TargetCase kFullDisk{"full disk", Target::kFullDisk, "the disk is full"};

INSTANTIATE_TEST_SUITE_P(Targets, EditorSaveAsFailures,
                         ::testing::Values(kReadOnlyDisk, kFullDisk,
                                           TargetCase{"a folder", Target::kFolder, "is a folder"}),
                         CaseName);
// The dialog opens a folder typed into it, so a folder is no target here.
INSTANTIATE_TEST_SUITE_P(Targets, EditorClosePromptSaveAs, ::testing::Values(kReadOnlyDisk, kFullDisk), CaseName);

}  // namespace
