// Character-set conversion through glibc's iconv, done once per code and kept
// in tables: a byte string is decoded for every text-out call.
#include "font/char_mapping.h"

#include <iconv.h>

#include <array>
#include <unordered_map>

namespace vt::font {

namespace {

constexpr uint32_t kSymbolPrivateBase = 0xF000;
constexpr BYTE kFirstShiftJisKana = 0xA1;
constexpr BYTE kLastShiftJisKana = 0xDF;

// One character of `bytes` in `encoding` to its UTF-32 value, 0 when iconv
// rejects it or makes more than one character of it.
uint32_t ConvertOne(const char* encoding, const char* bytes, size_t length) {
    iconv_t cd = iconv_open("UTF-32LE", encoding);
    if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
    char in[2] = {bytes[0], length > 1 ? bytes[1] : '\0'};
    char* inPtr = in;
    size_t inLeft = length;
    std::array<unsigned char, 8> out{};
    char* outPtr = reinterpret_cast<char*>(out.data());
    size_t outLeft = out.size();
    size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (result == static_cast<size_t>(-1) || inLeft != 0 || out.size() - outLeft != 4) return 0;
    return out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<uint32_t>(out[3]) << 24);
}

using ByteTable = std::array<uint32_t, 256>;

const ByteTable& Windows1252Table() {
    static const ByteTable table = [] {
        ByteTable t{};
        for (int b = 0; b < 256; ++b) {
            char c = static_cast<char>(b);
            uint32_t u = ConvertOne("CP1252", &c, 1);
            // The five codes Windows-1252 leaves undefined keep their own
            // value, as Windows maps them; no font has a glyph there.
            t[b] = u ? u : static_cast<uint32_t>(b);
        }
        return t;
    }();
    return table;
}

const ByteTable& ShiftJisSingleTable() {
    static const ByteTable table = [] {
        ByteTable t{};
        for (int b = 0; b < 256; ++b) {
            bool ascii = b < 0x80;
            bool kana = b >= kFirstShiftJisKana && b <= kLastShiftJisKana;
            if (!ascii && !kana) continue;
            char c = static_cast<char>(b);
            t[b] = ascii ? static_cast<uint32_t>(b) : ConvertOne("CP932", &c, 1);
        }
        return t;
    }();
    return table;
}

}  // namespace

bool IsShiftJisLeadByte(BYTE byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

uint32_t SingleByteToUnicode(BYTE charset, BYTE code) {
    switch (charset) {
    case kCharsetShiftJis: return ShiftJisSingleTable()[code];
    case kCharsetSymbol: return kSymbolPrivateBase + code;
    default: return Windows1252Table()[code];
    }
}

uint32_t ShiftJisToUnicode(BYTE lead, BYTE trail) {
    static std::unordered_map<uint16_t, uint32_t> cache;
    uint16_t key = static_cast<uint16_t>(lead << 8 | trail);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    uint32_t u = ConvertOne("CP932", bytes, 2);
    cache.emplace(key, u);
    return u;
}

std::vector<TextChar> DecodeText(BYTE charset, const char* text, size_t count) {
    std::vector<TextChar> chars;
    chars.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        BYTE b = static_cast<BYTE>(text[i]);
        if (charset == kCharsetShiftJis && IsShiftJisLeadByte(b)) {
            if (i + 1 < count) {
                BYTE trail = static_cast<BYTE>(text[++i]);
                chars.push_back({ShiftJisToUnicode(b, trail), CharWidthKind::DoubleByte});
            } else {
                chars.push_back({0, CharWidthKind::SingleByte});
            }
            continue;
        }
        chars.push_back({SingleByteToUnicode(charset, b), CharWidthKind::SingleByte});
    }
    return chars;
}

}  // namespace vt::font
