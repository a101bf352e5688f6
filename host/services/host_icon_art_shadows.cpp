// Host icon art for the shadow panel: one picture per kind of object, its
// shadow (the same silhouette in grey, so the object drawn over it at no
// offset covers it exactly) and its soft shadow (the silhouette blurred).
// Object pictures are 95 to 100 and 113 to 118; shadows are + 6, soft
// shadows + 12.
#include "services/host_icon_art.h"
#include "host/icons.h"

namespace hosticons {
namespace {

constexpr int kSize = kShadowPictureSize;
constexpr int kSoftRadius = 1;
constexpr Argb kSoftShadowGrey = 0xFF606060;
constexpr double kFrameWidth = 2;

Shape LetterA(double left, double top, double scale) {
    // A bold sans-serif capital on a 20-unit grid, its counter cut out.
    auto at = [=](double x, double y) { return FPoint{left + x * scale, top + y * scale}; };
    Shape outer = PolygonShape({at(0, 19), at(7.5, 0), at(12.5, 0), at(20, 19), at(15, 19), at(13.5, 15), at(6.5, 15),
                                at(5, 19)});
    Shape counter = PolygonShape({at(7.8, 11), at(10, 4.5), at(12.2, 11)});
    return Minus(std::move(outer), std::move(counter));
}

Shape Rectangle() { return RectShape(3, 5, 21, 19); }
Shape RoundedRectangle() { return RoundRectShape(3, 5, 21, 19, 5); }
Shape Oval() { return EllipseShape(3, 5, 21, 19); }
Shape Peaks() { return PolygonShape({{3, 20}, {3, 11}, {9, 5}, {14, 10}, {20, 4}, {20, 20}}); }

Canvas Picture(const Shape& shape) {
    Canvas c(kSize, kSize);
    c.Fill(shape, kBlack);
    return c;
}

Canvas AnimatedText() {
    // The letter with motion streaks trailing at its left.
    Canvas c(kSize, kSize);
    c.Fill(LetterA(7, 4, 0.8), kBlack);
    for (double y : {8.0, 12.0, 16.0}) c.Fill(RectShape(1, y, 6 - (y == 12.0 ? 0 : 2), y + 1.5), kBlack);
    return c;
}

std::optional<Canvas> ObjectPicture(int16_t id) {
    switch (id) {
        case kLinePicture: return Picture(SegmentShape({4, 20}, {20, 4}, 2.5));
        case kTextPicture: return Picture(LetterA(2, 3, 1.0));
        case kFilledRectanglePicture: return Picture(Rectangle());
        case kFilledPolygonPicture: return Picture(Peaks());
        case kFilledRoundRectPicture: return Picture(RoundedRectangle());
        case kFilledOvalPicture: return Picture(Oval());
        case kAnimatedTextPicture: return AnimatedText();
        case kWideLinePicture: return Picture(SegmentShape({5, 19}, {19, 5}, 5));
        case kFramedRectanglePicture: return Picture(OutlineOf(Rectangle(), kFrameWidth));
        case kFramedPolygonPicture: return Picture(OutlineOf(Peaks(), kFrameWidth));
        case kFramedRoundRectPicture: return Picture(OutlineOf(RoundedRectangle(), kFrameWidth));
        case kFramedOvalPicture: return Picture(OutlineOf(Oval(), kFrameWidth));
        default: return std::nullopt;
    }
}

bool IsObjectPicture(int16_t id) {
    return (id >= kLinePicture && id <= kFilledOvalPicture) || (id >= kAnimatedTextPicture && id <= kFramedOvalPicture);
}

}  // namespace

std::optional<Canvas> ShadowPictureArt(int16_t id) {
    if (IsObjectPicture(id)) return ObjectPicture(id);
    if (IsObjectPicture(static_cast<int16_t>(id - kShadowPictureStep)))
        return ObjectPicture(static_cast<int16_t>(id - kShadowPictureStep))->Silhouette(kShadowGrey);
    if (IsObjectPicture(static_cast<int16_t>(id - 2 * kShadowPictureStep)))
        return ObjectPicture(static_cast<int16_t>(id - 2 * kShadowPictureStep))->SoftSilhouette(kSoftShadowGrey, kSoftRadius);
    return std::nullopt;
}

}  // namespace hosticons
