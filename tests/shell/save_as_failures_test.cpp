// Failed Save As, chosen from the menu or asked for by the close prompt of an
// untitled title: the window stays on the item and file it had (caption,
// clip bin, the next save), changed, and the new name is given up.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/files.h"
#include "host/globals.h"
#include "host/host_notices.h"
#include "host/items.h"
#include "host/plugin_messages.h"
#include "host/windows.h"
#include "platform/display.h"
#include "platform/user.h"
#include "private_mount.h"
#include "shell_commands.h"
#include "shell_test_support.h"

namespace fs = std::filesystem;

namespace {

using shelltest::ReadBytes;

using Target = vt_test::FailingTarget;

struct TargetCase {
    const char* name;
    Target target;
    const char* reason;
};

// The names of the host's items, as the clip bin lists them.
std::vector<std::string> ItemNames() {
    std::vector<std::string> names;
    for (Handle entry = GlobalsHandleAt(GetHostGlobals(), kGlobalsItemListOffset); entry != nullptr;
         entry = GlobalsHandleAt(*entry, kItemListNextOffset)) {
        char name[kItemNameSize] = {};
        GetItemName(GlobalsShortAt(*entry, kItemListIdOffset), name);
        names.push_back(name);
    }
    return names;
}

std::string CaptionOf(HWND window) {
    char caption[256] = {};
    GetWindowText(window, caption, sizeof caption);
    return caption;
}

// What a window is on: compared before and after a failed Save As.
struct WindowPlace {
    ItemId item;
    std::string file;
    std::string caption;
    std::vector<std::string> clips;
    bool operator==(const WindowPlace&) const = default;
};

class SaveAsTest : public shelltest::ShellTest {
protected:
    // The name Save As is to fail on; empty with a reason to skip.
    std::string ArrangeTarget(Target target, std::string* skip) {
        return vt_test::ArrangeFailingTarget(target, scratch / "disk", &disk, skip);
    }
    WindowPlace PlaceOf(HWND title) const {
        const char* file = GetFileRefPath(shell->FileOf(title));
        return WindowPlace{shell->ItemOf(title), file ? file : "", CaptionOf(title), ItemNames()};
    }
    void Change(HWND title) {
        const POINT at = ScreenPoint(title, 50, 50);
        QueueClick(at.x, at.y);   // the stand-in adds four bytes: a change to save
        RunInput();
        ASSERT_TRUE(IsFileMarkedChanged(shell->FileOf(title)));
    }
    std::unique_ptr<vt_test::PrivateMount> disk;
};

class SaveAsFailures : public SaveAsTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(SaveAsFailures, FromTheMenuLeaveTheWindowOnItsOldFile) {
    const TargetCase& c = GetParam();
    const std::string old = scratch / "old.vnt";
    const std::vector<uint8_t> original = shelltest::TitleBytes(100);
    shelltest::WriteBytes(old, original);
    const HWND title = shell->OpenTitle(old);
    ASSERT_NE(title, 0);
    RunInput();
    Change(title);
    std::string skip;
    const std::string target = ArrangeTarget(c.target, &skip);
    if (target.empty()) GTEST_SKIP() << skip;
    const WindowPlace before = PlaceOf(title);
    shell->Answers().saveAsPath = target;
    QueueKey(VK_RETURN);   // answers the box that says why
    EXPECT_EQ(shell->Command(kSaveAsCommand), 0);
    RunInput();
    EXPECT_EQ(PendingInputCount(), 0u) << "the box did not take the key";
    EXPECT_EQ(shell->LastAlert(), "The title could not be saved to " + target + ": " + c.reason + ".");
    EXPECT_EQ(PlaceOf(title), before) << "on " << PlaceOf(title).file << ", caption " << PlaceOf(title).caption;
    EXPECT_TRUE(IsFileMarkedChanged(shell->FileOf(title)));
    EXPECT_EQ(ReadBytes(old), original);
    EXPECT_FALSE(fs::is_regular_file(target));
    // The next Ctrl+S goes to the old file.
    QueueKey('S', ModifierKeys::Ctrl);
    RunInput();
    std::vector<uint8_t> changed = original;
    changed.insert(changed.end(), {1, 2, 3, 4});
    EXPECT_EQ(ReadBytes(old), changed);
    EXPECT_FALSE(IsFileMarkedChanged(shell->FileOf(title)));
    EXPECT_FALSE(fs::is_regular_file(target));
}

// Closing a changed untitled title, Yes to saving asks for a name; when that
// save fails the window stays open, untitled and changed, and a later close
// can save it under a name that works.
TEST_P(SaveAsFailures, FromTheClosePromptKeepTheWindowUntitled) {
    const TargetCase& c = GetParam();
    const HWND title = shell->NewTitle();
    ASSERT_NE(title, 0);
    RunInput();
    Change(title);
    std::string skip;
    const std::string target = ArrangeTarget(c.target, &skip);
    if (target.empty()) GTEST_SKIP() << skip;
    const WindowPlace before = PlaceOf(title);
    shell->Answers().saveAsPath = target;
    QueueKey('Y');         // "Save changes to ...?"
    QueueKey(VK_RETURN);   // the box that says why the save failed
    EXPECT_FALSE(shell->CloseTitle(title, UnsavedChanges::Ask));
    RunInput();
    EXPECT_EQ(PendingInputCount(), 0u);
    EXPECT_EQ(shell->LastAlert(), "The title could not be saved to " + target + ": " + c.reason + ".");
    ASSERT_EQ(shell->Titles(), std::vector<HWND>{title});
    EXPECT_EQ(PlaceOf(title), before) << "on " << PlaceOf(title).file << ", caption " << PlaceOf(title).caption;
    EXPECT_TRUE(IsUntitledFile(shell->FileOf(title)));
    EXPECT_TRUE(IsFileMarkedChanged(shell->FileOf(title)));
    const std::string good = scratch / "good.vnt";
    shell->Answers().saveAsPath = good;
    QueueKey('Y');
    EXPECT_TRUE(shell->CloseTitle(title, UnsavedChanges::Ask));
    RunInput();
    EXPECT_TRUE(shell->Titles().empty());
    EXPECT_EQ(ReadBytes(good).size(), 40u + 4u) << "the stand-in's empty title and the click's four bytes";
}

INSTANTIATE_TEST_SUITE_P(
    Targets, SaveAsFailures,
    ::testing::Values(TargetCase{"read-only disk", Target::kReadOnlyDisk, "the disk is read-only"},
                      TargetCase{"full disk", Target::kFullDisk, "the disk is full"},
                      TargetCase{"a folder", Target::kFolder, "the name is that of a folder"}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// A Save As that works moves the window to the new name and gives up the
// old item (its clip goes from the bin).
TEST_F(SaveAsTest, ASaveAsThatWorksMovesTheWindowToTheNewName) {
    const std::string old = scratch / "old.vnt";
    shelltest::WriteBytes(old, shelltest::TitleBytes(8));
    const HWND title = shell->OpenTitle(old);
    ASSERT_NE(title, 0);
    const ItemId oldItem = shell->ItemOf(title);
    const std::string target = scratch / "new.vnt";
    shell->Answers().saveAsPath = target;
    EXPECT_EQ(shell->Command(kSaveAsCommand), 1);
    RunInput();
    EXPECT_STREQ(GetFileRefPath(shell->FileOf(title)), target.c_str());
    EXPECT_EQ(CaptionOf(title), "Title: new.vnt");
    EXPECT_EQ(ItemNames(), std::vector<std::string>{"new.vnt"});
    EXPECT_FALSE(ItemExists(oldItem));
    EXPECT_EQ(ReadBytes(target), ReadBytes(old));
}

// A message the plug-in posted to another window before the Save As (the
// caption's right button asking for the options) still reaches that window.
TEST_F(SaveAsTest, OtherPostedMessagesAreStillDelivered) {
    const std::string first = scratch / "first.vnt";
    const std::string second = scratch / "second.vnt";
    shelltest::WriteBytes(first, shelltest::TitleBytes(8));
    shelltest::WriteBytes(second, shelltest::TitleBytes(8));
    const HWND other = shell->OpenTitle(first);
    const HWND title = shell->OpenTitle(second);
    ASSERT_NE(other, 0);
    ASSERT_NE(title, 0);
    RunInput();
    ClearCalls();
    PostPluginMessage(other, kMenuCommandMessage, {0, 579});
    shell->Answers().saveAsPath = scratch / "third.vnt";
    EXPECT_TRUE(shell->SaveTitleAs(title));
    RunInput();
    EXPECT_TRUE(shelltest::CallsInOrder(Calls(), {"13 541", "13 579"}));
}

}  // namespace
