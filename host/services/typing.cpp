// Typed text in the code page of the text being typed, posted as WM_CHAR bytes.
#include "host/typing.h"

#include <iconv.h>

#include <atomic>
#include <cerrno>

#include "host/globals.h"
#include "platform/user.h"

namespace {

std::atomic<TypingCodePage> currentPage{TypingCodePage::Western};

const char* PageName(TypingCodePage page) { return page == TypingCodePage::ShiftJis ? "CP932" : "CP1252"; }

// Length of the UTF-8 sequence starting with `lead` (1 for a stray byte).
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

void SetTypingCodePage(TypingCodePage page) {
    currentPage.store(page);
    SetDoubleByteInput(page == TypingCodePage::ShiftJis ? 1 : 0);
}

TypingCodePage GetTypingCodePage() { return currentPage.load(); }

std::vector<uint8_t> EncodeTypedText(const std::string& utf8, TypingCodePage page, int* dropped) {
    std::vector<uint8_t> bytes;
    int left = 0;
    iconv_t converter = iconv_open(PageName(page), "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        if (dropped) *dropped = static_cast<int>(utf8.size());
        return bytes;
    }
    // One character at a time, so one that the page cannot hold is dropped
    // alone and the rest still arrive.
    for (size_t at = 0; at < utf8.size();) {
        const size_t length = std::min(SequenceLength(static_cast<unsigned char>(utf8[at])), utf8.size() - at);
        char* in = const_cast<char*>(utf8.data() + at);
        size_t inLeft = length;
        char out[8];
        char* outAt = out;
        size_t outLeft = sizeof out;
        if (iconv(converter, &in, &inLeft, &outAt, &outLeft) == static_cast<size_t>(-1)) {
            ++left;
            iconv(converter, nullptr, nullptr, nullptr, nullptr);
        } else {
            bytes.insert(bytes.end(), out, outAt);
        }
        at += length;
    }
    iconv_close(converter);
    if (dropped) *dropped = left;
    return bytes;
}

int PostTypedText(HWND window, const std::string& utf8) {
    int dropped = 0;
    for (uint8_t byte : EncodeTypedText(utf8, GetTypingCodePage(), &dropped)) PostMessage(window, WM_CHAR, byte, 1);
    return dropped;
}
