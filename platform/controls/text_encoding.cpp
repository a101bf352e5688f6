// Converting clipboard text with iconv between the system code page
// (Windows-1252 or Shift-JIS) and UTF-8, and the line ends between CR LF and LF.
#include "controls/text_encoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/code_page.h"

namespace controls {
namespace {

// Converts text in two independent steps: characters through an iconv handle owned by Converter,
// and line ends by a plain scan over bytes. Both directions do the line ends on the code page
// side, before iconv on the way out and after it on the way in. The byte scan suits Shift-JIS
// because its second bytes start at 0x40, so none can look like CR or LF.
class Converter {
public:
    Converter(const char* to, const char* from)
        : handle_(iconv_open(to, from)), fromUtf8_(std::strcmp(from, "UTF-8") == 0) {}
    ~Converter() {
        if (Valid()) iconv_close(handle_);
    }
    // A copy would close the same iconv handle a second time.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    // iconv_open reports failure as -1, not null; Convert then answers with an empty string.
    bool Valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // Converts character by character so that one that cannot be converted
    // becomes '?' and the rest goes on.
    std::string Convert(const std::string& in) {
        std::string out;
        if (!Valid()) return out;
        std::vector<char> input(in.begin(), in.end());
        char* source = input.data();
        size_t left = input.size();
        char buffer[16];
        while (left > 0) {
            char* target = buffer;
            size_t room = sizeof buffer;
            const size_t result = iconv(handle_, &source, &left, &target, &room);
            out.append(buffer, static_cast<size_t>(target - buffer));
            // E2BIG only says the 16-byte buffer is full, so the loop goes round again with it
            // emptied. For other errors iconv has left `source` on the character it could not
            // convert.
            if (result == static_cast<size_t>(-1) && errno != E2BIG) {
                out += '?';
                if (fromUtf8_) {
                    SkipOneCharacter(&source, &left);
                } else {
                    ++source;
                    --left;
                }
                // Puts the converter back in its initial state before the next character.
                iconv(handle_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return out;
    }

private:
    iconv_t handle_;
    bool fromUtf8_;

    // Skips a whole UTF-8 sequence (or one byte of anything else).
    static void SkipOneCharacter(char** source, size_t* left) {
        const auto lead = static_cast<unsigned char>(**source);
        size_t length = 1;
        if (lead >= 0xF0) length = 4;
        else if (lead >= 0xE0) length = 3;
        else if (lead >= 0xC0) length = 2;
        // A sequence cut off by the end of the text, such as a lone 0xE3, skips the one byte left;
        // skipping 3 would wrap `left` below zero.
        length = std::min(length, *left);
        *source += length;
        *left -= length;
    }
};

// Only a CR directly before an LF is dropped: "a\r\nb\rc" becomes "a\nb\rc".
std::string WithoutCarriageReturns(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
    return out;
}

std::string WithCarriageReturns(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // An LF that already has its CR is not given another: "a\nb\r\n" becomes "a\r\nb\r\n".
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

const char* SystemPageName() { return GetSystemCodePage() == CodePage::ShiftJis ? "CP932" : "WINDOWS-1252"; }

}  // namespace

std::string DesktopTextFromAnsi(const std::string& ansi) {
    Converter converter("UTF-8", SystemPageName());
    return converter.Convert(WithoutCarriageReturns(ansi));
}

std::string AnsiTextFromDesktop(const std::string& utf8) {
    Converter converter(SystemPageName(), "UTF-8");
    return WithCarriageReturns(converter.Convert(utf8));
}

}  // namespace controls
