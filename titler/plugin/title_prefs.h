// TitlePrefs: the 149 bytes of preferences the host keeps for the plug-in
// (file type "Ttl1", list 19000), carrying the last window's settings to
// the next title. Fetched with HostDispatch 114, stored with 113.
#pragma once

#include <array>
#include <cstdint>

#include "platform/types.h"
#include "window/title_window_record.h"

namespace title {

constexpr int32_t kPrefsSize = 149;
constexpr int16_t kPrefsVersion = 3;
constexpr int16_t kPrefsListNumber = 19000;

// Byte offsets of the fields.
constexpr int kPrefVersion = 0;
constexpr int kPrefWidth = 2;
constexpr int kPrefHeight = 4;
constexpr int kPrefBackground = 6;
constexpr int kPrefSafeBackground = 10;
constexpr int kPrefReserved = 14;
constexpr int kPrefTransparent = 16;
constexpr int kPrefShowSafeTitles = 17;
constexpr int kPrefSafeColors = 18;
constexpr int kPrefFreeAspect = 19;
constexpr int kPrefShadowPaint = 20;
constexpr int kPrefObjectPaint = 42;
constexpr int kPrefEditedPaint = 64;
constexpr int kPrefPenWidth = 66;
constexpr int kPrefPenHeight = 68;
constexpr int kPrefFontName = 70;
constexpr int kPrefJustification = 134;
constexpr int kPrefFontSize = 136;
constexpr int kPrefTextStyle = 138;
constexpr int kPrefOrientation = 139;
constexpr int kPrefCharSet = 141;
constexpr int kPrefShadowStyle = 142;
constexpr int kPrefShadowOffset = 144;
constexpr int kPrefDraft = 148;

static_assert(kPrefObjectPaint == kPrefShadowPaint + kPaintStyleBytes);
static_assert(kPrefJustification == kPrefFontName + kFontNameBytes);
static_assert(kPrefDraft + 1 == kPrefsSize);

class TitlePrefs {
public:
    std::array<uint8_t, kPrefsSize> bytes{};

    int16_t Short(int offset) const;
    int32_t Long(int offset) const;
    uint8_t Byte(int offset) const { return bytes[static_cast<size_t>(offset)]; }
    void SetShort(int offset, int16_t value);
    void SetLong(int offset, int32_t value);
    void SetByte(int offset, uint8_t value) { bytes[static_cast<size_t>(offset)] = value; }
    uint8_t* At(int offset) { return bytes.data() + offset; }
    const uint8_t* At(int offset) const { return bytes.data() + offset; }
};
static_assert(sizeof(TitlePrefs) == kPrefsSize, "TitlePrefs is exactly the stored bytes");

// The defaults; the face is the system's default face (Arial for ANSI and
// OEM systems) and its character set.
TitlePrefs DefaultTitlePrefs();
// The stored preferences, or the defaults when none of version 3 are stored.
TitlePrefs FetchTitlePrefs();
void StoreTitlePrefs(const TitlePrefs& prefs);

// The window's settings that start from the preferences: draft, pen size,
// paints, edited paint, shadow setting, text settings, free aspect.
void ApplyPrefsToWindow(const TitlePrefs& prefs, TitleWindowRecord& record);
// The preferences for the next title, from the window's title and settings.
// The frame size is stored as given.
TitlePrefs PrefsFromWindow(const TitleWindowRecord& record, int16_t width, int16_t height);

}  // namespace title
