// Host frames: the FrameRecord layout, filling, alpha and size limits.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host/frames.h"

namespace {

// Puts a 16-bit value together with the low byte first; the cast makes values from 0x8000 up
// negative.
int16_t Short(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

// Bytes of pixel (x, y) of a W × H record, rows stored bottom-up.
const uint8_t* PixelAt(const uint8_t* record, int width, int height, int x, int y) {
    // The pixels start after a header of 16 bytes, four bytes each, with no padding between rows.
    // In a 3 by 5 record, pixel (2, 0) is in the top row, stored last: 16 + 4 * 12 + 8 = 72, the
    // final four of 76 bytes. Worked out here separately, so that it can check FramePixel.
    return record + 16 + static_cast<size_t>(height - 1 - y) * width * 4 + 4 * x;
}

// Frames made through Make are disposed of after each test, once allocation failures are switched
// off again.
class HostFrames : public ::testing::Test {
protected:
    void TearDown() override {
        StopFailingAllocations();
        for (FrameId f : frames_) DisposeFrame(f);
    }
    FrameId Make(int16_t left, int16_t top, int16_t right, int16_t bottom) {
        const RECT r{left, top, right, bottom};
        FrameId id = -1;
        EXPECT_EQ(NewFrame(&id, &r), 0) << "(" << left << ", " << top << ", " << right << ", " << bottom << ")";
        if (id != 0) frames_.push_back(id);
        return id;
    }
    std::vector<FrameId> frames_;
};

TEST_F(HostFrames, RecordHoldsBoundsRowBytesAndClearPixels) {
    struct Case { RECT asked; int16_t width, height; };
    // The bounds are moved to the origin: {10, 20, 13, 25} becomes 3 by 5 with rows of 12 bytes,
    // 76 bytes in all. The empty rectangle is allowed too and gives a block of just the 16 header
    // bytes.
    for (const Case c : {Case{{0, 0, 320, 240}, 320, 240}, Case{{10, 20, 13, 25}, 3, 5}, Case{{0, 0, 0, 0}, 0, 0}}) {
        const FrameId id = Make(c.asked.left, c.asked.top, c.asked.right, c.asked.bottom);
        ASSERT_NE(id, 0);
        const Handle block = GetFrameBuffer(id);
        ASSERT_NE(block, nullptr);
        const uint8_t* record = *block;
        EXPECT_EQ(Short(record + 4), 0);
        EXPECT_EQ(Short(record + 6), 0);
        EXPECT_EQ(Short(record + 8), c.width);
        EXPECT_EQ(Short(record + 10), c.height);
        // The two top bits are left out of the comparison; the row length is read from the lower
        // 14.
        EXPECT_EQ(Short(record + 12) & 0x3FFF, c.width * 4);
        ASSERT_EQ(GetBlockSize(block), 16 + c.width * 4 * c.height);
        for (int i = 16; i < GetBlockSize(block); ++i) ASSERT_EQ(record[i], 0) << "byte " << i;
        RECT rect;
        GetFrameRect(id, &rect);
        EXPECT_EQ(rect.left, 0);
        EXPECT_EQ(rect.top, 0);
        EXPECT_EQ(rect.right, c.width);
        EXPECT_EQ(rect.bottom, c.height);
        EXPECT_FALSE(FrameCarriesAlpha(id));
    }
}

TEST_F(HostFrames, FramesBeyond64KAreAddressedWith32Bits) {
    const FrameId id = Make(0, 0, kMaxFrameWidth, 300);   // about 4.9 MB
    ASSERT_NE(id, 0);
    uint8_t* record = *GetFrameBuffer(id);
    const RECT corner{kMaxFrameWidth - 1, 0, kMaxFrameWidth, 1};   // top right: the last pixel in memory
    FillFrameRect(record, &corner, 0x00010203);   // red 3, green 2, blue 1
    const uint8_t* last = record + GetBlockSize(GetFrameBuffer(id)) - 4;
    EXPECT_EQ(last, FramePixel(record, kMaxFrameWidth - 1, 0));
    EXPECT_EQ(last[0], 0x01);
    EXPECT_EQ(last[1], 0x02);
    EXPECT_EQ(last[2], 0x03);
    // The colour passed in has 0 in its top byte, yet the filled pixel is opaque: filling sets
    // alpha itself.
    EXPECT_EQ(last[3], 0xFF);
    EXPECT_EQ(FrameRowBytes(record), kMaxFrameWidth * 4);
}

TEST_F(HostFrames, UnsuitableSizesAreRefused) {
    struct Case { RECT asked; int16_t error; };
    // The widths refused are one pixel too many, a right edge before the left, and 40000, which
    // does not fit in 16 bits. The second case of the next line's kind, a bottom above the top, is
    // a height of -8.
    for (const Case c : {Case{{0, 0, kMaxFrameWidth + 1, 1}, kFrameSizeError}, Case{{5, 0, 4, 1}, kFrameSizeError},
                         Case{{0, 9, 4, 1}, kFrameSizeError}, Case{{-20000, 0, 20000, 1}, kFrameSizeError}}) {
        // Starts at 99 so that the 0 checked below must have been written by the failing call.
        FrameId id = 99;
        EXPECT_EQ(NewFrame(&id, &c.asked), c.error) << c.asked.left << ".." << c.asked.right;
        EXPECT_EQ(id, 0);
    }
    // Makes the next allocation fail, so a size that is otherwise fine is refused for want of
    // memory.
    FailAllocationsAfter(0, 1);
    FrameId id = 99;
    const RECT small{0, 0, 4, 4};
    EXPECT_EQ(NewFrame(&id, &small), kMemFullError);
    EXPECT_EQ(id, 0);
}

TEST_F(HostFrames, FillWritesBlueGreenRedAlphaInsideTheClippedRectOnly) {
    // Rows wider than a few pixels are filled several pixels a store: the
    // cases put both ends of the filled run at every phase of that.
    const int w = 23, h = 4;
    // The first rectangle sticks out at the left and the bottom and is cut to columns 0 to 2 and
    // rows 1 to 3. The last has no width and must change nothing.
    for (const RECT rect : {RECT{-2, 1, 3, 9}, RECT{1, 0, 22, 2}, RECT{0, 0, 23, 4}, RECT{5, 2, 10, 3}, RECT{7, 1, 7, 3}}) {
        const FrameId id = Make(0, 0, w, h);
        uint8_t* record = *GetFrameBuffer(id);
        FillFrameRect(record, &rect, 0x00336699);   // red 0x99, green 0x66, blue 0x33
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = PixelAt(record, w, h, x, y);
                // The right and bottom edges lie outside the rectangle, as usual for a RECT.
                const bool inside = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
                const uint8_t expected[4] = {static_cast<uint8_t>(inside ? 0x33 : 0),
                                             static_cast<uint8_t>(inside ? 0x66 : 0),
                                             static_cast<uint8_t>(inside ? 0x99 : 0),
                                             static_cast<uint8_t>(inside ? 0xFF : 0)};
                ASSERT_EQ(0, std::memcmp(p, expected, 4))
                    << "rect (" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom
                    << "), pixel (" << x << ", " << y << ")";
                EXPECT_EQ(p, FramePixel(record, x, y));
            }
        }
    }
}

TEST_F(HostFrames, AlphaChangesOnlyTheAlphaBytesAndMarksTheFrame) {
    for (const int w : {3, 4, 23}) {
        const int h = 2;
        const FrameId id = Make(0, 0, static_cast<int16_t>(w), h);
        const FrameId other = Make(0, 0, static_cast<int16_t>(w), h);
        uint8_t* record = *GetFrameBuffer(id);
        // Gives neighbouring bytes different values, wrapping at 256, so that a byte changed by
        // mistake is noticed.
        for (int i = 16; i < GetBlockSize(GetFrameBuffer(id)); ++i) record[i] = static_cast<uint8_t>(i * 7);
        SetFrameAlpha(record, 0x42);
        for (int i = 16; i < GetBlockSize(GetFrameBuffer(id)); ++i) {
            // Alpha is the fourth byte of each pixel, so the first one is byte 19 of the record.
            // All others must keep the pattern.
            const uint8_t expected = (i - 16) % 4 == 3 ? 0x42 : static_cast<uint8_t>(i * 7);
            ASSERT_EQ(record[i], expected) << "width " << w << ", byte " << i;
        }
        EXPECT_TRUE(FrameCarriesAlpha(id));
        EXPECT_FALSE(FrameCarriesAlpha(other));
    }
}

TEST_F(HostFrames, MarkingAFrameAsCarryingAlphaLeavesItsPixels) {
    const FrameId id = Make(0, 0, 5, 3);
    const FrameId other = Make(0, 0, 5, 3);
    uint8_t* record = *GetFrameBuffer(id);
    const int32_t size = GetBlockSize(GetFrameBuffer(id));
    for (int i = 16; i < size; ++i) record[i] = static_cast<uint8_t>(i * 5);
    // The copy takes in the header as well as the pixels. The mark may therefore not be stored in
    // the record at all, and the second frame shows that it belongs to one frame only.
    const std::vector<uint8_t> before(record, record + size);
    MarkFrameCarriesAlpha(record);
    EXPECT_EQ(before, std::vector<uint8_t>(record, record + size));
    EXPECT_TRUE(FrameCarriesAlpha(id));
    EXPECT_FALSE(FrameCarriesAlpha(other));
}

TEST_F(HostFrames, DisposedFramesAreGone) {
    const RECT r{0, 0, 2, 2};
    FrameId id = 0;
    ASSERT_EQ(NewFrame(&id, &r), 0);
    // Counted while the frame exists, so that disposing of it must give back exactly one block.
    const int32_t live = LiveBlockCount();
    DisposeFrame(id);
    EXPECT_EQ(LiveBlockCount(), live - 1);
    EXPECT_EQ(GetFrameBuffer(id), nullptr);
    // Filled with ones so that the zeros below show that the call clears the rectangle for an
    // unknown frame.
    RECT rect{1, 1, 1, 1};
    GetFrameRect(id, &rect);
    EXPECT_EQ(rect.right, 0);
    EXPECT_EQ(rect.left, 0);
    DisposeFrame(id);   // a second time does nothing
}

}  // namespace
