// Module loads whose allocations fail, one after another from each point on:
// each answers 0 (the system had no memory), throws nothing and leaves no
// module loaded; the same load succeeds once memory is back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "failing_allocations_support.h"
#include "platform/kernel.h"

namespace {

using gdinomemtest::Call;
using gdinomemtest::ExpectFailureValuesWhateverAllocationFails;

// A sweep of one load: a failed one left nothing loaded (the image is not
// found as a module), a successful one is let go again.
Call LoadCall(const char* name, HINSTANCE (*load)()) {
    auto loaded = std::make_shared<HINSTANCE>(0);
    return {name, [=] { return (*loaded = load()) == 0; },
            [=](bool failed) {
                if (failed) {
                    EXPECT_EQ(GetModuleHandle("SAMPLE-MOD"), 0u);
                }
                if (*loaded >= HINSTANCE_ERROR) {
                    EXPECT_TRUE(FreeLibrary(*loaded));
                }
            }};
}

TEST(NoMemoryKernel, LoadingAModuleAnswersZeroAndCountsNoUse) {
    ASSERT_EQ(GetModuleHandle("SAMPLE-MOD"), 0u) << "a module of an earlier test is still loaded";
    ExpectFailureValuesWhateverAllocationFails(LoadCall(
        "LoadLibraryEx as data", [] { return LoadLibraryEx(VT_SAMPLE_IMAGE, 0, LOAD_LIBRARY_AS_DATAFILE); }));
    ExpectFailureValuesWhateverAllocationFails(LoadCall("LoadLibrary", [] { return LoadLibrary(VT_SAMPLE_MODULE); }));
    // No failed load kept the library open unlisted: loaded again, its code runs afresh.
    ::unsetenv("VT_SAMPLE_MODULE_RAN");
    const HINSTANCE again = LoadLibrary(VT_SAMPLE_MODULE);
    ASSERT_GE(again, HINSTANCE_ERROR);
    EXPECT_NE(std::getenv("VT_SAMPLE_MODULE_RAN"), nullptr) << "the library stayed loaded after a failed load";
    EXPECT_TRUE(FreeLibrary(again));
}

}  // namespace
