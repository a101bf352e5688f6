// The cache of realised fonts, keyed by the LOGFONT's bytes, so every font
// object made from the same description shares one FreeType face, its
// advances and its glyph images.
#include <cstring>
#include <map>
#include <string>

#include "font/realised_font.h"

namespace vt::font {

namespace {

// Realisations kept while no font object holds them; beyond this the unused
// ones are dropped.
constexpr size_t kMaxCachedFonts = 48;

std::map<std::string, std::shared_ptr<RealisedFont>>& Cache() {
    static std::map<std::string, std::shared_ptr<RealisedFont>> cache;
    return cache;
}

// The LOGFONT's bytes with everything after the face name's terminator
// cleared, so stray bytes there do not make distinct keys.
std::string KeyOf(const LOGFONT& logFont) {
    LOGFONT clean = logFont;
    size_t length = strnlen(clean.lfFaceName, LF_FACESIZE);
    std::memset(clean.lfFaceName + length, 0, LF_FACESIZE - length);
    return std::string(reinterpret_cast<const char*>(&clean), sizeof clean);
}

}  // namespace

std::shared_ptr<RealisedFont> RealiseCached(const LOGFONT& logFont) {
    auto& cache = Cache();
    std::string key = KeyOf(logFont);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    std::shared_ptr<RealisedFont> font = RealisedFont::Realise(logFont);
    if (!font) return nullptr;
    if (cache.size() >= kMaxCachedFonts) TrimRealisedFontCache();
    cache.emplace(std::move(key), font);
    return font;
}

void TrimRealisedFontCache() {
    auto& cache = Cache();
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->second.use_count() == 1)
            it = cache.erase(it);
        else
            ++it;
    }
}

}  // namespace vt::font
