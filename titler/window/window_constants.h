// Names of the Title window's fixed numbers: class, control and layout item
// ids, colours and scrolling steps.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace title {

inline constexpr char kTitleClassName[] = "VTTitle";
inline constexpr char kHelpMessageName[] = "RUVOVAROVEDU";

// Style bits of the Title window beyond the named ones.
constexpr DWORD kTitleWindowLowStyle = 0x0004;
// Where and how large the window is made before its real size is known.
constexpr int kCreateX = 150;
constexpr int kCreateY = 10;
constexpr int kCreateWidth = 150;
constexpr int kCreateHeight = 10;

constexpr int kHorizontalBarId = 50;
constexpr int kVerticalBarId = 51;

// Layout template 100 and the items the window reads from it.
constexpr int16_t kPaletteTemplate = 100;
constexpr int16_t kTemplateFont = 1;
constexpr int kPenSliderItem = 2;
constexpr int kShadowPanelItem = 4;
constexpr int kFirstToolCellItem = 8;
constexpr int kPaletteEdgeItem = 37;
constexpr int kShadowSwatchItem = 24;
constexpr int kObjectSwatchItem = 25;
constexpr int kFirstOpacityItem = 16;
constexpr int kLastOpacityItem = 18;
constexpr int16_t kPaletteRectBottom = 20000;

// Content the window always leaves room for beside the palette.
constexpr int kMinimumContentWidth = 160;
// The host window record's minimum height.
constexpr int kMinimumHostRecordHeight = 328;
constexpr int kMaximumWindowSize = 32767;

constexpr int kScrollLine = 8;
constexpr COLORREF kSurroundGrey = 0x00C0C0C0;

// The caption clicked with the right button asks for the display options.
constexpr int32_t kOptionsCommand = 579;
constexpr int32_t kMenuCommandCode = 13;

// XMESSAGE code a Title window sends its siblings after a change.
constexpr int32_t kTitleChangedCode = 19000;

// Resources.
constexpr int32_t kHelpTableId = 1000;
constexpr int16_t kOutOfMemoryText = 19011;
constexpr int16_t kMissingFontsText = 19012;
constexpr int16_t kStringList = 19000;

}  // namespace title
