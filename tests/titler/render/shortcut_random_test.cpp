// Random sequences of objects of every renderer type, shadow style, pen,
// mapping and position, drawn one after another into one mask and frame:
// the frame is the same, byte for byte, with the renderers' shortcuts
// (reading the mask bitmap in place, sweeping solid shadows, passing over
// what is known to be empty or covered, storing what translucent runs over
// untouched background blend to) taken and skipped, drawn one by one, over a
// pending background or as a title.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "document/title_format.h"
#include "render/object_walk.h"
#include "render/pending_background.h"
#include "render_fixture_support.h"

namespace render_test {
namespace {

constexpr int kW = 40;
constexpr int kH = 30;
constexpr uint32_t kFill = 0x1F2A4B6C;
constexpr uint32_t kUnwritten = 0x5A5A5A5A;   // what a pending background has not reached

struct Scene {
    std::vector<RecordBuilder> records;
    std::vector<uint8_t> draft;
    RECT title{0, 0, kW, kH};
    int frameWidth = kW, frameHeight = kH;
    bool alwaysMapped = false;   // as XGETVIDEO maps, even at the title's own size
    std::string description;

    bool Mapped() const { return alwaysMapped || title.right != frameWidth || title.bottom != frameHeight; }
};

Scene RandomScene(std::mt19937& rng) {
    auto Int = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Scene scene;
    const int titleSizes[][2] = {{kW, kH}, {kW / 2, kH / 3}, {kW * 2, kH * 2}, {13, 29}};
    const int* size = titleSizes[Int(0, 3)];
    scene.title = RECT{0, 0, static_cast<int16_t>(size[0]), static_cast<int16_t>(size[1])};
    std::ostringstream text;
    text << "title " << size[0] << "x" << size[1];
    const int count = Int(1, 5);
    for (int k = 0; k < count; ++k) {
        const auto type = static_cast<int16_t>(Int(3, 11));
        RecordBuilder record(type);
        text << " | type " << type;
        if (title::IsPolygonType(type)) {
            std::vector<POINT> points;
            const int n = Int(1, 7);
            for (int p = 0; p < n; ++p)
                points.push_back(POINT{static_cast<int16_t>(Int(-15, size[0] + 15)),
                                       static_cast<int16_t>(Int(-15, size[1] + 15))});
            record.Points(points);
            if (Int(0, 1) == 1) record.Smooth();
            text << " points " << n;
        } else {
            const int l = Int(-25, size[0] + 5), t = Int(-25, size[1] + 5);
            const RECT bounds{static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(l + Int(-5, 40)),
                              static_cast<int16_t>(t + Int(-5, 30))};
            record.Bounds(bounds);
            text << " bounds " << DescribeRect(bounds);
        }
        const auto penX = static_cast<int16_t>(Int(0, 9)), penY = static_cast<int16_t>(Int(0, 9));
        record.Pen(penX, penY);
        // Offsets up to 12 make long solid sweeps; both signs, either axis longer.
        const auto dx = static_cast<int16_t>(Int(-12, 12)), dy = static_cast<int16_t>(Int(-12, 12));
        const auto style = static_cast<int16_t>(Int(0, 3));
        record.Shadow(dx, dy, style);
        if (Int(0, 3) == 0) {
            // One translucent colour: its full runs over untouched background blend to one word.
            const auto transparency = static_cast<int16_t>(Int(0, 4) * 25);
            record.ObjectPaint(SolidPaint(0x0030C0F0, transparency));
            text << " solid " << transparency;
        } else {
            record.ObjectPaint(MakePaint(Stop{0x00FFFFFF, 0x00FFFFFF, static_cast<int16_t>(Int(0, 1) * 30)},
                                         Stop{0x000000FF, 0x000000FF, 40}, static_cast<int16_t>(1 << Int(0, 7))));
        }
        record.ShadowPaint(SolidPaint(0x00808080, static_cast<int16_t>(Int(0, 2) * 50)));
        const auto draft = static_cast<uint8_t>(Int(0, 5) == 0);
        text << " pen " << penX << "," << penY << " shadow " << dx << "," << dy << " style " << style << " draft "
             << int{draft};
        scene.records.push_back(std::move(record));
        scene.draft.push_back(draft);
    }
    scene.description = text.str();
    return scene;
}

// Framed rectangles, rounded rectangles and ovals whose pen is wider than
// their box, so the pen fills them and the figure reaches past the box, with
// solid shadows up and to the left (and now and then any other way).
Scene DegenerateFramedScene(std::mt19937& rng) {
    auto Int = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Scene scene;
    const int titleSizes[][2] = {{kW, kH}, {kW / 2, kH / 3}, {kW * 2, kH * 2}};
    const int* size = titleSizes[Int(0, 2)];
    scene.title = RECT{0, 0, static_cast<int16_t>(size[0]), static_cast<int16_t>(size[1])};
    std::ostringstream text;
    text << "title " << size[0] << "x" << size[1];
    static const int16_t kFramed[] = {4, 6, 8};
    const int count = Int(1, 3);
    for (int k = 0; k < count; ++k) {
        const int16_t type = kFramed[Int(0, 2)];
        RecordBuilder record(type);
        const auto penX = static_cast<int16_t>(Int(2, 12)), penY = static_cast<int16_t>(Int(2, 12));
        const int l = Int(-5, size[0]), t = Int(-5, size[1]);
        const RECT bounds{static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(l + Int(0, penX - 1)),
                          static_cast<int16_t>(t + Int(0, penY - 1))};
        record.Bounds(bounds);
        record.Pen(penX, penY);
        const bool upLeft = Int(0, 3) != 0;
        const auto dx = static_cast<int16_t>(upLeft ? -Int(1, 12) : Int(-12, 12));
        const auto dy = static_cast<int16_t>(upLeft ? -Int(1, 12) : Int(-12, 12));
        const auto style = static_cast<int16_t>(Int(0, 3) == 0 ? Int(0, 3) : title::kShadowSolid);
        record.Shadow(dx, dy, style);
        record.ObjectPaint(SolidPaint(0x0030C0F0, static_cast<int16_t>(Int(0, 2) * 40)));
        record.ShadowPaint(SolidPaint(0x00808080, static_cast<int16_t>(Int(0, 1) * 50)));
        text << " | type " << type << " bounds " << DescribeRect(bounds) << " pen " << penX << "," << penY
             << " shadow " << dx << "," << dy << " style " << style;
        scene.records.push_back(std::move(record));
        scene.draft.push_back(0);
    }
    scene.description = text.str();
    return scene;
}

// Framed shapes of 1 to 8 title pixels with pens of 2 to 64, at the frame's
// edges and partly past them, mapped to outputs of 1 to 3 times the title's
// size as XGETVIDEO maps them, with solid shadows up and to the left that
// reach the frame's top or left edge or pass it.
Scene EdgeDegenerateScene(std::mt19937& rng) {
    auto Int = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Scene scene;
    const int titleW = Int(8, 40), titleH = Int(6, 30);
    scene.title = RECT{0, 0, static_cast<int16_t>(titleW), static_cast<int16_t>(titleH)};
    const int scale100 = Int(100, 300);
    scene.frameWidth = std::max(1, titleW * scale100 / 100 + Int(-1, 1));
    scene.frameHeight = std::max(1, titleH * scale100 / 100 + Int(-1, 1));
    scene.alwaysMapped = true;
    std::ostringstream text;
    text << "title " << titleW << "x" << titleH << " frame " << scene.frameWidth << "x" << scene.frameHeight;
    static const int16_t kFramed[] = {4, 6, 8};
    const int count = Int(1, 2);
    for (int k = 0; k < count; ++k) {
        const int16_t type = kFramed[Int(0, 2)];
        RecordBuilder record(type);
        const int w = Int(1, 8), h = Int(1, 8);
        // Near the right or bottom edge, across it, or anywhere.
        const int where = Int(0, 3);
        const int l = where == 1 ? titleW - Int(-2, w + 3) : Int(-w - 2, titleW);
        const int t = where == 2 ? titleH - Int(-2, h + 3) : where == 3 ? titleH - h : Int(-h - 2, titleH);
        const RECT bounds{static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(l + w),
                          static_cast<int16_t>(t + h)};
        const auto penX = static_cast<int16_t>(Int(2, 64));
        const auto penY = static_cast<int16_t>(Int(0, 1) == 0 ? penX : Int(2, 64));
        record.Bounds(bounds);
        record.Pen(penX, penY);
        // Up to the frame's top-left corner, a little short of it, or past it.
        const int reachX = std::max(l, 1) + Int(-1, 2), reachY = std::max(t, 1) + Int(-1, 2);
        const auto dx = static_cast<int16_t>(Int(0, 2) == 0 ? -Int(1, 12) : -std::max(reachX, 1));
        const auto dy = static_cast<int16_t>(Int(0, 2) == 0 ? -Int(1, 12) : -std::max(reachY, 1));
        record.Shadow(dx, dy, title::kShadowSolid);
        record.ObjectPaint(SolidPaint(0x0030C0F0, static_cast<int16_t>(Int(0, 2) * 40)));
        record.ShadowPaint(SolidPaint(0x00808080, static_cast<int16_t>(Int(0, 1) * 50)));
        text << " | type " << type << " bounds " << DescribeRect(bounds) << " pen " << penX << "," << penY
             << " shadow " << dx << "," << dy;
        scene.records.push_back(std::move(record));
        scene.draft.push_back(0);
    }
    scene.description = text.str();
    return scene;
}

// Framed ovals, rectangles and rounded rectangles tens to hundreds of pixels
// across, long one way, under pens up to half their shorter side, inside a
// frame large enough to hold their holes: the cells passed over as empty
// inside a frame must be so.
Scene LargeFramedScene(std::mt19937& rng) {
    auto Int = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Scene scene;
    scene.frameWidth = 320;
    scene.frameHeight = 200;
    scene.title = RECT{0, 0, 320, 200};
    std::ostringstream text;
    text << "title 320x200";
    static const int16_t kFramed[] = {4, 6, 8, 8};
    const int count = Int(1, 2);
    for (int k = 0; k < count; ++k) {
        const int16_t type = kFramed[Int(0, 3)];
        RecordBuilder record(type);
        const int w = Int(20, 310), h = Int(20, 190);
        const int l = Int(-10, 320 - w + 10), t = Int(-10, 200 - h + 10);
        const RECT bounds{static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(l + w),
                          static_cast<int16_t>(t + h)};
        const auto pen = static_cast<int16_t>(Int(1, std::min(w, h) / 2));
        record.Bounds(bounds);
        record.Pen(pen, pen);
        const auto style = static_cast<int16_t>(Int(0, 2) == 0 ? title::kShadowSingle : -1);
        if (style >= 0) record.Shadow(static_cast<int16_t>(Int(-6, 6)), static_cast<int16_t>(Int(-6, 6)), style);
        record.ObjectPaint(SolidPaint(0x0030C0F0, static_cast<int16_t>(Int(0, 1) * 40)));
        record.ShadowPaint(SolidPaint(0x00808080));
        text << " | type " << type << " bounds " << DescribeRect(bounds) << " pen " << pen;
        scene.records.push_back(std::move(record));
        scene.draft.push_back(0);
    }
    scene.description = text.str();
    return scene;
}

// One or two framed or filled figures, each of the type and bounds `figure`
// draws, under a pen of 2-400 pixels (as wide as high, or not) with a solid
// shadow of the offset `offset` draws, and their paints.
template <typename Figure, typename Offset>
Scene WidePenShadowScene(std::mt19937& rng, Figure figure, Offset offset) {
    auto Int = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Scene scene;
    std::ostringstream text;
    text << "title " << kW << "x" << kH;
    const int count = Int(1, 2);
    for (int k = 0; k < count; ++k) {
        const auto [type, bounds] = figure();
        RecordBuilder record(type);
        const auto pen = static_cast<int16_t>(Int(2, 400));
        record.Bounds(bounds);
        record.Pen(pen, static_cast<int16_t>(Int(0, 1) == 0 ? pen : Int(2, 400)));
        const POINT shadow = offset();
        const auto dx = static_cast<int16_t>(shadow.x), dy = static_cast<int16_t>(shadow.y);
        record.Shadow(dx, dy, title::kShadowSolid);
        record.ObjectPaint(SolidPaint(0x0030C0F0, static_cast<int16_t>(Int(0, 2) * 40)));
        record.ShadowPaint(SolidPaint(0x00808080, static_cast<int16_t>(Int(0, 1) * 50)));
        text << " | type " << type << " bounds " << DescribeRect(bounds) << " pen " << pen << " shadow " << dx << ","
             << dy;
        scene.records.push_back(std::move(record));
        scene.draft.push_back(0);
    }
    scene.description = text.str();
    return scene;
}

// Framed and filled figures thousands of pixels across, some past the
// 16-bit limits once in the mask, with pens hundreds of pixels wide and
// solid shadows of hundreds of copies: most of each copy lies far outside
// the frame.
Scene HugeFramedScene(std::mt19937& rng) {
    auto Int = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    static const int16_t kTypes[] = {4, 6, 8, 8, 9};
    return WidePenShadowScene(rng, [&] {
        const int16_t type = kTypes[Int(0, 4)];
        const int reach = Int(0, 1) == 0 ? 2000 : 12000;
        const int l = Int(-reach, kW), t = Int(-reach, kH);
        const RECT bounds{static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(Int(0, kW + reach / 4)),
                          static_cast<int16_t>(Int(0, kH + reach / 4))};
        return std::pair{type, bounds};
    }, [&] {
        const auto dx = static_cast<int16_t>(Int(-150, 150)), dy = static_cast<int16_t>(Int(-150, 150));
        return POINT{dx, dy};
    });
}

// Framed and filled figures reaching far past the 16-bit limits once in
// the mask, whose outlines the GDI wraps back over the frame, with pens
// hundreds of pixels wide and long solid shadows: many copies cover the
// whole mask, or all of it but a few pixels, so the copies left are clipped
// or passed over.
Scene WrappedFramedScene(std::mt19937& rng) {
    auto Int = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    static const int16_t kTypes[] = {4, 5, 6, 7, 8, 8, 9};
    return WidePenShadowScene(rng, [&] {
        const int16_t type = kTypes[Int(0, 6)];
        const RECT bounds{static_cast<int16_t>(Int(-30000, -5000)), static_cast<int16_t>(Int(-30000, -5000)),
                          static_cast<int16_t>(Int(0, kW + 4000)), static_cast<int16_t>(Int(0, kH + 4000))};
        return std::pair{type, bounds};
    }, [&] {
        const bool upLeft = Int(0, 2) != 0;
        const auto dx = static_cast<int16_t>(upLeft ? -Int(20, 150) : Int(-150, 150));
        const auto dy = static_cast<int16_t>(upLeft ? -Int(20, 150) : Int(-150, 150));
        return POINT{dx, dy};
    });
}

// Each object by its renderer, in order, over `pending` when given.
void DrawEach(const Scene& scene, RenderTarget& target, render::PendingBackground* pending) {
    for (size_t k = 0; k < scene.records.size(); ++k) {
        RenderContext context = target.Context(scene.records[k].data());
        context.draft = scene.draft[k];
        context.pendingBackground = pending;
        switch (title::ReadShort(scene.records[k].data() + title::kObjType)) {
            case 3: RenderLine(context); break;
            case 10:
            case 11: RenderPolygon(context); break;
            default: RenderShape(context); break;
        }
    }
}

TestFrame Drawn(const Scene& scene, render::RenderShortcuts mode) {
    const ShortcutsScope scope(mode);
    RenderTarget target(scene.frameWidth, scene.frameHeight, kFill);
    if (scene.Mapped()) target.MapFrom(scene.title);
    DrawEach(scene, target, nullptr);
    return TestFrame(target.frame());
}

// The same objects over a frame whose background is still pending, as an
// import draws them: rows get the background as objects reach them and the
// rest at the end.
TestFrame DrawnOverAPendingBackground(const Scene& scene, render::RenderShortcuts mode) {
    const ShortcutsScope scope(mode);
    RenderTarget target(scene.frameWidth, scene.frameHeight, kUnwritten);
    if (scene.Mapped()) target.MapFrom(scene.title);
    render::PendingBackground pending(target.frame().handle(), kFill);
    DrawEach(scene, target, &pending);
    pending.Finish();
    return TestFrame(target.frame());
}

// The same objects as one title, drawn through the object walk.
TestFrame DrawnByTheWalk(const Scene& scene, render::RenderShortcuts mode) {
    const ShortcutsScope scope(mode);
    RenderTarget target(scene.frameWidth, scene.frameHeight, kFill);
    if (scene.Mapped()) target.MapFrom(scene.title);
    std::vector<uint8_t> title(title::kHeaderSize);
    title::WriteShort(title.data() + title::kHdrObjectCount, static_cast<int16_t>(scene.records.size()));
    for (const RecordBuilder& record : scene.records) {
        const int32_t length = title::ReadLong(record.data() + title::kObjLength);
        title.insert(title.end(), record.data(), record.data() + length);
    }
    RenderTitleObjects(title.data(), static_cast<int32_t>(title.size()), target.Context(nullptr), TitleRenderers());
    return TestFrame(target.frame());
}

// 500 random scenes drawn by `draw` with the shortcuts taken and skipped.
void ExpectTheSameFrameEitherWay(uint32_t seed, TestFrame (*draw)(const Scene&, render::RenderShortcuts),
                                 Scene (*make)(std::mt19937&) = RandomScene, int scenes = 500) {
    std::mt19937 rng(seed);
    for (int i = 0; i < scenes; ++i) {
        const Scene scene = make(rng);
        const TestFrame quick = draw(scene, render::RenderShortcuts::Taken);
        const TestFrame literal = draw(scene, render::RenderShortcuts::Skipped);
        ASSERT_EQ(FirstDifference(quick, literal), "") << "case " << i << ": " << scene.description;
    }
}

TEST(RenderShortcuts, RandomSequencesDrawTheSameFrameEitherWay) { ExpectTheSameFrameEitherWay(9091, Drawn); }

TEST(RenderShortcuts, RandomSequencesOverAPendingBackgroundDrawTheSameFrameEitherWay) {
    ExpectTheSameFrameEitherWay(6061, DrawnOverAPendingBackground);
}

TEST(RenderShortcuts, RandomTitlesThroughTheWalkDrawTheSameFrameEitherWay) {
    ExpectTheSameFrameEitherWay(5150, DrawnByTheWalk);
}

TEST(RenderShortcuts, FramedShapesNarrowerThanTheirPenDrawTheSameFrameEitherWay) {
    ExpectTheSameFrameEitherWay(3311, Drawn, DegenerateFramedScene);
    ExpectTheSameFrameEitherWay(3312, DrawnOverAPendingBackground, DegenerateFramedScene);
}

TEST(RenderShortcuts, SmallShapesWithWidePensAtTheFrameEdgesDrawTheSameFrameEitherWay) {
    ExpectTheSameFrameEitherWay(7203, Drawn, EdgeDegenerateScene, 1500);
    ExpectTheSameFrameEitherWay(7204, DrawnByTheWalk, EdgeDegenerateScene, 500);
    ExpectTheSameFrameEitherWay(7205, DrawnOverAPendingBackground, EdgeDegenerateScene, 500);
}

TEST(RenderShortcuts, LargeFramedFiguresDrawTheSameFrameEitherWay) {
    ExpectTheSameFrameEitherWay(8311, Drawn, LargeFramedScene, 150);
}

TEST(RenderShortcuts, HugeWidePenFiguresWithLongSolidShadowsDrawTheSameFrameEitherWay) {
    ExpectTheSameFrameEitherWay(4127, Drawn, HugeFramedScene, 60);
}

TEST(RenderShortcuts, FiguresWrappedPastTheSixteenBitLimitsWithLongSolidShadowsDrawTheSameFrameEitherWay) {
    ExpectTheSameFrameEitherWay(8808, Drawn, WrappedFramedScene, 60);
    ExpectTheSameFrameEitherWay(8809, DrawnOverAPendingBackground, WrappedFramedScene, 20);
}

}  // namespace
}  // namespace render_test
