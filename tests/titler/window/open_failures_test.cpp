// XNEW with an allocation failing at every point of the opening: each
// outcome is a documented result, and whatever did not open leaves nothing
// allocated behind.
#include <gtest/gtest.h>

#include "host/memory.h"
#include "platform/display.h"
#include "platform/user.h"
#include "plugin/title_entry.h"
#include "window_test_support.h"

namespace window_test {
namespace {

class OpenFailures : public TitleWindowTest {};

// Opens the same file once for each failure point, from 0 to 159, and sorts the results into
// opened and failed. Both kinds of failure and at least one success must turn up over the whole
// run, so a sweep that is too short fails.
TEST_F(OpenFailures, EveryFailedAllocationEndsInAResultAndLeavesNothing) {
    Handle sample = title_test::SampleTitle();
    const auto path = WriteTitle("failing.vnt", sample);
    DisposeBlock(sample);
    constexpr int kAllocationPoints = 160;
    int opened = 0, failed = 0;
    bool sawNoWindow = false, sawNoTitle = false;
    for (int after = 0; after < kAllocationPoints; ++after) {
        const int32_t blocksBefore = LiveBlockCount();
        // An alert waits for a key, so without these the test would hang. Keys that no alert took
        // are cleared after the call, or they would reach the next pass.
        for (int i = 0; i < 3; ++i) QueueKey(VK_RETURN);   // answers any alert
        FailAllocationsAfter(after, 1);
        HWND window = 0;
        const uint8_t result = XNEW(MakeFileSpec(path.c_str()), 0, 0, &window);
        StopFailingAllocations();
        ClearPendingInput();
        ASSERT_LE(result, kNewNoTitle) << "failing allocation " << after;
        if (result == kNewOpened) {
            ++opened;
            EXPECT_TRUE(IsWindow(window)) << "failing allocation " << after;
            XDISPOSE(window);
        } else {
            ++failed;
            sawNoWindow |= result == kNewNoWindow;
            sawNoTitle |= result == kNewNoTitle;
        }
        // The shared menu sets outlive the window. They are freed before the count, or they would
        // look like blocks left behind by XNEW.
        FreeSharedMenuSets();
        EXPECT_EQ(LiveBlockCount(), blocksBefore) << "result " << int{result} << ", failing allocation " << after;
    }
    EXPECT_GT(failed, 0);
    EXPECT_TRUE(sawNoWindow) << "no failure made the window impossible";
    EXPECT_TRUE(sawNoTitle) << "no failure made the title impossible";
    EXPECT_GT(opened, 0) << "opening needs more allocations than were tried";
}

}  // namespace
}  // namespace window_test
