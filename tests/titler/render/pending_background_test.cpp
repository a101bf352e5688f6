// The pending background: rows written in any order and any runs, then the
// rest, leave the frame exactly as one fill of every word does.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "host/frames.h"
#include "render/pending_background.h"
#include "render/render_shortcuts.h"

namespace {

// Fills frames through a pending background and compares their bytes with one fill of the whole
// pixel area. The fixture first sets each pixel byte to 0x5A, so a word that was not written stays
// visible. One test prepares random row ranges and then finishes, one looks at the frame before
// Finish to see which rows are still waiting, and one constructs the object with the shortcuts
// off.
constexpr uint32_t kPixel = 0x1F336699;

struct FrameFixture {
    explicit FrameFixture(int16_t width, int16_t height) {
        const RECT bounds{0, 0, width, height};
        EXPECT_EQ(NewFrame(&id, &bounds), 0);
        Handle block = GetFrameBuffer(id);
        // What no write reaches keeps this.
        std::memset(*block + kFramePixelsOffset, 0x5A, static_cast<size_t>(GetBlockSize(block) - kFramePixelsOffset));
    }
    ~FrameFixture() { DisposeFrame(id); }
    Handle block() const { return GetFrameBuffer(id); }
    // Returns a copy, which stays valid after the frame is disposed; FilledAtOnce relies on this.
    std::vector<uint8_t> Pixels() const {
        return std::vector<uint8_t>(*block() + kFramePixelsOffset, *block() + GetBlockSize(block()));
    }
    FrameId id = 0;
};

std::vector<uint8_t> FilledAtOnce(int16_t width, int16_t height) {
    FrameFixture frame(width, height);
    render::FillPixelWords(*frame.block() + kFramePixelsOffset,
                           (GetBlockSize(frame.block()) - kFramePixelsOffset) / 4, kPixel);
    return frame.Pixels();
}

TEST(PendingBackground, RowsPreparedInAnyOrderThenFinishedEqualOneFill) {
    // The fixed seed gives the same sizes and ranges on each run, so a failing trial can be
    // repeated.
    std::mt19937 random(7);
    for (int trial = 0; trial < 200; ++trial) {
        const auto width = static_cast<int16_t>(1 + random() % 37);
        const auto height = static_cast<int16_t>(1 + random() % 40);
        FrameFixture frame(width, height);
        // Declared after the frame, so it is destroyed before the frame is disposed.
        render::PendingBackground pending(frame.block(), kPixel);
        const int preparations = static_cast<int>(random() % 6);
        std::string asked;
        for (int k = 0; k < preparations; ++k) {
            // Ranges may stick out of the frame and overlap earlier ones.
            const int top = static_cast<int>(random() % (height + 4)) - 2;
            // The length is 0 to 19, so empty ranges occur as well.
            const int bottom = top + static_cast<int>(random() % 20);
            pending.Prepare(top, bottom);
            asked += " [" + std::to_string(top) + ", " + std::to_string(bottom) + ")";
        }
        pending.Finish();
        ASSERT_EQ(frame.Pixels(), FilledAtOnce(width, height))
            << width << " x " << height << ", prepared" << asked;
    }
}

TEST(PendingBackground, PreparedRowsAreWrittenAndOthersWaitForFinish) {
    FrameFixture frame(5, 6);
    render::PendingBackground pending(frame.block(), kPixel);
    pending.Prepare(1, 3);
    for (int y = 0; y < 6; ++y) {
        uint32_t word;
        // Column 4 is the last pixel of the row, so a row that was written only in part would be
        // noticed.
        std::memcpy(&word, FramePixel(*frame.block(), 4, y), 4);
        EXPECT_EQ(word, y == 1 || y == 2 ? kPixel : 0x5A5A5A5Au) << "row " << y;
    }
}

TEST(PendingBackground, WithTheShortcutsOffEverythingIsWrittenAtOnce) {
    render::SetRenderShortcuts(render::RenderShortcuts::Skipped);
    FrameFixture frame(7, 9);
    render::PendingBackground pending(frame.block(), kPixel);
    // Neither Prepare nor Finish is called below, so the pixels must have been written during
    // construction, while the shortcuts were still skipped.
    render::SetRenderShortcuts(render::RenderShortcuts::Taken);
    EXPECT_EQ(frame.Pixels(), FilledAtOnce(7, 9));
}

}  // namespace
