// The colour controls' fixed numbers in one place: the palette items they
// own, their strings and message templates, the popup's templates, and the
// transparency scale.
#pragma once

#include <cstddef>
#include <cstdint>

namespace title {

// Palette items of the colour area (layout template 100).
constexpr int16_t kStartOpacityItem = 16;
constexpr int16_t kEndOpacityItem = 17;
constexpr int16_t kOpacityLinkItem = 18;
constexpr int16_t kStartBoxItem = 19;
constexpr int16_t kEndBoxItem = 20;
constexpr int16_t kGradientPreviewItem = 21;
constexpr int16_t kGradientDialItem = 22;
constexpr int16_t kGradientArrowsItem = 23;
constexpr int16_t kShadowSwatch = 24;
constexpr int16_t kObjectSwatch = 25;
constexpr int16_t kExchangeItem = 26;
constexpr int16_t kGradientPanelItem = 27;
constexpr int16_t kColourAreaTopItem = 39;
constexpr int16_t kColourAreaBottomItem = 40;
constexpr int16_t kShadowSeparatorItem = 42;

// Strings of the string list (string 10000 + n).
constexpr int16_t kClearString = 10;              // "Clear"
constexpr int16_t kOpacityString = 11;            // "Opacity"
constexpr int16_t kStartClearString = 12;         // "clr"
constexpr int16_t kEndClearString = 13;           // "clr"
constexpr int16_t kChooseColourString = 18;       // "Choose a color:"
constexpr int16_t kChooseStartColourString = 20;  // "Choose a gradient start color:"
constexpr int16_t kChooseEndColourString = 21;    // "Choose a gradient end color:"
constexpr size_t kStringBufferSize = 256;         // GetIndexedString's buffer

// Message templates.
constexpr int16_t kNoShadowText = 19002;      // "No shadow"
constexpr int16_t kShadowOffsetText = 19003;  // "^0 x ^1"
constexpr int16_t kPercentText = 19004;       // "^0%%"

// The opacity popup's layout templates.
constexpr int16_t kStartPopupTemplate = 102;
constexpr int16_t kBothPopupTemplate = 103;
constexpr int16_t kEndPopupTemplate = 104;

// Transparency: 0 opaque to 100 clear; the scale chooses up to 99.
constexpr int16_t kClearTransparency = 100;
constexpr int16_t kHighestScaleTransparency = 99;
// The link's popup opens here when the two stops differ.
constexpr int16_t kLinkedOpenTransparency = 50;

}  // namespace title
