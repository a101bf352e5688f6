// Failed saves, asked for from the File menu and with Ctrl+S: each is judged
// by the plug-in's answer and the host's write result, tells the person why
// in a message box, and leaves the title changed and the old file whole.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "host/files.h"
#include "host/host_notices.h"
#include "platform/display.h"
#include "platform/user.h"
#include "private_mount.h"
#include "shell_commands.h"
#include "shell_test_support.h"

namespace fs = std::filesystem;

namespace {

using shelltest::ReadBytes;

enum class Fault {
    kDiskFull,
    kReadOnlyDisk,
    kReadOnlyFolder,
    kReadOnlyFile,
    kReplacedThenFailed,
    kBecameAFolder,
    kFolderGone
};
enum class Asked { kMenu, kShortcut };

// The reason is the tail of the expected alert, without its full stop; the name labels failures
// and becomes part of the test's name.
struct FailureCase {
    const char* name;
    Fault fault;
    const char* reason;
};

// A global, because the callback given to FailFileWritesAfter takes no arguments.
std::string gReplacePath;   // what the other program replaces while the write fails

// Writing aside and renaming puts a different file at the path in one step, instead of altering
// the bytes of the one already there.
void ReplaceFileAsAnotherProgram() {
    const std::string aside = gReplacePath + ".other";
    shelltest::WriteBytes(aside, {'o', 't', 'h', 'e', 'r'});
    ::rename(aside.c_str(), gReplacePath.c_str());
}

class SaveFailures : public shelltest::ShellTest,
                     public ::testing::WithParamInterface<std::tuple<FailureCase, Asked>> {
protected:
    // Write failures and read-only modes are undone before the base class tears down. The error
    // code swallows paths that a fault moved away or that were never set. The mount is a member,
    // so it lasts until the fixture is destroyed.
    void TearDown() override {
        StopFailingFileWrites();
        std::error_code ignored;
        fs::permissions(folder, fs::perms::owner_all, ignored);
        fs::permissions(path, fs::perms::owner_all, ignored);
        shelltest::ShellTest::TearDown();
    }
    // Sets the fault up on the open title's file; false with a reason to skip.
    bool Arrange(Fault fault, std::string* skip) {
        switch (fault) {
            case Fault::kDiskFull: {
                // The comma expression stores the reason and then returns false; the test skips on
                // a false with a reason and fails on one without.
                if (!disk->Mounted()) return *skip = disk->Why(), false;
                disk->FillUp();
                return true;
            }
            case Fault::kReadOnlyDisk:
                if (!disk->Mounted()) return *skip = disk->Why(), false;
                return disk->MakeReadOnly();
            case Fault::kReadOnlyFolder:
                // Root is not held back by the folder's mode, so the save would succeed and the
                // case would prove nothing.
                if (::geteuid() == 0) return *skip = "root writes in read-only folders", false;
                return ::chmod(folder.c_str(), 0555) == 0;
            case Fault::kReadOnlyFile: return ::chmod(path.c_str(), 0444) == 0;
            case Fault::kReplacedThenFailed:
                // The path has to be set before the callback is armed, since the callback reads it
                // when it runs.
                gReplacePath = path;
                FailFileWritesAfter(10, ReplaceFileAsAnotherProgram);
                return true;
            case Fault::kBecameAFolder:
                // The file goes first, as a directory cannot be created over it.
                fs::remove(path);
                fs::create_directory(path);
                return true;
            case Fault::kFolderGone:
                // Moved away whole, as another program might.
                fs::rename(folder, fs::path(folder).concat("-moved"));
                return true;
        }
        return false;
    }
    fs::path folder;
    std::string path;
    // Stays null except for the two disk faults, the only ones for which Arrange uses it.
    std::unique_ptr<vt_test::PrivateMount> disk;
};

TEST_P(SaveFailures, TellWhyAndKeepTheTitleChanged) {
    const auto& [c, asked] = GetParam();
    folder = fs::path(scratch / "disk");
    // Only the disk faults need a disk of their own; a folder can be moved.
    if (c.fault == Fault::kDiskFull || c.fault == Fault::kReadOnlyDisk)
        disk = std::make_unique<vt_test::PrivateMount>(folder, "size=256k");
    else
        fs::create_directories(folder);
    // The file is written only once the mount or folder is in place, so that it lands on the disk
    // the fault will affect.
    path = (folder / "a.vnt").string();
    const std::vector<uint8_t> original = shelltest::TitleBytes(100);
    shelltest::WriteBytes(path, original);
    const HWND title = shell->OpenTitle(path);
    ASSERT_NE(title, 0);
    RunInput();
    const POINT at = ScreenPoint(title, 50, 50);
    QueueClick(at.x, at.y);   // the stand-in adds four bytes: a change to save
    RunInput();
    ASSERT_TRUE(IsFileMarkedChanged(shell->FileOf(title)));
    std::string skip;
    if (!Arrange(c.fault, &skip)) {
        if (!skip.empty()) GTEST_SKIP() << skip;
        FAIL() << "could not arrange " << c.name;
    }
    // The box is answered inside the Command call, so its key must be queued beforehand.
    if (asked == Asked::kMenu) {
        QueueKey(VK_RETURN);   // answers the message box
        EXPECT_EQ(shell->Command(kSaveCommand), 0) << c.name;
        RunInput();   // the key's release
    } else {
        // Both keys wait in the queue: Ctrl+S starts the save, and Return is left for the box it
        // brings up.
        QueueKey('S', ModifierKeys::Ctrl);
        QueueKey(VK_RETURN);
        RunInput();
    }
    EXPECT_EQ(PendingInputCount(), 0u) << c.name << ": the box did not take the key";
    EXPECT_EQ(shell->LastAlert(), "The title could not be saved to " + path + ": " + c.reason + ".") << c.name;
    EXPECT_TRUE(IsFileMarkedChanged(shell->FileOf(title))) << c.name;
    // The other program's file must survive: the failed save may neither put the old bytes back
    // nor remove it.
    if (c.fault == Fault::kReplacedThenFailed) {
        EXPECT_EQ(ReadBytes(path), (std::vector<uint8_t>{'o', 't', 'h', 'e', 'r'}));
    } else if (c.fault == Fault::kFolderGone) {
        // The title's bytes moved with the folder. The return is needed because listing the
        // missing folder below would throw.
        EXPECT_EQ(ReadBytes((fs::path(folder).concat("-moved") / "a.vnt").string()), original) << c.name;
        return;
    } else if (c.fault != Fault::kBecameAFolder) {
        EXPECT_EQ(ReadBytes(path), original) << c.name;
    }
    // A failed save may leave no working file of its own beside the title. For the folder fault,
    // a.vnt is the directory now in its place.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path().filename().string());
    for (const std::string& name : left) EXPECT_TRUE(name == "a.vnt" || name == "filler") << c.name << " left " << name;
}

// Seven faults by two ways of asking give fourteen tests.
INSTANTIATE_TEST_SUITE_P(
    Faults, SaveFailures,
    ::testing::Combine(
        ::testing::Values(FailureCase{"disk full", Fault::kDiskFull, "the disk is full"},
                          FailureCase{"read-only disk", Fault::kReadOnlyDisk, "the disk is read-only"},
                          FailureCase{"read-only folder", Fault::kReadOnlyFolder,
                                      "there is no permission to write in its folder"},
                          FailureCase{"read-only file", Fault::kReadOnlyFile, "the file is read-only"},
                          FailureCase{"replaced, then the write failed", Fault::kReplacedThenFailed,
                                      "the disk is full"},
                          FailureCase{"became a folder", Fault::kBecameAFolder, "the name is that of a folder"},
                          FailureCase{"folder gone", Fault::kFolderGone,
                                      "the folder it goes in is not there (removed, renamed or not a folder)"}),
        ::testing::Values(Asked::kMenu, Asked::kShortcut)),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "disk full" from the menu
        // becomes disk_full_menu.
        std::string name = std::string(std::get<0>(info.param).name) +
                           (std::get<1>(info.param) == Asked::kMenu ? "_menu" : "_ctrl_s");
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

class Saves : public shelltest::ShellTest {};

TEST_F(Saves, ASaveThatWorksShowsNoBox) {
    const std::string path = scratch / "a.vnt";
    shelltest::WriteBytes(path, shelltest::TitleBytes(8));
    const HWND title = shell->OpenTitle(path);
    ASSERT_NE(title, 0);
    EXPECT_EQ(shell->Command(kSaveCommand), 1);
    EXPECT_EQ(shell->LastAlert(), "");
    // Nothing was changed before this save, so the check is that saving does not itself mark the
    // title changed.
    EXPECT_FALSE(IsFileMarkedChanged(shell->FileOf(title)));
}

// Save As onto a folder, named or through a link, says so in a box instead
// of asking whether to replace it; the title keeps its own file.
TEST_F(Saves, SaveAsOntoAFolderSaysItIsOne) {
    const std::string path = scratch / "a.vnt";
    shelltest::WriteBytes(path, shelltest::TitleBytes(8));
    fs::create_directory(scratch / "folder.vnt");
    // The relative target is resolved from the link's own directory, so the link leads to the
    // folder made just above.
    fs::create_directory_symlink("folder.vnt", scratch / "link.vnt");
    const HWND title = shell->OpenTitle(path);
    ASSERT_NE(title, 0);
    for (const char* name : {"folder.vnt", "link.vnt"}) {
        const std::string target = scratch / name;
        shell->Answers().saveAsPath = target;
        QueueKey(VK_RETURN);   // answers the box; a replace question would take it as No
        EXPECT_FALSE(shell->SaveTitleAs(title)) << name;
        RunInput();
        EXPECT_EQ(PendingInputCount(), 0u) << name;
        // The alert must give the name that was asked for, so the link is reported as link.vnt and
        // not as the folder it leads to.
        EXPECT_EQ(shell->LastAlert(), "The title could not be saved to " + target + ": the name is that of a folder.")
            << name;
        EXPECT_STREQ(GetFileRefPath(shell->FileOf(title)), path.c_str()) << name;
        // Checked for both names, as a save through the link could also have left a file inside
        // the folder.
        EXPECT_TRUE(fs::is_empty(scratch / "folder.vnt")) << name;
    }
}

}  // namespace
