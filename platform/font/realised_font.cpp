// Realising a LOGFONT: choosing the face, setting the size from the em or
// cell height and the average-width request, and deriving TEXTMETRIC from the
// face's OS/2, hhea and head tables the way the Windows TrueType rasteriser
// reports them.
#include "font/realised_font.h"

#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <new>

#include FT_TRUETYPE_TABLES_H

#include "font/address_space.h"
#include "font/ft_library.h"
#include "font/scaling.h"

namespace vt::font {

namespace {

constexpr int kBoldThreshold = 550;      // weights above this ask for a bold face
constexpr int kDefaultPixelsPerEm = 13;  // lfHeight 0: the size Windows picks for it
constexpr int kDeviceResolution = 96;
constexpr char kVerticalPrefix = '@';
// Room for a face's own tables beside the mapped file.
constexpr std::uintmax_t kFaceOpenHeadroomBytes = 1u << 20;

// Windows family bits of tmPitchAndFamily.
constexpr BYTE kFamilyRoman = 0x10;
constexpr BYTE kFamilySwiss = 0x20;
constexpr BYTE kFamilyModern = 0x30;
constexpr BYTE kFamilyScript = 0x40;
constexpr BYTE kFamilyDecorative = 0x50;

// PANOSE digits (family kind, serif style, proportion) and their values.
constexpr int kPanoseFamilyType = 0;
constexpr int kPanoseSerifStyle = 1;
constexpr int kPanoseProportion = 3;
constexpr BYTE kPanoseTextDisplay = 2;
constexpr BYTE kPanoseScript = 3;
constexpr BYTE kPanoseDecorative = 4;
constexpr BYTE kPanosePictorial = 5;
constexpr BYTE kPanoseMonospaced = 9;
constexpr BYTE kPanoseFirstSans = 11;
constexpr BYTE kPanoseLastSans = 13;

// The character range every TrueType font reports for the ANSI code page.
constexpr BYTE kFirstChar = 30;
constexpr BYTE kLastChar = 255;
constexpr BYTE kDefaultChar = 31;
constexpr BYTE kBreakChar = 32;
constexpr BYTE kFlagSet = 255;

std::string FaceNameWithoutPrefix(const LOGFONT& logFont) {
    size_t length = strnlen(logFont.lfFaceName, LF_FACESIZE);
    std::string name(logFont.lfFaceName, length);
    if (!name.empty() && name[0] == kVerticalPrefix) name.erase(0, 1);
    return name;
}

BYTE FamilyOf(const TT_OS2* os2, bool fixedPitch) {
    if (fixedPitch) return kFamilyModern;
    if (!os2) return kFamilySwiss;
    switch (os2->panose[kPanoseFamilyType]) {
    case kPanoseTextDisplay: {
        BYTE serif = os2->panose[kPanoseSerifStyle];
        return serif >= kPanoseFirstSans && serif <= kPanoseLastSans ? kFamilySwiss : kFamilyRoman;
    }
    case kPanoseScript: return kFamilyScript;
    case kPanoseDecorative:
    case kPanosePictorial: return kFamilyDecorative;
    default: break;
    }
    // No PANOSE classification: the IBM family class's high byte.
    switch (os2->sFamilyClass >> 8) {
    case 8: return kFamilySwiss;
    case 1: case 2: case 3: case 4: case 5: case 7: return kFamilyRoman;
    case 10: return kFamilyScript;
    case 9: case 12: return kFamilyDecorative;
    default: return kFamilySwiss;
    }
}

BYTE CharsetOf(BYTE requested, const FaceFile& face, FT_Face ftFace) {
    if (requested == kCharsetShiftJis && face.hasJapanese) return kCharsetShiftJis;
    for (int i = 0; i < ftFace->num_charmaps; ++i)
        if (ftFace->charmaps[i]->encoding == FT_ENCODING_MS_SYMBOL) return kCharsetSymbol;
    return kCharsetAnsi;
}

// FreeType reports a font file it had no memory to map or read as one it
// could not open: a file there with no room left to map it is the former.
bool FaceOpenRanOutOfMemory(FT_Error error, const std::string& path) {
    if (error == FT_Err_Out_Of_Memory) return true;
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
    return !sizeError && !HasAddressSpaceFor(size + kFaceOpenHeadroomBytes);
}

}  // namespace

int RealisedFont::Stretched(int pixels) const {
    if (stretch_ == kUnstretched) return pixels;
    FT_Pos stretched26 = FT_MulFix(static_cast<FT_Pos>(pixels) * 64, stretch_);
    return static_cast<int>((stretched26 + 63) >> 6);
}

std::shared_ptr<RealisedFont> RealisedFont::Realise(const LOGFONT& logFont) {
    std::shared_ptr<RealisedFont> font(new RealisedFont());
    if (!font->Load(logFont)) return nullptr;
    return font;
}

RealisedFont::~RealisedFont() {
    if (shaper_) hb_font_destroy(shaper_);
    if (face_) FT_Done_Face(face_);
}

bool RealisedFont::Load(const LOGFONT& logFont) {
    FT_Library library = FreeTypeLibrary();
    if (!library) return false;
    std::string family = FaceNameWithoutPrefix(logFont);
    vertical_ = logFont.lfFaceName[0] == kVerticalPrefix;
    downward_ = logFont.lfEscapement == kEscapementDownward;
    int weight = logFont.lfWeight == 0 ? FW_NORMAL : logFont.lfWeight;
    Slant slant = logFont.lfItalic ? Slant::Italic : Slant::Upright;
    auto match = MatchFace(family, weight, slant, logFont.lfCharSet);
    if (!match) return false;
    faceFile_ = *match;
    if (const FT_Error error = FT_New_Face(library, faceFile_.path.c_str(), faceFile_.index, &face_)) {
        face_ = nullptr;
        if (FaceOpenRanOutOfMemory(error, faceFile_.path)) throw std::bad_alloc();   // tried again later
        return false;
    }
    if (!FT_IS_SCALABLE(face_)) return false;
    // fontconfig reports the weight and slant it was asked for when it would
    // synthesise them; what the face really is comes from the face.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    faceFile_.weight = os2 ? os2->usWeightClass : (face_->style_flags & FT_STYLE_FLAG_BOLD ? FW_BOLD : FW_NORMAL);
    faceFile_.slant = face_->style_flags & FT_STYLE_FLAG_ITALIC ? Slant::Italic : Slant::Upright;
    if (weight > kBoldThreshold && faceFile_.weight <= kBoldThreshold)
        synthesis_ |= static_cast<unsigned>(Synthesis::Bold);
    if (slant == Slant::Italic && faceFile_.slant == Slant::Upright)
        synthesis_ |= static_cast<unsigned>(Synthesis::Italic);
    underline_ = logFont.lfUnderline != 0;
    strikeOut_ = logFont.lfStrikeOut != 0;
    // GetTextFace answers with the name asked for when it is a name we
    // stand a face in for, as Windows answers for a substituted family.
    bool aliased = InstalledFamilyFor(family) != family && !family.empty();
    faceName_ = (vertical_ ? std::string(1, kVerticalPrefix) : std::string()) +
                (aliased ? family : faceFile_.family);
    DeriveMetrics(logFont);
    return true;
}

void RealisedFont::DeriveMetrics(const LOGFONT& logFont) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face_, FT_SFNT_HHEA));
    const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face_, FT_SFNT_POST));
    FT_Long upem = face_->units_per_EM;
    FT_Long winAscent = os2 && os2->usWinAscent ? os2->usWinAscent : face_->ascender;
    FT_Long winDescent = os2 && os2->usWinDescent ? os2->usWinDescent : -face_->descender;
    FT_Long winTotal = std::max<FT_Long>(1, winAscent + winDescent);

    // A negative height is the em height; a positive one the cell height,
    // ascent plus descent, from which the em follows: rounded, and one less
    // where the rounded em's cell would be taller than asked (Arial at a cell
    // of 100 has an em of 89, not 90, whose cell is 101).
    if (logFont.lfHeight < 0) {
        ppemY_ = -logFont.lfHeight;
    } else if (logFont.lfHeight > 0) {
        ppemY_ = static_cast<int>((logFont.lfHeight * upem + winTotal / 2) / winTotal);
        if (ppemY_ > 1 && (winTotal * ppemY_ + upem / 2) / upem > logFont.lfHeight) --ppemY_;
    } else {
        ppemY_ = kDefaultPixelsPerEm;
    }
    ppemY_ = std::max(1, ppemY_);

    FT_Long averageUnits = os2 && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : upem / 2;
    FT_F26Dot6 ppem26 = static_cast<FT_F26Dot6>(ppemY_) * 64;
    FT_Set_Char_Size(face_, ppem26, ppem26, 72, 72);
    auto yPixels = [ppem26, upem](FT_Long units) { return ScaleUnits(units, ppem26, upem); };
    bool bold = synthesis_ & static_cast<unsigned>(Synthesis::Bold);
    int emboldenExtra = bold ? 1 : 0;

    // An average-width request stretches the face horizontally by the
    // request over the face's own average width at this em, that ratio cut
    // (not rounded) to 16.16; glyphs are hinted at the em and then
    // stretched, and every width is the unstretched width stretched (to the
    // nearest 1/64 pixel) and rounded up, as the reference realises it. The
    // ratio's last bit moves edge pixels of large stretched glyphs.
    int naturalAverage = yPixels(averageUnits);
    stretch_ = kUnstretched;
    if (logFont.lfWidth > 0 && naturalAverage > 0)
        stretch_ = static_cast<FT_Fixed>(static_cast<double>(logFont.lfWidth) / naturalAverage * kUnstretched);
    ppemX26_ = static_cast<FT_F26Dot6>((int64_t{ppem26} * stretch_) >> 16);

    TEXTMETRIC& tm = metrics_;
    tm = TEXTMETRIC{};
    tm.tmAscent = static_cast<int16_t>(yPixels(winAscent));
    tm.tmDescent = static_cast<int16_t>(yPixels(winDescent));
    tm.tmHeight = static_cast<int16_t>(tm.tmAscent + tm.tmDescent);
    // The em is exactly the pixel size, so tmHeight - tmInternalLeading gives
    // back the em height a negative lfHeight asked for.
    tm.tmInternalLeading = static_cast<int16_t>(std::max(0, tm.tmHeight - ppemY_));
    // External leading: the line gap beyond what the Windows ascent and
    // descent already cover compared with the typographic ones.
    if (hhea) {
        FT_Long typographic = hhea->Ascender - hhea->Descender;
        FT_Long gap = hhea->Line_Gap - (winTotal - typographic);
        tm.tmExternalLeading = static_cast<int16_t>(std::max(0, yPixels(gap)));
    }
    tm.tmAveCharWidth = static_cast<int16_t>(
        (logFont.lfWidth > 0 ? logFont.lfWidth : naturalAverage) + emboldenExtra);
    // The widest glyph stretches to the nearest pixel, not up like widths,
    // by the exact ratio of the request to the average width (halves up:
    // 35 pixels at half the average width are 18), not the cut 16.16 scale.
    int naturalMax = yPixels(face_->bbox.xMax - face_->bbox.xMin);
    int stretchedMax = naturalMax;
    if (stretch_ != kUnstretched)
        stretchedMax = static_cast<int>((int64_t{naturalMax} * logFont.lfWidth * 2 + naturalAverage) /
                                        (int64_t{naturalAverage} * 2));
    tm.tmMaxCharWidth = static_cast<int16_t>(stretchedMax + emboldenExtra);
    tm.tmWeight = static_cast<int16_t>(bold ? FW_BOLD : (os2 ? os2->usWeightClass : FW_NORMAL));
    tm.tmItalic = logFont.lfItalic || faceFile_.slant == Slant::Italic ? kFlagSet : 0;
    tm.tmUnderlined = underline_ ? kFlagSet : 0;
    tm.tmStruckOut = strikeOut_ ? kFlagSet : 0;
    tm.tmFirstChar = kFirstChar;
    tm.tmLastChar = kLastChar;
    tm.tmDefaultChar = kDefaultChar;
    tm.tmBreakChar = kBreakChar;
    bool fixedPitch = (post && post->isFixedPitch) ||
                      (os2 && os2->panose[kPanoseProportion] == kPanoseMonospaced);
    // TMPF_FIXED_PITCH set means variable pitch, as Windows has it.
    tm.tmPitchAndFamily = static_cast<BYTE>(FamilyOf(os2, fixedPitch) | TMPF_TRUETYPE |
                                            TMPF_VECTOR | (fixedPitch ? 0 : TMPF_FIXED_PITCH));
    tm.tmCharSet = CharsetOf(logFont.lfCharSet, faceFile_, face_);
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = kDeviceResolution;
    tm.tmDigitizedAspectY = kDeviceResolution;
}

}  // namespace vt::font
