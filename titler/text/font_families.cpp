// The default face and the missing-font list, from the system's families.
#include "text/font_families.h"

#include "document/title_format.h"
#include "host/strings.h"
#include "platform/font.h"
#include "platform/gdi.h"
#include "platform/user.h"

#include <cstring>

namespace text {
namespace {

// LPARAM is 32 bits as in Windows 3.1 and cannot carry a pointer here, so
// each enumeration keeps its state in a slot of its own for the length of
// the (synchronous, single-threaded) call.
struct FamilySearch {
    BYTE charSet;
    bool found;
    char face[LF_FACESIZE];
};
FamilySearch* g_familySearch = nullptr;
bool* g_familyFound = nullptr;

// Called once per family, since the enumeration names no face. Returning 1 asks for the next
// family and 0 ends the enumeration, so the first family that passes both tests wins.
int TakeFirstScalableFamily(const LOGFONT* logFont, const TEXTMETRIC* metrics, int, LPARAM) {
    FamilySearch* search = g_familySearch;
    if (logFont->lfCharSet != search->charSet)
        return 1;
    // A raster family has neither bit set and is passed over, because its sizes are fixed.
    if ((metrics->tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_VECTOR)) == 0)
        return 1;
    std::memcpy(search->face, logFont->lfFaceName, LF_FACESIZE);
    search->face[LF_FACESIZE - 1] = '\0';
    search->found = true;
    return 0;
}

// Being called at all is the answer, so one call is enough and 0 stops the enumeration.
int NoteFamilyFound(const LOGFONT*, const TEXTMETRIC*, int, LPARAM) {
    *g_familyFound = true;
    return 0;
}

// Cuts the name so that it and its terminator fit in kTextFontNameSize bytes, which `out` must
// have room for.
void CopyFace(char* out, const char* face) {
    const size_t length = strnlen(face, title::kTextFontNameSize - 1);
    std::memcpy(out, face, length);
    out[length] = '\0';
}

} // namespace

void FindDefaultFace(HDC screenDC, char* face, uint8_t* charSet) {
    LOGFONT systemFont{};
    GetObject(GetStockObject(SYSTEM_FONT), sizeof(LOGFONT), &systemFont);
    // With an ANSI or OEM system font the face comes from the string list, and the DC is not used.
    if (systemFont.lfCharSet == ANSI_CHARSET || systemFont.lfCharSet == OEM_CHARSET) {
        GetIndexedString(face, kPluginStringList, kDefaultFaceString);
        *charSet = ANSI_CHARSET;
        return;
    }
    FamilySearch search{systemFont.lfCharSet, false, {}};
    if (screenDC != 0) {
        // The slot points at a local of this call, so it is set just before the enumeration and
        // cleared right after it.
        g_familySearch = &search;
        EnumFontFamilies(screenDC, nullptr, TakeFirstScalableFamily, 0);
        g_familySearch = nullptr;
        *charSet = systemFont.lfCharSet;
    }
    // CopyFace is bounded by the size of its output, not of lfFaceName, so the name has to end
    // within its own array.
    systemFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    CopyFace(face, search.found ? search.face : systemFont.lfFaceName);
}

bool FontFamilyExists(HDC dc, const char* face) {
    // Stays false when the enumeration has no family of that name to report.
    bool found = false;
    g_familyFound = &found;
    EnumFontFamilies(dc, face, NoteFamilyFound, 0);
    g_familyFound = nullptr;
    return found;
}
MissingFontList CollectMissingFonts(HDC screenDC, const uint8_t* title) {
    MissingFontList list;
    const int16_t objects = title::ReadShort(title + title::kHdrObjectCount);
    const int32_t size = title::ReadLong(title + title::kHdrTotalSize);
    int32_t offset = title::kHeaderSize;
    for (int16_t i = 0; i < objects; ++i) {
        const uint8_t* record = title + offset;
        const int32_t length = title::ReadLong(record + title::kObjLength);
        // A record that does not fit the block ends the walk.
        if (length < title::kCommonSize || length > size - offset)
            break;
        // Advancing before the type test lets each `continue` below move on to the next record.
        offset += length;
        if (!title::IsTextType(title::ReadShort(record + title::kObjType)) ||
            length < title::kTextFixedSize) {
            continue;
        }
        // One byte more than the stored field, which may be filled to its last byte without a
        // terminator.
        char face[title::kTextFontNameSize + 1];
        std::memcpy(face, record + title::kTextFontName, title::kTextFontNameSize);
        face[title::kTextFontNameSize] = '\0';
        if (FontFamilyExists(screenDC, face))
            continue;
        char separator[256];
        char overflow[256];
        GetIndexedString(separator, kPluginStringList, kFaceSeparatorString);
        GetIndexedString(overflow, kPluginStringList, kFaceOverflowString);
        AddMissingFace(&list, face, separator, overflow);
    }
    return list;
}

void FindDefaultFace(char* face, uint8_t* charSet) {
    const HDC screen = GetDC(0);
    FindDefaultFace(screen, face, charSet);
    if (screen != 0)
        ReleaseDC(0, screen);
}

MissingFontList CollectMissingFonts(const uint8_t* title) {
    const HDC screen = GetDC(0);
    // An empty list has anyMissing false, so the caller sees the same result as when no face is
    // missing.
    if (screen == 0)
        return MissingFontList{};
    MissingFontList list = CollectMissingFonts(screen, title);
    ReleaseDC(0, screen);
    return list;
}

} // namespace text
