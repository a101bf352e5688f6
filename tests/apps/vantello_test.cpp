// vantello, the editor host, run headless with a script on the stand-in
// title module: what the script saves, its errors and the exit status.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "scoped_environment.h"
#include "tool_run_support.h"

namespace {

using tool_test::RunTool;
using tool_test::Scratch;
using tool_test::ToolRun;

class Editor : public ::testing::Test {
protected:
    // The editor gets a home and a configuration folder of its own.
    void SetUp() override { setenv("VANTELLO_PLUGIN_DIR", VT_FAKE_PLUGIN_DIR, 1); }
    // The variable is removed and not put back to an earlier value, which also clears what a test
    // body set over it.
    void TearDown() override { unsetenv("VANTELLO_PLUGIN_DIR"); }
    // Writes the script and returns its path for --script. The unnamed stream closes at the end of
    // its statement, so the text is on disk before the program starts. A second call in the same
    // test overwrites the first script, and the name run.script shows up in the error messages the
    // tests look for.
    std::string Script(const std::string& text) {
        const std::string path = (scratch / "run.script").string();
        std::ofstream(path) << text;
        return path;
    }
    // Must stay above the two variables below: members are initialised in the order of
    // declaration, and both build their paths from this folder.
    Scratch scratch;
    ScopedEnvironment home_{"HOME", (scratch / "home").string()};
    ScopedEnvironment config_{"XDG_CONFIG_HOME", (scratch / "config").string()};
};

TEST_F(Editor, AScriptOpensSavesAsAndClosesAnExampleTitle) {
    const std::string example = tool_test::Example("lower-third.vnt").string();
    const std::string copy = (scratch / "copy.vnt").string();
    const std::string shot = (scratch / "editor.png").string();
    const ToolRun run = RunTool("vantello", {"--headless", "--size", "800x600", "--script",
                                             Script("open " + example + "\nscreenshot " + shot + "\nsaveas " + copy +
                                                    "\nclose\n")});
    EXPECT_EQ(run.status, 0) << run.err;
    // Opening and saving under another name must give the same bytes, not just an equivalent
    // title.
    EXPECT_EQ(tool_test::ReadText(copy), tool_test::ReadText(example));
    // A PNG file starts with the byte 0x89 followed by the letters PNG, hence the offset of 1.
    EXPECT_EQ(tool_test::ReadText(shot).substr(1, 3), "PNG");
}

TEST_F(Editor, ABadLineMakesTheStatusNonZeroButTheRestRuns) {
    const std::string copy = (scratch / "new.vnt").string();
    const ToolRun run = RunTool("vantello", {"--headless", "--script", Script("new\nsave-all\nsaveas " + copy + "\n")});
    EXPECT_NE(run.status, 0);
    // The unknown command is the second line of the script, and the message has to carry that
    // number.
    EXPECT_NE(run.err.find("run.script:2: unknown command 'save-all'"), std::string::npos) << run.err;
    // The saveas stands after the bad line, so a filled file proves that the script went on.
    EXPECT_FALSE(tool_test::ReadText(copy).empty());
}

TEST_F(Editor, TitlesNamedOnTheCommandLineOpen) {
    // There is no script here: the titles come from the arguments alone, and the one that does not
    // exist must set the status and be named in the message.
    const ToolRun run = RunTool("vantello", {"--headless", tool_test::Example("shapes.vnt").string(),
                                             (scratch / "missing.vnt").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot open"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("missing.vnt"), std::string::npos) << run.err;
}

TEST_F(Editor, CommandLineMistakesAreUsageErrors) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
    };
    // A size without a height, an unknown option and an option without its value all give 2, while
    // asking for help is a success. Each list needs at least one entry, since the failure text
    // reads the first.
    for (const Case& c : {Case{{"--size", "12"}, 2}, Case{{"--frobnicate"}, 2}, Case{{"--script"}, 2},
                          Case{{"--help"}, 0}}) {
        const ToolRun run = RunTool("vantello", c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments[0] << ": " << run.err;
    }
}

TEST_F(Editor, TheDoubleByteModeComesFromTheOptionTheSettingsOrTheLocale) {
    // Hiragana "a" has a Shift-JIS form and none in Windows-1252, where it is
    // refused with a beep.
    struct Case {
        // A null option or settings text means that the option or the file is left out of that
        // run.
        const char* option;
        const char* settings;
        const char* locale;
        const char* beeps;
    };
    // One beep means the letter was refused, none that it was accepted. The fifth case shows that
    // a setting of "no" wins over a Japanese locale. The last one uses Javanese, which also begins
    // with j, so testing only the first letter of the locale would fail. The settings are written
    // both with and without blanks around the equals sign, and once after a comment line.
    const Case cases[] = {
        {nullptr, nullptr, "C", "beeps 1\n"},
        {"--dbcs", nullptr, "C", "beeps 0\n"},
        {nullptr, "# mine\ndouble-byte = yes\n", "C", "beeps 0\n"},
        {nullptr, nullptr, "ja_JP.UTF-8", "beeps 0\n"},
        {nullptr, "double-byte=no\n", "ja_JP.UTF-8", "beeps 1\n"},
        {nullptr, nullptr, "jv_ID.UTF-8", "beeps 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option ? c.option : "-") + " " + (c.settings ? c.settings : "-") + " " + c.locale);
        // Without this the "yes" of the third case would still be there in the fourth, which would
        // then pass whatever the locale did.
        std::filesystem::remove_all(scratch / "config");
        if (c.settings) {
            // An ofstream does not create folders, so the path has to exist before the settings
            // are written.
            std::filesystem::create_directories(scratch / "config/vantello");
            std::ofstream(scratch / "config/vantello/settings") << c.settings;
        }
        // LC_ALL takes precedence over LANG and the other LC_ variables, so the locale of the
        // machine does not matter. The object lives to the end of the loop body and so covers the
        // run.
        const ScopedEnvironment locale("LC_ALL", c.locale);
        std::vector<std::string> arguments{"--headless"};
        if (c.option) arguments.push_back(c.option);
        // The three bytes are the UTF-8 form of U+3042.
        arguments.insert(arguments.end(), {"--script", Script("new\ntype \xE3\x81\x82\ndump-beeps\n")});
        const ToolRun run = RunTool("vantello", arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.beeps);
    }
}

TEST_F(Editor, NoTitlePluginIsReported) {
    // Replaces the folder chosen in SetUp by one that holds no plug-in; TearDown removes the
    // variable again.
    setenv("VANTELLO_PLUGIN_DIR", scratch.path().c_str(), 1);
    const ToolRun run = RunTool("vantello", {"--headless"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("no title plug-in"), std::string::npos) << run.err;
}

}  // namespace

namespace {

// The editor on the title plug-in itself (r-azod.vlx beside the program).
TEST(EditorWithTitlePlugin, SavingAnUnchangedExampleWritesItsBytesAgain) {
    unsetenv("VANTELLO_PLUGIN_DIR");
    Scratch scratch;
    for (const char* name : {"lower-third.vnt", "text.vnt", "shapes.vnt"}) {
        const std::string original = tool_test::ReadText(tool_test::Example(name));
        const std::string copy = (scratch / name).string();
        // The script saves over the file it opened, so the work is done on a copy and the example
        // stays as it is.
        std::ofstream(copy, std::ios::binary) << original;
        const std::string script = (scratch / "save.script").string();
        std::ofstream(script) << "open " << copy << "\nsave\nclose\n";
        const ToolRun run = RunTool("vantello", {"--headless", "--script", script});
        EXPECT_EQ(run.status, 0) << name << ": " << run.err;
        EXPECT_EQ(tool_test::ReadText(copy), original) << name;
    }
}

TEST(EditorWithTitlePlugin, ATitleThatCannotBeReadOpensNoWindow) {
    unsetenv("VANTELLO_PLUGIN_DIR");
    Scratch scratch;
    const std::string broken = (scratch / "broken.vnt").string();
    std::ofstream(broken, std::ios::binary) << "1ltT";   // the tag and nothing of the header
    const std::string script = (scratch / "open.script").string();
    std::ofstream(script) << "open " << broken << "\nsave\n";
    const ToolRun run = RunTool("vantello", {"--headless", "--script", script});
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("open.script:1: cannot open"), std::string::npos) << run.err;
    // The failed open leaves no window, so the save on the second line has nothing to act on and
    // must report that instead of being skipped.
    EXPECT_NE(run.err.find("open.script:2: no Title window is open"), std::string::npos) << run.err;
}

}  // namespace

namespace {

TEST(EditorWithTitlePlugin, DumpWindowsListsThePalettesChildrenAndTheTitleArea) {
    unsetenv("VANTELLO_PLUGIN_DIR");
    Scratch scratch;
    const ScopedEnvironment home("HOME", (scratch / "home").string());
    const ScopedEnvironment config("XDG_CONFIG_HOME", (scratch / "config").string());
    const std::string script = (scratch / "windows.script").string();
    std::ofstream(script) << "new\ndump-windows\n";
    const ToolRun run = RunTool("vantello", {"--headless", "--script", script});
    EXPECT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "windows");
    int children = 0, previousId = -1;
    bool slider = false;
    // The child lines are indented by two blanks. The first line that is not ends the loop and
    // stays in the variable, where the area check below reads it.
    while (std::getline(lines, line) && line.rfind("  ", 0) == 0) {
        int id = 0, left = 0, top = 0, right = 0, bottom = 0;
        char name[32] = {}, shown[16] = {};
        // The fields are split at tabs, so a name may contain blanks. The widths 31 and 15 leave
        // room for the terminator in the two arrays, and all seven fields must convert.
        ASSERT_EQ(std::sscanf(line.c_str(), " %d\t%31[^\t]\t%15[^\t]\t%d %d %d %d", &id, name, shown, &left, &top,
                              &right, &bottom),
                  7)
            << line;
        // Starting from -1 lets an id of 0 pass, and equal ids in a row are accepted.
        EXPECT_GE(id, previousId) << "by id";
        EXPECT_TRUE(std::string(shown) == "visible" || std::string(shown) == "hidden") << line;
        EXPECT_LE(left, right) << line;
        slider = slider || std::string(name) == "Slider";
        previousId = id;
        ++children;
    }
    EXPECT_GT(children, 10) << run.out;
    EXPECT_TRUE(slider) << "the pen slider is a child of the palette\n" << run.out;
    // The title area starts right of the palette and is not empty.
    int left = 0, top = 0, right = 0, bottom = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "area %d %d %d %d", &left, &top, &right, &bottom), 4) << line;
    EXPECT_GT(left, 0);
    EXPECT_GT(right, left);
    EXPECT_GT(bottom, top);
    ASSERT_TRUE(std::getline(lines, line));
    // The output ends its area line with the scroll position, which is zero both ways for a new
    // title.
    EXPECT_EQ(line, "scroll 0 0");
}

TEST(EditorWithTitlePlugin, ClosingATitleStoresThePreferencesOfTheUser) {
    unsetenv("VANTELLO_PLUGIN_DIR");
    Scratch scratch;
    const std::string config = (scratch / "config").string();
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    const std::string script = (scratch / "close.script").string();
    std::ofstream(script) << "open " << tool_test::Example("shapes.vnt").string() << "\nclose\n";
    const ToolRun run = RunTool("vantello", {"--headless", "--script", script});
    // Cleared straight after the run and before the checks, so the folder of this test does not
    // reach later ones. The path is kept in config for reading the file.
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(run.status, 0) << run.err;
    // The title plug-in's record: 149 bytes under its file type and string list.
    EXPECT_EQ(tool_test::ReadText(config + "/vantello/prefs-Ttl1-19000.bin").size(), 149u);
}

}  // namespace
