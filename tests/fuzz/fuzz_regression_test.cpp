// Runs the fuzz case over every fixture title and every input the fuzzer
// kept (tests/fuzz/regressions/), so each stays fixed in the normal test run.
// The kept inputs once failed in the drawing code: text layout sums that
// overflowed, a compositor reading past the mask, solid shadows of huge
// offsets, and underlined text of sizes and scale factors near the format's
// limits (glyphs tens of thousands of pixels across), which took minutes and
// hundreds of megabytes a frame; a run under the sanitizers shows them again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "title_fuzz_support.h"

namespace {

std::vector<std::filesystem::path> Inputs(std::initializer_list<const char*> folders) {
    std::vector<std::filesystem::path> inputs;
    for (const char* folder : folders) {
        const std::filesystem::path path = std::filesystem::path(VT_SOURCE_DIR) / folder;
        if (!std::filesystem::is_directory(path)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(path))
            if (entry.is_regular_file() && entry.path().extension() != ".py" && entry.path().extension() != ".md")
                inputs.push_back(entry.path());
    }
    return inputs;
}

void RunAll(const std::vector<std::filesystem::path>& inputs) {
    for (const auto& path : inputs) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(path.string());
        FuzzTitleBytes(bytes.data(), bytes.size());   // aborts on a fault
    }
}

TEST(FuzzRegressions, EveryKeptInputPasses) {
    const auto inputs = Inputs({"tests/fuzz/regressions", "tests/fixtures/titles", "examples"});
    ASSERT_GE(inputs.size(), 10u) << "the fixtures are missing";
    RunAll(inputs);
}

}  // namespace
