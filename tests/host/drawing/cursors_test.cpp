// The host's cursors: every number SetHostCursor is given has its own
// shape, hot spots lie on the shapes, and the inverting ones invert.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "drawing_test_support.h"
#include "host/cursors.h"
#include "host/input.h"
#include "platform/user.h"

namespace {

using drawtest::MemoryPicture;

// Goes through kHostCursorNumbers and checks each number's handle, then the size, hot spot and
// pixels of its image. ImageOf draws a cursor on a 32 by 32 picture of this backdrop, and a pixel
// that differs from the backdrop counts as drawn. The arrow and busy cursors are left out of the
// image tests; their handles are compared with the system's own instead. SetHostCursor changes
// shared state, so the handle test puts the arrow back when it is done.
constexpr COLORREF kBackdrop = RGB(90, 120, 150);

// Pixels are stored row by row, so x,y is at y * 32 + x; the hot spot test indexes the result that
// way.
std::vector<COLORREF> ImageOf(int16_t id) {
    SIZE size{};
    EXPECT_TRUE(GetHostCursorImageSize(id, &size, nullptr)) << "cursor " << id;
    MemoryPicture p(32, 32, kBackdrop);
    DrawHostCursorImage(p.Dc(), id, 0, 0);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) pixels.push_back(p.At(x, y));
    return pixels;
}

TEST(HostCursorSet, EveryNumberHasItsOwnCursor) {
    std::set<HCURSOR> handles;
    for (int16_t id : kHostCursorNumbers) {
        const HCURSOR cursor = HostCursorHandle(id);
        EXPECT_NE(cursor, 0) << "cursor " << id;
        // insert reports false in second when the handle is already in the set, which means two
        // numbers share a cursor.
        EXPECT_TRUE(handles.insert(cursor).second) << "cursor " << id << " shares its handle";
        SetHostCursor(id);
        EXPECT_EQ(GetCursor(), cursor) << "cursor " << id;
        EXPECT_EQ(HostCursorHandle(id), cursor) << "made once";
    }
    SetHostCursor(kArrowCursor);
    EXPECT_EQ(HostCursorHandle(kArrowCursor), LoadCursor(0, IDC_ARROW));
    EXPECT_EQ(HostCursorHandle(kBusyCursor), LoadCursor(0, IDC_WAIT));
}

TEST(HostCursorSet, UnknownNumbersHaveNone) {
    // Each element is spelled as int16_t because a braced list in a range for needs one element
    // type, and plain literals would make it int.
    for (int16_t id : {int16_t{1}, int16_t{11}, int16_t{13}, int16_t{18}, int16_t{54}, int16_t{58}, int16_t{-3}}) {
        EXPECT_EQ(HostCursorHandle(id), 0) << "cursor " << id;
        EXPECT_FALSE(GetHostCursorImageSize(id, nullptr, nullptr)) << "cursor " << id;
        MemoryPicture p(4, 4);
        EXPECT_FALSE(DrawHostCursorImage(p.Dc(), id, 0, 0)) << "cursor " << id;
    }
}

TEST(HostCursorSet, ImagesAreDistinctAndFitACursor) {
    std::vector<std::pair<int16_t, std::vector<COLORREF>>> seen;
    for (int16_t id : kHostCursorNumbers) {
        if (id == kArrowCursor || id == kBusyCursor) continue;
        SIZE size{};
        POINT hot{};
        ASSERT_TRUE(GetHostCursorImageSize(id, &size, &hot));
        EXPECT_LE(size.cx, 32) << "cursor " << id;
        EXPECT_LE(size.cy, 32) << "cursor " << id;
        // The hot spot must be inside the image: for a width of 16, x may be 0 to 15.
        EXPECT_TRUE(hot.x >= 0 && hot.x < size.cx && hot.y >= 0 && hot.y < size.cy) << "cursor " << id;
        std::vector<COLORREF> image = ImageOf(id);
        for (const auto& [other, pixels] : seen) EXPECT_NE(pixels, image) << "cursors " << other << " and " << id;
        // The image is moved away here, so the comparison with the earlier ones has to come first.
        seen.emplace_back(id, std::move(image));
    }
}

TEST(HostCursorSet, HotSpotsSitOnTheShape) {
    // The pointing pixel, or for the crosshairs the gap at their centre with
    // the shape on both sides of it.
    for (int16_t id : kHostCursorNumbers) {
        if (id == kArrowCursor || id == kBusyCursor) continue;
        POINT hot{};
        GetHostCursorImageSize(id, nullptr, &hot);
        const std::vector<COLORREF> image = ImageOf(id);
        auto drawn = [&](int x, int y) { return x >= 0 && y >= 0 && image[static_cast<size_t>(y * 32 + x)] != kBackdrop; };
        // For a crosshair with its gap at 15,15, the pixels at x 13 and 17, or at y 13 and 17,
        // must both be drawn.
        const bool onShape = drawn(hot.x, hot.y) || (drawn(hot.x - 2, hot.y) && drawn(hot.x + 2, hot.y)) ||
                             (drawn(hot.x, hot.y - 2) && drawn(hot.x, hot.y + 2));
        EXPECT_TRUE(onShape) << "cursor " << id << " hot spot " << hot.x << "," << hot.y;
    }
}

TEST(HostCursorSet, TextAndDrawingCursorsInvertWhatIsUnder) {
    // Drawn twice, an inverting cursor leaves the picture as it was, and on
    // black and on white it shows.
    for (int16_t id : {kTextCursor, kVerticalTextCursor, kDrawCursor, kClosePolygonCursor}) {
        // Black and white are the two extremes: a shape painted in either colour would vanish on
        // one of them, while an inverted one shows on both.
        for (COLORREF under : {RGB(0, 0, 0), RGB(255, 255, 255)}) {
            MemoryPicture p(32, 32, under);
            DrawHostCursorImage(p.Dc(), id, 0, 0);
            int shown = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) shown += p.At(x, y) != under;
            EXPECT_GT(shown, 10) << "cursor " << id;
            // The second drawing must be at the same place, so that each inverted pixel is
            // inverted back, as 0 to 255 to 0.
            DrawHostCursorImage(p.Dc(), id, 0, 0);
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) ASSERT_EQ(p.At(x, y), under) << "cursor " << id << " at " << x << "," << y;
        }
    }
}

}  // namespace
