// EnumFontFamilies: every family a user can choose (no name given), or the
// styles of one family, each with its LOGFONT and TEXTMETRIC at a default
// size, as TrueType fonts.
#include <cstring>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "font/font_object.h"
#include "gdi/no_memory_guard.h"

namespace {

constexpr int16_t kEnumEmHeight = -16;   // the size the metrics are given at
constexpr char kVerticalPrefix = '@';

struct StyleOf {
    int16_t weight;
    BYTE italic;
};
constexpr StyleOf kStyles[] = {{FW_NORMAL, 0}, {FW_BOLD, 0}, {FW_NORMAL, 1}, {FW_BOLD, 1}};

LOGFONT EnumLogFont(const std::string& name, BYTE charset, StyleOf style) {
    LOGFONT lf{};
    lf.lfHeight = kEnumEmHeight;
    lf.lfWeight = style.weight;
    lf.lfItalic = style.italic;
    lf.lfCharSet = charset;
    lf.lfQuality = PROOF_QUALITY;
    std::strncpy(lf.lfFaceName, name.c_str(), LF_FACESIZE - 1);
    return lf;
}

// Calls back with the family at one style; false when the callback stops.
bool Report(const std::string& name, BYTE charset, StyleOf style, FONTENUMPROC callback,
            LPARAM data, int& result) {
    LOGFONT lf = EnumLogFont(name, charset, style);
    auto font = vt::font::RealiseCached(lf);
    if (!font) return true;
    lf.lfHeight = font->Metrics().tmHeight;
    lf.lfPitchAndFamily = static_cast<BYTE>(font->Metrics().tmPitchAndFamily & 0xF0);
    lf.lfCharSet = font->Charset();
    {
        const gdi::OutsideGuardedCalls callersOwn;
        result = callback(&lf, &font->Metrics(), TRUETYPE_FONTTYPE, data);
    }
    return result != 0;
}

// The styles the family really has as faces of its own: fontconfig answers
// a style the family lacks with another style's file (to be synthesised), so
// a style counts only when its file is one no earlier style had.
std::vector<StyleOf> StylesOfFamily(const std::string& name, BYTE charset) {
    std::vector<StyleOf> styles;
    std::set<std::pair<std::string, int>> files;
    std::string installed = vt::font::InstalledFamilyFor(name);
    for (StyleOf style : kStyles) {
        auto face = vt::font::MatchFace(name, style.weight,
                                        style.italic ? vt::font::Slant::Italic : vt::font::Slant::Upright,
                                        charset);
        if (!face || face->family != installed) continue;
        if (files.insert({face->path, face->index}).second) styles.push_back(style);
    }
    if (styles.empty()) styles.push_back(kStyles[0]);
    return styles;
}

}  // namespace

int EnumFontFamilies(HDC dc, const char* family, FONTENUMPROC callback, LPARAM data) {
    return gdi::AnswerOrOnNoMemory<int>(0, [&]() -> int {
        (void)dc;   // every DC shows the same fonts
        if (!callback) return 0;
        int result = 0;
        if (!family || !*family) {
            for (const vt::font::FamilyEntry& entry : vt::font::ListFamilies()) {
                BYTE charset = entry.hasJapanese ? vt::font::kCharsetShiftJis : vt::font::kCharsetAnsi;
                if (!Report(entry.name, charset, kStyles[0], callback, data, result)) break;
            }
            return result;
        }
        std::string name(family, strnlen(family, LF_FACESIZE));
        std::string base = !name.empty() && name[0] == kVerticalPrefix ? name.substr(1) : name;
        if (base.empty() || !vt::font::IsFamilyInstalled(base)) return 0;
        auto face = vt::font::MatchFace(base, FW_NORMAL, vt::font::Slant::Upright, vt::font::kCharsetShiftJis);
        BYTE charset = face && face->hasJapanese && vt::font::InstalledFamilyFor(base) == face->family
                           ? vt::font::kCharsetShiftJis
                           : vt::font::kCharsetAnsi;
        for (StyleOf style : StylesOfFamily(base, charset))
            if (!Report(name, charset, style, callback, data, result)) break;
        return result;
    });
}
