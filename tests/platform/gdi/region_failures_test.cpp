// Region calls whose pixman operation fails as when malloc refuses: each
// answers its failure value (ERROR), the region or clip it was to change is
// left exactly as it was and stays usable, and the same call succeeds once
// memory is back.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "gdi/region_failures.h"
#include "gdi/region_internal.h"
#include "platform/gdi.h"

namespace {

constexpr int kGrid = 48;

// Which pixels of the grid a region holds, read without any allocation.
std::vector<bool> PixelsOf(HRGN region) {
    std::vector<bool> pixels;
    for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x) pixels.push_back(PtInRegion(region, x, y) != FALSE);
    return pixels;
}

// An L-shaped region (two boxes) and a ring (four boxes): every combination
// of the two needs more than one box, so pixman allocates for each.
HRGN MakeL() {
    const HRGN l = CreateRectRgn(2, 2, 12, 40);
    const HRGN foot = CreateRectRgn(2, 30, 36, 40);
    EXPECT_NE(CombineRgn(l, l, foot, RGN_OR), ERROR);
    DeleteObject(foot);
    return l;
}

HRGN MakeRing() {
    const HRGN ring = CreateRectRgn(6, 6, 44, 44);
    const HRGN hole = CreateRectRgn(16, 16, 34, 34);
    EXPECT_NE(CombineRgn(ring, ring, hole, RGN_DIFF), ERROR);
    DeleteObject(hole);
    return ring;
}

// Stops failing region operations when the case ends, whatever happens.
class FailingRegionOperations {
public:
    explicit FailingRegionOperations(long n) { gdi::FailRegionOperationsFrom(n); }
    ~FailingRegionOperations() { gdi::FailRegionOperationsFrom(-1); }
    FailingRegionOperations(const FailingRegionOperations&) = delete;
    FailingRegionOperations& operator=(const FailingRegionOperations&) = delete;
    bool Refused() const { return gdi::RegionOperationRefused(); }
};

struct CombineCase {
    const char* name;
    int mode;
    std::function<bool(bool inL, bool inRing)> holds;
};

TEST(RegionFailures, CombineRgnAnswersErrorAndLeavesTheTargetAsItWas) {
    const CombineCase cases[] = {
        {"RGN_AND", RGN_AND, [](bool a, bool b) { return a && b; }},
        {"RGN_OR", RGN_OR, [](bool a, bool b) { return a || b; }},
        {"RGN_XOR", RGN_XOR, [](bool a, bool b) { return a != b; }},
        {"RGN_DIFF", RGN_DIFF, [](bool a, bool b) { return a && !b; }},
        {"RGN_COPY", RGN_COPY, [](bool a, bool) { return a; }},
    };
    const HRGN l = MakeL();
    const HRGN ring = MakeRing();
    const std::vector<bool> inL = PixelsOf(l), inRing = PixelsOf(ring);
    for (const CombineCase& c : cases) {
        std::vector<bool> expected(inL.size());
        for (size_t i = 0; i < inL.size(); ++i) expected[i] = c.holds(inL[i], inRing[i]);
        bool succeeded = false;
        for (long n = 0; n < 20 && !succeeded; ++n) {
            // The target starts as a different complex region each time.
            const HRGN target = MakeRing();
            ASSERT_NE(CombineRgn(target, target, l, RGN_XOR), ERROR);
            const std::vector<bool> before = PixelsOf(target);
            int answer = 0;
            bool refused = false;
            {
                const FailingRegionOperations failing(n);
                answer = CombineRgn(target, l, ring, c.mode);
                refused = failing.Refused();
            }
            if (refused) {
                EXPECT_EQ(answer, ERROR) << c.name << " with operation " << n << " failing";
                EXPECT_EQ(PixelsOf(target), before) << c.name << " changed its target when it failed";
                // The target is still a working region.
                EXPECT_EQ(CombineRgn(target, l, ring, c.mode), COMPLEXREGION) << c.name;
                EXPECT_EQ(PixelsOf(target), expected) << c.name << " after memory came back";
            } else {
                ASSERT_GT(n, 0) << c.name << " made no region operation: the case shows nothing";
                EXPECT_EQ(answer, COMPLEXREGION) << c.name;
                EXPECT_EQ(PixelsOf(target), expected) << c.name;
                succeeded = true;
            }
            DeleteObject(target);
        }
        EXPECT_TRUE(succeeded) << c.name << " never succeeded";
    }
    DeleteObject(l);
    DeleteObject(ring);
}

// A 48 x 48 monochrome memory DC: black drawn through the clip onto white
// paper shows the clip.
class RegionFailuresInDc : public ::testing::Test {
protected:
    void SetUp() override {
        dc_ = CreateCompatibleDC(0);
        bitmap_ = CreateBitmap(kGrid, kGrid, 1, 1, nullptr);
        ASSERT_NE(dc_, 0u);
        ASSERT_NE(bitmap_, 0u);
        old_ = SelectObject(dc_, bitmap_);
    }
    void TearDown() override {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }

    HDC dc_ = 0;
    HBITMAP bitmap_ = 0;
    HGDIOBJ old_ = 0;
};

TEST_F(RegionFailuresInDc, ClipCallsAnswerErrorAndKeepTheClip) {
    struct ClipCall {
        const char* name;
        std::function<int(HDC)> call;
    };
    const HRGN ring = MakeRing();
    const std::vector<ClipCall> calls = {
        {"IntersectClipRect", [](HDC dc) { return IntersectClipRect(dc, 5, 5, 30, 35); }},
        {"ExcludeClipRect", [](HDC dc) { return ExcludeClipRect(dc, 5, 5, 30, 35); }},
        {"SelectClipRgn", [&](HDC dc) { return SelectClipRgn(dc, ring); }},
    };
    for (const ClipCall& c : calls) {
        bool refusedOnce = false;
        for (long n = 0; n < 20; ++n) {
            // White paper, then the L as the clip.
            SelectClipRgn(dc_, 0);
            PatBlt(dc_, 0, 0, kGrid, kGrid, WHITENESS);
            const HRGN l = MakeL();
            ASSERT_EQ(SelectClipRgn(dc_, l), COMPLEXREGION);
            DeleteObject(l);
            RECT boxBefore;
            const int complexityBefore = GetClipBox(dc_, &boxBefore);
            int answer = 0;
            bool refused = false;
            {
                const FailingRegionOperations failing(n);
                answer = c.call(dc_);
                refused = failing.Refused();
            }
            PatBlt(dc_, 0, 0, kGrid, kGrid, BLACKNESS);
            if (!refused) break;
            refusedOnce = true;
            EXPECT_EQ(answer, ERROR) << c.name << " with operation " << n << " failing";
            RECT boxAfter;
            EXPECT_EQ(GetClipBox(dc_, &boxAfter), complexityBefore) << c.name;
            EXPECT_TRUE(EqualRect(&boxAfter, &boxBefore)) << c.name;
            // Black exactly on the L: the clip the call was to change is the one drawn through.
            for (int y = 0; y < kGrid; ++y)
                for (int x = 0; x < kGrid; ++x) {
                    const bool inL = (x >= 2 && x < 12 && y >= 2 && y < 40) ||
                                     (x >= 2 && x < 36 && y >= 30 && y < 40);
                    ASSERT_EQ(GetPixel(dc_, x, y) == 0, inL)
                        << c.name << " at " << x << "," << y << " after operation " << n << " failed";
                }
        }
        EXPECT_TRUE(refusedOnce) << c.name << " made no region operation: the case shows nothing";
    }
    DeleteObject(ring);
}

TEST(RegionFailures, ARegionOperationThatFailsThrowsAndKeepsTheRegion) {
    gdi::Region l(2, 2, 12, 40);
    l.Union(gdi::Region(2, 30, 36, 40));
    const gdi::Region before = l;
    const gdi::Region ring = [] {
        gdi::Region r(6, 6, 44, 44);
        r.SubtractRect(16, 16, 34, 34);
        return r;
    }();
    using Operation = std::function<void(gdi::Region&)>;
    const std::vector<std::pair<std::string, Operation>> operations = {
        {"Intersect", [&](gdi::Region& r) { r.Intersect(ring); }},
        {"Union", [&](gdi::Region& r) { r.Union(ring); }},
        {"Subtract", [&](gdi::Region& r) { r.Subtract(ring); }},
        {"Xor", [&](gdi::Region& r) { r.Xor(ring); }},
        {"copy", [&](gdi::Region& r) { r = gdi::Region(ring); }},
    };
    for (const auto& [name, operation] : operations) {
        bool threw = false;
        {
            const FailingRegionOperations failing(0);
            try {
                operation(l);
            } catch (const std::bad_alloc&) {
                threw = true;
            }
            EXPECT_TRUE(failing.Refused()) << name;
        }
        EXPECT_TRUE(threw) << name;
        EXPECT_TRUE(l.Equals(before)) << name << " changed the region when it failed";
        EXPECT_EQ(l.Boxes().size(), before.Boxes().size()) << name;
    }
    // A boxes' region built when memory fails is refused the same way.
    const pixman_box32_t boxes[] = {{0, 0, 4, 1}, {1, 1, 9, 2}};
    {
        const FailingRegionOperations failing(0);
        EXPECT_THROW(gdi::Region::FromBoxes(boxes), std::bad_alloc);
    }
    EXPECT_EQ(gdi::Region::FromBoxes(boxes).Boxes().size(), 2u);
}

}  // namespace
