// Host strings: the string list, TEXT templates with their arguments, and
// decimal conversion.
#include <cstdio>
#include <cstring>
#include <string>

#include "host/resource_files.h"
#include "host/strings.h"

namespace {

// Turns string and template resources into finished text and converts between numbers and decimal
// digits. An indexed string is copied into the caller's buffer, while a template is checked, has
// its arguments put in and is returned in a new block. Numeric arguments go through the same
// NumToString that callers use. Lookups that fail give an empty string or a null block.
constexpr int32_t kStringBase = 10000;
constexpr int32_t kMaxIndexedString = 255;
constexpr int16_t kTemplateVersion = 3;
constexpr int kHighestArgument = 5;

std::string Decimal(int32_t value) {
    char text[16];
    NumToString(value, text);
    return text;
}

// A null text counts as empty, since std::string cannot be built from a null pointer.
std::string ArgumentText(const TextArgument& argument) {
    if (!argument.isText) return Decimal(argument.number);
    return argument.text != nullptr ? argument.text : "";
}

// Length of a zero-terminated text inside [p, p + available); the whole
// range when no zero ends it.
size_t BoundedLength(const uint8_t* p, size_t available) {
    const void* zero = std::memchr(p, 0, available);
    return zero != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - p) : available;
}

// The message of a template resource: after the version word and the code
// text; false when the bytes are no template.
bool TemplateMessage(const uint8_t* bytes, int32_t size, std::string* message) {
    if (size < 2) return false;
    const auto version = static_cast<int16_t>(bytes[0] | (bytes[1] << 8));
    if (version != kTemplateVersion) return false;
    size_t at = 2;
    const size_t total = static_cast<size_t>(size);
    const size_t code = BoundedLength(bytes + at, total - at);
    // With no ending zero the code text runs up to total and is refused. The message may lack its
    // zero: 03 00 'A' 00 'H' 'i' gives "Hi".
    if (at + code >= total) return false;   // the code text must end inside
    at += code + 1;
    message->assign(reinterpret_cast<const char*>(bytes + at), BoundedLength(bytes + at, total - at));
    return true;
}

// "^0 of /1%%" with 3 and "disk" becomes "3 of disk%". Inserted text is not scanned again, so a
// "^1" inside an argument stays as it is; so does "^6" in the message, past the highest argument.
std::string Expand(const std::string& message, std::initializer_list<TextArgument> arguments) {
    const TextArgument* args = arguments.begin();
    const auto count = static_cast<int>(arguments.size());
    std::string out;
    for (size_t i = 0; i < message.size(); ++i) {
        const char c = message[i];
        const char next = i + 1 < message.size() ? message[i + 1] : '\0';
        const bool isArgument = (c == '^' || c == '/') && next >= '0' && next <= '0' + kHighestArgument;
        if (isArgument) {
            const int n = next - '0';
            if (n < count) out += ArgumentText(args[n]);   // a missing argument shows nothing
            ++i;
        } else if (c == '%' && next == '%') {
            out += '%';
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

// The resource id is 10000 plus the index alone. The buffer needs room for 256 characters: up to
// 255 are copied and then the zero.
void GetIndexedString(char* buffer, int16_t, int16_t index) {
    if (buffer == nullptr) return;
    int32_t size = 0;
    const uint8_t* bytes = FindResourceBytes("STRING", kStringBase + index, &size);
    const int32_t length = bytes == nullptr ? 0 : (size < kMaxIndexedString ? size : kMaxIndexedString);
    if (length > 0) std::memcpy(buffer, bytes, static_cast<size_t>(length));
    buffer[length] = '\0';
}

Handle GetTextResource(int16_t id, int16_t, std::initializer_list<TextArgument> arguments) {
    int32_t size = 0;
    const uint8_t* bytes = FindResourceBytes("TEXT", id, &size);
    std::string message;
    if (bytes == nullptr || !TemplateMessage(bytes, size, &message)) return nullptr;
    const std::string text = Expand(message, arguments);
    // The block holds exactly the text with no ending zero, so its size is the text's length.
    Handle block = NewBlock(static_cast<int32_t>(text.size()));
    if (block != nullptr) CopyBytes(text.data(), *block, static_cast<int32_t>(text.size()));
    return block;
}

void NumToString(int32_t value, char* out) {
    if (out == nullptr) return;
    // The longest value, "-2147483648", takes 11 characters and the zero, so callers need 12
    // bytes.
    std::snprintf(out, 12, "%d", static_cast<int>(value));
}

// Skips leading blanks, takes one optional sign and stops at the first character that is no digit;
// text without digits gives 0.
int32_t StringToNum(const char* text) {
    if (text == nullptr) return 0;
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // Stopping at 2147483648 keeps a long run of digits from overflowing, yet leaves room for
        // the lowest negative value. "-2147483648" comes out exactly, while the same digits
        // without the sign give 2147483647.
        if (value > int64_t{INT32_MAX} + 1) value = int64_t{INT32_MAX} + 1;   // saturates below
    }
    if (negative) value = -value;
    if (value > INT32_MAX) return INT32_MAX;
    return static_cast<int32_t>(value);
}
