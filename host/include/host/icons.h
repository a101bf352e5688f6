// The host's icons: small pictures by number that the plug-in draws into
// its palette and popups. The host owns their images; what the plug-in
// relies on is the numbers and the sizes below.
//
//   86          pen-width wedge over the slider             33 × 4
//   87 to 94    tool cells: arrow, eyedropper, line, text,
//               rectangle, polygon, rounded rectangle, oval  16 × 16
//   95 to 130   shadow panel pictures (object, + 6 its
//               shadow, + 12 its soft shadow)                24 × 24
//   131         paint exchange arrow                         10 × 10
//   132, 133    start and end opacity marks                   4 × 7
//   134         opacity link                                  7 × 4
//   135, 136    opacity scale (more than 8 bits per pixel,
//               and dithered for fewer)                      30 × 100
//   137, 138    left and right scale markers                  5 × 9
//   139 to 142  tighter, tighter disabled, looser, looser
//               disabled (horizontal text)                   10 × 9
//   150 to 153  the same for vertical text                   10 × 9
#pragma once

#include <cstdint>

#include "platform/types.h"

constexpr int16_t kPenWidthIcon = 86;
constexpr int16_t kArrowToolIcon = 87;
constexpr int16_t kEyedropperToolIcon = 88;
constexpr int16_t kLineToolIcon = 89;
constexpr int16_t kTextToolIcon = 90;
constexpr int16_t kRectangleToolIcon = 91;
constexpr int16_t kPolygonToolIcon = 92;
constexpr int16_t kRoundRectToolIcon = 93;
constexpr int16_t kOvalToolIcon = 94;

// Object pictures of the shadow panel; the shadow of picture n is
// n + kShadowPictureStep, its soft shadow n + 2 × kShadowPictureStep.
constexpr int16_t kLinePicture = 95;
constexpr int16_t kTextPicture = 96;
constexpr int16_t kFilledRectanglePicture = 97;
constexpr int16_t kFilledPolygonPicture = 98;
constexpr int16_t kFilledRoundRectPicture = 99;
constexpr int16_t kFilledOvalPicture = 100;
constexpr int16_t kAnimatedTextPicture = 113;
constexpr int16_t kWideLinePicture = 114;
constexpr int16_t kFramedRectanglePicture = 115;
constexpr int16_t kFramedPolygonPicture = 116;
constexpr int16_t kFramedRoundRectPicture = 117;
constexpr int16_t kFramedOvalPicture = 118;
constexpr int16_t kShadowPictureStep = 6;
constexpr int16_t kFirstShadowPanelIcon = 95;
constexpr int16_t kLastShadowPanelIcon = 130;

constexpr int16_t kExchangeIcon = 131;
constexpr int16_t kStartOpacityIcon = 132;
constexpr int16_t kEndOpacityIcon = 133;
constexpr int16_t kOpacityLinkIcon = 134;
constexpr int16_t kOpacityScaleIcon = 135;
constexpr int16_t kOpacityScaleDitheredIcon = 136;
constexpr int16_t kLeftMarkerIcon = 137;
constexpr int16_t kRightMarkerIcon = 138;
// Each tracking button's disabled look is the number after it.
constexpr int16_t kTighterIcon = 139;
constexpr int16_t kLooserIcon = 141;
constexpr int16_t kTighterVerticalIcon = 150;
constexpr int16_t kLooserVerticalIcon = 152;

constexpr int kToolIconSize = 16;
constexpr int kShadowPictureSize = 24;
constexpr int kPenWidthIconWidth = 33;
constexpr int kPenWidthIconHeight = 4;
constexpr int kOpacityScaleIconWidth = 30;
constexpr int kOpacityScaleIconHeight = 100;
constexpr int kTrackingIconWidth = 10;
constexpr int kTrackingIconHeight = 9;

// How an icon meets what is under it: on a white square of its size, or
// with the pixels outside its picture left as they are (and soft edges
// blended with them). These are the values of the icon flag callers pass:
// flag 0 is White, flag 1 is Kept.
enum class IconBackground : int16_t { White = 0, Kept = 1 };

// Draws icon `id` with its top-left corner at (x, y) of the DC, clipped as
// the DC clips. FALSE, drawing nothing, for a number the host has no icon of.
BOOL DrawHostIcon(HDC dc, int16_t id, int16_t x, int16_t y, IconBackground background);
// The icon's width and height; FALSE and (0, 0) for an unknown number.
BOOL GetHostIconSize(int16_t id, SIZE* size);
