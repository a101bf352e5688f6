// The GDI font and text calls of the platform layer: logical fonts realised
// through fontconfig and FreeType, Windows text metrics and advance widths,
// text output into bitmaps, pair kerning and family enumeration.
#pragma once

#include "platform/types.h"

constexpr int LF_FACESIZE = 32;

constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SYMBOL_CHARSET = 2;
constexpr BYTE SHIFTJIS_CHARSET = 128;
constexpr BYTE OEM_CHARSET = 255;

constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE OUT_TT_ONLY_PRECIS = 7;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE DRAFT_QUALITY = 1;
constexpr BYTE PROOF_QUALITY = 2;

constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;

// tmPitchAndFamily bits
constexpr BYTE TMPF_FIXED_PITCH = 0x01;   // set for variable pitch, as in Windows
constexpr BYTE TMPF_VECTOR = 0x02;
constexpr BYTE TMPF_TRUETYPE = 0x04;
constexpr BYTE TMPF_DEVICE = 0x08;

// LOGFONT of a 16-bit Windows program: 50 bytes.
#pragma pack(push, 1)
struct LOGFONT {
    int16_t lfHeight;
    int16_t lfWidth;
    int16_t lfEscapement;
    int16_t lfOrientation;
    int16_t lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
};
#pragma pack(pop)
static_assert(sizeof(LOGFONT) == 50);

struct TEXTMETRIC {
    int16_t tmHeight;
    int16_t tmAscent;
    int16_t tmDescent;
    int16_t tmInternalLeading;
    int16_t tmExternalLeading;
    int16_t tmAveCharWidth;
    int16_t tmMaxCharWidth;
    int16_t tmWeight;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
    int16_t tmOverhang;
    int16_t tmDigitizedAspectX;
    int16_t tmDigitizedAspectY;
};

// ExtTextOut options
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;

// DrawText formats
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;

// EnumFontFamilies font types
constexpr int RASTER_FONTTYPE = 0x0001;
constexpr int DEVICE_FONTTYPE = 0x0002;
constexpr int TRUETYPE_FONTTYPE = 0x0004;

// Font objects live in the GDI's handle table (SelectObject, DeleteObject,
// GetObject gives the LOGFONT back). A font is realised on first use through
// fontconfig and FreeType; Windows family names resolve to installed
// stand-ins ("Arial" -> Liberation Sans, "MS Gothic" -> IPAGothic), and a
// face name with a leading "@" and escapement 2700 is the vertical form.
// Calls on a DC whose font has no face at all fail (FALSE, 0).
HFONT CreateFontIndirect(const LOGFONT* logFont);
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* out);
BOOL GetCharWidth(HDC dc, UINT first, UINT last, int16_t* widths);
BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text,
                UINT count, const int16_t* dx);
BOOL TextOut(HDC dc, int x, int y, const char* text, int count);
int DrawText(HDC dc, const char* text, int count, RECT* rect, UINT format);
DWORD GetTextExtent(HDC dc, const char* text, int count);
// Copies at most size - 1 characters and a terminator; returns the number of
// characters copied (the length + 1 when out is null).
int GetTextFace(HDC dc, int size, char* out);

// Pair kerning of the selected font, in device pixels, for the ordered pair
// (first, second) of character codes in the font's character set (a
// double-byte code is lead byte + 256 × trail byte).
int GetPairKerning(HDC dc, UINT first, UINT second);

using FONTENUMPROC = int (*)(const LOGFONT* logFont, const TEXTMETRIC* metrics, int fontType,
                             LPARAM data);
// With no family: every family a user can choose, once each; with a family:
// each style of it that has a face of its own. Stops when the callback
// returns 0; returns the callback's last result, 0 when nothing matched.
int EnumFontFamilies(HDC dc, const char* family, FONTENUMPROC callback, LPARAM data);
