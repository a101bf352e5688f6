// Host icons: every number the palette and popups use is drawable at its
// size, unknown numbers draw nothing, the two backgrounds, and the shadow
// pictures' promise that an object covers its own shadow.
#include <gtest/gtest.h>

#include <vector>

#include "drawing_test_support.h"
#include "host/icons.h"
#include "platform/user.h"

namespace {

using drawtest::MemoryPicture;

// Draws host icons into small memory pictures and judges them pixel by pixel with At, against a
// red or white fill that shows what was left untouched. The expected numbers and sizes sit in one
// table, which AllIcons expands, and ChangedPixels counts painted pixels to find strokes outside
// the square. Other tests compare pictures with each other: white against kept background, object
// against shadow, enabled against disabled. One test draws into a real window instead and reads
// the result back through its DC.
struct IconSize {
    int16_t first, last;
    int width, height;
};

// The numbers and sizes the plug-in relies on.
const IconSize kIconSizes[] = {
    {86, 86, 33, 4},   {87, 94, 16, 16},   {95, 130, 24, 24}, {131, 131, 10, 10}, {132, 133, 4, 7},
    {134, 134, 7, 4},  {135, 136, 30, 100}, {137, 138, 5, 9},  {139, 142, 10, 9},  {150, 153, 10, 9},
};

// Expands the table's ranges with both ends included, so {132, 133} gives two numbers and the
// whole table 61.
std::vector<int16_t> AllIcons() {
    std::vector<int16_t> ids;
    for (const IconSize& s : kIconSizes)
        for (int16_t id = s.first; id <= s.last; ++id) ids.push_back(id);
    return ids;
}

// The fill that marks untouched pixels. An icon pixel painted in exactly this red would be counted
// as unchanged.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr int kMargin = 4;

// Pixels of the picture that differ from `background`.
int ChangedPixels(const MemoryPicture& p, COLORREF background, const RECT& within) {
    int n = 0;
    for (int y = within.top; y < within.bottom; ++y)
        for (int x = within.left; x < within.right; ++x) n += p.At(x, y) != background;
    return n;
}

TEST(HostIcons, EveryListedNumberHasItsSize) {
    for (const IconSize& s : kIconSizes) {
        for (int16_t id = s.first; id <= s.last; ++id) {
            // Starting at -1 makes a call that reports success without filling the size fail the
            // checks below.
            SIZE size{-1, -1};
            EXPECT_TRUE(GetHostIconSize(id, &size)) << "icon " << id;
            EXPECT_EQ(size.cx, s.width) << "icon " << id;
            EXPECT_EQ(size.cy, s.height) << "icon " << id;
        }
    }
}

TEST(HostIcons, EveryListedIconDrawsInsideItsSquareOnly) {
    for (int16_t id : AllIcons()) {
        SIZE size{};
        ASSERT_TRUE(GetHostIconSize(id, &size));
        MemoryPicture p(size.cx + 2 * kMargin, size.cy + 2 * kMargin, kRed);
        EXPECT_TRUE(DrawHostIcon(p.Dc(), id, kMargin, kMargin, IconBackground::Kept)) << "icon " << id;
        const RECT all{0, 0, static_cast<int16_t>(p.Width()), static_cast<int16_t>(p.Height())};
        const RECT square{kMargin, kMargin, static_cast<int16_t>(kMargin + size.cx),
                          static_cast<int16_t>(kMargin + size.cy)};
        const int inside = ChangedPixels(p, kRed, square);
        EXPECT_GT(inside, 0) << "icon " << id << " shows nothing";
        // The whole picture includes the square, so equal counts mean that no pixel in the margin
        // changed.
        EXPECT_EQ(ChangedPixels(p, kRed, all), inside) << "icon " << id << " draws outside its square";
    }
}

TEST(HostIcons, UnknownNumbersAreRefusedAndDrawNothing) {
    // Besides zero, a negative and the largest int16_t, these are the neighbours of the table's
    // ranges: 85 before 86, 143 and 149 around the gap between 142 and 150, and 154 after 153.
    for (int16_t id : {int16_t{0}, int16_t{-1}, int16_t{85}, int16_t{143}, int16_t{149}, int16_t{154}, int16_t{32767}}) {
        // Starts non-zero, so the checks prove that a refusal clears the size to 0 by 0.
        SIZE size{7, 7};
        EXPECT_FALSE(GetHostIconSize(id, &size)) << "icon " << id;
        EXPECT_EQ(size.cx, 0) << "icon " << id;
        EXPECT_EQ(size.cy, 0) << "icon " << id;
        MemoryPicture p(40, 40, kRed);
        EXPECT_FALSE(DrawHostIcon(p.Dc(), id, 2, 2, IconBackground::White)) << "icon " << id;
        EXPECT_EQ(ChangedPixels(p, kRed, RECT{0, 0, 40, 40}), 0) << "icon " << id;
    }
    EXPECT_FALSE(GetHostIconSize(0, nullptr));
    EXPECT_TRUE(GetHostIconSize(kArrowToolIcon, nullptr));
    EXPECT_FALSE(DrawHostIcon(0, kArrowToolIcon, 0, 0, IconBackground::Kept)) << "no DC";
}

TEST(HostIcons, WhiteBackgroundCoversTheSquareKeptBackgroundShowsThrough) {
    for (int16_t id : {kArrowToolIcon, kRectangleToolIcon, kTextPicture, kExchangeIcon, kLeftMarkerIcon, kTighterIcon}) {
        SIZE size{};
        ASSERT_TRUE(GetHostIconSize(id, &size));
        // Both pictures start red, so red left in the kept one marks the see-through pixels. There
        // the white one must be pure white; everywhere else the two must agree, so the background
        // choice leaves the ink alone.
        MemoryPicture white(size.cx, size.cy, kRed), kept(size.cx, size.cy, kRed);
        DrawHostIcon(white.Dc(), id, 0, 0, IconBackground::White);
        DrawHostIcon(kept.Dc(), id, 0, 0, IconBackground::Kept);
        int redKept = 0;
        for (int y = 0; y < size.cy; ++y) {
            for (int x = 0; x < size.cx; ++x) {
                EXPECT_NE(white.At(x, y), kRed) << "icon " << id << " at " << x << "," << y;
                if (kept.At(x, y) == kRed) {
                    ++redKept;
                    EXPECT_EQ(white.At(x, y), RGB(255, 255, 255)) << "icon " << id << " at " << x << "," << y;
                } else {
                    EXPECT_EQ(white.At(x, y), kept.At(x, y)) << "icon " << id << " ink at " << x << "," << y;
                }
            }
        }
        EXPECT_GT(redKept, 0) << "icon " << id << " has no see-through pixels";
    }
}

TEST(HostIcons, DrawingIsClippedAtTheDcsEdges) {
    // The scale's right frame column lands on column 0; nothing beyond it is drawn.
    MemoryPicture p(10, 10, kRed);
    // The scale is 30 by 100, so at x = -29 its column 29 lands on column 0, and at y = -50 its
    // rows 50 to 59 fill the ten rows of the picture. Column 1 must stay red even with a white
    // background.
    EXPECT_TRUE(DrawHostIcon(p.Dc(), kOpacityScaleIcon, -29, -50, IconBackground::White));
    for (int y = 0; y < 10; ++y) {
        EXPECT_EQ(p.At(0, y), RGB(0, 0, 0)) << "row " << y;
        EXPECT_EQ(p.At(1, y), kRed) << "row " << y;
    }
}

TEST(HostIcons, DrawsThroughAWindowsDcAtClientCoordinates) {
    WNDCLASS c{};
    c.lpfnWndProc = DefWindowProc;
    c.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    c.lpszClassName = "HostIconsTestWindow";
    RegisterClass(&c);
    // The 60 by 40 popup has room for the 16 by 16 icon at (10, 5). Standing at (200, 150) makes a
    // mix-up of screen and client coordinates show.
    const HWND window = CreateWindow("HostIconsTestWindow", "", WS_POPUP | WS_VISIBLE, 200, 150, 60, 40, 0, 0, 0, nullptr);
    ASSERT_NE(window, 0);
    // Paints the white class brush now, so the pixels that the icon leaves alone match the white
    // MemoryPicture below.
    UpdateWindow(window);
    MemoryPicture expected(16, 16);
    DrawHostIcon(expected.Dc(), kEyedropperToolIcon, 0, 0, IconBackground::Kept);
    const HDC dc = GetDC(window);
    EXPECT_TRUE(DrawHostIcon(dc, kEyedropperToolIcon, 10, 5, IconBackground::Kept));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) EXPECT_EQ(GetPixel(dc, 10 + x, 5 + y), expected.At(x, y)) << x << "," << y;
    ReleaseDC(window, dc);
    DestroyWindow(window);
}

TEST(HostIcons, AnObjectPictureCoversItsOwnShadow) {
    const int16_t objects[] = {95, 96, 97, 98, 99, 100, 113, 114, 115, 116, 117, 118};
    for (int16_t object : objects) {
        const int16_t shadow = static_cast<int16_t>(object + kShadowPictureStep);
        const int16_t soft = static_cast<int16_t>(object + 2 * kShadowPictureStep);
        // All four start white. overShadow gets the shadow first and the object second, the order
        // in which the object can hide it.
        MemoryPicture alone(24, 24), overShadow(24, 24), shadowOnly(24, 24), softOnly(24, 24);
        DrawHostIcon(alone.Dc(), object, 0, 0, IconBackground::Kept);
        DrawHostIcon(overShadow.Dc(), shadow, 0, 0, IconBackground::Kept);
        DrawHostIcon(overShadow.Dc(), object, 0, 0, IconBackground::Kept);
        DrawHostIcon(shadowOnly.Dc(), shadow, 0, 0, IconBackground::Kept);
        DrawHostIcon(softOnly.Dc(), soft, 0, 0, IconBackground::Kept);
        int softDiffers = 0;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x) {
                EXPECT_EQ(overShadow.At(x, y), alone.At(x, y)) << "object " << object << " at " << x << "," << y;
                const COLORREF s = shadowOnly.At(x, y);
                if (s != RGB(255, 255, 255)) {
                    EXPECT_EQ(GetRValue(s), GetGValue(s)) << "shadow " << shadow << " is grey";
                    // Stricter than the comparison above: a shadow pixel may lie only where the
                    // object itself is not white.
                    EXPECT_NE(alone.At(x, y), RGB(255, 255, 255)) << "shadow " << shadow << " outside its object";
                }
                softDiffers += softOnly.At(x, y) != s;
            }
        }
        EXPECT_GT(softDiffers, 0) << "soft shadow " << soft << " looks like the plain one";
    }
}

TEST(HostIcons, DisabledTrackingButtonsAreLighterCopies) {
    for (int16_t enabled : {kTighterIcon, kLooserIcon, kTighterVerticalIcon, kLooserVerticalIcon}) {
        MemoryPicture on(10, 9), off(10, 9);
        DrawHostIcon(on.Dc(), enabled, 0, 0, IconBackground::White);
        DrawHostIcon(off.Dc(), static_cast<int16_t>(enabled + 1), 0, 0, IconBackground::White);
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 10; ++x) {
                const bool ink = on.At(x, y) != RGB(255, 255, 255);
                EXPECT_EQ(off.At(x, y) != RGB(255, 255, 255), ink) << "icon " << enabled + 1 << " at " << x << "," << y;
                if (ink) {
                    EXPECT_GT(GetRValue(off.At(x, y)), GetRValue(on.At(x, y))) << "icon " << enabled + 1;
                }
            }
        }
    }
}

TEST(HostIcons, IconsOfDifferentMeaningLookDifferent) {
    // Same-sized icons that stand for different things must not share a picture.
    const std::vector<std::vector<int16_t>> groups = {
        {87, 88, 89, 90, 91, 92, 93, 94}, {139, 140, 141, 142, 150, 151, 152, 153}, {132, 133}, {137, 138}, {135, 136}};
    for (const auto& group : groups) {
        std::vector<std::vector<COLORREF>> pictures;
        for (int16_t id : group) {
            SIZE size{};
            GetHostIconSize(id, &size);
            MemoryPicture p(size.cx, size.cy);
            DrawHostIcon(p.Dc(), id, 0, 0, IconBackground::White);
            std::vector<COLORREF> pixels;
            for (int y = 0; y < size.cy; ++y)
                for (int x = 0; x < size.cx; ++x) pixels.push_back(p.At(x, y));
            // Each picture is compared with all earlier ones of its group, so a group of eight
            // makes 28 comparisons and each pair is met once.
            for (size_t i = 0; i < pictures.size(); ++i)
                EXPECT_NE(pictures[i], pixels) << "icons " << group[i] << " and " << id << " are the same";
            pictures.push_back(std::move(pixels));
        }
    }
}

TEST(HostIcons, OpacityScaleRunsFromOpaqueAtTheTopToClearAtTheBottom) {
    MemoryPicture colour(30, 100), dithered(30, 100);
    DrawHostIcon(colour.Dc(), kOpacityScaleIcon, 0, 0, IconBackground::White);
    DrawHostIcon(dithered.Dc(), kOpacityScaleDitheredIcon, 0, 0, IconBackground::White);
    // Sums the darkness of the 28 columns between the outer two, from 0 for a white row to 28 *
    // 255 = 7140 for a black one.
    auto inkOfRow = [](const MemoryPicture& p, int y) {
        int ink = 0;
        for (int x = 1; x < 29; ++x) ink += 255 - GetRValue(p.At(x, y));
        return ink;
    };
    for (const MemoryPicture* p : {&colour, &dithered}) {
        // Rows 2, 50 and 97 stay clear of the top and bottom edges; ink must fall strictly from
        // each to the next, though rows between them are not compared.
        EXPECT_GT(inkOfRow(*p, 2), inkOfRow(*p, 50));
        EXPECT_GT(inkOfRow(*p, 50), inkOfRow(*p, 97));
    }
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 30; ++x) {
            // ASSERT stops at the first pixel of another colour rather than reporting up to 3000
            // of them.
            const COLORREF c = dithered.At(x, y);
            ASSERT_TRUE(c == RGB(0, 0, 0) || c == RGB(255, 255, 255)) << "dithered scale at " << x << "," << y;
        }
}

}  // namespace
