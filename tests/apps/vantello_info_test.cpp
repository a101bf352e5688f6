// vantello-info: the JSON report of good titles, and one-line failures with a
// non-zero status for everything that is not a title.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tool_run_support.h"

using tool_test::Fixture;
using tool_test::RunTool;

namespace {

bool IsOneLine(const std::string& text) {
    return !text.empty() && text.back() == '\n' && text.find('\n') == text.size() - 1;
}

TEST(VantelloInfo, ReportsWhatXGETINFOFills) {
    struct Case {
        std::string file;
        int right, bottom;
    };
    const Case cases[] = {
        {Fixture("square.vnt").string(), 8, 6},
        {Fixture("transparent-oval.vnt").string(), 16, 12},
        {tool_test::Example("lower-third.vnt").string(), 640, 480},
    };
    for (const Case& c : cases) {
        const tool_test::ToolRun run = RunTool("vantello-info", {c.file});
        ASSERT_EQ(run.status, 0) << c.file << ": " << run.err;
        EXPECT_TRUE(IsOneLine(run.out)) << run.out;
        const nlohmann::json json = nlohmann::json::parse(run.out, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << run.out;
        EXPECT_EQ(json["result"], 0);
        EXPECT_EQ(json["frame"], (nlohmann::json{{"left", 0}, {"top", 0}, {"right", c.right}, {"bottom", c.bottom}}))
            << c.file;
        EXPECT_EQ(json["info_long_8"], 0x00FFFFFF);
        EXPECT_EQ(json["info_short_12"], 32);
        EXPECT_EQ(json["info_short_14"], 1);
        EXPECT_EQ(json["file_byte_322"], 1);
        EXPECT_EQ(json["file_byte_325"], 0);
        EXPECT_EQ(json["file_byte_331_bit_0"], 0);
    }
}

// Files that are no usable title, with what XGETINFO answers for each: only
// the header is its concern, so a title header over broken contents is 0.
struct NotATitle {
    const char* name;
    int result;
};
const NotATitle kNotTitles[] = {
    {"not-a-title.vnt", 3},      {"empty.vnt", 3},          {"short.vnt", 3},
    {"version-0.vnt", 0},        {"size-above-file.vnt", 0}, {"size-gigabytes.vnt", 0},
    {"records-do-not-tile.vnt", 0}, {"count-too-large.vnt", 0},
    {"missing.vnt", 3},          {"", 3},   // a missing file, and the fixtures folder itself
};

TEST(VantelloInfo, FailsWithOneLineOnEverythingThatIsNotATitle) {
    for (const NotATitle& bad : kNotTitles) {
        const tool_test::ToolRun run = RunTool("vantello-info", {Fixture(bad.name).string()});
        EXPECT_EQ(run.status, 1) << bad.name;
        EXPECT_TRUE(IsOneLine(run.err)) << bad.name << ": " << run.err;
        // What XGETINFO answered is still printed.
        const auto json = nlohmann::json::parse(run.out, nullptr, false);
        ASSERT_TRUE(json.is_object()) << bad.name << ": " << run.out;
        EXPECT_EQ(json["result"], bad.result) << bad.name;
        if (bad.result != 0) {
            EXPECT_EQ(json["frame"]["right"], 0) << bad.name;
        }
    }
}

TEST(VantelloInfo, RefusesWrongArguments) {
    const std::vector<std::vector<std::string>> cases = {{}, {"a.vnt", "b.vnt"}, {"--bogus"}};
    for (const auto& arguments : cases) {
        const tool_test::ToolRun run = RunTool("vantello-info", arguments);
        EXPECT_EQ(run.status, 2) << arguments.size() << " arguments";
        EXPECT_TRUE(IsOneLine(run.err)) << run.err;
    }
    EXPECT_EQ(RunTool("vantello-info", {"--help"}).status, 0);
}

}  // namespace
