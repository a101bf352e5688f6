// Handler registrations: the code found in a module's HDLR 1000, the newest
// registration winning, the handler's texts from its own module only, and
// damaged or missing resources.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/dispatch.h"
#include "host/handler_info.h"
#include "host/plugin_resources.h"
#include "host/resource_files.h"
#include "host/strings.h"
#include "host_test_support.h"

namespace {

// Checks how a four-character code leads to a registration in an open resource file and from there
// to the handler's texts. Each test opens resource files, looks a code up with FindHandlerInfo and
// passes the result on to read its texts, mostly through HandlerText, which also releases the
// block. The lookup takes no file argument and depends on which files are open, so every test must
// close what it opened: the fixture does this in TearDown, the first test by hand.
constexpr uint32_t kTitl = FourCharCode("TITL");

// The handler's text, "(none)" when there is none; the block is released.
std::string HandlerText(const HandlerInfo* info, const char* type) {
    Handle text = GetHandlerText(info, type);
    if (text == nullptr) return "(none)";
    // The length is the block's size, not the distance to a zero, so the terminating zero is part
    // of the result. Comparisons therefore need Terminated.
    std::string result(reinterpret_cast<const char*>(*text), static_cast<size_t>(GetBlockSize(text)));
    ReleaseResource(text);
    return result;
}

// The zero is added as a character of its own: "Title" becomes 6 bytes, as HandlerText returns it.
std::string Terminated(const char* text) { return std::string(text) + std::string(1, '\0'); }

class HandlerInfoFiles : public ::testing::Test {
protected:
    void TearDown() override {
        // A failure armed by a test that stopped early must not carry over into the next test.
        StopFailingAllocations();
        for (auto it = files_.rbegin(); it != files_.rend(); ++it) CloseResFile(*it);
    }
    // EXPECT is used because gtest's ASSERT macros cannot stand in a function that returns a
    // value. After a failure the test goes on with a number of 0 or less, which is not recorded
    // for closing.
    int16_t Open(const std::string& source) {
        const int16_t file = hosttest::OpenCompiledResources(folder_.Path(), source);
        EXPECT_GT(file, 0) << source;
        if (file > 0) files_.push_back(file);
        return file;
    }
    // The number must leave files_ as well, or TearDown would close it a second time.
    void Close(int16_t file) {
        CloseResFile(file);
        std::erase(files_, file);
    }
    hosttest::ScratchFolder folder_{"handler-info"};
    std::vector<int16_t> files_;
};

TEST(HandlerInfo, TheModuleRegistersTitlWithItsName) {
    const int16_t plugin = OpenResFile(VT_MODULE_PATH);
    ASSERT_GT(plugin, 0);
    // Counted after the module is open, so only blocks added by the lookup and the text can change
    // it.
    const int32_t blocks = LiveBlockCount();
    const HandlerInfo* info = FindHandlerInfo(kTitl);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->resFile, plugin);
    EXPECT_EQ(info->handlerCode, kTitl);
    EXPECT_EQ(HandlerText(info, "TEXT"), Terminated("Title"));
    EXPECT_EQ(LiveBlockCount(), blocks) << "the released text is still a block";
    EXPECT_EQ(FindHandlerInfo(FourCharCode("DRAW")), nullptr) << "DRAW is a resource type of the module, no handler";
    EXPECT_EQ(FindHandlerInfo(FourCharCode("XXXX")), nullptr);
    CloseResFile(plugin);
    EXPECT_EQ(FindHandlerInfo(kTitl), nullptr) << "found after the module's file was closed";
}

TEST_F(HandlerInfoFiles, EveryCodeOfTheListIsFoundAndNothingBetween) {
    // The list is read in steps of four: ABCD at byte 0, TITL at 4, the end mark at 8. BCDT occurs
    // at byte 1 and ITL* at byte 5, so a plain substring search would wrongly find both.
    Open(R"(resource HDLR 1000 { word 0 string "ABCDTITL*WXYZ" } resource TEXT 1000 { word 0 string "Both" })");
    struct Case { const char code[5]; bool found; };
    const Case cases[] = {
        {"ABCD", true}, {"TITL", true}, {"BCDT", false}, {"ITL*", false},
        {"WXYZ", false},   // after the end mark
        {"titl", false},
    };
    for (const Case& c : cases) {
        const HandlerInfo* info = FindHandlerInfo(FourCharCode(c.code));
        EXPECT_EQ(info != nullptr, c.found) << c.code;
        if (info != nullptr) {
            EXPECT_EQ(HandlerText(info, "TEXT"), Terminated("Both")) << c.code;
        }
    }
}

TEST_F(HandlerInfoFiles, TheNewestRegistrationWinsUntilItsFileCloses) {
    const int16_t older = Open(R"(resource HDLR 1000 { word 0 string "TITL*" } resource TEXT 1000 { word 0 string "Older" })");
    const int16_t newer = Open(R"(resource HDLR 1000 { word 0 string "TITL*" } resource TEXT 1000 { word 0 string "Newer" })");
    UseResFile(older);   // which file is current does not matter
    const HandlerInfo* fromNewer = FindHandlerInfo(kTitl);
    ASSERT_NE(fromNewer, nullptr);
    EXPECT_EQ(fromNewer->resFile, newer);
    EXPECT_EQ(HandlerText(fromNewer, "TEXT"), Terminated("Newer"));
    Close(newer);
    // The info was fetched before the close and is passed in again. It must give no text at all,
    // not the one of the older file that is still open.
    EXPECT_EQ(HandlerText(fromNewer, "TEXT"), "(none)") << "a text read from a closed file";
    const HandlerInfo* fromOlder = FindHandlerInfo(kTitl);
    ASSERT_NE(fromOlder, nullptr);
    EXPECT_EQ(fromOlder->resFile, older);
    EXPECT_EQ(HandlerText(fromOlder, "TEXT"), Terminated("Older"));
}

TEST_F(HandlerInfoFiles, TheTextComesFromTheHandlersOwnFile) {
    const int16_t plugin = Open(R"(resource HDLR 1000 { word 0 string "TITL*" } resource TEXT 1000 { word 0 string "Mine" })");
    // This file has no HDLR, so it cannot win the lookup, but it is both newer and current. A text
    // search that began at the current file would return "Other".
    const int16_t other = Open(R"(resource TEXT 1000 { word 0 string "Other" } resource OVRD 1000 { word 0 })");
    UseResFile(other);
    const HandlerInfo* info = FindHandlerInfo(kTitl);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->resFile, plugin);
    EXPECT_EQ(HandlerText(info, "TEXT"), Terminated("Mine"));
    EXPECT_EQ(HandlerText(info, "OVRD"), "(none)") << "the other file's OVRD was taken";
}

TEST_F(HandlerInfoFiles, DamagedOrMissingResourcesGiveNothing) {
    Open(R"(resource HDLR 1000 { word 0 chars "TITL" })");   // no terminating zero
    EXPECT_EQ(FindHandlerInfo(kTitl), nullptr) << "HDLR without its zero";
    // The damaged file stays open below this one. Its lookup already failed, so the registration
    // found now is the new one and the checks that follow are about texts alone.
    Open(R"(resource HDLR 1000 { word 0 string "TITL*" } resource TEXT 1000 { word 0 chars "Cut" } resource SUBT 1000 { word 0 })");
    const HandlerInfo* info = FindHandlerInfo(kTitl);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(HandlerText(info, "TEXT"), "(none)") << "TEXT without its zero";
    EXPECT_EQ(HandlerText(info, "SUBT"), "(none)") << "a resource of the version word alone";
    EXPECT_EQ(HandlerText(info, "XRFF"), "(none)") << "a resource the module lacks";
    EXPECT_EQ(HandlerText(nullptr, "TEXT"), "(none)");
    EXPECT_EQ(HandlerText(info, nullptr), "(none)");
}

TEST_F(HandlerInfoFiles, NoMemoryForTheTextGivesNoneAndNoBlock) {
    Open(R"(resource HDLR 1000 { word 0 string "TITL*" } resource TEXT 1000 { word 0 string "Title" })");
    const HandlerInfo* info = FindHandlerInfo(kTitl);
    ASSERT_NE(info, nullptr);
    const int32_t blocks = LiveBlockCount();
    // The failure is used up by one allocation: the same text is read successfully at the end
    // without a call to StopFailingAllocations. GetHandlerText is called directly here so that the
    // memory error can be checked right after it.
    FailAllocationsAfter(0, 1);
    EXPECT_EQ(GetHandlerText(info, "TEXT"), nullptr);
    EXPECT_EQ(GetMemoryError(), kMemFullError);
    EXPECT_EQ(LiveBlockCount(), blocks);
    EXPECT_EQ(HandlerText(info, "TEXT"), Terminated("Title"));
}

}  // namespace
