// Message templates read into strings.
#include "window/text_resource.h"

#include "host/memory.h"

namespace title {

// Copies a template's whole block into a string, taking the length from the block size, and
// disposes of the block before returning, so the caller has no handle to release.
std::optional<std::string> TextResourceString(int16_t id, std::initializer_list<TextArgument> arguments) {
    Handle text = GetTextResource(id, 0, arguments);
    if (text == nullptr) return std::nullopt;
    std::string message(reinterpret_cast<const char*>(*text), static_cast<size_t>(GetBlockSize(text)));
    DisposeBlock(text);
    return message;
}

}  // namespace title
