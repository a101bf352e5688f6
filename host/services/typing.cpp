// The host's double-byte mode: the system code page of the platform, and
// the double-byte word of the host's global record kept in step with it.
#include "host/typing.h"

#include "host/globals.h"
#include "platform/code_page.h"
#include "platform/user.h"

namespace {

CodePage PlatformPage(TypingCodePage page) {
    return page == TypingCodePage::ShiftJis ? CodePage::ShiftJis : CodePage::Western;
}

}  // namespace

void SetTypingCodePage(TypingCodePage page) {
    SetSystemCodePage(PlatformPage(page));
    SetDoubleByteInput(page == TypingCodePage::ShiftJis ? 1 : 0);
}

TypingCodePage GetTypingCodePage() {
    return GetSystemCodePage() == CodePage::ShiftJis ? TypingCodePage::ShiftJis : TypingCodePage::Western;
}

std::vector<uint8_t> EncodeTypedText(const std::string& utf8, TypingCodePage page, int* dropped) {
    return EncodeInCodePage(utf8, PlatformPage(page), dropped);
}

int PostTypedText(HWND window, const std::string& utf8) {
    int dropped = 0;
    for (uint8_t byte : EncodeTypedText(utf8, GetTypingCodePage(), &dropped)) PostMessage(window, WM_CHAR, byte, 1);
    return dropped;
}

bool DoubleByteModeWanted(bool askedFor, const char* locale, const std::string& preference) {
    if (askedFor) return true;
    if (preference == "1" || preference == "yes" || preference == "on") return true;
    if (preference == "0" || preference == "no" || preference == "off") return false;
    // A Japanese locale: "ja", "ja_JP.UTF-8", "ja_JP@...".
    return locale != nullptr && locale[0] == 'j' && locale[1] == 'a' && (locale[2] == '\0' || locale[2] == '_' ||
                                                                           locale[2] == '.' || locale[2] == '@');
}
