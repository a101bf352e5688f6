// CreateObjectFont and CreateEditFont: LOGFONT, probe with the raster-font
// retry, and the final font at the scaled em height and average width.
#include "text/font_realisation.h"

#include "document/title_format.h"
#include "platform/gdi.h"
#include "text/log_font.h"
#include "text/text_measure.h"

#include <algorithm>
#include <cstring>

namespace text {
namespace {

bool IsRasterFont(const TEXTMETRIC& metrics) {
    return (metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) == 0;
}

TEXTMETRIC MetricsOf(HDC dc, HFONT font) {
    TEXTMETRIC metrics{};
    SelectedFont selected(dc, font);
    GetTextMetrics(dc, &metrics);
    return metrics;
}

// A font from `logFont`, recreated TrueType-only when it comes out raster
// (the LOGFONT keeps the precision then). 0 when nothing can be made.
HFONT CreateOutlineFont(HDC dc, LOGFONT* logFont) {
    HFONT font = CreateFontIndirect(logFont);
    if (font == 0)
        return 0;
    if (IsRasterFont(MetricsOf(dc, font))) {
        DeleteObject(font);
        logFont->lfOutPrecision = OUT_TT_ONLY_PRECIS;
        font = CreateFontIndirect(logFont);
    }
    return font;
}

// CreateObjectFont also checks the final font for a raster substitute.
enum class FinalFontCheck { kNone, kRetryRaster };

struct ProbeSizes {
    Fixed emHeight;
    Fixed averageWidth;
};

// Realisation shared by both entries; `scale` turns the probe's sizes into
// the sizes asked of the final font.
template <typename ScaleSizes>
HFONT RealiseFont(HDC dc, const FontAttributes& attributes, ScaleSizes scale,
                  FinalFontCheck check) {
    LOGFONT logFont = LogFontFor(attributes, GetDeviceCaps(dc, LOGPIXELSX));
    const HFONT probe = CreateOutlineFont(dc, &logFont);
    if (probe == 0)
        return 0;
    const TEXTMETRIC metrics = MetricsOf(dc, probe);
    const ProbeSizes sizes = scale(
        ProbeSizes{IntToFixed(static_cast<int16_t>(metrics.tmHeight - metrics.tmInternalLeading)),
                   IntToFixed(metrics.tmAveCharWidth)});
    logFont.lfHeight = static_cast<int16_t>(-(sizes.emHeight >> 16));
    logFont.lfWidth = static_cast<int16_t>(sizes.averageWidth >> 16);
    DeleteObject(probe);
    if (check == FinalFontCheck::kRetryRaster)
        return CreateOutlineFont(dc, &logFont);
    return CreateFontIndirect(&logFont);
}

} // namespace

HFONT CreateObjectFont(const uint8_t* record, HDC dc, int16_t xNum, int16_t yNum, int16_t xDen,
                       int16_t yDen) {
    char face[title::kTextFontNameSize + 1];
    std::memcpy(face, record + title::kTextFontName, title::kTextFontNameSize);
    face[title::kTextFontNameSize] = '\0';
    // Point sizes are 4 to 400; a record from elsewhere with a size outside
    // that range is drawn at the nearest one rather than as a glyph of
    // tens of thousands of pixels.
    const int16_t pointSize = std::clamp<int16_t>(title::ReadShort(record + title::kTextFontSize),
                                                  kMinPointSize, kMaxPointSize);
    const FontAttributes attributes{face, pointSize, record[title::kTextStyle], record[title::kTextCharSet],
                                    title::ReadShort(record + title::kTextOrientation)};
    const Fixed horizontalScale = title::ReadLong(record + title::kTextHorizontalScale);
    const Fixed verticalScale = title::ReadLong(record + title::kTextVerticalScale);
    const Fixed xRatio = FixDiv(xNum, xDen);
    const Fixed yRatio = FixDiv(yNum, yDen);
    return RealiseFont(
        dc, attributes,
        [&](ProbeSizes s) {
            return ProbeSizes{FixMul(FixMul(s.emHeight, verticalScale), yRatio),
                              FixMul(FixMul(s.averageWidth, horizontalScale), xRatio)};
        },
        FinalFontCheck::kRetryRaster);
}

HFONT CreateEditFont(HDC dc, const char* face, int16_t pointSize, uint8_t style, uint8_t charSet,
                     Fixed horizontalScale, Fixed verticalScale, int16_t orientation) {
    const FontAttributes attributes{face, pointSize, style, charSet, orientation};
    return RealiseFont(
        dc, attributes,
        [&](ProbeSizes s) {
            return ProbeSizes{FixMul(s.emHeight, verticalScale),
                              FixMul(s.averageWidth, horizontalScale)};
        },
        FinalFontCheck::kNone);
}

SelectedFont::SelectedFont(HDC dc, HFONT font) : dc_(dc), previous_(SelectObject(dc, font)) {}

SelectedFont::~SelectedFont() {
    if (previous_ != 0)
        SelectObject(dc_, previous_);
}

} // namespace text
