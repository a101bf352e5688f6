// HostDispatch: stored preferences, captions, status fields, drops,
// file-change notices, gestures, and unknown requests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "host/dispatch.h"
#include "host/items.h"
#include "host/shell_hooks.h"
#include "host_test_support.h"

namespace {

constexpr HostArg kTitleType = 0x54746C31;   // "Ttl1"

// Points XDG_CONFIG_HOME at a scratch folder for the length of a test, so stored records never
// land in the user's own preferences. The dispatcher's shell hooks and change notices outlive a
// test, so TearDown clears them too.
class HostDispatchTest : public ::testing::Test {
protected:
    HostDispatchTest() : config_("dispatch-config") {}
    void SetUp() override {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        saved_ = old ? old : "";
        // An unset variable and an empty one are different states. The flag lets TearDown unset
        // the variable again instead of leaving it set to an empty string.
        hadConfig_ = old != nullptr;
        setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
    }
    void TearDown() override {
        if (hadConfig_) setenv("XDG_CONFIG_HOME", saved_.c_str(), 1);
        else unsetenv("XDG_CONFIG_HOME");
        // A test may have installed a shell that lives on its own stack and is gone by now.
        // Removing the hooks keeps later requests from calling into it.
        InstallShellHooks(nullptr);
        TakeFileChangeNotices();
    }
    // Request 113 takes the type, the list number, the record's address and its size in bytes. It
    // answers 0 on success.
    int32_t Store(HostArg list, const std::vector<uint8_t>& record, HostArg type = kTitleType) {
        return HostDispatch(kHostSelector, 113, {type, list, HostPointerArg(record.data()), HostArg(record.size())});
    }
    // Request 114 writes into the vector's own bytes, so the caller must size it beforehand; its
    // size is the record length asked for.
    int32_t Fetch(HostArg list, std::vector<uint8_t>* record, HostArg type = kTitleType) {
        return HostDispatch(kHostSelector, 114, {type, list, HostPointerArg(record->data()), HostArg(record->size())});
    }
    hosttest::ScratchFolder config_;
    std::string saved_;
    bool hadConfig_ = false;
};

// Makes records that are easy to tell apart: seed 1 gives 1, 8, 15 and so on, wrapping at 256.
// Because 7 is odd, no value repeats within 256 bytes, so a shifted or partly copied record of 149
// bytes does not compare equal.
std::vector<uint8_t> Pattern(size_t size, uint8_t seed) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
    return bytes;
}

TEST_F(HostDispatchTest, PreferencesComeBackPerTypeAndList) {
    EXPECT_EQ(PreferencesFolder(), config_.Path() + "/vantello");
    const auto a = Pattern(149, 1), b = Pattern(149, 90), c = Pattern(149, 200);
    // The three records differ in list number or in type alone, so a key that ignored either part
    // would make one overwrite another.
    ASSERT_EQ(Store(19000, a), 0);
    ASSERT_EQ(Store(19001, b), 0);
    ASSERT_EQ(Store(19000, c, 0x50726566), 0);   // another type, same list
    std::vector<uint8_t> got(149, 0);
    ASSERT_EQ(Fetch(19000, &got), 0);
    EXPECT_EQ(got, a);
    ASSERT_EQ(Fetch(19001, &got), 0);
    EXPECT_EQ(got, b);
    ASSERT_EQ(Fetch(19000, &got, 0x50726566), 0);
    EXPECT_EQ(got, c);
    ASSERT_EQ(Store(19000, b), 0) << "storing again replaces";
    ASSERT_EQ(Fetch(19000, &got), 0);
    EXPECT_EQ(got, b);
    // Storing may leave nothing but finished .bin records in the folder; a leftover working file
    // with another extension fails here.
    for (const auto& entry : std::filesystem::directory_iterator(PreferencesFolder())) {
        EXPECT_EQ(entry.path().extension(), ".bin") << "left behind: " << entry.path();
    }
}

TEST_F(HostDispatchTest, FetchFailsAndLeavesTheRecordWhenNothingFits) {
    ASSERT_EQ(Store(19000, Pattern(100, 3)), 0);
    struct Case { const char* what; HostArg list; size_t size; };
    // The stored record has 100 bytes, and a fetch succeeds only for exactly that size: 149 and 50
    // both fail. The 0xAB filling shows whether a failed fetch wrote anything, even a part that
    // would have fitted.
    for (const Case c : {Case{"never stored", 18999, 149}, Case{"stored shorter", 19000, 149},
                         Case{"stored longer", 19000, 50}}) {
        std::vector<uint8_t> got(c.size, 0xAB);
        EXPECT_NE(Fetch(c.list, &got), 0) << c.what;
        EXPECT_EQ(got, std::vector<uint8_t>(c.size, 0xAB)) << c.what;
    }
}

TEST_F(HostDispatchTest, StoreFailsWhenTheFolderCannotBeMade) {
    const std::string blocker = config_.File("file-not-folder");
    ASSERT_TRUE(hosttest::WriteBytes(blocker, {1}));
    // A regular file stands where the configuration folder should be, so no folder can be made
    // below it.
    setenv("XDG_CONFIG_HOME", blocker.c_str(), 1);
    EXPECT_NE(Store(19000, Pattern(149, 1)), 0);
}

TEST_F(HostDispatchTest, CaptionsAreListedUntilWithdrawn) {
    // The list may already hold captions, so the counts are taken relative to what was there at
    // the start.
    const auto before = GetAnnouncedCaptions();
    HostDispatch(kHostSelector, 10, {HostPointerArg("Title: a.ttl [1]")});
    HostDispatch(kHostSelector, 10, {HostPointerArg("Title: b.ttl [2]")});
    auto now = GetAnnouncedCaptions();
    ASSERT_EQ(now.size(), before.size() + 2);
    EXPECT_EQ(now.back(), "Title: b.ttl [2]");
    HostDispatch(kHostSelector, 11, {HostPointerArg("Title: a.ttl [1]")});
    // Withdrawing a caption that was never announced must remove nothing: the list still holds one
    // more than at the start.
    HostDispatch(kHostSelector, 11, {HostPointerArg("Title: never.ttl [9]")});
    now = GetAnnouncedCaptions();
    ASSERT_EQ(now.size(), before.size() + 1);
    EXPECT_EQ(now.back(), "Title: b.ttl [2]");
    HostDispatch(kHostSelector, 11, {HostPointerArg("Title: b.ttl [2]")});
    EXPECT_EQ(GetAnnouncedCaptions(), before);
}

TEST_F(HostDispatchTest, StatusFieldsTakeTheGivenLength) {
    const char text[] = "Type: line.\rStart:x = 1, y = 2.";
    // The length leaves out the terminating zero. The carriage return inside the text must be kept
    // as it is.
    HostDispatch(kStatusSelector, 147, {0, HostPointerArg(text), HostArg(sizeof text - 1), 0});
    EXPECT_EQ(GetStatusField(0), text);
    // The first 23 characters end right after "y = 6", so the rest of the string must not appear.
    HostDispatch(kStatusSelector, 147, {2, HostPointerArg("Cursor at: x = 5, y = 6 and more"), 23, 0});
    EXPECT_EQ(GetStatusField(2), "Cursor at: x = 5, y = 6");
    HostDispatch(kStatusSelector, 147, {0, HostPointerArg("ignored"), 0, 0});
    EXPECT_EQ(GetStatusField(0), "") << "length 0 empties";
    HostDispatch(kStatusSelector, 147, {3, HostPointerArg("x"), 1, 0});
    HostDispatch(kStatusSelector, 147, {-1, HostPointerArg("x"), 1, 0});
    EXPECT_EQ(GetStatusField(2), "Cursor at: x = 5, y = 6") << "fields out of range change nothing";
    // Empties field 2 again, since the fields keep their text from one test to the next.
    HostDispatch(kStatusSelector, 147, {2, 0, 0, 0});
}

// What a shell shows outlives it; a host starting afresh forgets it all.
TEST_F(HostDispatchTest, ForgettingTheShownStateEmptiesStatusCaptionsAndNotices) {
    for (int field = 0; field < kStatusFieldCount; ++field)
        HostDispatch(kStatusSelector, 147, {field, HostPointerArg("left over"), 9, 0});
    HostDispatch(kHostSelector, 10, {HostPointerArg("Title: kept.ttl [1]")});
    HostDispatch(kHostSelector, 81, {33, 0, 0, 0, 0, 1, 0});
    // Taking notice 33 proves that notices are being recorded. Notice 34 is then left untaken so
    // that ForgetShownState has something to drop.
    ASSERT_EQ(TakeFileChangeNotices(), (std::vector<int16_t>{33}));
    HostDispatch(kHostSelector, 81, {34, 0, 0, 0, 0, 1, 0});
    ASSERT_EQ(GetStatusField(1), "left over");
    ASSERT_FALSE(GetAnnouncedCaptions().empty());
    ForgetShownState();
    for (int field = 0; field < kStatusFieldCount; ++field) EXPECT_EQ(GetStatusField(field), "") << field;
    EXPECT_TRUE(GetAnnouncedCaptions().empty());
    EXPECT_TRUE(TakeFileChangeNotices().empty());
}

TEST_F(HostDispatchTest, DropsAreAcceptedForItemsWithPictures) {
    hosttest::ScratchFolder files("dispatch-items");
    const std::string path = files.File("clip.ttl");
    ASSERT_TRUE(hosttest::WriteTitleStub(path));
    const FileRef ref = NewFileRef(path.c_str());
    const ItemId item = NewItemForFile(ref, nullptr);
    // The file reference is released before the question is asked, so the item must not depend on
    // it.
    ReleaseFileRef(ref);
    EXPECT_EQ(HostDispatch(kHostSelector, 79, {item}), 1);
    EXPECT_EQ(HostDispatch(kHostSelector, 79, {item + 500}), 0);
    ReleaseItem(item);
    EXPECT_EQ(HostDispatch(kHostSelector, 79, {item}), 0) << "a released item";
}

TEST_F(HostDispatchTest, FileChangesAndGesturesReachTheShell) {
    // The shell records what it is told. Its answer of 7 differs from the 0 given without a shell,
    // which shows that the gesture's result comes from the hook.
    struct Shell : HostShellHooks {
        std::vector<int16_t> changed;
        int16_t gestureItem = 0;
        HWND gestureWindow = 0;
        void FileChanged(int16_t item) override { changed.push_back(item); }
        int32_t HandGesture(int16_t item, HWND window) override {
            gestureItem = item;
            gestureWindow = window;
            return 7;
        }
    } shell;
    EXPECT_EQ(HostDispatch(kHostSelector, 87, {0, 12, 0, 0, 0, 0, 0x55, 0}), 0) << "no shell: returns cleanly";
    InstallShellHooks(&shell);
    HostDispatch(kHostSelector, 81, {31, 0, 0, 0, 0, 1, 0});
    HostDispatch(kHostSelector, 81, {32, 0, 0, 0, 0, 1, 0});
    // A change is told to the shell at once and also kept until it is taken; taking the notices
    // empties the list.
    EXPECT_EQ(shell.changed, (std::vector<int16_t>{31, 32}));
    EXPECT_EQ(TakeFileChangeNotices(), (std::vector<int16_t>{31, 32}));
    EXPECT_TRUE(TakeFileChangeNotices().empty());
    EXPECT_EQ(HostDispatch(kHostSelector, 87, {0, 12, 0, 0, 0, 0, 0x55, 0}), 7);
    EXPECT_EQ(shell.gestureItem, 12);
    EXPECT_EQ(shell.gestureWindow, 0x55);
}

TEST_F(HostDispatchTest, UnknownRequestsAnswerZeroAndChangeNothing) {
    const auto captions = GetAnnouncedCaptions();
    HostDispatch(kStatusSelector, 147, {1, HostPointerArg("kept"), 4, 0});
    struct Case { uint32_t selector; int32_t command; };
    // Some cases pair a known command with the wrong selector, such as 147 with XXXX or 10 with
    // the status selector. Matching on the command number alone would let 147 overwrite field 1,
    // which is why that field holds "kept" beforehand.
    for (const Case c : {Case{kHostSelector, 148}, Case{kHostSelector, 999}, Case{FourCharCode("PROJ"), 38},
                         Case{FourCharCode("COMP"), 171}, Case{FourCharCode("XXXX"), 10},
                         Case{FourCharCode("XXXX"), 147}, Case{kStatusSelector, 10}}) {
        EXPECT_EQ(HostDispatch(c.selector, c.command, {1, HostPointerArg("x"), 1, 0}), 0)
            << std::hex << c.selector << " " << std::dec << c.command;
    }
    EXPECT_EQ(GetAnnouncedCaptions(), captions);
    EXPECT_EQ(GetStatusField(1), "kept");
    HostDispatch(kStatusSelector, 147, {1, 0, 0, 0});
}

}  // namespace
