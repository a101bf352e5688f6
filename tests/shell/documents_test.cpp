// Title documents: opening, saving aside then replacing, the prompt for
// unsaved changes, untitled titles asking for a name, and the order of the
// plug-in's calls at exit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "host/files.h"
#include "host/host_notices.h"
#include "host/items.h"
#include "host/plugin_messages.h"
#include "platform/display.h"
#include "platform/user.h"
#include "shell_test_support.h"

namespace {

using shelltest::CallsInOrder;
using shelltest::ReadBytes;

// Drives titles through the shell and checks the result three ways: the bytes on disk, the shell's
// own state and the plug-in's recorded calls. OpenTitle puts known bytes on disk and opens them,
// and Change presses the mouse in the window, which leaves the document four bytes longer than its
// file. A key that answers a dialog is queued before the call that raises it, because that call
// returns with the answer already taken. The Export tests at the end use a plain fixture and read
// the PNG header instead.
class Documents : public shelltest::ShellTest {
protected:
    // The bytes stay in `original`, so a test can compare the file after a save that worked or
    // failed. Input is run before returning, so nothing left from opening mixes with what the test
    // queues.
    HWND OpenTitle(size_t extra) {
        path = scratch / "a.vnt";
        original = shelltest::TitleBytes(extra);
        shelltest::WriteBytes(path, original);
        const HWND title = shell->OpenTitle(path);
        RunInput();
        return title;
    }
    // A press in the title: the stand-in adds four bytes.
    void Change(HWND title) {
        // Queued input carries screen points, so the client point 50, 50 is converted first.
        const POINT at = ScreenPoint(title, 50, 50);
        QueueClick(at.x, at.y);
        RunInput();
    }
    std::string path;
    std::vector<uint8_t> original;
};

TEST_F(Documents, AFileThatCannotBeOpenedGetsTheAlertAndNothingElse) {
    EXPECT_EQ(shell->OpenTitle(scratch / "missing.vnt"), 0);
    // XNEW raises the alert itself and returns before it makes a window, so there is no title to
    // list or activate.
    EXPECT_TRUE(CallsInOrder(Calls(), {"alert -43"}));
    EXPECT_TRUE(shell->Titles().empty());
    EXPECT_EQ(shell->ActiveTitle(), 0);
}

TEST_F(Documents, SaveWritesWhatThePluginHoldsOverTheOldFile) {
    const HWND title = OpenTitle(4);
    ASSERT_NE(title, 0);
    Change(title);
    ASSERT_TRUE(IsFileMarkedChanged(shell->FileOf(title)));
    ASSERT_TRUE(shell->SaveTitle(title)) << shell->LastProblem();
    std::vector<uint8_t> expected = original;
    // One press appends these four bytes once; a second copy or a missing one would fail the
    // comparison.
    expected.insert(expected.end(), {1, 2, 3, 4});
    EXPECT_EQ(ReadBytes(path), expected);
    EXPECT_FALSE(IsFileMarkedChanged(shell->FileOf(title)));
}

TEST_F(Documents, AFailedWriteLeavesTheOldFileWholeAndSaysSo) {
    const HWND title = OpenTitle(100);
    ASSERT_NE(title, 0);
    Change(title);
    FailFileWritesAfter(10);
    // An EXPECT, not an ASSERT: a wrong result must still reach the next line, or later writes in
    // the process would go on failing.
    EXPECT_FALSE(shell->SaveTitle(title));
    StopFailingFileWrites();
    // The press added four bytes in memory, so finding the original bytes shows that the failed
    // write never touched the real file.
    EXPECT_EQ(ReadBytes(path), original);
    EXPECT_NE(shell->LastProblem().find("could not be written"), std::string::npos) << shell->LastProblem();
    // The mark has to survive a failed save, or closing would drop the change without asking.
    EXPECT_TRUE(IsFileMarkedChanged(shell->FileOf(title)));
}

TEST_F(Documents, SavingAnUntitledTitleAsksForANameFirst) {
    const HWND title = shell->NewTitle();
    ASSERT_NE(title, 0);
    ASSERT_TRUE(IsUntitledFile(shell->FileOf(title)));
    const std::string named = scratch / "named.vnt";
    // The answer is set in advance, so no dialog waits for a key here, unlike in
    // CancellingTheNameSavesNothing.
    shell->Answers().saveAsPath = named;
    ASSERT_TRUE(shell->SaveTitle(title)) << shell->LastProblem();
    // The shell sends command 541, the plug-in asks for a name and is given an item, and the save
    // follows with result 0. ItemOf is read after the save, so it is the item that came with the
    // new name.
    EXPECT_TRUE(CallsInOrder(Calls(), {"13 541", "156 answered " + std::to_string(shell->ItemOf(title)), "101 0"}));
    // A new title is the plug-in's empty document of 40 bytes.
    EXPECT_EQ(ReadBytes(named).size(), 40u);
    EXPECT_STREQ(GetFileRefPath(shell->FileOf(title)), named.c_str());
    EXPECT_FALSE(IsUntitledFile(shell->FileOf(title)));
}

// Untitled titles live in a folder of the process, which goes with the shell.
TEST_F(Documents, TheUntitledFolderGoesWithTheShell) {
    const HWND title = shell->NewTitle();
    ASSERT_NE(title, 0);
    // Taken while the title is open, since its FileRef cannot be asked for once the shell is down.
    const std::filesystem::path folder = std::filesystem::path(GetFileRefPath(shell->FileOf(title))).parent_path();
    ASSERT_NE(folder.filename().string().find("vantello-untitled-"), std::string::npos) << folder;
    ASSERT_TRUE(std::filesystem::is_directory(folder));
    shell->Shutdown(UnsavedChanges::Discard);
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(Documents, CancellingTheNameSavesNothing) {
    const HWND title = shell->NewTitle();
    ASSERT_NE(title, 0);
    const FileRef before = shell->FileOf(title);
    QueueKey(VK_ESCAPE);   // the name dialog is cancelled
    EXPECT_FALSE(shell->SaveTitle(title));
    EXPECT_EQ(shell->FileOf(title), before);
    // An answer of 0 makes the plug-in leave the command before it posts the save.
    EXPECT_TRUE(CallsInOrder(Calls(), {"156 answered 0"}));
}

// `closed` is both CloseTitle's result and whether the title leaves the list; `saved` is whether
// the four added bytes reach the file.
struct PromptCase {
    const char* name;
    int key;
    bool closed;
    bool saved;
};

class UnsavedPrompt : public Documents, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(UnsavedPrompt, ClosingAChangedTitleAsksFirst) {
    const PromptCase& c = GetParam();
    const HWND title = OpenTitle(0);
    ASSERT_NE(title, 0);
    Change(title);
    QueueKey(c.key);
    EXPECT_EQ(shell->CloseTitle(title, UnsavedChanges::Ask), c.closed) << c.name;
    EXPECT_EQ(shell->Titles().size(), c.closed ? 0u : 1u) << c.name;
    // "yes" gives the original size plus 4; "no" and "cancel" both leave the size alone, and
    // differ only in whether the title is still open.
    EXPECT_EQ(ReadBytes(path).size(), original.size() + (c.saved ? 4 : 0)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Answers, UnsavedPrompt,
                         ::testing::Values(PromptCase{"yes", VK_RETURN, true, true},
                                           PromptCase{"no", 'N', true, false},
                                           PromptCase{"cancel", VK_ESCAPE, false, false}));

TEST_F(Documents, AnUnchangedTitleClosesWithoutAsking) {
    const HWND title = OpenTitle(0);
    ASSERT_NE(title, 0);
    QueueKey(VK_ESCAPE);   // would cancel a prompt, were there one
    // An equal count before and after the close shows that no prompt took the Escape.
    const size_t queued = PendingInputCount();
    EXPECT_TRUE(shell->CloseTitle(title, UnsavedChanges::Ask));
    EXPECT_EQ(PendingInputCount(), queued);
    // The unused Escape would otherwise wait in the queue and answer some later dialog.
    ClearPendingInput();
}

TEST_F(Documents, TheWindowsOwnCloseAsksTooAndClosesOnlyWhenLet) {
    const HWND title = OpenTitle(0);
    ASSERT_NE(title, 0);
    Change(title);
    QueueKey(VK_ESCAPE);
    // The message goes to the plug-in's window procedure, which asks the host for leave. Escape
    // refuses the first close, so the same window can be closed again with N.
    PostMessage(title, WM_CLOSE, 0, 0);
    RunInput();
    EXPECT_EQ(shell->Titles().size(), 1u);
    QueueKey('N');
    PostMessage(title, WM_CLOSE, 0, 0);
    RunInput();
    EXPECT_TRUE(shell->Titles().empty());
    EXPECT_TRUE(CallsInOrder(Calls(), {"WM_CLOSE", "WM_CLOSE", "close allowed", "XDISPOSE a.vnt"}));
}

TEST_F(Documents, ExitDisposesTheTitlesThenFreesTheMenuSetThenCallsWep) {
    ASSERT_NE(OpenTitle(0), 0);
    const HWND untitled = shell->NewTitle();
    ASSERT_NE(untitled, 0);
    char name[kItemNameSize] = {};
    // The name is needed for the expected call below, and the item is gone after Shutdown.
    GetItemName(shell->ItemOf(untitled), name);
    const std::string record = scratch / "calls.txt";
    // Set just before Shutdown, so the file holds the calls of the exit alone.
    setenv("VT_FAKE_CALL_FILE", record.c_str(), 1);
    shell->Shutdown(UnsavedChanges::Discard);
    unsetenv("VT_FAKE_CALL_FILE");
    const std::vector<uint8_t> bytes = ReadBytes(record);
    std::vector<std::string> calls;
    std::string line;
    for (uint8_t b : bytes) {
        // A newline ends a call: exchange hands over the finished line and leaves `line` empty for
        // the next.
        if (b == '\n') calls.push_back(std::exchange(line, {}));
        else line += static_cast<char>(b);
    }
    // The untitled title was opened last and is disposed first. The menu set goes after both
    // titles, and WEP ends the list.
    EXPECT_TRUE(CallsInOrder(calls, {std::string("XDISPOSE ") + name, "XDISPOSE a.vnt", "145", "WEP"}));
}

}  // namespace

namespace {

// PNG stores its numbers with the highest byte first: 00 00 01 40 reads as 320. The caller makes
// sure that four bytes exist from `at`.
uint32_t BigEndianAt(const std::vector<uint8_t>& bytes, size_t at) {
    return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

class Export : public shelltest::ShellTest {};

TEST_F(Export, TheTitleIsRenderedAtTheChosenSizeIntoAPng) {
    const std::string path = scratch / "a.vnt";
    shelltest::WriteBytes(path, shelltest::TitleBytes(0));
    const HWND title = shell->OpenTitle(path);
    ASSERT_NE(title, 0);
    struct Case {
        int width, height;
        uint32_t wantWidth, wantHeight;
    };
    for (const Case& c : {Case{64, 48, 64, 48}, Case{0, 0, 320, 240}}) {
        const std::string png = scratch / ("frame-" + std::to_string(c.width) + ".png");
        std::string error;
        ASSERT_TRUE(shell->ExportFrame(title, png, c.width, c.height, &error)) << c.width << ": " << error;
        const std::vector<uint8_t> bytes = ReadBytes(png);
        // The height ends at byte 24: 8 bytes of signature, 8 of chunk length and type, then 4
        // each for width and height.
        ASSERT_GE(bytes.size(), 24u) << png;
        EXPECT_EQ(BigEndianAt(bytes, 16), c.wantWidth) << c.width;   // IHDR width and height
        EXPECT_EQ(BigEndianAt(bytes, 20), c.wantHeight) << c.width;
    }
}

TEST_F(Export, AFailedExportLeavesNoFileBehind) {
    const std::string path = scratch / "a.vnt";
    shelltest::WriteBytes(path, shelltest::TitleBytes(0));
    const HWND title = shell->OpenTitle(path);
    ASSERT_NE(title, 0);
    // A target in a missing folder fails before anything is written; a target
    // that is an existing folder fails after the picture is written aside,
    // when the rename over the folder is refused.
    const std::filesystem::path folder = scratch / "taken.png";
    std::filesystem::create_directory(folder);
    // A file inside shows whether the folder was really left alone, not removed and made again.
    shelltest::WriteBytes(folder / "kept.txt", {'k'});
    for (const std::string& png : {std::string(scratch / "no-folder/frame.png"), folder.string()}) {
        std::string error;
        EXPECT_FALSE(shell->ExportFrame(title, png, 32, 24, &error)) << png;
        EXPECT_NE(error.find("cannot write"), std::string::npos) << png << ": " << error;
        // The picture is written to the ".part" name first, so a failure at either stage must
        // leave none.
        EXPECT_FALSE(std::filesystem::exists(png + ".part")) << png;
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(ReadBytes(folder / "kept.txt"), std::vector<uint8_t>{'k'}) << "the folder is left as it was";
    std::string error;
    // Title 0 is no window, so there is nothing to render.
    EXPECT_FALSE(shell->ExportFrame(0, scratch / "x.png", 32, 24, &error));
}

}  // namespace
