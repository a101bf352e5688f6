// Menu commands through XMESSAGE 13: Save As with the host's answer, select
// all, the requests handed to the host, and commands that match nothing.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "document/title_format.h"
#include "host/files.h"
#include "host/items.h"
#include "host/memory.h"
#include "host/plugin_messages.h"
#include "host/shell_hooks.h"
#include "host/windows.h"
#include "platform/user.h"
#include "plugin/import_exports.h"
#include "plugin/title_entry.h"
#include "window/command_dispatch.h"
#include "window_test_support.h"

namespace window_test {
namespace {

// A shell that answers Save As with a prepared item and records requests.
class RecordingShell : public HostShellHooks {
public:
    // Notes which item the window asked about, then gives the prepared answer; 0 stands for a
    // cancelled dialog.
    int16_t SaveAsRequested(int16_t item, HWND) override {
        askedFor = item;
        return answer;
    }
    // Keeps the selector, command and first argument for comparison; the last argument is not
    // recorded.
    int32_t HostRequest(uint32_t selector, int32_t command, int32_t first, int32_t) override {
        requests.push_back({selector, command, first});
        return 0;
    }
    struct Request {
        uint32_t selector;
        int32_t command;
        int32_t first;
        bool operator==(const Request&) const = default;
    };
    int16_t answer = 0;
    // Stays -1 until a Save As reaches the shell, so a test can tell that none did.
    int16_t askedFor = -1;
    std::vector<Request> requests;
};

// Gives each test its own recording shell in place of the host's, and helpers that open a title
// and send it commands.
class MenuCommands : public TitleWindowTest {
protected:
    void SetUp() override {
        TitleWindowTest::SetUp();
        InstallShellHooks(&shell_);
        // Takes and drops whatever was posted earlier, so the counts in a test cover its own
        // messages.
        TakePostedPluginMessages();
    }
    void TearDown() override {
        // The hooks were given the address of shell_, which dies with the fixture, so they are
        // removed first.
        InstallShellHooks(nullptr);
        TitleWindowTest::TearDown();
    }
    // Goes through a real file: the block is written and disposed of before the window opens, so
    // the window has its own copy of the title.
    HWND OpenSample() {
        Handle title = title_test::SampleTitle();
        const auto path = WriteTitle("sample.vnt", title);
        DisposeBlock(title);
        return OpenFile(path);
    }
    // Sends the command as the host would and returns the handler's byte: 1 when the command was
    // handled here, 0 when it was not or, for some host requests, even though it was passed on.
    static uint8_t Command(HWND window, int32_t command) {
        PluginMessage message;
        message.code = kMenuCommandMessage;
        message.longAt4 = command;
        return static_cast<uint8_t>(XMESSAGE(window, &message));
    }
    // The item a Save As dialog would give for `path`.
    static ItemId ItemForPath(const std::filesystem::path& path) {
        const FileRef ref = NewFileRef(path.c_str());
        uint8_t clipRecord[kClipRecordSize] = {};
        const ItemId item = NewItemForFile(ref, clipRecord);
        // The item is made from the reference first; after that this helper's own reference is
        // given back.
        ReleaseFileRef(ref);
        return item;
    }
    static std::string Caption(HWND window) {
        char text[256] = {};
        GetWindowText(window, text, sizeof text);
        return text;
    }
    RecordingShell shell_;
};

// Save As works in two steps. The command moves the window to the new item, file reference and
// caption at once, but the writing waits for a posted save message, which the test then delivers
// by hand.
TEST_F(MenuCommands, SaveAsMovesTheTitleToTheChosenFileAndPostsTheSave) {
    const HWND window = OpenSample();
    ASSERT_NE(window, 0);
    const ItemId original = Record(window).item;
    const auto target = folder_.Path("renamed.vnt");
    shell_.answer = ItemForPath(target);
    // An answer of 0 would act as a cancel and make the checks below meaningless.
    ASSERT_NE(shell_.answer, 0);

    EXPECT_EQ(Command(window, title::kSaveAsMenuCommand), 1);
    EXPECT_EQ(shell_.askedFor, original);
    EXPECT_EQ(Record(window).item, shell_.answer);
    EXPECT_EQ(Record(window).fileReference, GetItemFile(shell_.answer));
    EXPECT_NE(Caption(window).find("renamed.vnt"), std::string::npos) << Caption(window);

    const std::vector<PostedPluginMessage> posted = TakePostedPluginMessages();
    // Exactly one message must be there before its fields are read.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].window, window);
    EXPECT_EQ(posted[0].code, kSaveMessage);
    // Delivering the posted save writes the title's bytes to the new file.
    PluginMessage save;
    save.code = kSaveMessage;
    EXPECT_EQ(XMESSAGE(window, &save), 1);
    EXPECT_EQ(title_test::ReadWholeFile(target), title_test::BlockBytes(Record(window).title));
}

// A cancel still counts as handled, hence the result 1, but item and caption stay and no save is
// posted.
TEST_F(MenuCommands, CancelledSaveAsChangesNothing) {
    const HWND window = OpenSample();
    ASSERT_NE(window, 0);
    const ItemId original = Record(window).item;
    const std::string caption = Caption(window);
    shell_.answer = 0;
    EXPECT_EQ(Command(window, title::kSaveAsMenuCommand), 1);
    EXPECT_EQ(Record(window).item, original);
    EXPECT_EQ(Caption(window), caption);
    EXPECT_TRUE(TakePostedPluginMessages().empty());
}

// Answering with the window's current item leaves item and file reference alone, yet still posts
// one save.
TEST_F(MenuCommands, SaveAsOntoItsOwnItemJustSaves) {
    const HWND window = OpenSample();
    ASSERT_NE(window, 0);
    const ItemId original = Record(window).item;
    const FileRef ref = Record(window).fileReference;
    shell_.answer = original;
    EXPECT_EQ(Command(window, title::kSaveAsMenuCommand), 1);
    EXPECT_EQ(Record(window).item, original);
    EXPECT_EQ(Record(window).fileReference, ref);
    EXPECT_EQ(TakePostedPluginMessages().size(), 1u);
}

TEST_F(MenuCommands, SelectAllSelectsEveryObject) {
    const HWND window = OpenSample();
    ASSERT_NE(window, 0);
    const uint8_t* bytes = *Record(window).title;
    const int16_t objects = title::ReadShort(bytes + title::kHdrObjectCount);
    // With a single object, selecting all could not be told from selecting one.
    ASSERT_GT(objects, 1);
    EXPECT_EQ(Command(window, title::kSelectAllMenuCommand), 1);
    // The title is reached through its handle again instead of the earlier pointer, so the check
    // does not depend on the block staying in place.
    EXPECT_EQ(title::ReadShort(*Record(window).title + title::kHdrSelectedCount), objects);
}

TEST_F(MenuCommands, HostRequestsCarryTheTitlesItemOrFile) {
    const HWND window = OpenSample();
    ASSERT_NE(window, 0);
    const ItemId item = Record(window).item;
    const FileRef ref = Record(window).fileReference;
    // Each command is paired with its result. The last three return 0 although they do reach the
    // host, so the result alone does not show whether a request was made.
    const std::pair<int32_t, uint8_t> commands[] = {{535, 1}, {540, 1}, {585, 0}, {586, 0}, {587, 0}};
    for (const auto& [command, result] : commands) EXPECT_EQ(Command(window, command), result) << command;
        // The requests must match in order as well as content. Command 540 passes the file
        // reference and the others the item; 585, 586 and 587 map to 171, 170 and 172, not in
        // rising order.
        const std::vector<RecordingShell::Request> expected = {
        {kProjectSelector, 14, item}, {kHostSelector, 77, ref}, {kCompositionSelector, 171, item}, {kCompositionSelector, 170, item}, {kCompositionSelector, 172, item}};
    EXPECT_EQ(shell_.requests, expected);
}

TEST_F(MenuCommands, CommandsWithAHighWordOrUnknownMatchNothing) {
    const HWND window = OpenSample();
    ASSERT_NE(window, 0);
    // The first two values have a valid command in the low word and 1 in the high word, so a match
    // on the low 16 bits alone would wrongly accept them.
    for (const int32_t command : {0x10000 | title::kSelectAllMenuCommand, 0x10000 | title::kSaveAsMenuCommand, 1, 9999}) {
        EXPECT_EQ(Command(window, command), 0) << command;
    }
    // A 0 result is not enough: nothing may be selected, asked or requested either.
    EXPECT_EQ(title::ReadShort(*Record(window).title + title::kHdrSelectedCount), 0);
    EXPECT_EQ(shell_.askedFor, -1);
    EXPECT_TRUE(shell_.requests.empty());
}

}  // namespace
}  // namespace window_test
