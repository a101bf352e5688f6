// The palette's items through the host's template builder.
#include "window/palette_items.h"

#include "window/window_constants.h"

#if __has_include("host/templates.h")
#include "host/templates.h"

namespace title {

bool BuildPaletteItems(HWND window, int16_t resourceFile) {
    return BuildTemplateItems(window, resourceFile, kPaletteTemplate, kTemplateFont) == 0;
}

}  // namespace title

#else
// Until the host's builder exists: the pixel template read here, each item a
// plain child window of its class ("static" for a class not registered).
#include <cstring>

#include "host/resource_files.h"
#include "host/strings.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "window/resource_scope.h"

namespace title {
namespace {

struct TemplateReader {
    const uint8_t* at;
    const uint8_t* end;
    bool ok = true;
    const char* Text() {
        const void* zero = std::memchr(at, 0, static_cast<size_t>(end - at));
        if (zero == nullptr) { ok = false; return ""; }
        const char* text = reinterpret_cast<const char*>(at);
        at = static_cast<const uint8_t*>(zero) + 1;
        return text;
    }
    uint32_t Number(int bytes) {
        if (end - at < bytes) { ok = false; return 0; }
        uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(at[i]) << (8 * i);
        at += bytes;
        return value;
    }
};

}  // namespace

bool BuildPaletteItems(HWND window, int16_t resourceFile) {
    ResourceScope resources(resourceFile);
    int32_t size = 0;
    const uint8_t* bytes = FindResourceBytes(RT_RCDATA, kPaletteTemplate, &size);
    if (bytes == nullptr) return false;
    TemplateReader reader{bytes, bytes + size};
    reader.Text();
    reader.Number(4);
    reader.Number(4);
    const HINSTANCE instance = GetWindowWord(window, GWW_HINSTANCE);
    while (reader.ok && reader.at < reader.end) {
        const char* text = reader.Text();
        const char* className = reader.Text();
        const int id = static_cast<int16_t>(reader.Number(2));
        const DWORD style = reader.Number(4);
        const int x = static_cast<int16_t>(reader.Number(2));
        const int y = static_cast<int16_t>(reader.Number(2));
        const int w = static_cast<int16_t>(reader.Number(2));
        const int h = static_cast<int16_t>(reader.Number(2));
        reader.Number(4);
        reader.Number(4);
        if (!reader.ok) return false;
        WNDCLASS known{};
        const char* made = GetClassInfo(0, className, &known) ? className : "static";
        if (CreateWindow(made, text, WS_CHILD | style, x, y, w, h, window, static_cast<HMENU>(id), instance,
                         nullptr) == 0) {
            return false;
        }
    }
    return reader.ok;
}

}  // namespace title
#endif
