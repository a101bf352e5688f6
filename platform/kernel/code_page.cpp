// The system code page and conversions between it and the desktop's UTF-8.
#include "platform/code_page.h"

#include <iconv.h>

namespace {

CodePage& SystemPage() {
    static CodePage page = CodePage::Western;
    return page;
}

bool IsShiftJisLead(BYTE byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

const char* IconvName(CodePage page) { return page == CodePage::ShiftJis ? "CP932" : "CP1252"; }

// Length of the UTF-8 sequence a lead byte starts; 1 for a byte that starts none.
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// One iconv descriptor for the life of a conversion.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Converter() {
        if (Ok()) iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool Ok() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
    // Converts one whole unit; false (and the state reset) when it has no form.
    bool Convert(const char* in, size_t length, std::string* out) {
        char* from = const_cast<char*>(in);
        size_t left = length;
        char buffer[16];
        char* to = buffer;
        size_t room = sizeof buffer;
        if (iconv(handle_, &from, &left, &to, &room) == static_cast<size_t>(-1) || left != 0) {
            iconv(handle_, nullptr, nullptr, nullptr, nullptr);
            return false;
        }
        out->append(buffer, to);
        return true;
    }

private:
    iconv_t handle_;
};

}  // namespace

void SetSystemCodePage(CodePage page) { SystemPage() = page; }
CodePage GetSystemCodePage() { return SystemPage(); }
bool IsDoubleByteSystem() { return SystemPage() == CodePage::ShiftJis; }

std::vector<std::string> SplitUtf8(std::string_view utf8) {
    std::vector<std::string> characters;
    for (size_t at = 0; at < utf8.size();) {
        size_t length = SequenceLength(static_cast<unsigned char>(utf8[at]));
        if (at + length > utf8.size()) length = 1;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(utf8[at + k]) & 0xC0) != 0x80) length = 1;
        characters.emplace_back(utf8.substr(at, length));
        at += length;
    }
    return characters;
}

std::vector<uint8_t> EncodeInCodePage(std::string_view utf8, CodePage page, int* refused) {
    std::vector<uint8_t> bytes;
    int left = 0;
    Converter converter(IconvName(page), "UTF-8");
    // One character at a time, so one the page cannot hold is left out alone.
    for (const std::string& character : SplitUtf8(utf8)) {
        std::string out;
        if (converter.Ok() && converter.Convert(character.data(), character.size(), &out))
            bytes.insert(bytes.end(), out.begin(), out.end());
        else
            ++left;
    }
    if (refused) *refused = left;
    return bytes;
}

std::string DecodeFromCodePage(const uint8_t* bytes, size_t count, CodePage page) {
    std::string text;
    Converter converter("UTF-8", IconvName(page));
    if (!converter.Ok()) return text;
    for (size_t at = 0; at < count;) {
        const size_t length =
            page == CodePage::ShiftJis && at + 1 < count && IsShiftJisLead(bytes[at]) ? 2 : 1;
        converter.Convert(reinterpret_cast<const char*>(bytes + at), length, &text);
        at += length;
    }
    return text;
}

BOOL IsDBCSLeadByte(BYTE byte) { return IsDoubleByteSystem() && IsShiftJisLead(byte) ? TRUE : FALSE; }
