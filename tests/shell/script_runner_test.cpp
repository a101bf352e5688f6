// The script runner: lines carried out in order, a line that cannot be
// carried out reported with its line number while the rest still runs,
// and input taken by the modal loops the commands open.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <cstdio>
#include <filesystem>

#include "host/dispatch.h"
#include "script_runner.h"
#include "shell_test_support.h"

namespace {

using shelltest::ReadBytes;

using shelltest::ScriptResult;
using Scripts = shelltest::ScriptTest;

TEST_F(Scripts, OpenSaveAsAndCloseWriteTheSameBytes) {
    const std::string original = Title(12);
    const std::string copy = scratch / "copy.vnt";
    const ScriptResult result = Run("open " + original + "\nsaveas " + copy + "\nclose\n");
    EXPECT_EQ(result.failures, 0) << result.errors;
    // The bytes went from the file into the plug-in and out again, so equality covers both loading
    // and saving.
    EXPECT_EQ(ReadBytes(copy), ReadBytes(original));
    EXPECT_TRUE(shell->Titles().empty());
}

TEST_F(Scripts, FailedLinesAreNamedAndTheRestStillRuns) {
    const std::string good = Title(0);
    const ScriptResult result = Run(
        "new\n"
        "frobnicate 3\n"
        "saveas " + scratch / "no-such-folder/x.vnt" + "\n"
        "# a comment\n"
        "close\n"
        "click 10 10\n"
        "open " + scratch / "missing.vnt" + "\n"
        "open " + good + "\n");
    EXPECT_EQ(result.failures, 4) << result.errors;
    for (const char* expected : {"test.script:2: unknown command 'frobnicate'", "test.script:3: there is no folder",
                                 "test.script:6: no Title window is open", "test.script:7: cannot open"}) {
        EXPECT_NE(result.errors.find(expected), std::string::npos) << "no \"" << expected << "\" in:\n" << result.errors;
    }
    EXPECT_EQ(result.errors.find("test.script:5:"), std::string::npos) << result.errors;
    ASSERT_EQ(shell->Titles().size(), 1u);   // the last line's title
}

TEST_F(Scripts, ModalLoopsTakeTheInputThatFollowsTheirCommand) {
    // The click changes the title, so close asks; Escape cancels the box,
    // and the second close is answered No.
    const ScriptResult result = Run("open " + Title(0) + "\nclick 40 40\nclose\nkey ESCAPE\nclose\nkey N\n");
    EXPECT_EQ(result.failures, 1) << result.errors;
    EXPECT_NE(result.errors.find("test.script:3: the title was kept open"), std::string::npos) << result.errors;
    EXPECT_TRUE(shell->Titles().empty());
}

TEST_F(Scripts, TheFileDialogsTakeTypedNames) {
    const std::string original = Title(6);
    // The space in the name shows that type takes the rest of its line and not just the first
    // word.
    const std::string copy = scratch / "typed copy.vnt";
    // Each command opens a dialog that waits for input, so the type and key lines after it are
    // used up by the dialog. Without the final RETURN the dialog would have no answer.
    const ScriptResult result = Run("command 521\ntype " + original + "\nkey RETURN\n" +
                                    "command 541\ntype " + copy + "\nkey RETURN\n");
    EXPECT_EQ(result.failures, 0) << result.errors;
    ASSERT_EQ(shell->Titles().size(), 1u);
    EXPECT_EQ(ReadBytes(copy), ReadBytes(original));
}

// The dialogs browse: a folder typed goes there, the file list holds its
// titles (other files left out), and Return in the list opens the one chosen;
// Save As asks before replacing a file, and No keeps the dialog open for
// another name.
TEST_F(Scripts, TheFileDialogsBrowseFoldersAndAskBeforeReplacing) {
    const std::filesystem::path folder = scratch / "browse";
    std::filesystem::create_directories(folder);
    shelltest::WriteBytes((folder / "a.vnt").string(), shelltest::TitleBytes(4));
    shelltest::WriteBytes((folder / "0-notes.txt").string(), {'x'});
    const std::string kept = (folder / "kept.vnt").string();
    shelltest::WriteBytes(kept, {'k', 'e', 'p', 't'});
    const ScriptResult result = Run("command 521\ntype " + folder.string() + "\nkey RETURN\nkey TAB\nkey DOWN\nkey RETURN\n" +
                                    "command 541\ntype " + kept + "\nkey RETURN\nkey N\ntype " +
                                    (folder / "fresh").string() + "\nkey RETURN\n");
    ASSERT_EQ(shell->Titles().size(), 1u) << result.errors;
    char name[kItemNameSize] = {};
    GetItemName(shell->ItemOf(shell->Titles()[0]), name);
    EXPECT_STREQ(name, "fresh.vnt") << "saved under the second name";
    EXPECT_EQ(ReadBytes(kept), (std::vector<uint8_t>{'k', 'e', 'p', 't'})) << "No to replacing keeps the file";
    EXPECT_EQ(ReadBytes((folder / "fresh.vnt").string()), ReadBytes((folder / "a.vnt").string()))
        << "the title opened from the list is a.vnt (not the text file before it), saved again under a second "
           "name, which got the title's extension";
}

// Yes to the dialog's question replaces the file at once (no second
// question), whatever it held: another title, or a file that is none.
TEST_F(Scripts, TheFileDialogsReplaceAFileAfterOneYes) {
    const std::string original = Title(6);
    const std::string other = scratch / "other.vnt";
    const std::string notes = scratch / "notes.txt";
    shelltest::WriteBytes(other, shelltest::TitleBytes(2));
    shelltest::WriteBytes(notes, {'n', 'o', 't', 'e', 's'});
    for (const std::string& target : {other, notes}) {
        const ScriptResult result =
            Run("open " + original + "\ncommand 541\ntype " + target + "\nkey RETURN\nkey Y\nclose\n");
        EXPECT_EQ(result.failures, 0) << target << ": " << result.errors;
        EXPECT_EQ(ReadBytes(target), ReadBytes(original)) << target;
        EXPECT_TRUE(shell->Titles().empty()) << target << ": closed without asking, as saved";
    }
}

TEST_F(Scripts, LongTypedNamesAreTakenWhole) {
    // A name of over a thousand characters, in folders that exist.
    std::filesystem::path folder = scratch / "deep";
    // Makes six nested folders, 'a' to 'f', each with a name of 200 characters: long as a path,
    // yet each part stays within the usual limit of 255 for one name.
    for (char letter = 'a'; letter < 'g'; ++letter) folder /= std::string(200, letter);
    std::filesystem::create_directories(folder);
    const std::string original = Title(6);
    const std::string copy = (folder / "copy.vnt").string();
    // Six parts of 200 characters and their separators already give 1206. The check keeps the test
    // from passing on a short path if the folder names are changed.
    ASSERT_GT(copy.size(), 1100u);
    const ScriptResult result = Run("open " + original + "\ncommand 541\ntype " + copy + "\nkey RETURN\n");
    EXPECT_EQ(result.failures, 0) << result.errors;
    EXPECT_EQ(ReadBytes(copy), ReadBytes(original)) << "saved as a name of " << copy.size() << " characters";
}

TEST_F(Scripts, ExportFrameTakesANameAndASize) {
    const std::string png = scratch / "frame.png";
    const ScriptResult result = Run("open " + Title(0) + "\ncommand 525\nkey BACK\ntype " + png +
                                    "\nkey TAB\ntype 80x60\nkey RETURN\n" +
                                    "command 525\nkey TAB\ntype 80-60\nkey RETURN\n");
    EXPECT_EQ(result.failures, 1) << result.errors;
    EXPECT_NE(result.errors.find("test.script:8: the size 80-60 is not WxH"), std::string::npos) << result.errors;
    const std::vector<uint8_t> bytes = ReadBytes(png);
    // A PNG has 8 signature bytes, then 8 bytes of chunk length and type, so the width is at 16 to
    // 19 and the height at 20 to 23. Both sizes fit in the lowest byte, which is the last one of
    // each field.
    ASSERT_GE(bytes.size(), 24u);
    EXPECT_EQ(bytes[19], 80);   // IHDR width and height, big-endian
    EXPECT_EQ(bytes[23], 60);
}

// A failed export tells the person why in a box, not only the script.
TEST_F(Scripts, ExportFrameFailuresAreToldInABox) {
    const std::string title = Title(0);
    const std::string png = (std::filesystem::path(scratch / "gone") / "frame.png").string();
    struct Case {
        std::string lines;
        std::string alert;
    };
    const Case cases[] = {
        {"command 525\nkey BACK\ntype " + png + "\nkey RETURN\nkey RETURN\n",
         "The frame could not be exported: cannot write " + png +
             ": the folder it goes in is not there (removed, renamed or not a folder)."},
        {"command 525\nkey TAB\ntype 80-60\nkey RETURN\nkey RETURN\n",
         "The frame could not be exported: the size 80-60 is not WxH."},
    };
    for (const Case& c : cases) {
        const ScriptResult result = Run("open " + title + "\n" + c.lines + "close\n");
        EXPECT_EQ(result.failures, 1) << result.errors;
        EXPECT_EQ(shell->LastAlert(), c.alert);
        EXPECT_FALSE(std::filesystem::exists(png));
    }
}

// Export Frame to a named pipe nobody reads fails at once with its reason
// instead of hanging the editor. (Should the export wait all the same, a
// reader comes after a while so that the test ends, and fails.)
TEST_F(Scripts, ExportFrameToAPipeNobodyReadsFailsAtOnce) {
    const std::string title = Title(0);
    const std::string fifo = scratch / "frames.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread rescue([&] {
        std::unique_lock lock(mutex);
        if (ended.wait_for(lock, std::chrono::seconds(20), [&] { return done; })) return;
        const int reader = ::open(fifo.c_str(), O_RDONLY);
        char sink[4096];
        while (reader >= 0 && ::read(reader, sink, sizeof sink) > 0) {}
        if (reader >= 0) ::close(reader);
    });
    const ScriptResult result =
        Run("open " + title + "\ncommand 525\nkey BACK\ntype " + fifo + "\nkey RETURN\nkey Y\nkey RETURN\n");
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    ended.notify_all();
    rescue.join();
    EXPECT_EQ(result.failures, 1) << result.errors;
    EXPECT_EQ(shell->LastAlert(), "The frame could not be exported: cannot write " + fifo +
                                      ": the file is in use (by another save of it, or a pipe that nobody reads).");
}

// A clip that cannot be imported is told in a box, with why: a missing file
// is not found, a file of another kind is neither a title nor a picture.
TEST_F(Scripts, ImportClipFailuresAreToldInABox) {
    const std::string missing = scratch / "missing.png";
    const std::string notes = scratch / "notes.txt";
    shelltest::WriteBytes(notes, {'n', 'o', 't', 'e', 's'});
    struct Case {
        std::string path;
        std::string alert;
    };
    const Case cases[] = {
        {missing, "The clip could not be imported: " + missing + " cannot be read: the file was not found."},
        {notes, "The clip could not be imported: " + notes + " is neither a title nor a picture."},
    };
    for (const Case& c : cases) {
        const ScriptResult result = Run("command 524\ntype " + c.path + "\nkey RETURN\nkey RETURN\n");
        EXPECT_EQ(result.failures, 1) << result.errors;
        EXPECT_EQ(shell->LastAlert(), c.alert);
        EXPECT_TRUE(shell->BinClips().empty());
    }
}

TEST_F(Scripts, GreyedCommandsCannotBeChosen) {
    const ScriptResult result = Run("open " + Title(0) + "\ncommand 508\ncommand 510\n");
    EXPECT_EQ(result.failures, 1) << result.errors;
    EXPECT_NE(result.errors.find("test.script:2: command 508 is not available"), std::string::npos) << result.errors;
    // Command 510 comes after the refused 508, so finding it in the record shows that a refusal
    // doesn't stop the script.
    EXPECT_TRUE(shelltest::CallsInOrder(Calls(), {"12", "13 510"}));
}

TEST_F(Scripts, StatusAndMenusAreDumped) {
    const char text[] = "two\rlines";
    // The 9 is the length of the text: three letters, the carriage return and five letters. The
    // field is set before the script runs, so the dump has something known to show.
    HostDispatch(kStatusSelector, kSetStatusField, {0, HostPointerArg(text), 9, 0});
    const ScriptResult result = Run("open " + Title(0) + "\ndump-status\ndump-menu 900\ndump-menu 123\n");
    EXPECT_EQ(result.failures, 1) << result.errors;
    // The carriage return comes out as a backslash and an r, which keeps one status field on one
    // output line.
    EXPECT_NE(result.out.find("status 0: two\\rlines\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("menu 900\n  906\tS&mooth Polygon\tenabled\tunchecked\n"), std::string::npos) << result.out;
    EXPECT_NE(result.errors.find("test.script:4: menu 123 is not installed"), std::string::npos) << result.errors;
}

TEST_F(Scripts, ScreenshotsAreTakenWhereTheScriptSays) {
    const std::string shot = scratch / "shot.png";
    const ScriptResult result = Run("new\nscreenshot " + shot + "\n");
    EXPECT_EQ(result.failures, 0) << result.errors;
    const std::vector<uint8_t> bytes = ReadBytes(shot);
    ASSERT_GE(bytes.size(), 8u);
    // Bytes 1 to 3 of the PNG signature spell PNG, so this tells a real picture from an empty or
    // foreign file.
    EXPECT_EQ(bytes[1], 'P');
    EXPECT_EQ(bytes[2], 'N');
}

}  // namespace

namespace {

TEST_F(Scripts, ScreenshotFoldersAreMadeAndUnwritableOnesFailTheLine) {
    const std::string nested = scratch / "shots/first/shot.png";
    const std::string blocked = scratch / "a-file/shot.png";
    // An ordinary file stands where the second path needs a folder, so that folder can't be made,
    // whatever rights the user has.
    shelltest::WriteBytes(scratch / "a-file", {1, 2, 3});
    const ScriptResult result = Run("new\nscreenshot " + nested + "\nscreenshot " + blocked + "\nclose\n");
    EXPECT_EQ(result.failures, 1) << result.errors;
    EXPECT_NE(result.errors.find("test.script:3: cannot write a screenshot in"), std::string::npos) << result.errors;
    const std::vector<uint8_t> bytes = ReadBytes(nested);
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 'P');
    EXPECT_TRUE(shell->Titles().empty()) << "the line after the failed one still ran";
}

}  // namespace
