// Module loads whose allocations fail, one after another from each point on:
// each answers 0 (the system had no memory), throws nothing and leaves no
// module loaded; the same load succeeds once memory is back.
#include <gtest/gtest.h>

#include <vector>

#include "failing_allocations_support.h"
#include "platform/kernel.h"

namespace {

using gdinomemtest::Call;
using gdinomemtest::ExpectFailureValuesWhateverAllocationFails;

TEST(NoMemoryKernel, LoadingAModuleAnswersZeroAndCountsNoUse) {
    ASSERT_EQ(GetModuleHandle("SAMPLE-MOD"), 0u) << "a module of an earlier test is still loaded";
    HINSTANCE loaded = 0;
    const std::vector<Call> calls = {
        {"LoadLibraryEx as data",
         [&] { return (loaded = LoadLibraryEx(VT_SAMPLE_IMAGE, 0, LOAD_LIBRARY_AS_DATAFILE)) == 0; },
         [&](bool failed) {
             // A failed load left nothing loaded: the image is not found as a module.
             if (failed) {
                 EXPECT_EQ(GetModuleHandle("SAMPLE-MOD"), 0u);
             }
             if (loaded >= HINSTANCE_ERROR) {
                 EXPECT_TRUE(FreeLibrary(loaded));
             }
             loaded = 0;
         }},
        {"LoadLibrary",
         [&] { return (loaded = LoadLibrary(VT_SAMPLE_MODULE)) == 0; },
         [&](bool failed) {
             if (failed) {
                 EXPECT_EQ(GetModuleHandle("SAMPLE-MOD"), 0u);
             }
             if (loaded >= HINSTANCE_ERROR) {
                 EXPECT_TRUE(FreeLibrary(loaded));
             }
             loaded = 0;
         }},
    };
    for (const Call& call : calls) ExpectFailureValuesWhateverAllocationFails(call);
}

}  // namespace
