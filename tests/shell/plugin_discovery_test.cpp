// Plug-in discovery: the folder, the module files in it, and the
// registration read from a module's resources without running it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "host/dispatch.h"
#include "platform/kernel.h"
#include "plugin_registry.h"
#include "shell_test_support.h"

namespace {

using shelltest::Scratch;

// Checks plug-in lookup at three levels: the registration in one module file, the modules in a
// folder, and the choice of that folder. ReadPluginRegistration gives back either a registration
// or an error text, which the tests print when a read fails unexpectedly. Folder tests fill a
// Scratch folder with copies of built modules and with junk, so they can say exactly which files
// are found, used or skipped.
TEST(PluginRegistration, ReadsTheTitlePluginsResources) {
    std::string error;
    const std::optional<PluginRegistration> found = ReadPluginRegistration(VT_TITLE_PLUGIN, &error);
    ASSERT_TRUE(found.has_value()) << error;
    EXPECT_EQ(found->fileType, FourCharCode("Ttl1"));
    EXPECT_EQ(found->handler, FourCharCode("TITL"));
    EXPECT_EQ(found->filterText, "Vantello Title (*.vnt)");
    EXPECT_EQ(found->pattern, "*.vnt");
    EXPECT_EQ(found->name, "Title");
    EXPECT_EQ(found->stringList, 19000);
}

// The two texts differ on purpose: the name doesn't follow the filter text, which would have given
// "Fake Title (*.vnt)".
TEST(PluginRegistration, NameComesFromTheHandlersOverrideBeforeItsText) {
    std::string error;
    const std::optional<PluginRegistration> found = ReadPluginRegistration(VT_FAKE_PLUGIN, &error);
    ASSERT_TRUE(found.has_value()) << error;
    EXPECT_EQ(found->name, "Fake Title");
    EXPECT_EQ(found->filterText, "Fake Title (*.vnt)");
}

TEST(PluginRegistration, ReadingRunsNothingAndLeavesNoModuleLoaded) {
    std::string error;
    ASSERT_TRUE(ReadPluginRegistration(VT_FAKE_PLUGIN, &error).has_value()) << error;
    // The module is looked up under two names, so one left loaded under either of them fails the
    // test.
    EXPECT_EQ(GetModuleHandle("FAKE-TITL"), 0);
    EXPECT_EQ(GetModuleHandle("fake_title_plugin"), 0);
}

TEST(PluginRegistration, RefusesModulesWithoutAFileType) {
    Scratch scratch;
    shelltest::WriteBytes(scratch / "junk.vlx", {'n', 'o', 't', ' ', 'a', ' ', 'm', 'o', 'd', 'u', 'l', 'e'});
    struct Case {
        std::string path;
        std::string reason;
    };
    // The first case is a real module that lacks the wanted resource; the other two are no module
    // at all, one by content and one by absence.
    for (const Case& c : {Case{VT_OTHER_PLUGIN, "XREF"}, Case{scratch / "junk.vlx", "module"},
                          Case{scratch / "missing.vlx", "module"}}) {
        std::string error;
        EXPECT_FALSE(ReadPluginRegistration(c.path, &error).has_value()) << c.path;
        // Just a fragment of the message is compared, enough to tell the two kinds of refusal
        // apart.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
    }
}

TEST(PluginDiscovery, FindsModuleFilesOnlyAndKeepsTheUsableOnes) {
    Scratch scratch;
    std::filesystem::copy_file(VT_FAKE_PLUGIN, scratch / "b-fake.vlx");
    std::filesystem::copy_file(VT_OTHER_PLUGIN, scratch / "c-other.vlx");
    shelltest::WriteBytes(scratch / "a-junk.vlx", {1, 2, 3});
    shelltest::WriteBytes(scratch / "notes.txt", {1, 2, 3});
    // A folder with the module extension: the extension alone must not be enough for a match.
    std::filesystem::create_directories(scratch / "folder.vlx");

    const std::vector<std::string> modules = FindPluginModules(scratch / "");
    // Three of the five entries remain: notes.txt has another extension and folder.vlx isn't a
    // file. The junk module still counts here, as its content isn't judged until DiscoverPlugins.
    ASSERT_EQ(modules.size(), 3u);
    EXPECT_EQ(std::filesystem::path(modules[0]).filename(), "a-junk.vlx");
    EXPECT_EQ(std::filesystem::path(modules[2]).filename(), "c-other.vlx");

    std::vector<std::string> skipped;
    const std::vector<PluginRegistration> found = DiscoverPlugins(scratch / "", &skipped);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(std::filesystem::path(found[0].path).filename(), "b-fake.vlx");
    // Every module found is accounted for: one registration and two skipped make the three above.
    EXPECT_EQ(skipped.size(), 2u);
}

TEST(PluginDiscovery, TheFolderCanBeNamedInTheEnvironment) {
    setenv(kPluginFolderVariable, "/some/plugins", 1);
    EXPECT_EQ(PluginFolder(), "/some/plugins");
    // The variable belongs to the whole process, so it is removed before the fallback is checked
    // and before later tests run.
    unsetenv(kPluginFolderVariable);
    // The test program sits in the build's bin/, which holds the modules.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(PluginFolder(), self.parent_path().string());
}

}  // namespace
