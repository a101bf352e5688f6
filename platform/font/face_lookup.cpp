// Face lookup through fontconfig: Windows family names resolve through the
// alias table, then fontconfig picks the file for the weight and slant.
#include "font/face_lookup.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <new>
#include <set>

#include "font/font_config.h"
#include "font/windows_names.h"

namespace vt::font {

namespace {

constexpr BYTE kShiftJisCharset = 128;
constexpr const char* kJapaneseLang = "ja";
constexpr const char* kMissingFaceStandIn = "Liberation Sans";

// Owning pointers matter here because Added and Allocated throw halfway through building a
// pattern; whatever was created before the throw is still released.
struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// Destroying a set also destroys the patterns in it, so anything read from them has to be copied
// out first, as StringOf does.
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;

// fontconfig answers a refused allocation with a null object or FcFalse;
// going on would match a pattern missing what was asked for.
template <typename T>
T* Allocated(T* object) {
    if (!object) throw std::bad_alloc();
    return object;
}

// The FcBool counterpart of Allocated, wrapped around each step that builds or substitutes a
// pattern.
void Added(FcBool added) {
    if (!added) throw std::bad_alloc();
}

// Sizes are compared first, so std::equal cannot run past the end of b. The casts keep bytes above
// 0x7F from reaching tolower as negative values, which is undefined.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The language set stays the pattern's property and must not be freed here. A font that lists no
// languages counts as not Japanese.
bool HasJapanese(FcPattern* font) {
    FcLangSet* langs = nullptr;
    if (FcPatternGetLangSet(font, FC_LANG, 0, &langs) != FcResultMatch) return false;
    return FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(kJapaneseLang)) == FcLangEqual;
}

// Reads only the first value of the property and copies it, since the pattern owns the string. A
// missing property gives an empty string, which callers test for.
std::string StringOf(FcPattern* font, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(font, object, 0, &value) != FcResultMatch) return {};
    return reinterpret_cast<const char*>(value);
}

struct LangSetDeleter {
    void operator()(FcLangSet* s) const { FcLangSetDestroy(s); }
};
using LangSetPtr = std::unique_ptr<FcLangSet, LangSetDeleter>;

// A null family leaves the name out, so language, weight, slant and the configuration's own
// preferences decide. Returns null only when fontconfig reports no match; running out of memory
// throws.
PatternPtr MatchPattern(const std::string* family, int weight, Slant slant, bool wantJapanese) {
    FcConfig* config = FontConfig();
    PatternPtr pattern(Allocated(FcPatternCreate()));
    if (family)
        Added(FcPatternAddString(pattern.get(), FC_FAMILY,
                                 reinterpret_cast<const FcChar8*>(family->c_str())));
    // fontconfig has its own weight scale: 400 becomes 80 and 700 becomes 200. FaceFileOf converts
    // back.
    Added(FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight)));
    Added(FcPatternAddInteger(pattern.get(), FC_SLANT,
                              slant == Slant::Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN));
    Added(FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue));
    if (wantJapanese) {
        LangSetPtr langs(Allocated(FcLangSetCreate()));
        Added(FcLangSetAdd(langs.get(), reinterpret_cast<const FcChar8*>(kJapaneseLang)));
        // The pattern stores its own copy of the set, so langs may be freed at the end of this
        // block.
        Added(FcPatternAddLangSet(pattern.get(), FC_LANG, langs.get()));
    }
    // FcFontMatch expects both substitutions to have been applied already, the configuration's
    // rules first and then the defaults for whatever is still unset.
    Added(FcConfigSubstitute(config, pattern.get(), FcMatchPattern));
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr font(FcFontMatch(config, pattern.get(), &result));
    // With fonts loaded, no match for any other reason than "none" is a
    // pattern it had no memory to finish.
    if (!font && result != FcResultNoMatch) throw std::bad_alloc();
    return font;
}

// The integer getters leave their output untouched when a property is missing, so the values set
// beforehand (index 0, regular, roman) act as defaults.
FaceFile FaceFileOf(FcPattern* font) {
    FaceFile face;
    face.path = StringOf(font, FC_FILE);
    FcPatternGetInteger(font, FC_INDEX, 0, &face.index);
    face.family = StringOf(font, FC_FAMILY);
    int fcWeight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(font, FC_WEIGHT, 0, &fcWeight);
    face.weight = FcWeightToOpenType(fcWeight);
    int fcSlant = FC_SLANT_ROMAN;
    FcPatternGetInteger(font, FC_SLANT, 0, &fcSlant);
    // Oblique faces count as italic too, since anything other than roman does.
    face.slant = fcSlant == FC_SLANT_ROMAN ? Slant::Upright : Slant::Italic;
    face.hasJapanese = HasJapanese(font);
    return face;
}

}  // namespace

// The first alias that matches wins, whatever its case. An unmapped name comes back exactly as
// given.
std::string InstalledFamilyFor(std::string_view windowsFamily) {
    for (const WindowsFamilyAlias& alias : WindowsFamilyAliases())
        if (EqualIgnoringCase(alias.windowsName, windowsFamily))
            return std::string(alias.installedFamily);
    return std::string(windowsFamily);
}

std::optional<FaceFile> MatchFace(std::string_view windowsFamily, int weight, Slant slant,
                                  BYTE charset) {
    std::string family = InstalledFamilyFor(windowsFamily);
    bool wantJapanese = charset == kShiftJisCharset;
    // A face that is not installed stands in as the Arial-metric face, as
    // Windows substitutes its default face, so single-byte layouts keep
    // their line breaks (fontconfig's own default is a wider face).
    if (!wantJapanese && !family.empty() && !IsFamilyInstalled(windowsFamily))
        family = kMissingFaceStandIn;
    PatternPtr font = MatchPattern(family.empty() ? nullptr : &family, weight, slant, wantJapanese);
    // The name outweighed the language in the first match, so the second leaves the name out. Its
    // result is not checked again; callers can read hasJapanese.
    if (font && wantJapanese && !HasJapanese(font.get()))
        font = MatchPattern(nullptr, weight, slant, wantJapanese);
    if (!font) return std::nullopt;
    FaceFile face = FaceFileOf(font.get());
    if (face.path.empty()) return std::nullopt;
    return face;
}

// Uses FcFontList, which returns just the fonts that fit the pattern, because FcFontMatch would
// answer a missing family with its nearest substitute.
bool IsFamilyInstalled(std::string_view windowsFamily) {
    std::string family = InstalledFamilyFor(windowsFamily);
    if (family.empty()) return false;
    FcConfig* config = FontConfig();
    PatternPtr pattern(Allocated(FcPatternCreate()));
    Added(FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str())));
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        Allocated(FcObjectSetBuild(FC_FAMILY, nullptr)), &FcObjectSetDestroy);
    FontSetPtr fonts(Allocated(FcFontList(config, pattern.get(), objects.get())));
    return fonts->nfont > 0;
}

std::vector<FamilyEntry> ListFamilies() {
    std::vector<FamilyEntry> families;
    for (const WindowsFamilyAlias& alias : WindowsFamilyAliases()) {
        std::string_view name = alias.windowsName;
        if (alias.offered == Offered::No || !IsFamilyInstalled(name)) continue;
        // Charset 0 keeps MatchFace from switching to a Japanese face, so hasJapanese describes
        // the family's own face.
        auto face = MatchFace(name, 400, Slant::Upright, 0);
        families.push_back({std::string(name), face && face->hasJapanese});
    }
    FcConfig* config = FontConfig();
    PatternPtr all(Allocated(FcPatternCreate()));
    Added(FcPatternAddBool(all.get(), FC_OUTLINE, FcTrue));
    // Entries are distinct by family and language together, so one family can be listed several
    // times.
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        Allocated(FcObjectSetBuild(FC_FAMILY, FC_LANG, nullptr)), &FcObjectSetDestroy);
    FontSetPtr fonts(Allocated(FcFontList(config, all.get(), objects.get())));
    std::set<std::string> seen;
    std::vector<FamilyEntry> installed;
    for (int i = 0; i < fonts->nfont; ++i) {
        std::string name = StringOf(fonts->fonts[i], FC_FAMILY);
        // Keeps the first entry of each family, which also settles its hasJapanese.
        if (name.empty() || !seen.insert(name).second) continue;
        installed.push_back({name, HasJapanese(fonts->fonts[i])});
    }
    // Only the installed names are sorted, by byte value, so "Zed" comes before "arial"; the
    // Windows names ahead of them keep the alias table's order.
    std::sort(installed.begin(), installed.end(),
              [](const FamilyEntry& a, const FamilyEntry& b) { return a.name < b.name; });
    families.insert(families.end(), installed.begin(), installed.end());
    return families;
}

}  // namespace vt::font
