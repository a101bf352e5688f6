// The host's messages (SendHostMessage): the new-file, menu-set and
// save-as messages answered by the host's handler, and records for a
// window passed to the shell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/dispatch.h"
#include "host/files.h"
#include "host/items.h"
#include "host/plugin_messages.h"
#include "host/shell_hooks.h"

namespace {

// Sends records to the host with no shell running and reads the answer from the return value or
// from the same record, which the host fills in. Host() fetches the handler that answers for the
// host itself. In the last two tests RecordingHooks takes the shell's place, storing what arrives
// and returning fixed numbers that can be recognised at the other end. Hooks and registered menu
// sets outlive a test, so each test that sets them also takes them back.
HostHandler Host() { return GetHostHandler(FourCharCode("HIDE")); }

TEST(HostMessages, OnlyTheHostsOwnCodeHasAHandlerAndItIsNoWindow) {
    // SendHostMessage takes either this handler or a window, and a value above 0xFFFF cannot be
    // mistaken for a 16-bit window handle.
    EXPECT_GT(Host(), 0xFFFF);
    EXPECT_EQ(GetHostHandler(FourCharCode("PROJ")), 0);
    // The record is nothing but a code, so the host has to turn it away by that code without
    // reading further.
    int32_t unknown = 4242;
    EXPECT_EQ(SendHostMessage(Host(), &unknown), 0);
    EXPECT_EQ(SendHostMessage(Host(), nullptr), 0);
}

TEST(HostMessages, NewFilesAreUntitledUntilSavedUnderANameOfTheirOwn) {
    NewFileMessage first, second;
    ASSERT_EQ(SendHostMessage(Host(), &first), 0);
    ASSERT_EQ(SendHostMessage(Host(), &second), 0);
    ASSERT_NE(first.fileRef, 0);
    EXPECT_NE(first.fileRef, second.fileRef);
    EXPECT_TRUE(IsUntitledFile(first.fileRef));
    EXPECT_NE(std::string(GetFileRefPath(first.fileRef)).find("Untitled"), std::string::npos);
    // A title not yet saved makes an item, as a new title needs one.
    uint8_t clip[kClipRecordSize] = {};
    const ItemId item = NewItemForFile(first.fileRef, clip);
    EXPECT_NE(item, 0);
    // Only the name counts here, and no file is written under it.
    const FileRef named = NewFileRef("/tmp/named.vnt");
    EXPECT_FALSE(IsUntitledFile(named));
    ReleaseItem(item);
    // The item had its own hold on the first file, given up just before, and the three references
    // made here are each released once.
    for (FileRef ref : {first.fileRef, second.fileRef, named}) ReleaseFileRef(ref);
}

TEST(HostMessages, AMenuSetIsFoundUnderItsHandlerAndListUntilTakenBack) {
    // Drops whatever earlier tests left registered, which would otherwise upset the first search
    // and the count of 1 below.
    TakeRegisteredMenuSets();
    uint8_t storage = 0;
    uint8_t* pointer = &storage;
    // A handle is a pointer to a pointer. The host only keeps and returns it here, so locals will
    // do, as long as the set is taken back before the test ends.
    const Handle set = &pointer;
    MenuSetMessage find{kFindMenuSetMessage, nullptr, FourCharCode("TITL"), 19000};
    SendHostMessage(Host(), &find);
    EXPECT_EQ(find.set, nullptr);
    MenuSetMessage add{kRegisterMenuSetMessage, set, FourCharCode("TITL"), 19000};
    SendHostMessage(Host(), &add);
    struct Case {
        uint32_t handler;
        int32_t list;
        Handle expected;
    };
    // The first case matches in both handler and list, the second differs only in the list and the
    // third only in the handler, so both must agree for a set to be found.
    for (const Case& c : {Case{FourCharCode("TITL"), 19000, set}, Case{FourCharCode("TITL"), 19001, nullptr},
                          Case{FourCharCode("DRAW"), 19000, nullptr}}) {
        MenuSetMessage ask{kFindMenuSetMessage, nullptr, c.handler, c.list};
        SendHostMessage(Host(), &ask);
        EXPECT_EQ(ask.set, c.expected) << c.list;
    }
    // Taking the sets also empties the register, so the search after this finds nothing.
    const std::vector<RegisteredMenuSet> taken = TakeRegisteredMenuSets();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].set, set);
    SendHostMessage(Host(), &find);
    EXPECT_EQ(find.set, nullptr);
}

// Stands in for the shell. The return values 7, 33 and 1 mean nothing in themselves.
class RecordingHooks : public HostShellHooks {
public:
    int32_t DeliverPluginMessage(HWND window, PluginMessage* message) override {
        deliveredTo = window;
        deliveredCode = message->code;
        return 7;
    }
    int16_t SaveAsRequested(int16_t item, HWND window) override {
        askedItem = item;
        askedWindow = window;
        return 33;
    }
    void PluginMenuInstalled(HMENU menu, const char* title) override {
        installedMenu = menu;
        installedTitle = title;
    }
    void PluginMenuRemoved() override { ++removals; }
    int32_t HostRequest(uint32_t selector, int32_t command, int32_t first, int32_t second) override {
        requests.push_back({selector, command, first, second});
        return 1;
    }
    struct Request {
        uint32_t selector;
        int32_t command, first, second;
        bool operator==(const Request&) const = default;
    };
    HMENU installedMenu = 0;
    std::string installedTitle;
    int removals = 0;
    std::vector<Request> requests;
    HWND deliveredTo = 0;
    int32_t deliveredCode = 0;
    int16_t askedItem = 0;
    HWND askedWindow = 0;
};

TEST(HostMessages, RecordsForWindowsAndSaveAsGoToTheShell) {
    RecordingHooks hooks;
    InstallShellHooks(&hooks);
    PluginMessage changed;
    changed.code = kTitleChangedMessage;
    // The target 12 is no real window. Any target other than the host's handler is passed on to
    // the hooks, and their 7 comes back as the result.
    EXPECT_EQ(SendHostMessage(12, &changed), 7);
    EXPECT_EQ(hooks.deliveredTo, 12);
    EXPECT_EQ(hooks.deliveredCode, kTitleChangedMessage);
    SaveAsMessage saveAs;
    saveAs.item = 5;
    saveAs.window = 12;
    SendHostMessage(Host(), &saveAs);
    // The item field carries the question and the answer: 5 goes in and the 33 from the hooks
    // comes out.
    EXPECT_EQ(saveAs.item, 33);
    EXPECT_EQ(hooks.askedItem, 5);
    EXPECT_EQ(hooks.askedWindow, 12);
    // The hooks are a local object, so they must be removed before the test returns. Removing them
    // here also sets up the case without a shell.
    InstallShellHooks(nullptr);
    // Without a shell nobody answers: nothing to save as.
    saveAs.item = 5;
    // The item was set back to 5 because it still held 33, so the 0 below can only come from the
    // host.
    SendHostMessage(Host(), &saveAs);
    EXPECT_EQ(saveAs.item, 0);
}

TEST(HostMessages, MenuBarAndOtherRequestsOfHostDispatchReachTheShell) {
    RecordingHooks hooks;
    InstallShellHooks(&hooks);
    HostDispatch(kHostSelector, kInstallPluginMenu, {77, HostPointerArg("&Title"), 0, 0});
    HostDispatch(kHostSelector, kRemovePluginMenu, {});
    HostDispatch(kHostSelector, kUndoSnapshotNotice, {});
    // For this command the second and third arguments are passed on, 9 and 12. The project command
    // below passes on its first two, 5 and 12.
    HostDispatch(kHostSelector, kFileCommand, {0, 9, 12, 0});
    HostDispatch(kProjectSelector, kProjectCommand, {5, 12, 0, 0});
    HostDispatch(kCompositionSelector, 171, {5, 0, 0, 0});
    HostDispatch(kCompositionSelector, 173, {5, 0, 0, 0});   // not a composition request
    InstallShellHooks(nullptr);
    EXPECT_EQ(hooks.installedMenu, 77);
    EXPECT_EQ(hooks.installedTitle, "&Title");
    EXPECT_EQ(hooks.removals, 1);
    using Request = RecordingHooks::Request;
    // Installing and removing the menu have hooks of their own and so do not appear here. The list
    // must match exactly, which also shows that 173 was not passed on.
    EXPECT_EQ(hooks.requests, (std::vector<Request>{{kHostSelector, kUndoSnapshotNotice, 0, 0},
                                                    {kHostSelector, kFileCommand, 9, 12},
                                                    {kProjectSelector, kProjectCommand, 5, 12},
                                                    {kCompositionSelector, 171, 5, 0}}));
}

}  // namespace
