// XGETVIDEO when host memory runs out at any point: the call ends in
// kVideoFailed (the title, the mask) or kVideoDone (a renderer's temporary
// block, whose object is then skipped, as renderers report no failures),
// never in an exception, and leaves no block behind; once every allocation
// succeeds the frame is the one drawn with memory to spare.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "host/files.h"
#include "host/frames.h"
#include "host/memory.h"
#include "plugin/import_exports.h"

namespace {

constexpr int16_t kWidth = 64;
constexpr int16_t kHeight = 48;

std::vector<uint8_t> Pixels(FrameId frame) {
    const Handle record = GetFrameBuffer(frame);
    return std::vector<uint8_t>(*record + kFramePixelsOffset, *record + GetBlockSize(record));
}

void Clear(FrameId frame) {
    const Handle record = GetFrameBuffer(frame);
    std::memset(*record + kFramePixelsOffset, 0, static_cast<size_t>(GetBlockSize(record) - kFramePixelsOffset));
}

TEST(XGETVIDEOLowMemory, EveryFailedAllocationEndsInFailureAndLeavesNothing) {
    for (const char* name : {"text.vnt", "shapes.vnt", "lower-third.vnt"}) {
        const std::filesystem::path path = std::filesystem::path(VT_SOURCE_DIR) / "examples" / name;
        const FileRef ref = NewFileRef(path.c_str());
        ASSERT_NE(ref, 0) << name;
        const RECT bounds{0, 0, kWidth, kHeight};
        FrameId frame = 0;
        ASSERT_EQ(NewFrame(&frame, &bounds), 0);
        ASSERT_EQ(XGETVIDEO(0, ref, frame, &bounds, 0, 0), kVideoDone) << name;
        const std::vector<uint8_t> reference = Pixels(frame);
        const int32_t blocks = LiveBlockCount();
        int failures = 0;
        for (int32_t after = 0;; ++after) {
            Clear(frame);
            FailAllocationsAfter(after);
            const int16_t result = XGETVIDEO(0, ref, frame, &bounds, 0, 0);
            StopFailingAllocations();
            EXPECT_EQ(LiveBlockCount(), blocks) << name << " failing after " << after;
            ASSERT_TRUE(result == kVideoDone || result == kVideoFailed) << name << " failing after " << after;
            if (result == kVideoFailed) ++failures;
            // The first count of allocations that is not cut short draws it all.
            if (result == kVideoDone && Pixels(frame) == reference) break;
            ASSERT_LT(after, 10000) << name << ": never draws the whole title";
        }
        EXPECT_GT(failures, 0) << name << ": no allocation was made to fail";
        DisposeFrame(frame);
        ReleaseFileRef(ref);
    }
}

}  // namespace
