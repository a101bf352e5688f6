// Preferences: defaults, fetching with the version check, storing, and the
// copy between preferences and a window.
#include "plugin/title_prefs.h"

#include <cstring>

#include "document/title_format.h"
#include "host/dispatch.h"
#include "text/font_families.h"

namespace title {
namespace {

// Keeps the preferences as one block of bytes whose fields are reached by offset.
// DefaultTitlePrefs fills such a block; FetchTitlePrefs falls back on it when the host's stored
// copy cannot be used, and PrefsFromWindow starts from it before laying a window's state over it.
// ApplyPrefsToWindow goes the other way but sets only drawing and text settings, leaving out size,
// background, frame aspect and the title flags.
constexpr int16_t kDefaultWidth = 320;
constexpr int16_t kDefaultHeight = 240;
constexpr int32_t kWhite = 0x00FFFFFF;
constexpr int16_t kDefaultReserved = 99;
constexpr int32_t kLightGrey = 0x00CCCCCC;
constexpr int16_t kShadowTransparency = 50;
constexpr int16_t kGradientKindOne = 1;
constexpr int16_t kDefaultFontSize = 36;
constexpr int16_t kSmallestStoredFontSize = 4;
constexpr int16_t kDefaultShadowStyle = 2;
constexpr uint32_t kPrefsFileType = FourCharCode("Ttl1");

// The plain and the safe colour get the same value, so a stop written here starts with the two in
// agreement.
void WriteStop(uint8_t* stop, int32_t color, int16_t transparency) {
    WriteLong(stop + kStopColor, color);
    WriteLong(stop + kStopSafeColor, color);
    WriteShort(stop + kStopTransparency, transparency);
}

// Both ends share one transparency. The default shadow is 0 to 0 at 50, the default object paint 0
// to 0x00CCCCCC at 0.
void WritePaint(uint8_t* paint, int32_t start, int32_t end, int16_t transparency) {
    WriteStop(paint + kPaintStart, start, transparency);
    WriteStop(paint + kPaintEnd, end, transparency);
    WriteShort(paint + kPaintKind, kGradientKindOne);
}

}  // namespace

// These four pair an offset with a width and check neither, so a caller must use the width its
// field was laid out with.
int16_t TitlePrefs::Short(int offset) const { return ReadShort(At(offset)); }
int32_t TitlePrefs::Long(int offset) const { return ReadLong(At(offset)); }
void TitlePrefs::SetShort(int offset, int16_t value) { WriteShort(At(offset), value); }
void TitlePrefs::SetLong(int offset, int32_t value) { WriteLong(At(offset), value); }

// Fields not written here, such as the draft flag, text style and shadow offset, keep what a newly
// constructed TitlePrefs holds.
TitlePrefs DefaultTitlePrefs() {
    TitlePrefs prefs;
    prefs.SetShort(kPrefVersion, kPrefsVersion);
    prefs.SetShort(kPrefWidth, kDefaultWidth);
    prefs.SetShort(kPrefHeight, kDefaultHeight);
    prefs.SetLong(kPrefBackground, kWhite);
    prefs.SetLong(kPrefSafeBackground, kWhite);
    prefs.SetShort(kPrefReserved, kDefaultReserved);
    prefs.SetByte(kPrefTransparent, 1);
    prefs.SetByte(kPrefShowSafeTitles, 1);
    WritePaint(prefs.At(kPrefShadowPaint), 0, 0, kShadowTransparency);
    WritePaint(prefs.At(kPrefObjectPaint), 0, kLightGrey, 0);
    prefs.SetShort(kPrefEditedPaint, kEditObjectPaint);
    prefs.SetShort(kPrefPenWidth, 1);
    prefs.SetShort(kPrefPenHeight, 1);
    char face[kFontNameBytes] = {};
    uint8_t charSet = 0;
    text::FindDefaultFace(face, &charSet);
    // The whole buffer is copied below, so its last byte is forced to zero: the name ends within
    // the field, at 63 characters at most.
    face[kFontNameBytes - 1] = 0;
    std::memcpy(prefs.At(kPrefFontName), face, kFontNameBytes);
    prefs.SetShort(kPrefFontSize, kDefaultFontSize);
    prefs.SetByte(kPrefCharSet, charSet);
    prefs.SetShort(kPrefShadowStyle, kDefaultShadowStyle);
    return prefs;
}

TitlePrefs FetchTitlePrefs() {
    TitlePrefs prefs;
    const int32_t failed = HostDispatch(kHostSelector, kFetchPreferences,
                                        {static_cast<HostArg>(kPrefsFileType), kPrefsListNumber,
                                         HostPointerArg(prefs.bytes.data()), kPrefsSize});
    // The host writes straight into the bytes, so they are judged only after the call. A block
    // with another version number is dropped whole, as its fields cannot be trusted to lie at
    // these offsets; the result is never a mixture of stored and default values.
    if (failed != 0 || prefs.Short(kPrefVersion) != kPrefsVersion) return DefaultTitlePrefs();
    return prefs;
}

void StoreTitlePrefs(const TitlePrefs& prefs) {
    // The host's result is not looked at, so a caller does not learn whether the storing
    // succeeded.
    HostDispatch(kHostSelector, kStorePreferences,
                 {static_cast<HostArg>(kPrefsFileType), kPrefsListNumber, HostPointerArg(prefs.bytes.data()),
                  kPrefsSize});
}

void ApplyPrefsToWindow(const TitlePrefs& prefs, TitleWindowRecord& record) {
    record.draft = prefs.Byte(kPrefDraft);
    record.penSize = POINT{prefs.Short(kPrefPenWidth), prefs.Short(kPrefPenHeight)};
    std::memcpy(record.shadowPaint, prefs.At(kPrefShadowPaint), kPaintStyleBytes);
    std::memcpy(record.objectPaint, prefs.At(kPrefObjectPaint), kPaintStyleBytes);
    record.editedPaint = prefs.Short(kPrefEditedPaint);
    record.shadowStyle = prefs.Short(kPrefShadowStyle);
    record.shadowOffset = ReadPoint(prefs.At(kPrefShadowOffset));
    TextSettings& text = record.textSettings;
    std::memcpy(text.fontName, prefs.At(kPrefFontName), kFontNameBytes);
    // The stored bytes may fill the field to its end, so the terminator is set again here rather
    // than relied on.
    text.fontName[kFontNameBytes - 1] = 0;
    text.style = prefs.Byte(kPrefTextStyle);
    text.size = prefs.Short(kPrefFontSize);
    text.justification = prefs.Short(kPrefJustification);
    text.charSet = prefs.Byte(kPrefCharSet);
    record.textOrientation = prefs.Short(kPrefOrientation);
}

TitlePrefs PrefsFromWindow(const TitleWindowRecord& record, int16_t width, int16_t height) {
    // Starting from the defaults supplies the version number, without which FetchTitlePrefs would
    // turn the stored block away.
    TitlePrefs prefs = DefaultTitlePrefs();
    prefs.SetShort(kPrefWidth, width);
    prefs.SetShort(kPrefHeight, height);
    // The size test keeps the header reads inside the block. Without a title, or with one shorter
    // than a header, the background colours and the flags keep the values DefaultTitlePrefs gave
    // them.
    if (record.title != nullptr && GetBlockSize(record.title) >= kHeaderSize) {
        const uint8_t* header = *record.title;
        prefs.SetLong(kPrefBackground, ReadLong(header + kHdrBackground));
        prefs.SetLong(kPrefSafeBackground, ReadLong(header + kHdrSafeBackground));
        prefs.SetByte(kPrefTransparent, header[kHdrTransparent]);
        prefs.SetByte(kPrefShowSafeTitles, header[kHdrShowSafeTitles]);
        prefs.SetByte(kPrefSafeColors, header[kHdrSafeColors]);
    }
    prefs.SetByte(kPrefFreeAspect, record.freeAspect);
    std::memcpy(prefs.At(kPrefShadowPaint), record.shadowPaint, kPaintStyleBytes);
    std::memcpy(prefs.At(kPrefObjectPaint), record.objectPaint, kPaintStyleBytes);
    prefs.SetShort(kPrefEditedPaint, record.editedPaint);
    prefs.SetShort(kPrefPenWidth, record.penSize.x);
    prefs.SetShort(kPrefPenHeight, record.penSize.y);
    const TextSettings& text = record.textSettings;
    std::memcpy(prefs.At(kPrefFontName), text.fontName, kFontNameBytes);
    prefs.SetShort(kPrefJustification, text.justification);
    // Sizes below 4 are raised for storing only: 0 and 3 are both stored as 4, 36 stays 36, and
    // the window keeps its own value.
    prefs.SetShort(kPrefFontSize, text.size < kSmallestStoredFontSize ? kSmallestStoredFontSize : text.size);
    prefs.SetByte(kPrefTextStyle, text.style);
    prefs.SetShort(kPrefOrientation, record.textOrientation);
    prefs.SetByte(kPrefCharSet, text.charSet);
    prefs.SetShort(kPrefShadowStyle, record.shadowStyle);
    WritePoint(prefs.At(kPrefShadowOffset), record.shadowOffset);
    prefs.SetByte(kPrefDraft, record.draft);
    return prefs;
}

}  // namespace title
