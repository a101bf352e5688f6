// The vtrc program: a bad source stops the build with "file:line: error".
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Runs the command through the shell and returns its output with stderr merged in. The status is
// what pclose gives, 0 for a clean exit. If the pipe cannot be opened, status keeps the caller's
// value, so callers start it at a value their test rejects.
std::string RunCommand(const std::string& command, int* status) {
    std::string output;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    *status = ::pclose(pipe);
    return output;
}

// A folder of this test alone under the temporary folder, removed after it.
class VtrcTool : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs at the same time out of each other's folder.
        dir_ = ::testing::TempDir() + "/vt-" + std::to_string(getpid()) + "-vtrc-tool";
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // With an error code passed in, remove_all reports a failure there instead of throwing.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    std::string dir_;
};

TEST_F(VtrcTool, ReportsTheFirstErrorAndWritesNothing) {
    const std::string& dir = dir_;
    const std::string source = dir + "/bad.vrc";
    const std::string output = dir + "/bad.vtres";
    std::remove(output.c_str());
    // The third line holds 99999, above the 65535 that fits in 16 bits, hence the ":3:" expected
    // below. The unnamed stream closes at the end of the statement, so the file is complete before
    // the command runs.
    std::ofstream(source) << "resource A 1 {\n  word 1\n  word 99999\n}\n";
    int status = 0;
    const std::string printed = RunCommand(std::string(VT_VTRC_PATH) + " -o " + output + " " + source, &status);
    EXPECT_NE(status, 0);
    EXPECT_NE(printed.find(source + ":3: error: "), std::string::npos) << printed;
    EXPECT_FALSE(std::ifstream(output).good()) << "no image is left for a failed compile";
}

TEST_F(VtrcTool, WritesTheImageOfGoodSources) {
    const std::string& dir = dir_;
    const std::string first = dir + "/one.vrc", second = dir + "/two.vrc", output = dir + "/good.vtres";
    std::ofstream(first) << "resource A 1 { byte 1 }\n";
    std::ofstream(second) << "resource B 2 { byte 2 }\n";
    int status = -1;
    // Two sources are given after one -o, and a single image is expected from them.
    const std::string printed = RunCommand(std::string(VT_VTRC_PATH) + " -o " + output + " " + first + " " + second, &status);
    EXPECT_EQ(status, 0) << printed;
    std::ifstream in(output, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    // The eight characters have no NUL after them, so the string is built with an explicit length.
    EXPECT_EQ(std::string(magic, 8), "VTRSRC01");
}

}  // namespace
